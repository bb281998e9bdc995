// Variant <-> VARIANT: the form each kind takes on the COM side, and back.

#include "automation/AutomationError.h"
#include "automation/Variant.h"
#include "win32/automation/ComHolders.h"
#include "win32/automation/VariantBridge.h"

#include <gtest/gtest.h>

#include "win32/ComApartment.h"
#include "win32/bridge/SampleObject.h"

using namespace k58627;
using namespace k58627::win32;

namespace {

struct ValueCase {
  const char* label;
  Variant value;
  VARTYPE type;
};

class VariantToCom : public ::testing::TestWithParam<ValueCase> {};

TEST_P(VariantToCom, TakesTheAutomationTypeAndComesBackTheSame) {
  const ValueCase& c = GetParam();
  ComVariant com;
  toComVariant(c.value, com.get());
  EXPECT_EQ(V_VT(com.get()), c.type);
  Variant back = fromComVariant(*com);
  EXPECT_EQ(back.kind(), c.value.kind());
  EXPECT_TRUE(sameValue(back, c.value)) << back.debugString();
}

INSTANTIATE_TEST_SUITE_P(
    Bridge, VariantToCom,
    ::testing::Values(ValueCase{"Empty", Variant(), VT_EMPTY}, ValueCase{"Missing", Variant::missing(), VT_ERROR},
                      ValueCase{"True", Variant(true), VT_BOOL}, ValueCase{"False", Variant(false), VT_BOOL},
                      ValueCase{"Int16", Variant(int16_t(-7)), VT_I2},
                      ValueCase{"Int32", Variant(int32_t(70000)), VT_I4}, ValueCase{"Double", Variant(2.5), VT_R8},
                      ValueCase{"Text", Variant("Réponses été"), VT_BSTR}, ValueCase{"EmptyText", Variant(""), VT_BSTR},
                      ValueCase{"Nothing", Variant::nothing(), VT_DISPATCH}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Bridge, BooleansAreMinusOneAndMissingIsParamNotFound) {
  ComVariant yes, missing;
  toComVariant(Variant(true), yes.get());
  toComVariant(Variant::missing(), missing.get());
  EXPECT_EQ(V_BOOL(yes.get()), VARIANT_TRUE);
  EXPECT_EQ(V_BOOL(yes.get()), -1);
  EXPECT_EQ(V_ERROR(missing.get()), DISP_E_PARAMNOTFOUND);
}

TEST(Bridge, OtherSystemTypesArriveAsTheNearestKind) {
  ComVariant value;
  V_VT(value.get()) = VT_UI1;
  V_UI1(value.get()) = 200;
  EXPECT_EQ(fromComVariant(*value).kind(), Variant::Kind::Int16);
  V_VT(value.get()) = VT_R4;
  V_R4(value.get()) = 1.5f;
  EXPECT_EQ(fromComVariant(*value).toDouble(), 1.5);
  V_VT(value.get()) = VT_NULL;
  EXPECT_TRUE(fromComVariant(*value).isEmpty());
  V_VT(value.get()) = VT_UI4;
  V_UI4(value.get()) = 4000000000u;
  EXPECT_EQ(fromComVariant(*value).toDouble(), 4000000000.0);
}

TEST(Bridge, ByReferenceValuesArriveAsWhatTheyReferTo) {
  LONG number = 42;
  VARIANT reference;
  V_VT(&reference) = VT_I4 | VT_BYREF;
  V_I4REF(&reference) = &number;
  EXPECT_EQ(fromComVariant(reference).toInt32(), 42);

  VARIANT inner;
  VariantInit(&inner);
  V_VT(&inner) = VT_BOOL;
  V_BOOL(&inner) = VARIANT_TRUE;
  V_VT(&reference) = VT_VARIANT | VT_BYREF;
  V_VARIANTREF(&reference) = &inner;
  EXPECT_TRUE(fromComVariant(reference).toBool());
}

TEST(Bridge, StoresIntoByReferenceArgumentsOfTheirOwnType) {
  BSTR text = SysAllocString(L"old");
  VARIANT reference;
  V_VT(&reference) = VT_BSTR | VT_BYREF;
  V_BSTRREF(&reference) = &text;
  storeByReference(reference, Variant(int32_t(12)));
  EXPECT_STREQ(text, L"12");
  SysFreeString(text);

  LONG number = 0;
  V_VT(&reference) = VT_I4 | VT_BYREF;
  V_I4REF(&reference) = &number;
  storeByReference(reference, Variant("34"));
  EXPECT_EQ(number, 34);
  try {
    storeByReference(reference, Variant("not a number"));
    FAIL() << "no error";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), errc::TypeMismatch);
  }
  EXPECT_EQ(number, 34);
}

TEST(Bridge, ValuesWithNoAutomationFormFailWith458) {
  ComVariant array;
  V_VT(array.get()) = VT_ARRAY | VT_I4;
  V_ARRAY(array.get()) = SafeArrayCreateVector(VT_I4, 0, 2);
  try {
    fromComVariant(*array);
    FAIL() << "no error";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), errc::UnsupportedType);
  }
  ComVariant record;
  try {
    toComVariant(Variant(makeRecord("Unregistered", {{"A", Variant("x")}})), record.get());
    FAIL() << "no error";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), errc::UnsupportedType);
  }
  EXPECT_EQ(V_VT(record.get()), VT_EMPTY);
}

TEST(Bridge, AnObjectOfOursComesBackAsTheVeryObject) {
  auto sample = std::make_shared<k58627::testing::SampleObject>();
  ComVariant com;
  toComVariant(Variant(sample), com.get());
  ASSERT_EQ(V_VT(com.get()), VT_DISPATCH);
  ASSERT_NE(V_DISPATCH(com.get()), nullptr);
  Variant back = fromComVariant(*com);
  EXPECT_EQ(back.toObject(), sample);
  ComVariant again;
  toComVariant(Variant(sample), again.get());
  EXPECT_EQ(V_DISPATCH(again.get()), V_DISPATCH(com.get())) << "one IDispatch per object";
}

}  // namespace
