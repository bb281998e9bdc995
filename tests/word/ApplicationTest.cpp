// The application object: its main window, settings, command bars and the
// end of the instance.
#include "WordFixture.h"

#include "standin/desktop/Desktop.h"

namespace k58627::testing {
namespace {

using standin::word::WordApplication;

TEST_F(WordTest, StartedInstanceIsHiddenRunningAndFoundByItsMainWindow) {
  standin::Desktop& desktop = *session.desktop;
  EXPECT_TRUE(sameValue(Variant(desktop.GetRunningObject("Word.application.11")), word.value()));
  WindowHandle main = desktop.FindWindowA("OPUSAPP", "Microsoft Word");
  EXPECT_EQ(main, wordObject->mainWindow());
  EXPECT_EQ(desktop.IsWindowVisible(main), 0);
  word.put("Visible", true);
  EXPECT_NE(desktop.IsWindowVisible(main), 0);
  EXPECT_TRUE(word.get("Visible").toBool());
  wordObject->hide();
  EXPECT_FALSE(word.get("Visible").toBool());
  EXPECT_TRUE(same(word.get("Application"), word));
  EXPECT_EQ(word.str(), "Microsoft Word");
}

TEST_F(WordTest, EachInstanceHasItsOwnHomeFolderForTheDefaultPaths) {
  Auto second(session.desktop->CreateObject("Word.application.11"));
  std::string documents = word.get("Options").get("DefaultFilePath", 0).str();
  std::string templates = word.get("Options").get("DefaultFilePath", 2).str();
  EXPECT_TRUE(std::filesystem::is_directory(documents));
  EXPECT_TRUE(std::filesystem::is_directory(templates));
  EXPECT_EQ(templates.rfind(wordObject->homeFolder(), 0), 0u);
  EXPECT_NE(second.get("Options").get("DefaultFilePath", 0).str(), documents);
  EXPECT_EQ(word.get("Options").get("DefaultFilePath", 3).str(), "");
  EXPECT_EQ(word.get("Options").get("DefaultFilePath", 14).str(), documents);
}

TEST_F(WordTest, DefaultPathsAreKeptAsWrittenAndTheOpenFolderFollowsChangeFileOpenDirectory) {
  Auto options = word.get("Options");
  options.put("DefaultFilePath", 3, session.working("Groupe/"));
  EXPECT_EQ(options.get("DefaultFilePath", 3).str(), session.working("Groupe/"));
  options.put("DefaultFilePath", 3, "");
  EXPECT_EQ(options.get("DefaultFilePath", 3).str(), "");

  word.call("ChangeFileOpenDirectory", session.workingFolder);
  EXPECT_EQ(options.get("DefaultFilePath", 14).str(), session.root + "Travail");
  AutomationError missing = expectFailure([&] { word.call("ChangeFileOpenDirectory", session.root + "Absent/"); });
  EXPECT_EQ(missing.source(), "Microsoft Word");
  EXPECT_NE(missing.number(), 0);
  EXPECT_NE(errorOf([&] { word.call("ChangeFileOpenDirectory", ""); }), 0);
  EXPECT_EQ(options.get("DefaultFilePath", 14).str(), session.root + "Travail");
  EXPECT_EQ(errorOf([&] { options.get("DefaultFilePath", 99); }), 4608);
}

TEST_F(WordTest, TheOpenFolderIsInTheFileSystemsFormAndPathsBuiltWithPathSeparatorWork) {
  const std::string separator = word.get("PathSeparator").str();
  EXPECT_EQ(separator, "/");
  Auto options = word.get("Options");
  const std::string travail = session.root + "Travail";
  for (const std::string& written : {travail + separator, travail + separator + "." + separator,
                                     travail + separator + "Absent" + separator + ".." + separator}) {
    word.call("ChangeFileOpenDirectory", written);
    EXPECT_EQ(options.get("DefaultFilePath", 14).str(), travail) << written;
  }
  options.put("DefaultFilePath", 14, travail + separator + "." + separator);
  EXPECT_EQ(options.get("DefaultFilePath", 14).str(), travail);
  // Only the current folder changes form: the others keep their text.
  options.put("DefaultFilePath", 3, travail + separator + "." + separator);
  EXPECT_EQ(options.get("DefaultFilePath", 3).str(), travail + separator + "." + separator);
  EXPECT_NE(errorOf([&] { word.put("PathSeparator", "\\"); }), 0);
}

TEST_F(WordTest, SettingsAreReadBackAsWritten) {
  struct Case {
    const char* member;
    Variant value;
  };
  for (const Case& c : {Case{"DisplayStatusBar", false}, Case{"ShowStartupDialog", false}, Case{"UserName", "Marie"},
                        Case{"WindowState", int32_t(2)}, Case{"WindowState", int32_t(1)}}) {
    word.put(c.member, c.value);
    EXPECT_TRUE(sameValue(word.get(c.member).value(), c.value) || word.get(c.member).str() == c.value.toString())
        << c.member;
  }
  EXPECT_EQ(session.desktop->IsIconic(wordObject->mainWindow()), 0);
  word.put("WindowState", 2);
  EXPECT_NE(session.desktop->IsIconic(wordObject->mainWindow()), 0);
}

TEST_F(WordTest, CommandBarsAreFoundWithoutRegardToCaseAndADisabledBarRefusesChanges) {
  Auto bars = word.get("CommandBars");
  Auto pane = bars.get("Item", "Task Pane");
  EXPECT_TRUE(same(pane, word.get("CommandBars", "task pane")));
  EXPECT_TRUE(pane.get("Enabled").toBool());
  pane.put("Position", 2);
  pane.put("Visible", true);
  EXPECT_EQ(pane.get("Position").toInt(), 2);
  EXPECT_TRUE(pane.get("Visible").toBool());

  Auto reviewing = bars.get("Item", "reviewing");
  EXPECT_EQ(reviewing.get("Name").str(), "Reviewing");
  reviewing.put("Visible", false);
  EXPECT_FALSE(reviewing.get("Visible").toBool());

  pane.put("Enabled", false);
  EXPECT_NE(errorOf([&] { pane.put("Visible", false); }), 0);
  EXPECT_TRUE(pane.get("Visible").toBool());
  EXPECT_NE(errorOf([&] { bars.get("Item", "Nothing such"); }), 0);

  bars.put("DisplayTooltips", false);
  EXPECT_FALSE(word.get("CommandBars").get("DisplayTooltips").toBool());
}

TEST_F(WordTest, KilledInstanceAnswers462EverywhereAndLeavesTheDesktop) {
  std::string file = writeDocument("a.doc", R"("text": "Bonjour\r")");
  Auto document = open(file);
  Auto documents = word.get("Documents");
  wordObject->kill();
  for (const auto& call :
       std::vector<std::function<void()>>{[&] { word.get("Documents"); }, [&] { documents.get("Count"); },
                                          [&] { document.get("Name"); }, [&] { word.get("NoSuchMember"); }}) {
    AutomationError error = expectFailure(call);
    EXPECT_EQ(error.number(), 462);
  }
  EXPECT_EQ(session.desktop->FindWindowA("OPUSAPP", std::nullopt), 0u);
  EXPECT_EQ(errorOf([&] { session.desktop->GetRunningObject("Word.application.11"); }), 429);
}

TEST_F(WordTest, QuitEndsTheInstanceAfterClosingItsDocumentsAsAsked) {
  std::string file = writeDocument("a.doc", R"("text": "Bonjour\r")");
  Auto document = open(file);
  document.get("Content").put("Text", "Changé\r");
  word.call("Quit", named("SaveChanges", 0));
  EXPECT_EQ(errorOf([&] { word.get("Visible"); }), 462);
  EXPECT_EQ(StandInSession::readFile(file).find("Changé"), std::string::npos);
  EXPECT_EQ(session.desktop->FindWindowA("OPUSAPP", std::nullopt), 0u);
}

TEST_F(WordTest, QuitWithThePromptCancelledFailsAndKeepsTheInstance) {
  Auto document = open(writeDocument("a.doc", R"("text": "Bonjour\r")"));
  document.get("Content").put("Text", "Changé\r");
  wordObject->setClosePrompt(standin::word::ClosePrompt::Cancel);
  EXPECT_EQ(errorOf([&] { word.call("Quit"); }), 4198);
  EXPECT_EQ(word.get("Documents").get("Count").toInt(), 1);
}

}  // namespace
}  // namespace k58627::testing

namespace k58627::testing {
namespace {

TEST_F(WordTest, FailuresOfArgumentsCarryTheApplicationsName) {
  AutomationError mismatch = expectFailure([&] { word.put("Visible", "pas un booléen"); });
  EXPECT_EQ(mismatch.number(), 13);
  EXPECT_EQ(mismatch.source(), "Microsoft Word");
  AutomationError missing = expectFailure([&] { word.get("Documents").call("Open"); });
  EXPECT_EQ(missing.number(), 449);
  EXPECT_EQ(missing.source(), "Microsoft Word");
}

TEST_F(WordTest, EveryCallIsTracedAndCanBeMadeToFailThroughTheDesktopsMonitor) {
  session.clearTrace();
  word.get("Documents").call("Add");
  word.get("ActiveDocument").get("Name");
  EXPECT_EQ(session.trace(), (std::vector<std::string>{"Application.Documents() -> ok", "Documents.Add() -> ok",
                                                       "Application.ActiveDocument() -> ok", "Document.Name() -> ok"}));
  session.desktop->monitor()->failOnce("Close", AutomationError(4198, "Microsoft Word", "Command failed"), "Document");
  EXPECT_EQ(errorOf([&] { word.get("ActiveDocument").call("Close"); }), 4198);
  EXPECT_EQ(word.get("Documents").get("Count").toInt(), 1);
  word.get("ActiveDocument").call("Close");
  EXPECT_EQ(word.get("Documents").get("Count").toInt(), 0);
}

}  // namespace
}  // namespace k58627::testing
