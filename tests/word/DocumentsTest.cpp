// Documents: opening, adding, finding, closing; the caption of the main
// window; what marks a document changed.
#include "WordFixture.h"

#include <sys/stat.h>

#include <cctype>
#include <filesystem>

namespace k58627::testing {
namespace {

using standin::word::ClosePrompt;

// Follows documents through their life: opened or added, found in the Documents collection,
// changed, saved under other names and closed. Calls go through word and the objects it returns,
// while session.desktop shows from outside which files are held and StandInSession reads what was
// really written. Most tests work on this one-paragraph text, since the content matters less than
// the name, the folder, the Saved flag and the order of the collection. The tests of failures also
// check that nothing was opened or altered on the way.
constexpr const char* kShortText = R"("text": "Bonjour\r")";

TEST_F(WordTest, OpenedDocumentKnowsItsFileAndIsFoundByNameWithoutRegardToCase) {
  std::string path = writeDocument("Réponses.doc", kShortText);
  Auto document = open(session.working("réponses.DOC"));
  EXPECT_EQ(document.get("Name").str(), "Réponses.doc");
  EXPECT_EQ(document.get("Path").str(), session.root + "Travail");
  EXPECT_EQ(document.get("FullName").str(), path);
  EXPECT_TRUE(document.get("Saved").toBool());
  EXPECT_EQ(document.get("Type").toInt(), 0);
  Auto documents = word.get("Documents");
  EXPECT_TRUE(same(documents.get("Item", "RÉPONSES.DOC"), document));
  EXPECT_TRUE(same(documents.get("Item", 1), document));
  EXPECT_TRUE(same(word.get("Documents", "réponses.doc"), document));
  EXPECT_TRUE(same(word.get("ActiveDocument"), document));
  EXPECT_TRUE(same(open(path), document));                             // opening it again gives the open one
  EXPECT_TRUE(same(open(session.working("RÉPONSES.DOC")), document));  // also by its name in another case
  EXPECT_EQ(documents.get("Count").toInt(), 1);
}

TEST_F(WordTest, AnOpenDocumentsFileCannotBeDeletedOrRenamedUntilItIsClosed) {
  const std::string path = writeDocument("Association.doc", kShortText);
  standin::Desktop& desktop = *session.desktop;
  Auto document = open(session.working("association.DOC"));
  EXPECT_TRUE(desktop.fileHeld(path));
  // Deleting and renaming fail alike with the path/file access error while the document is open.
  EXPECT_EQ(errorOf([&] { desktop.Kill(path); }), errc::PathFileAccess);
  EXPECT_EQ(errorOf([&] { desktop.Name(path, session.working("Autre.doc")); }), errc::PathFileAccess);

  // Saved under another name, the document holds its new file and lets the old one go.
  document.call("SaveAs", session.working("Copie.doc"));
  EXPECT_FALSE(desktop.fileHeld(path));
  EXPECT_TRUE(desktop.fileHeld(session.working("Copie.doc")));
  // This Kill would fail if SaveAs had left the old file held, so its success is part of the
  // check.
  desktop.Kill(path);
  document.call("Close");
  EXPECT_FALSE(desktop.fileHeld(session.working("Copie.doc")));
  desktop.Name(session.working("Copie.doc"), session.working("Renommé.doc"));

  // A new document holds nothing until it is saved; then it holds its file.
  Auto nouveau = word.get("Documents").call("Add");
  nouveau.call("SaveAs", session.working("Nouveau.doc"));
  EXPECT_TRUE(desktop.fileHeld(session.working("Nouveau.doc")));
}

TEST_F(WordTest, QuittingOrKillingTheInstanceReleasesItsFiles) {
  const std::string first = writeDocument("Un.doc", kShortText);
  const std::string second = writeDocument("Deux.doc", kShortText);
  open(first);
  open(second);
  // The argument 0 closes the documents without saving, as SaveChanges 0 does for Close.
  word.call("Quit", int32_t(0));
  EXPECT_FALSE(session.desktop->fileHeld(first));
  EXPECT_FALSE(session.desktop->fileHeld(second));

  // The first instance has quit, so a second one is created; the cast to the concrete class is
  // needed to reach kill(), which is called on the object itself and not through automation.
  auto other = std::dynamic_pointer_cast<standin::word::WordApplication>(
      session.desktop->CreateObject(standin::word::kWordClassName));
  Auto(other).get("Documents").call("Open", first);
  EXPECT_TRUE(session.desktop->fileHeld(first));
  // No document was closed and no Quit was sent, yet the end of the instance must release its
  // files just the same.
  other->kill();
  EXPECT_FALSE(session.desktop->fileHeld(first));
  session.desktop->Kill(first);
}

TEST_F(WordTest, AFileOpenInTwoInstancesStaysHeldUntilBothCloseIt) {
  const std::string path = writeDocument("Association.doc", kShortText);
  auto other = std::dynamic_pointer_cast<standin::word::WordApplication>(
      session.desktop->CreateObject(standin::word::kWordClassName));
  Auto here = open(path);
  Auto there = Auto(other).get("Documents").call("Open", path);
  here.call("Close");
  // Each instance has its own hold on the file, so the one left keeps it from being deleted. A
  // single held flag, cleared by the first Close, would fail here.
  EXPECT_TRUE(session.desktop->fileHeld(path));
  there.call("Close");
  EXPECT_FALSE(session.desktop->fileHeld(path));
}

TEST_F(WordTest, AFileNameWithoutFolderIsTakenFromTheFileOpenFolder) {
  writeDocument("Bureau.doc", kShortText);
  // Names without a folder are resolved against this folder, for opening and for SaveAs alike.
  word.call("ChangeFileOpenDirectory", session.workingFolder);
  Auto document = open("bureau.doc");
  EXPECT_EQ(document.get("FullName").str(), session.working("Bureau.doc"));
  document.call("SaveAs", "Copie.doc");
  EXPECT_TRUE(StandInSession::exists(session.working("Copie.doc")));
}

TEST_F(WordTest, MissingMembersAndFilesFailWithTheApplicationsNumbers) {
  Auto documents = word.get("Documents");
  // With no document open, 1 is past the end, 0 lies below an index that starts at 1, and the name
  // is unknown; all three give the same number.
  for (const Variant& index : {Variant(1), Variant(0), Variant("absent.doc")}) {
    AutomationError error = expectFailure([&] { documents.get("Item", index); });
    EXPECT_EQ(error.number(), 5941);
    EXPECT_EQ(error.source(), "Microsoft Word");
  }
  AutomationError missing = expectFailure([&] { open(session.working("absent.doc")); });
  EXPECT_EQ(missing.number(), 5174);
  EXPECT_NE(missing.description().find("absent.doc"), std::string::npos);
  // A folder or a pipe under a document's name is no file either, for opening and as a template.
  std::filesystem::create_directories(session.working("Dossier.doc"));
  // Opening a pipe for reading normally waits until something writes to it, so the kind of file
  // has to be settled before it is opened or the test would hang.
  ASSERT_EQ(::mkfifo(session.working("Tube.doc").c_str(), 0644), 0);
  // The folder is asked for in another case than it was created with, so the lookup without regard
  // to case must not take it for a file either.
  for (const char* name : {"dossier.doc", "Tube.doc"}) {
    SCOPED_TRACE(name);
    AutomationError notAFile = expectFailure([&] { open(session.working(name)); });
    EXPECT_EQ(notAFile.number(), 5174);
    EXPECT_EQ(errorOf([&] { word.get("Documents").call("Add", session.working(name)); }), 5174);
  }
  // The failed calls above left no document behind, so there is no active one.
  EXPECT_EQ(errorOf([&] { word.get("ActiveDocument"); }), 4248);
}

TEST_F(WordTest, MalformedFilesMakeOpenFailNamingTheFileAndTheProblem) {
  struct Case {
    const char* name;
    const char* content;
  };
  for (const Case& c :
       {Case{"json.doc", "{ not json"}, Case{"format.doc", R"({"format": "autre", "version": 1, "text": ""})"},
        Case{"span.doc", R"({"format": "k58627-document", "version": 1, "text": "ab",
                                            "bookmarks": [{"name": "s01", "start": 0, "end": 9}]})"}}) {
    std::string path = session.working(c.name);
    StandInSession::writeFile(path, c.content);
    AutomationError error = expectFailure([&] { open(path); });
    EXPECT_EQ(error.source(), "Microsoft Word") << c.name;
    EXPECT_NE(error.description().find(path), std::string::npos) << error.description();
    // Through its name in another case, the file found is named.
    std::string upper = c.name;
    for (char& letter : upper) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    AutomationError found = expectFailure([&] { open(session.working(upper)); });
    EXPECT_EQ(found.number(), error.number()) << c.name;
    EXPECT_NE(found.description().find(path), std::string::npos) << found.description();
    EXPECT_EQ(StandInSession::readFile(path), c.content);
  }
  EXPECT_EQ(word.get("Documents").get("Count").toInt(), 0);
}

TEST_F(WordTest, NewDocumentsAreNamedInTurnHaveNoPathAndGoLast) {
  Auto opened = open(writeDocument("a.doc", kShortText));
  Auto first = word.get("Documents").call("Add");
  Auto second = word.get("Documents").call("Add");
  // The document opened from a file took no number, so the first new one is Document1.
  EXPECT_EQ(first.get("Name").str(), "Document1");
  EXPECT_EQ(second.get("Name").str(), "Document2");
  EXPECT_EQ(first.get("Path").str(), "");
  // The collection keeps the order of opening: a.doc is 1, Document1 is 2 and Document2 is 3.
  EXPECT_TRUE(same(word.get("Documents").get("Item", 3), second));
  EXPECT_TRUE(same(word.get("ActiveDocument"), second));
  Auto model = word.get("Documents").call("Add", named("NewTemplate", true));
  EXPECT_EQ(model.get("Type").toInt(), 1);
}

TEST_F(WordTest, DocumentsOfTheSameNameFromTwoFoldersAreBothOpen) {
  std::filesystem::create_directories(session.working("autre"));
  Auto here = open(writeDocument("a.doc", kShortText));
  Auto there = open(writeDocument("autre/a.doc", kShortText));
  EXPECT_EQ(word.get("Documents").get("Count").toInt(), 2);
  EXPECT_FALSE(same(here, there));
  // Both are called a.doc, so the second is picked by its index and not by its name.
  EXPECT_TRUE(same(word.get("Documents").get("Item", 2), there));
}

TEST_F(WordTest, ClosingTheFirstDocumentInTurnClosesThemAll) {
  for (const char* name : {"a.doc", "b.doc", "c.doc"}) open(writeDocument(name, kShortText));
  Auto documents = word.get("Documents");
  std::vector<std::string> closed;
  for (int i = 0; i < 3; ++i) {
    closed.push_back(documents.get("Item", 1).get("Name").str());
    // Closing item 1 moves the others down by one, so the next document is again item 1; counting
    // the index up instead would skip b.doc and then run past the end.
    documents.get("Item", 1).call("Close", named("SaveChanges", 0));
  }
  EXPECT_EQ(closed, (std::vector<std::string>{"a.doc", "b.doc", "c.doc"}));
  EXPECT_EQ(documents.get("Count").toInt(), 0);
}

TEST_F(WordTest, CloseSavesOrNotAsToldAndAsksThePolicyWhenNotTold) {
  std::string kept = writeDocument("kept.doc", kShortText);
  std::string lost = writeDocument("lost.doc", kShortText);
  std::string asked = writeDocument("asked.doc", kShortText);
  // Each document is changed first, because closing one without changes would save nothing and
  // show no difference between the three answers.
  for (const std::string& path : {kept, lost, asked}) open(path).get("Content").call("InsertBefore", "Neuf ");
  Auto fresh = word.get("Documents").call("Add");
  fresh.get("Content").put("Text", "Jamais enregistré");

  word.get("Documents").get("Item", "kept.doc").call("Close", named("SaveChanges", -1));
  word.get("Documents").get("Item", "lost.doc").call("Close", named("SaveChanges", 0));
  word.get("Documents").call("Close");  // the policy: save what has a file, drop new ones

  EXPECT_NE(StandInSession::readFile(kept).find("Neuf Bonjour"), std::string::npos);
  EXPECT_EQ(StandInSession::readFile(lost).find("Neuf"), std::string::npos);
  EXPECT_NE(StandInSession::readFile(asked).find("Neuf Bonjour"), std::string::npos);
  // The folder for documents is still empty, so the new document was dropped and not saved there
  // under a name of its own.
  EXPECT_TRUE(std::filesystem::is_empty(word.get("Options").get("DefaultFilePath", 0).str()));
  EXPECT_EQ(word.get("Documents").get("Count").toInt(), 0);
}

TEST_F(WordTest, ACancelledPromptMakesCloseFailAndKeepsTheDocument) {
  Auto document = open(writeDocument("a.doc", kShortText));
  // Without a change there would be nothing to ask about, and Close would succeed.
  document.get("Content").call("InsertAfter", "fin");
  // The policy stays at Cancel to the end of the test, so the later Close succeeds only because
  // its argument makes the question needless.
  wordObject->setClosePrompt(ClosePrompt::Cancel);
  AutomationError error = expectFailure([&] { document.call("Close"); });
  EXPECT_EQ(error.number(), 4198);
  EXPECT_EQ(word.get("Documents").get("Count").toInt(), 1);
  document.call("Close", named("SaveChanges", false));  // an answer given: no prompt
  EXPECT_EQ(word.get("Documents").get("Count").toInt(), 0);
  // A reference kept after the document is closed must fail and not answer with old data.
  EXPECT_NE(errorOf([&] { document.get("Name"); }), 0);
}

TEST_F(WordTest, MainWindowCaptionFollowsTheActiveDocument) {
  EXPECT_EQ(caption(), "Microsoft Word");
  Auto a = open(writeDocument("Association.doc", kShortText));
  EXPECT_EQ(caption(), "Association.doc - Microsoft Word");
  Auto b = open(writeDocument("Réponses.doc", kShortText));
  EXPECT_EQ(caption(), "Réponses.doc - Microsoft Word");
  a.call("Activate");
  EXPECT_EQ(caption(), "Association.doc - Microsoft Word");
  // Class and caption together lead to the main window, so a program outside can find it by the
  // document's name.
  EXPECT_EQ(session.desktop->FindWindowA("OPUSAPP", "Association.doc - Microsoft Word"), wordObject->mainWindow());
  // SaveAs renames the active document, and the caption follows at once without another
  // activation.
  a.call("SaveAs", session.working("Association.mht"));
  EXPECT_EQ(caption(), "Association.mht - Microsoft Word");
  a.call("Close");
  // Closing the active document makes the remaining one active.
  EXPECT_EQ(caption(), "Réponses.doc - Microsoft Word");
  b.call("Close");
  EXPECT_EQ(caption(), "Microsoft Word");
}

TEST_F(WordTest, DisplaySettingsLeaveADocumentSavedAndTextChangesDoNot) {
  Auto document = open(writeDocument("a.doc", kShortText));
  // These two are set on the document itself, yet they count as display like the settings of the
  // window and its view below.
  document.put("ShowSpellingErrors", false);
  document.put("ShowGrammaticalErrors", false);
  word.get("ActiveWindow").get("View").put("ShowAll", true);
  word.get("ActiveWindow").get("View").put("ShowFieldCodes", true);
  word.get("ActiveWindow").get("View").put("Type", 6);
  word.get("ActiveWindow").put("WindowState", 2);
  word.get("ActiveWindow").put("DisplayVerticalScrollBar", false);
  word.get("ActiveWindow").put("StyleAreaWidth", 0);
  EXPECT_TRUE(document.get("Saved").toBool());
  EXPECT_FALSE(document.get("ShowSpellingErrors").toBool());
  EXPECT_EQ(word.get("ActiveWindow").get("View").get("Type").toInt(), 6);

  // The range from 0 to 0 is the empty place before the first character, so this changes the text
  // without replacing anything.
  document.get("Range", 0, 0).call("InsertBefore", "x");
  EXPECT_FALSE(document.get("Saved").toBool());
  document.call("Save");
  EXPECT_TRUE(document.get("Saved").toBool());
  // No text changes here, but tracking revisions belongs to the document, so it has to be saved.
  document.put("TrackRevisions", true);
  EXPECT_FALSE(document.get("Saved").toBool());
}

TEST_F(WordTest, SaveAsRenamesTheDocumentAndItsFormatDecidesTheKind) {
  Auto document = open(writeDocument("Formulaire.doc", kShortText));
  document.get("Content").call("InsertAfter", "plus");
  std::filesystem::create_directories(session.working("Modèles"));
  document.call("SaveAs", named("FileName", session.working("Modèles/Formulaire.dot")), named("FileFormat", 1));
  EXPECT_EQ(document.get("Name").str(), "Formulaire.dot");
  EXPECT_EQ(document.get("Path").str(), session.working("Modèles"));
  EXPECT_EQ(document.get("Type").toInt(), 1);
  EXPECT_TRUE(document.get("Saved").toBool());
  EXPECT_NE(StandInSession::readFile(session.working("Modèles/Formulaire.dot")).find("\"template\""),
            std::string::npos);

  document.call("SaveAs", session.working("Page.mht"), 9);
  EXPECT_EQ(document.get("Type").toInt(), 0);
  Auto other = open(writeDocument("b.doc", kShortText));
  EXPECT_EQ(errorOf([&] { other.call("SaveAs", session.working("Page.mht")); }), 5153);
  EXPECT_NE(errorOf([&] { other.call("SaveAs", session.working("Absent/b.doc")); }), 0);
}

TEST_F(WordTest, SaveAsAndSaveRefuseAReadOnlyFileOrWhatIsNotAFileAndWriteNothing) {
  Auto document = open(writeDocument("Lettre.doc", kShortText));
  document.get("Content").call("InsertAfter", "plus");
  const std::string locked = writeDocument("Verrou.doc", kShortText);
  const std::string before = StandInSession::readFile(locked);
  ::chmod(locked.c_str(), 0444);
  const auto refusal = failureOf([&] { document.call("SaveAs", locked); });
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->number(), 5155);
  EXPECT_EQ(refusal->source(), "Microsoft Word");
  EXPECT_EQ(refusal->description(), "This file is read-only. (" + locked + ")");
  EXPECT_EQ(StandInSession::readFile(locked), before);
  EXPECT_EQ(document.get("Name").str(), "Lettre.doc");

  // Save of the document's own file once it was made read-only.
  ::chmod(session.working("Lettre.doc").c_str(), 0444);
  EXPECT_EQ(errorOf([&] { document.call("Save"); }), 5155);
  EXPECT_FALSE(document.get("Saved").toBool());

  std::filesystem::create_directories(session.working("Dossier.doc"));
  ASSERT_EQ(::mkfifo(session.working("Tube.doc").c_str(), 0644), 0);
  for (const char* name : {"Dossier.doc", "Tube.doc"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(errorOf([&] { document.call("SaveAs", session.working(name)); }), 5096);
  }
  EXPECT_TRUE(std::filesystem::is_directory(session.working("Dossier.doc")));
  EXPECT_TRUE(std::filesystem::is_fifo(session.working("Tube.doc")));
  for (const auto& entry : std::filesystem::directory_iterator(session.working(""))) {
    EXPECT_EQ(entry.path().filename().string().find(".saving-"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace k58627::testing
