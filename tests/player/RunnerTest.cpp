#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Fakes.h"
#include "player/Demo.h"
#include "player/Interruption.h"
#include "player/Runner.h"
#include "support/StandInSession.h"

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
  EXPECT_EQ(
      verdict.rfind("{\"script\":\"" + folder + "/a.session\",\"line\":3,\"case\":\"wrong\",\"question\":709,", 0), 0u)
      << verdict;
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

namespace {

// A stage on which showing a balloon is when the user presses Ctrl-C.
class InterruptedStage : public k58627::testing::FakeStage {
 public:
  using FakeStage::FakeStage;
  void showBalloon(int32_t) override { std::raise(SIGTERM); }
};

HostSetup interruptedSetup(const std::shared_ptr<k58627::testing::FakeModule>& module, std::string examples) {
  HostSetup setup = k58627::testing::fakeSetup(module);
  setup.language = Language::English;
  auto word = module->word;
  setup.makeStage = [word] { return std::make_unique<InterruptedStage>(word); };
  setup.examplesFolder = std::move(examples);
  return setup;
}

}  // namespace

TEST(Runner, AnInterruptionStopsRunAndDemoBeforeTheNextStatementWithTheSignalsStatus) {
  k58627::testing::TempFolder folder;
  std::ofstream(folder.path() + "/a.session") << "print 1\nInitQuestion 701\nballoon\nprint 2\n";
  std::ofstream(folder.path() + "/b.session") << "print 3\n";
  std::ofstream(folder.path() + "/exercise-701.session") << "case untouched\nprint 1\nballoon\nprint 2\n";
  auto module = std::make_shared<k58627::testing::FakeModule>();
  watchForInterruption();

  std::ostringstream out, err;
  int status = runScripts({folder.path() + "/a.session", folder.path() + "/b.session"},
                          interruptedSetup(module, folder.path()), RunOptions{}, out, err);
  clearInterruption();
  EXPECT_EQ(status, 143);
  EXPECT_EQ(out.str(), "1\n");
  EXPECT_EQ(err.str(), "k58627: interrupted by SIGTERM\n");
  // The session ended as usual: the host left.
  EXPECT_EQ(module->calls.back(), "Quitter app=<Application> handle=42");

  watchForInterruption();
  std::ostringstream demoOut, demoErr;
  status = runDemo(interruptedSetup(module, folder.path()), DemoOptions{}, demoOut, demoErr);
  clearInterruption();
  EXPECT_EQ(status, 143);
  EXPECT_EQ(demoOut.str(), "");
  EXPECT_EQ(demoErr.str(), "k58627: interrupted by SIGTERM\n");
  std::signal(SIGINT, SIG_DFL);
}
