// A DispatchObject served as IDispatch: calls by name as COM clients make
// them, by-reference arguments written back, failures as EXCEPINFO and
// IErrorInfo, and no C++ exception leaving a COM method.

#include "automation/AutomationError.h"
#include "win32/automation/ComError.h"
#include "win32/automation/ServedDispatch.h"

#include <thread>

#include <gtest/gtest.h>

#include "win32/ComApartment.h"
#include "win32/bridge/RawCall.h"
#include "win32/bridge/SampleObject.h"

using namespace k58627;
using namespace k58627::win32;
using k58627::testing::i4;
using k58627::testing::i4Ref;
using k58627::testing::rawCall;
using k58627::testing::RawOutcome;

namespace {

// An object whose member calls the same object again through its IDispatch
// while it runs, as a client called back in the middle of a call does: on the
// same thread, or on another one.
class Reentrant : public DispatchObject {
 public:
  explicit Reentrant(bool innerOnAnotherThread) : innerOnAnotherThread_(innerOnAnotherThread) {}
  std::string className() const override { return "Reentrant"; }

 protected:
  const MemberTable& members() const override {
    static const MemberTable table =
        Members<Reentrant>()
            .method("Outer", {"First", "Second"},
                    [](Reentrant& r, Params& p) {
                      ComPtr<IDispatch> self = adopt(ServedDispatch::serve(r.shared_from_this()));
                      LONG number = 21;
                      auto inner = [&] {
                        RawOutcome outcome;
                        rawCall(outcome, self.Get(), L"Twice", DISPATCH_METHOD, {i4Ref(&number)});
                      };
                      if (r.innerOnAnotherThread_) {
                        std::thread(inner).join();
                      } else {
                        inner();
                      }
                      p.setOut(0, Variant(p[0].toInt32() * 10));
                      return Variant(p[0].debugString() + "|" + p[1].debugString() + "|" + std::to_string(number));
                    })
            .method("Twice", {"Value"},
                    [](Reentrant&, Params& p) {
                      p.setOut(0, Variant(p[0].toInt32() * 2));
                      return Variant();
                    })
            .build();
    return table;
  }

 private:
  const bool innerOnAnotherThread_;
};

class Served : public ::testing::Test {
 protected:
  std::shared_ptr<k58627::testing::SampleObject> sample = std::make_shared<k58627::testing::SampleObject>();
  ComPtr<IDispatch> served;
  void SetUp() override { served = adopt(ServedDispatch::serve(sample)); }
};

TEST_F(Served, NamesResolveInAnyCaseAndPropertiesReadAndWrite) {
  RawOutcome get;
  rawCall(get, served.Get(), L"nAmE", DISPATCH_PROPERTYGET);
  ASSERT_EQ(get.result, S_OK);
  EXPECT_STREQ(V_BSTR(get.value.get()), L"Sample");

  VARIANT value;
  V_VT(&value) = VT_BSTR;
  V_BSTR(&value) = SysAllocString(L"Élodie");
  RawOutcome put;
  rawCall(put, served.Get(), L"NAME", DISPATCH_PROPERTYPUT, {value}, {DISPID_PROPERTYPUT});
  VariantClear(&value);
  EXPECT_EQ(put.result, S_OK);
  EXPECT_EQ(sample->name, "Élodie");
}

TEST_F(Served, AnUnknownNameIsRefusedByGetIDsOfNames) {
  LPOLESTR names[] = {const_cast<LPOLESTR>(L"Nowhere")};
  DISPID id = 0;
  EXPECT_EQ(served->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, DISPID_UNKNOWN);
}

// An object whose server has ended: it answers nothing, not even a name.
class Ended : public k58627::testing::SampleObject {
 public:
  DispId idOfName(std::string_view) override { throw AutomationError::standard(errc::ServerUnavailable); }
};

TEST(ServedEnded, ANameThatFailsOtherwiseThanUnknownKeepsItsNumber) {
  ComPtr<IDispatch> served = adopt(ServedDispatch::serve(std::make_shared<Ended>()));
  LPOLESTR names[] = {const_cast<LPOLESTR>(L"Name")};
  DISPID id = 0;
  const HRESULT result = served->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  EXPECT_EQ(errorNumberOf(result), errc::ServerUnavailable);
  EXPECT_EQ(id, DISPID_UNKNOWN);
}

TEST_F(Served, PositionalAndNamedArgumentsReachTheirParameters) {
  // Describe(First:=1, Third:=3), named arguments identified through GetIDsOfNames.
  LPOLESTR names[] = {const_cast<LPOLESTR>(L"describe"), const_cast<LPOLESTR>(L"THIRD"),
                      const_cast<LPOLESTR>(L"first")};
  DISPID ids[3] = {};
  ASSERT_EQ(served->GetIDsOfNames(IID_NULL, names, 3, LOCALE_USER_DEFAULT, ids), S_OK);
  std::vector<VARIANT> args = {i4(3), i4(1)};
  std::vector<DISPID> named = {ids[1], ids[2]};
  DISPPARAMS params{args.data(), named.data(), 2, 2};
  ComVariant result;
  EXCEPINFO exception{};
  ASSERT_EQ(served->Invoke(ids[0], IID_NULL, 0, DISPATCH_METHOD, &params, result.get(), &exception, nullptr), S_OK);
  EXPECT_STREQ(V_BSTR(result.get()), L"1|Missing|3");

  // Positional: rgvarg holds the last argument first; an omitted one is VT_ERROR.
  VARIANT missing;
  V_VT(&missing) = VT_ERROR;
  V_ERROR(&missing) = DISP_E_PARAMNOTFOUND;
  RawOutcome positional;
  rawCall(positional, served.Get(), L"Describe", DISPATCH_METHOD, {i4(30), missing, i4(10)});
  EXPECT_STREQ(V_BSTR(positional.value.get()), L"10|Missing|30");
}

TEST_F(Served, ByReferenceArgumentsAreWrittenBackInTheirType) {
  LONG number = 21;
  RawOutcome call;
  rawCall(call, served.Get(), L"Twice", DISPATCH_METHOD, {i4Ref(&number)});
  EXPECT_EQ(call.result, S_OK);
  EXPECT_EQ(number, 42);

  VARIANT inner = i4(5);
  VARIANT variant;
  V_VT(&variant) = VT_VARIANT | VT_BYREF;
  V_VARIANTREF(&variant) = &inner;
  RawOutcome again;
  rawCall(again, served.Get(), L"twice", DISPATCH_METHOD, {variant});
  EXPECT_EQ(V_VT(&inner), VT_I4);
  EXPECT_EQ(V_I4(&inner), 10);
}

TEST(ServedReentry, ACallMadeWhileAnotherRunsLeavesTheOthersArgumentsAlone) {
  for (const bool innerOnAnotherThread : {false, true}) {
    SCOPED_TRACE(innerOnAnotherThread ? "inner call on another thread" : "inner call on the same thread");
    auto object = std::make_shared<Reentrant>(innerOnAnotherThread);
    ComPtr<IDispatch> served = adopt(ServedDispatch::serve(object));
    for (int round = 0; round < 2; ++round) {  // the second finds what the first left
      LONG first = 5;
      VARIANT second;
      V_VT(&second) = VT_BSTR;
      V_BSTR(&second) = SysAllocString(L"deux");
      RawOutcome call;
      rawCall(call, served.Get(), L"Outer", DISPATCH_METHOD, {second, i4Ref(&first)});
      VariantClear(&second);
      ASSERT_EQ(call.result, S_OK) << call.description();
      EXPECT_STREQ(V_BSTR(call.value.get()), L"50|\"deux\"|42") << round;
      EXPECT_EQ(first, 50) << round;
    }
  }
}

TEST_F(Served, AnArgumentIsLetGoWhenTheCallEnds) {
  auto argument = std::make_shared<k58627::testing::SampleObject>();
  VARIANT object;
  V_VT(&object) = VT_DISPATCH;
  V_DISPATCH(&object) = ServedDispatch::serve(argument);
  RawOutcome call;
  rawCall(call, served.Get(), L"Describe", DISPATCH_METHOD, {object});
  VariantClear(&object);
  ASSERT_EQ(call.result, S_OK);
  EXPECT_STREQ(V_BSTR(call.value.get()), L"<Sample>|Missing|Missing");
  EXPECT_EQ(argument.use_count(), 1);  // nothing of the call holds it any more
}

TEST_F(Served, AnAutomationErrorLeavesWithItsNumberSourceDescriptionAndHelp) {
  RawOutcome call;
  rawCall(call, served.Get(), L"Fail", DISPATCH_METHOD);
  ASSERT_EQ(call.result, DISP_E_EXCEPTION);
  EXPECT_EQ(static_cast<uint32_t>(call.exception.scode), 0x800A0000u + 1234);
  EXPECT_EQ(call.exception.wCode, 0);
  EXPECT_EQ(call.source(), "DLL K58627 - CLASSE Sample - SERVICE Fail");
  EXPECT_EQ(call.description(), "It failed");
  EXPECT_STREQ(call.exception.bstrHelpFile, L"aide.hlp");
  EXPECT_EQ(call.exception.dwHelpContext, 77u);

  // The same failure as the thread's error object.
  ComPtr<ISupportErrorInfo> support;
  ASSERT_EQ(served.As(&support), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IDispatch), S_OK);
  ComPtr<IErrorInfo> info;
  ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
  BSTR source = nullptr, description = nullptr;
  info->GetSource(&source);
  info->GetDescription(&description);
  EXPECT_STREQ(source, L"DLL K58627 - CLASSE Sample - SERVICE Fail");
  EXPECT_STREQ(description, L"It failed");
  SysFreeString(source);
  SysFreeString(description);
}

TEST_F(Served, NoFailureIsReportedAsSuccessAndNoExceptionEscapes) {
  struct Case {
    const wchar_t* member;
    HRESULT scode;
    const char* description;
  };
  for (const Case& c :
       {Case{L"FailWithZero", E_FAIL, "Cleared"}, Case{L"Throw", static_cast<HRESULT>(0x800A0000u + 440), "broken"},
        Case{L"Exhaust", static_cast<HRESULT>(0x800A0000u + 7), "Out of memory"},
        Case{L"Name", static_cast<HRESULT>(0x800A0000u + 450), nullptr}}) {
    RawOutcome call;
    // Name with two arguments: more than the property takes.
    std::vector<VARIANT> args;
    if (std::wstring(c.member) == L"Name") args = {i4(1), i4(2)};
    rawCall(call, served.Get(), c.member, DISPATCH_METHOD, args);
    EXPECT_EQ(call.result, DISP_E_EXCEPTION);
    EXPECT_EQ(call.exception.scode, c.scode) << static_cast<const void*>(c.member);
    if (c.description) {
      EXPECT_EQ(call.description(), c.description);
    }
  }
}

TEST_F(Served, WithoutExcepInfoTheResultCarriesTheNumber) {
  DISPPARAMS none{};
  EXPECT_EQ(served->Invoke(k58627::testing::idOf(served.Get(), L"Fail"), IID_NULL, 0, DISPATCH_METHOD, &none, nullptr,
                           nullptr, nullptr),
            static_cast<HRESULT>(0x800A0000u + 1234));
}

TEST_F(Served, OneServedObjectPerDispatchWhileItLives) {
  const long before = ServedDispatch::liveObjects();
  ComPtr<IDispatch> again;
  again = adopt(ServedDispatch::serve(sample));
  EXPECT_EQ(again.Get(), served.Get());
  EXPECT_EQ(ServedDispatch::servedObject(served.Get()), sample);
  EXPECT_EQ(ServedDispatch::liveObjects(), before);
  again.Reset();
  served.Reset();
  EXPECT_EQ(ServedDispatch::liveObjects(), before - 1);
}

}  // namespace
