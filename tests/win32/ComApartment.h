#pragma once
// Every test of the Windows suites runs in a single-threaded COM apartment,
// entered once for the test program.

#include <objbase.h>

#include <gtest/gtest.h>

namespace k58627::testing {

class ComApartment : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))); }
  void TearDown() override { CoUninitialize(); }
};

inline ::testing::Environment* const kComApartment = ::testing::AddGlobalTestEnvironment(new ComApartment);

}  // namespace k58627::testing
