#pragma once
// A fixture whose objects are served as K58627.dll serves them: the DLL's
// type library registered for the served classes first.

#include "automation/Dispatch.h"
#include "win32/component/LoadedComponent.h"

#include <oleauto.h>

#include <gtest/gtest.h>

#include "win32/automation/ComHolders.h"
#include "win32/automation/ServedDispatch.h"
#include "win32/automation/TypeInformation.h"

namespace k58627::testing {

class ServedObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    win32::ComPtr<ITypeLib> library;
    ASSERT_EQ(LoadTypeLibEx(componentFile().c_str(), REGKIND_NONE, &library), S_OK);
    win32::registerServedTypeLibrary(library.Get());
  }
  static win32::ComPtr<IDispatch> serve(const DispatchPtr& object) {
    return win32::adopt(win32::ServedDispatch::serve(object));
  }
};

}  // namespace k58627::testing
