// ScopeExit: the action runs on both paths; while an exception unwinds, the
// action's own failure gives way to it.

#include "automation/ScopeExit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace k58627;

namespace {

TEST(ScopeExit, RunsOnTheNormalPathAndWhenAnExceptionLeaves) {
  int runs = 0;
  {
    const ScopeExit done([&] { ++runs; });
  }
  EXPECT_EQ(runs, 1);
  EXPECT_THROW(
      {
        const ScopeExit done([&] { ++runs; });
        throw std::runtime_error("body");
      },
      std::runtime_error);
  EXPECT_EQ(runs, 2);
}

TEST(ScopeExit, ItsOwnFailurePropagatesOnlyOnTheNormalPath) {
  auto failingAction = [] { throw std::logic_error("action"); };
  EXPECT_THROW({ const ScopeExit done(failingAction); }, std::logic_error);
  try {
    const ScopeExit done(failingAction);
    throw std::runtime_error("body");
  } catch (const std::exception& failure) {
    EXPECT_EQ(std::string(failure.what()), "body");
  }
}

}  // namespace
