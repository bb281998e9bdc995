// The close-down of the current question: balloons and dialogs cleared, the
// interface states recorded for the next question, the active document's
// display settings given back, every document closed (the saved ones reopened),
// the user's settings restored, the working files cleaned and the question
// released. From the settings on, every step's failure is skipped, so the
// close-down never ends with an error.

#include <vector>

#include "automation/IgnoreFailure.h"
#include "module/Module.h"

namespace k58627 {

namespace {
constexpr const char* kClasseBallon = "MSOBALLOON";
constexpr uint32_t kPauseApresBallonMs = 100;
constexpr int32_t kMainDocumentFormLetters = 0;
constexpr int32_t kNotAMergeDocument = -1;
constexpr int32_t kSaveChanges = -1;
constexpr int32_t kDoNotSaveChanges = 0;
}  // namespace

void Module::FermeQuestion() {
  const WindowHandle ballon = platform().FindWindowA(kClasseBallon, std::nullopt);
  if (ballon != 0) {
    FermeFenetre(ballon);
    // Give the balloon's owner time to settle; a timed pause rather than a busy loop.
    platform().Sleep(kPauseApresBallonMs);
  }
  FermeDialogues(HandleWord_);

  ignoreFailure([&] { ShowStartupDialogSauve_ = Word().get("ShowStartupDialog").toBool() ? -1 : 0; });
  ignoreFailure([&] {
    TaskPaneVisibleSauve_ = Word().get("CommandBars").get("Item", "Task Pane").get("Visible").toBool() ? -1 : 0;
  });
  // Only this probe decides whether the documents can be touched.
  const bool wordRepond = ignoreFailure([&] { Word().get("Application").get("Windows").get("Count"); });
  if (wordRepond) {
    bool documentOuvert = false;
    ignoreFailure([&] { documentOuvert = Word().get("Documents").get("Count").toInt() != 0; });
    if (documentOuvert) {
      ignoreFailure([&] { Word().get("ActiveDocument").put("ShowSpellingErrors", ShowSpellingErrorsSauve_); });
      ignoreFailure([&] { Word().get("ActiveDocument").put("ShowGrammaticalErrors", ShowGrammaticalErrorsSauve_); });
    }
    ignoreFailure([&] {
      Auto mailMerge = Word().get("ActiveDocument").get("MailMerge");
      if (mailMerge.get("MainDocumentType").toInt() == kMainDocumentFormLetters) {
        Word().get("ActiveDocument").get("MailMerge").put("MainDocumentType", kNotAMergeDocument);
      }
    });
    FermeEtRouvreDocuments();
  }
  ignoreFailure([&] { RestaureParamUser(); });
  ignoreFailure([&] { Nettoyage(); });
  ignoreFailure([&] { Question().call("Fermer"); });
  QuestionCourante_.reset();
}

void Module::FermeEtRouvreDocuments() {
  int32_t nombre = 0;
  ignoreFailure([&] { nombre = Word().get("Documents").get("Count").toInt(); });
  std::vector<std::string> aRouvrir(static_cast<size_t>(nombre > 0 ? nombre : 0));
  for (auto& place : aRouvrir) {
    // The first document each time: closing it brings the next one first. While the active
    // document has a password nothing is saved, so that no copy of it is written.
    bool aGarder = false;
    bool decide = ignoreFailure([&] {
      const bool aUnFichier = !Word().get("Documents").get("Item", int32_t(1)).get("Path").str().empty();
      const bool motDePasse = Word().get("ActiveDocument").get("HasPassword").toBool();
      aGarder = aUnFichier && !motDePasse;
    });
    if (!decide) continue;
    if (aGarder) {
      ignoreFailure([&] { place = Word().get("Documents").get("Item", int32_t(1)).get("FullName").str(); });
      ignoreFailure([&] { Word().get("Documents").get("Item", int32_t(1)).call("Close", kSaveChanges); });
    } else {
      ignoreFailure([&] { Word().get("Documents").get("Item", int32_t(1)).call("Close", kDoNotSaveChanges); });
    }
  }
  for (const std::string& nom : aRouvrir) {
    if (!nom.empty()) ignoreFailure([&] { Word().get("Documents").call("Open", nom); });
  }
}

}  // namespace k58627
