#pragma once
// A thread error object set before a call, to see whether the call leaves it.

#include <oleauto.h>

#include <gtest/gtest.h>

#include "win32/automation/ComHolders.h"

namespace k58627::testing {

inline win32::ComPtr<IErrorInfo> setEarlierErrorObject() {
  win32::ComPtr<ICreateErrorInfo> create;
  EXPECT_EQ(CreateErrorInfo(&create), S_OK);
  create->SetDescription(const_cast<LPOLESTR>(L"earlier failure"));
  win32::ComPtr<IErrorInfo> earlier;
  EXPECT_EQ(create.As(&earlier), S_OK);
  SetErrorInfo(0, earlier.Get());
  return earlier;
}

// Whether the thread's error object is still that one.
inline bool errorObjectIs(const win32::ComPtr<IErrorInfo>& expected) {
  win32::ComPtr<IErrorInfo> now;
  return GetErrorInfo(0, &now) == S_OK && now == expected;
}

}  // namespace k58627::testing
