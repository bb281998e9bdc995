// The user's settings saved at each InitQuestion and restored by the close-down,
// and the task pane arranged for each question.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/HostCalls.h"
#include "support/StandInSession.h"

using namespace k58627;
using namespace k58627::testing;

namespace {

constexpr int32_t kDocumentsPath = 0;
constexpr int32_t kUserTemplatesPath = 2;
constexpr int32_t kCurrentFolderPath = 14;

class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    // The word processor as the user left it, before any exercise.
    for (const char* folder : {"Mes documents", "Modèles", "Courant", "Autre"}) {
      std::filesystem::create_directories(session.root + folder);
    }
    host.application = session.desktop->CreateObject("Word.application.11");
    host.word().put("Visible", true);
    host.handle = -1;
    options().put("DefaultFilePath", kDocumentsPath, session.root + "Mes documents");
    options().put("DefaultFilePath", kUserTemplatesPath, session.root + "Modèles");
    host.word().call("ChangeFileOpenDirectory", session.root + "Courant");
    host.word().get("CommandBars").put("DisplayTooltips", false);
  }
  Auto options() { return host.word().get("Options"); }
  std::string path(int32_t kind) { return options().get("DefaultFilePath", kind).str(); }
  Auto taskPane() { return host.word().get("CommandBars").get("Item", "Task Pane"); }
  void start701() {
    session.deliverCourseFiles(701);
    host.initQuestion(701, session.workingFolder);
  }

  StandInSession session;
  HostCalls host{session.desktop};
};

}  // namespace

TEST_F(Settings, TheCloseDownRestoresTheSettingsSavedAtInitQuestion) {
  start701();
  EXPECT_EQ(path(kCurrentFolderPath) + "/", session.workingFolder);
  EXPECT_TRUE(host.word().get("CommandBars").get("DisplayTooltips").toBool());
  options().put("DefaultFilePath", kDocumentsPath, session.root + "Autre");

  session.clearTrace();
  host.fermer();
  const auto calls = session.trace({"ChangeFileOpenDirectory", "DefaultFilePath", "DisplayTooltips"});
  EXPECT_EQ(path(kCurrentFolderPath), session.root + "Courant");
  EXPECT_EQ(path(kDocumentsPath), session.root + "Mes documents");
  EXPECT_EQ(path(kUserTemplatesPath), session.root + "Modèles");
  EXPECT_FALSE(host.word().get("CommandBars").get("DisplayTooltips").toBool());
  const std::vector<std::string> restore = {
      "Application.ChangeFileOpenDirectory(\"" + session.root + "Courant\") -> ok",
      "Options.DefaultFilePath =(0, \"" + session.root + "Mes documents\") -> ok",
      "Options.DefaultFilePath =(2, \"" + session.root + "Modèles\") -> ok",
      "CommandBars.DisplayTooltips =(False) -> ok",
  };
  EXPECT_EQ(calls, restore);
}

TEST_F(Settings, AnInitQuestionOverAnOpenQuestionSavesTheSettingsThenInForce) {
  start701();
  start701();  // saves the working folder and the tooltips on, then closes the first question
  host.fermer();
  EXPECT_EQ(path(kCurrentFolderPath) + "/", session.workingFolder);
  EXPECT_TRUE(host.word().get("CommandBars").get("DisplayTooltips").toBool());
}

TEST_F(Settings, TheTaskPaneIsHiddenForTheFirstQuestionAndKeptAsTheLearnerLeftIt) {
  taskPane().put("Visible", true);
  start701();
  EXPECT_FALSE(taskPane().get("Visible").toBool());
  EXPECT_EQ(taskPane().get("Position").toInt(), 2);

  taskPane().put("Visible", true);
  start701();  // the close-down of the first question records the pane as visible
  EXPECT_TRUE(taskPane().get("Visible").toBool());

  taskPane().put("Visible", false);
  start701();
  EXPECT_FALSE(taskPane().get("Visible").toBool());
}

TEST_F(Settings, ADisabledTaskPaneIsLeftAlone) {
  taskPane().put("Position", 1);
  taskPane().put("Enabled", false);
  session.clearTrace();
  start701();
  EXPECT_EQ(taskPane().get("Position").toInt(), 1);
  EXPECT_FALSE(taskPane().get("Enabled").toBool());
  for (const std::string& call : session.trace({"Position", "Visible"})) {
    EXPECT_EQ(call.find(" =("), std::string::npos) << call;
  }
}
