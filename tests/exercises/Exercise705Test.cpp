// Exercise 705: "Association.doc" saved as the web page "Association.mht" of
// the working folder, graded through the module; its Fermer closes every
// document.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/ExerciseFixture.h"

using namespace k58627;
using namespace k58627::testing;

namespace {

constexpr int32_t kWebArchiveFormat = 9;

constexpr const char* kNotesDocument = R"({
  "format": "k58627-document",
  "version": 1,
  "text": "Notes pour la prochaine réunion.\r"
})";

class Exercise705 : public ExerciseTest {
 public:
  void SetUp() override { start(705); }
  // File > Save as Web Page, single file.
  void saveAsWebPage(const std::string& path) {
    activeDocument().call("SaveAs", named("FileName", path), named("FileFormat", kWebArchiveFormat));
  }
};

}  // namespace

TEST_F(Exercise705, UntouchedDocumentIsStillTheWordDocument) { EXPECT_EQ(check(), letter("C")); }

TEST_F(Exercise705, PageSavedInTheWorkingFolderIsRight) {
  saveAsWebPage(session.working("Association.mht"));
  EXPECT_TRUE(session.exists(session.working("Association.mht")));
  EXPECT_EQ(check(), right());
}

TEST_F(Exercise705, VerdictOfEachWayOfSaving) {
  struct Case {
    const char* what;
    std::function<void(Exercise705&)> save;
    Verdict verdict;
  };
  const std::vector<Case> cases = {
      {"the name in capitals", [](Exercise705& t) { t.saveAsWebPage(t.session.working("ASSOCIATION.MHT")); }, right()},
      {"saved in a sub-folder",
       [](Exercise705& t) {
         std::filesystem::create_directories(t.session.working("Pages"));
         t.saveAsWebPage(t.session.working("Pages/Association.mht"));
       },
       letter("B")},
      {"saved in the parent folder", [](Exercise705& t) { t.saveAsWebPage(t.session.root + "Association.mht"); },
       letter("B")},
      {"saved then changed",
       [](Exercise705& t) {
         t.saveAsWebPage(t.session.working("Association.mht"));
         t.activeModel().model().insertText(0, "Bienvenue ! ");
       },
       letter("A")},
      {"saved under another name", [](Exercise705& t) { t.saveAsWebPage(t.session.working("Accueil.mht")); },
       letter("C")},
      {"changed and not saved", [](Exercise705& t) { t.activeModel().model().insertText(0, "Bienvenue ! "); },
       letter("A")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(705);
    c.save(*this);
    EXPECT_EQ(check(), c.verdict);
  }
}

TEST_F(Exercise705, AWorkingFolderGivenInAnotherCaseStillMatches) {
  // The host names the folder "TRAVAIL"; the word processor reports the case on disk.
  session.deliverCourseFiles(705);
  host.initQuestion(705, session.root + "TRAVAIL/");
  saveAsWebPage(session.working("Association.mht"));
  ASSERT_EQ(activeDocument().get("Path").str() + "/", session.workingFolder);
  EXPECT_EQ(check(), right());
}

TEST_F(Exercise705, NoDocumentOpenIsAWrongAnswerNotAFailure) {
  documents().get("Item", "Association.doc").call("Close", int32_t(0));
  EXPECT_EQ(check(), letter("A"));
}

TEST_F(Exercise705, FermerClosesEveryDocumentEvenOnesTheModuleReopens) {
  // A document of the learner's own, outside the working files: the module's
  // close-down saves and reopens it, the question's Fermer closes it.
  const std::string notes = session.root + "Notes.doc";
  StandInSession::writeFile(notes, kNotesDocument);
  saveAsWebPage(session.working("Association.mht"));
  documents().call("Open", notes);
  documents().call("Add");
  host.fermer();
  EXPECT_EQ(documents().get("Count").toInt(), 0);
  EXPECT_TRUE(session.exists(notes));
  EXPECT_FALSE(session.exists(session.working("Association.mht")));
}

TEST(Question0705Alone, FermerClosesEachDocumentAsTheFirstOfTheCollection) {
  StandInSession session;
  DirectQuestion direct(session, 705);
  direct.prepare();
  direct.word().get("Documents").call("Add");
  direct.word().get("Documents").call("Add");
  session.clearTrace();
  direct.question->Fermer();
  EXPECT_EQ(direct.word().get("Documents").get("Count").toInt(), 0);
  EXPECT_EQ(session.trace({"Close"}).size(), 3u);
  for (const std::string& item : session.trace({"Item"})) EXPECT_EQ(item, "Documents.Item(1) -> ok");
  EXPECT_EQ(direct.question->GetFichiersDeTravail()->count(), 0);
}

TEST(Question0705Alone, FermerWithNoDocumentClosesNothing) {
  StandInSession session;
  DirectQuestion direct(session, 705);
  direct.prepare();
  direct.word().get("Documents").get("Item", "Association.doc").call("Close", int32_t(0));
  session.clearTrace();
  direct.question->Fermer();
  EXPECT_TRUE(session.trace({"Close", "Item"}).empty());
  EXPECT_EQ(direct.question->GetFichiersDeTravail()->count(), 0);
}

TEST(Question0705Alone, ARefusedCloseStopsTheClosingAndTheQuestionIsStillReleased) {
  StandInSession session;
  DirectQuestion direct(session, 705);
  direct.prepare();
  direct.app().requireActiveDocument()->model().insertText(0, "Bienvenue ! ");
  direct.word().get("Documents").call("Add");
  direct.app().setClosePrompt(standin::word::ClosePrompt::Cancel);
  EXPECT_FALSE(failureOf([&] { direct.question->Fermer(); }));
  EXPECT_EQ(direct.word().get("Documents").get("Count").toInt(), 2);
  EXPECT_EQ(direct.question->GetFichiersDeTravail()->count(), 0);
  EXPECT_FALSE(direct.question->GetComplementInfo());
}
