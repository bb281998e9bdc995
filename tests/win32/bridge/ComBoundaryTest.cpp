// atComBoundary: a body's exceptions become reported failures, and the text
// naming their source is made only when a failure needs it.

#include "automation/AutomationError.h"
#include "win32/automation/ComError.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "win32/ComApartment.h"
#include "win32/automation/ComHolders.h"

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

}  // namespace
