// atComBoundary: a body's exceptions become reported failures, and the text
// naming their source is made only when a failure needs it.

#include "automation/AutomationError.h"
#include "win32/automation/ComError.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "win32/ComApartment.h"
#include "win32/EarlierErrorObject.h"
#include "win32/automation/ComHolders.h"
#include "win32/automation/ServedDispatch.h"
#include "win32/automation/WindowOwner.h"
#include "win32/bridge/SampleObject.h"

using namespace k58627;
using namespace k58627::win32;

namespace {

struct Reported {
  HRESULT result = S_OK;
  EXCEPINFO exception{};
  ~Reported() {
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
  }
};

TEST(ComBoundary, ASourceGivenAsAFunctionIsAskedOnlyWhenAFailureNeedsIt) {
  int asked = 0;
  auto source = [&] {
    ++asked;
    return std::string("Sample");
  };
  EXPECT_EQ(atComBoundary(nullptr, source, [] { return S_FALSE; }), S_FALSE);
  EXPECT_EQ(asked, 0);

  Reported failed;
  failed.result = atComBoundary(&failed.exception, source, []() -> HRESULT { throw std::runtime_error("broken"); });
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(failed.result, DISP_E_EXCEPTION);
  EXPECT_EQ(static_cast<uint32_t>(failed.exception.scode), 0x800A0000u + 440);
  EXPECT_EQ(utf8Of(failed.exception.bstrSource), "Sample");
  EXPECT_EQ(utf8Of(failed.exception.bstrDescription), "broken");
}

TEST(ComBoundary, AnAutomationErrorKeepsItsOwnSourceAndATextSourceServesTheOthers) {
  Reported own;
  own.result = atComBoundary(&own.exception, "K58627", []() -> HRESULT {
    throw AutomationError(1234, "DLL K58627 - CLASSE Sample", "It failed");
  });
  EXPECT_EQ(static_cast<uint32_t>(own.exception.scode), 0x800A0000u + 1234);
  EXPECT_EQ(utf8Of(own.exception.bstrSource), "DLL K58627 - CLASSE Sample");

  // Without EXCEPINFO the result carries the number: 7 for memory.
  EXPECT_EQ(atComBoundary(nullptr, "K58627", []() -> HRESULT { throw std::bad_alloc(); }),
            static_cast<HRESULT>(0x800A0000u + 7));
}

TEST(ComBoundary, TheQuietGuardTurnsExceptionsIntoResultsAndLeavesTheErrorObject) {
  const ComPtr<IErrorInfo> earlier = k58627::testing::setEarlierErrorObject();
  EXPECT_EQ(atComBoundaryQuietly([]() -> HRESULT { throw std::bad_alloc(); }), E_OUTOFMEMORY);
  EXPECT_EQ(atComBoundaryQuietly([]() -> HRESULT { throw AutomationError::standard(5); }), E_UNEXPECTED);
  EXPECT_EQ(atWindowBoundary([]() -> LRESULT { throw std::runtime_error("in a window procedure"); }), 0);
  EXPECT_EQ(atWindowBoundary([]() -> LRESULT { return 7; }), 7);
  EXPECT_TRUE(k58627::testing::errorObjectIs(earlier));
}

TEST(ComBoundary, AServedObjectsQueryInterfaceAndErrorInfoSupportLeaveTheErrorObject) {
  ComPtr<IDispatch> served = adopt(ServedDispatch::serve(std::make_shared<k58627::testing::SampleObject>()));
  const ComPtr<IErrorInfo> earlier = k58627::testing::setEarlierErrorObject();
  ComPtr<IClassFactory> none;
  EXPECT_EQ(served->QueryInterface(IID_PPV_ARGS(&none)), E_NOINTERFACE);
  ComPtr<ISupportErrorInfo> support;
  ASSERT_EQ(served.As(&support), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IDispatch), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IClassFactory), S_FALSE);
  EXPECT_TRUE(k58627::testing::errorObjectIs(earlier));
}

TEST(ComBoundary, AFailureOfTheModulesOwnCodeNamesTheInterfaceInItsErrorObject) {
  ComPtr<IDispatch> served = adopt(ServedDispatch::serve(std::make_shared<k58627::testing::SampleObject>()));
  LPOLESTR name[] = {const_cast<LPOLESTR>(L"Fail")};
  DISPID id = 0;
  ASSERT_EQ(served->GetIDsOfNames(IID_NULL, name, 1, LOCALE_USER_DEFAULT, &id), S_OK);
  DISPPARAMS none{};
  Reported failed;
  failed.result =
      served->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr, &failed.exception, nullptr);
  ASSERT_EQ(failed.result, DISP_E_EXCEPTION);
  ComPtr<IErrorInfo> info;
  ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
  GUID guid{};
  info->GetGUID(&guid);
  EXPECT_EQ(guid, IID_IDispatch);
}

}  // namespace
