// A COM object's IDispatch called through the project's Dispatch: what
// crosses for each kind of call and argument, how failures come back, object
// identity, and a system object reached by class name.

#include "win32/platform/Win32Platform.h"

#include "automation/AutomationError.h"
#include "automation/Call.h"
#include "win32/automation/RemoteDispatch.h"
#include "win32/automation/ServedDispatch.h"

#include <gtest/gtest.h>

#include "support/Failures.h"
#include "win32/ComApartment.h"
#include "win32/bridge/RecordingDispatch.h"
#include "win32/bridge/SampleObject.h"

using namespace k58627;
using namespace k58627::win32;
using k58627::testing::failureRaisedBy;

namespace {

class Remote : public ::testing::Test {
 protected:
  k58627::testing::RecordingDispatch com;
  DispatchPtr remote = RemoteDispatch::of(&com);
  Auto object{remote};
};

TEST_F(Remote, PositionalArgumentsTravelInReverseWithAutomationTypes) {
  Variant result = object.call("MEMBER", int32_t(1), true, "deux", Variant::missing(), int16_t(3), 2.5);
  EXPECT_EQ(result.toString(), "done");
  EXPECT_EQ(com.lastId, 7);
  EXPECT_EQ(com.lastFlags, DISPATCH_METHOD | DISPATCH_PROPERTYGET);
  EXPECT_EQ(com.argumentTypes, (std::vector<VARTYPE>{VT_R8, VT_I2, VT_ERROR, VT_BSTR, VT_BOOL, VT_I4}));
  EXPECT_EQ(com.argumentTexts[4], L"-1") << "True crosses as -1";
  EXPECT_TRUE(com.namedIds.empty());
}

TEST_F(Remote, NamedArgumentsTakeTheIdentifiersOfTheirNames) {
  object.call("Member", int32_t(1), named("Beta", "b"), named("alpha", int32_t(2)));
  // rgvarg: the named arguments first, in their order; then the positional ones reversed.
  EXPECT_EQ(com.namedIds, (std::vector<DISPID>{102, 101}));
  EXPECT_EQ(com.argumentTexts, (std::vector<std::wstring>{L"b", L"2", L"1"}));

  AutomationError unknown = failureRaisedBy([&] { object.call("Member", named("Gamma", int32_t(1))); });
  EXPECT_EQ(unknown.number(), errc::NamedArgumentNotFound);
}

TEST_F(Remote, APutSendsTheValueAsThePropertyPutArgument) {
  object.put("Member", int32_t(4), "value");
  EXPECT_EQ(com.lastFlags, DISPATCH_PROPERTYPUT);
  EXPECT_EQ(com.namedIds, (std::vector<DISPID>{DISPID_PROPERTYPUT}));
  EXPECT_EQ(com.argumentTexts, (std::vector<std::wstring>{L"value", L"4"}));

  object.put("Member", remote);
  EXPECT_EQ(com.lastFlags, DISPATCH_PROPERTYPUTREF) << "an object is assigned by reference";
}

TEST_F(Remote, ByReferenceArgumentsAreTypedAndWrittenBack) {
  Variant handle(int32_t(-1));
  Variant nothingYet;
  object.call("Member", byRef(handle), byRef(nothingYet));
  EXPECT_EQ(com.argumentTypes, (std::vector<VARTYPE>{VT_VARIANT | VT_BYREF, VT_I4 | VT_BYREF}));
  EXPECT_EQ(handle.toInt32(), 99);
  EXPECT_EQ(nothingYet.toInt32(), 99);

  // Written back also when the call fails.
  com.outcome = E_FAIL;
  com.byReferenceAnswer = 7;
  EXPECT_THROW(object.call("Member", byRef(handle)), AutomationError);
  EXPECT_EQ(handle.toInt32(), 7);
}

TEST_F(Remote, AnExceptionComesBackWithItsNumberSourceAndDescription) {
  com.outcome = DISP_E_EXCEPTION;
  com.exception.scode = static_cast<HRESULT>(0x800A0000u + 5941);
  com.exception.bstrSource = SysAllocString(L"Microsoft Word");
  com.exception.bstrDescription = SysAllocString(L"The requested member of the collection does not exist.");
  AutomationError error = failureRaisedBy([&] { object.get("Member"); });
  EXPECT_EQ(error.number(), 5941);
  EXPECT_EQ(error.source(), "Microsoft Word");
  EXPECT_EQ(error.description(), "The requested member of the collection does not exist.");

  com.exception.scode = 0;
  com.exception.wCode = 1001;
  com.deferFillIn = true;
  error = failureRaisedBy([&] { object.get("Member"); });
  EXPECT_EQ(error.number(), 1001);
  EXPECT_EQ(error.description(), "Filled in later");
  SysFreeString(com.exception.bstrSource);
  SysFreeString(com.exception.bstrDescription);
}

TEST_F(Remote, ResultCodesTakeTheRuntimesNumbers) {
  struct Case {
    HRESULT code;
    int32_t number;
  };
  for (const Case& c :
       {Case{RPC_E_DISCONNECTED, errc::ServerUnavailable},
        Case{static_cast<HRESULT>(0x800706BAu), errc::ServerUnavailable},
        Case{static_cast<HRESULT>(0x800706BEu), errc::ServerUnavailable},
        Case{static_cast<HRESULT>(0x800706BFu), errc::ServerUnavailable}, Case{RPC_E_CALL_REJECTED, errc::CallRejected},
        Case{DISP_E_TYPEMISMATCH, errc::TypeMismatch}, Case{DISP_E_BADPARAMCOUNT, errc::WrongArgumentCount},
        Case{DISP_E_MEMBERNOTFOUND, errc::NoSuchMember}, Case{E_FAIL, static_cast<int32_t>(E_FAIL)}}) {
    com.outcome = c.code;
    EXPECT_EQ(failureRaisedBy([&] { object.get("Member"); }).number(), c.number) << std::hex << c.code;
  }
  EXPECT_EQ(failureRaisedBy([&] { object.get("Absent"); }).number(), errc::NoSuchMember);
}

TEST_F(Remote, OneDispatchPerComIdentityAndOursComeBackAsThemselves) {
  EXPECT_EQ(RemoteDispatch::of(&com), remote);
  auto sample = std::make_shared<k58627::testing::SampleObject>();
  ComPtr<IDispatch> served;
  served = adopt(ServedDispatch::serve(sample));
  EXPECT_EQ(RemoteDispatch::of(served.Get()), sample);
}

TEST_F(Remote, AnObjectOfThisProcessIsReleasedWithItsLastDispatch) {
  const ULONG held = com.references;
  DispatchPtr another = RemoteDispatch::of(&com);
  another.reset();
  remote.reset();
  object = Auto();
  EXPECT_LT(com.references, held) << "no reference kept once its callers let it go";
}

TEST(RemoteSystemObject, ADictionaryIsReachedByClassNameAndCalledByName) {
  Win32Platform platform;
  Auto dictionary(platform.CreateObject("Scripting.Dictionary"));
  dictionary.call("ADD", "clé", int32_t(12));
  EXPECT_EQ(dictionary.get("count").toInt(), 1);
  EXPECT_EQ(dictionary.get("Item", "clé").toInt(), 12);
  EXPECT_FALSE(dictionary.call("Exists", "autre").toBool());
  try {
    dictionary.call("Add", "clé", int32_t(13));
    FAIL() << "a second key of the same name was accepted";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), 457);  // "This key is already associated with an element of this collection"
  }
}

}  // namespace
