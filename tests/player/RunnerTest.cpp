#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Fakes.h"
#include "player/Runner.h"

using namespace k58627;
using namespace k58627::player;

TEST(Runner, JsonGivesEachVerdictWithItsCaseAndEachScriptsResult) {
  namespace fs = std::filesystem;
  std::string folder = (fs::temp_directory_path() / ("k58627-runner-" + std::to_string(::getpid()))).string();
  fs::create_directories(folder);
  std::ofstream(folder + "/a.session") << "case wrong\nInitQuestion 709\nTestePoint\nexpect CauseErreur = \"B\"\n";
  auto module = std::make_shared<k58627::testing::FakeModule>();
  module->cause = "B";
  std::ostringstream out, err;
  RunOptions options;
  options.json = true;
  int status = runScripts({folder + "/a.session"}, k58627::testing::fakeSetup(module), options, out, err);
  EXPECT_EQ(status, 0) << out.str() << err.str();
  std::istringstream lines(out.str());
  std::string verdict, result, extra;
  std::getline(lines, verdict);
  std::getline(lines, result);
  EXPECT_FALSE(std::getline(lines, extra));
  auto v = nlohmann::json::parse(verdict);
  EXPECT_EQ(verdict.rfind("{\"script\":\"" + folder + "/a.session\",\"line\":3,\"case\":\"wrong\",\"question\":709,", 0), 0u) << verdict;
  EXPECT_EQ(v["case"], "wrong");
  EXPECT_EQ(v["line"], 3);
  EXPECT_EQ(v["question"], 709);
  EXPECT_EQ(v["CauseErreur"], "B");
  EXPECT_EQ(v["ErreurGenerale"], false);
  EXPECT_EQ(v["message"], "La première case ne doit pas être cochée.");
  EXPECT_EQ(result, "{\"script\":\"" + folder + "/a.session\",\"status\":\"passed\"}");
  // Each script has its own session: the host left at its end.
  EXPECT_EQ(module->calls.back(), "Quitter app=<Application> handle=42");
  fs::remove_all(folder);
}
