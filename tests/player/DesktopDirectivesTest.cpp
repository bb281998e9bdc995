// The directives that act on and look at the stand-in desktop, on a real
// stand-in stage: what they report when the desktop is not as expected.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Executable.h"
#include "Fakes.h"
#include "player/Parser.h"
#include "player/Session.h"
#include "player/StandInStage.h"

using namespace k58627;
using namespace k58627::player;

namespace {

Outcome runOnStandIn(const std::string& source) {
  StandInStage stage;
  auto module = std::make_shared<k58627::testing::FakeModule>();
  Session session(
      stage, [module](Stage&) -> std::shared_ptr<socle::AbstractModule> { return module; }, SessionOptions{});
  session.useTemporaryFolder();
  Outcome outcome;
  for (const auto& statement : parseScript(source, "d.session").statements) {
    outcome = session.run(statement);
    if (!outcome.ok()) break;
  }
  session.finish();
  return outcome;
}

}  // namespace

TEST(DesktopDirectives, ADesktopNotAsExpectedSaysWhatWasFound) {
  const std::string start = "app = CreateObject(\"Word.application.11\")\napp.Visible = True\n";
  struct Case {
    std::string script;
    Outcome::Status status;
    std::string message;
    std::optional<std::string> expected, actual;
  };
  const std::vector<Case> cases = {
      {"expect window \"OPUSAPP\" hidden", Outcome::Status::Failed, "window \"OPUSAPP\"", "hidden", "visible"},
      {"expect window \"OPUSAPP\" missing", Outcome::Status::Failed, "window \"OPUSAPP\"", "missing", "exists"},
      {"expect window \"\" \"Ouvrir\" exists", Outcome::Status::Failed, "window \"\" \"Ouvrir\"", "exists", "missing"},
      {"dialog\nescape\nexpect window \"\" \"Ouvrir\" visible", Outcome::Status::Failed, "window \"\" \"Ouvrir\"",
       "visible", "missing"},
      {"close window \"MSOBALLOON\"", Outcome::Status::Failed, "no window to close", "a window \"MSOBALLOON\"", "none"},
      {"expect window \"\" exists", Outcome::Status::ScriptFault, "a window is found by its class or its caption",
       std::nullopt, std::nullopt},
      {"expect file \"absent.doc\" read-only", Outcome::Status::Failed, "file ", "read-only", "missing"},
  };
  for (const auto& c : cases) {
    Outcome o = runOnStandIn(start + c.script);
    EXPECT_EQ(o.status, c.status) << c.script;
    EXPECT_EQ(o.message.substr(0, c.message.size()), c.message) << c.script << ": " << o.message;
    EXPECT_EQ(o.expected, c.expected) << c.script;
    EXPECT_EQ(o.actual, c.actual) << c.script;
  }
}

TEST(DesktopDirectives, WorkInPlayAsInRun) {
  std::string input =
      "dialog \"Ouvrir\"\n"
      "expect window \"\" \"Ouvrir\" visible\n"
      "escape\n"
      "expect window \"\" \"Ouvrir\" missing\n"
      "readonly \"Réponses.doc\"\n"
      "expect file \"Réponses.doc\" read-only\n"
      "print 6 * 7 >= 42\n"
      "quit\n";
  auto r = k58627::testing::runK58627("play 701 --lang en", input);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.find("expected"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nTrue\n"), std::string::npos) << r.out;
}
