#pragma once
// The fixture of the exercises on the volunteers' documents and the form
// template: a stand-in session with one exercise delivered, and two ways to
// drive it.
//  - Through Module, as the host does: start(n) delivers the course files and
//    calls InitQuestion; gradedAs / refusedWith call TestePoint and read the verdict.
//  - The question object alone (QuestionSeule): its working files put in place
//    by hand, Prepare called on a word processor of its own; for the cases the
//    module's pre-check would intercept.
// Learner helpers act in the stand-in word processor through automation only,
// placing edits by the text they go before or after.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "automation/AutomationError.h"
#include "automation/Call.h"
#include "automation/Text.h"
#include "questions/Question.h"
#include "support/HostCalls.h"
#include "support/StandInSession.h"

namespace k58627::testing {

inline constexpr int32_t kTexte = 70;
inline constexpr int32_t kCase = 71;
inline constexpr int32_t kListe = 83;

// The number of code points in a UTF-8 text.
inline int32_t codePoints(const std::string& text) {
  int32_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

// The position (in code points) of the given occurrence of passage in the
// document's text; fails the test when it does not occur.
inline int32_t positionOf(const Auto& document, const std::string& passage, int occurrence = 1) {
  const std::string text = document.call("Range").get("Text").str();
  size_t at = std::string::npos;
  for (size_t from = 0; occurrence > 0; --occurrence, from = at + 1) {
    at = text.find(passage, from);
    if (at == std::string::npos) {
      ADD_FAILURE() << "\"" << passage << "\" is not in the document's text: " << text;
      return 0;
    }
  }
  return codePoints(text.substr(0, at));
}

// What a learner does in the word processor.
class Learner {
 public:
  explicit Learner(Auto word) : word_(std::move(word)) {}

  void signsAs(const std::string& author) const { word_.put("UserName", author); }
  void tracksChanges(const Auto& document, bool on) const { document.put("TrackRevisions", on); }
  void insertBefore(const Auto& document, const std::string& passage, const std::string& text, int occurrence = 1) const {
    const int32_t at = positionOf(document, passage, occurrence);
    document.call("Range", at, at).call("InsertBefore", text);
  }
  void insertAfter(const Auto& document, const std::string& passage, const std::string& text, int occurrence = 1) const {
    const int32_t at = positionOf(document, passage, occurrence) + codePoints(passage);
    document.call("Range", at, at).call("InsertBefore", text);
  }
  void erase(const Auto& document, const std::string& passage) const {
    const int32_t at = positionOf(document, passage);
    document.call("Range", at, at + codePoints(passage)).call("Delete");
  }
  // A form field of that kind at the bookmark; returns it.
  Auto addFieldAt(const Auto& document, const std::string& bookmark, int32_t kind) const {
    return document.get("FormFields").call("Add", document.get("Bookmarks").get("Item", bookmark).get("Range"), kind);
  }
  Auto addFieldBefore(const Auto& document, const std::string& passage, int32_t kind) const {
    const int32_t at = positionOf(document, passage);
    return document.get("FormFields").call("Add", document.call("Range", at, at), kind);
  }
  void addEntries(const Auto& dropDown, std::initializer_list<const char*> entries) const {
    for (const char* entry : entries) dropDown.get("DropDown").get("ListEntries").call("Add", entry);
  }

 private:
  Auto word_;
};

class ExerciseSession : public ::testing::Test {
 protected:
  // Delivers the exercise's course files and sets it up through Module.
  void start(int numero) {
    session.deliverCourseFiles(numero);
    host.initQuestion(numero, session.workingFolder);
  }

  // TestePoint, then the question's own code.
  ::testing::AssertionResult gradedAs(const std::string& expected) {
    host.testePoint();
    if (host.generale()) return ::testing::AssertionFailure() << "refused with the general code " << host.cause();
    if (host.cause() != expected) return ::testing::AssertionFailure() << "graded \"" << host.cause() << "\"";
    return ::testing::AssertionSuccess();
  }
  // TestePoint, then the general code that refused to grade.
  ::testing::AssertionResult refusedWith(const std::string& code) {
    host.testePoint();
    if (!host.generale()) return ::testing::AssertionFailure() << "graded \"" << host.cause() << "\"";
    if (host.cause() != code) return ::testing::AssertionFailure() << "refused with " << host.cause();
    return ::testing::AssertionSuccess();
  }

  Auto word() const { return host.word(); }
  Auto active() const { return word().get("ActiveDocument"); }
  Auto document(const std::string& name) const { return word().get("Documents").get("Item", name); }
  // The models folder the module works out: the user templates folder & "/Tavo Modèles/".
  std::string modelsFolder() const {
    return word().get("Options").get("DefaultFilePath", int32_t(2)).str() + "/Tavo Modèles/";
  }
  Learner learner() const { return Learner(word()); }

  StandInSession session;
  HostCalls host{session.desktop};
};

// A question object on its own, prepared on a word processor started for it.
class QuestionSeule {
 public:
  QuestionSeule(const StandInSession& session, int numero)
      : session_(session),
        question(CreeQuestion(numero, session.desktop)),
        application(session.desktop->CreateObject("Word.application.11")),
        modelsFolder(session.root + "Modèles/") {
    std::filesystem::create_directories(modelsFolder);
  }

  // Puts the course files in place under their working names, then Prepare.
  void prepare() {
    auto fichiers = question->GetFichiersDeTravail();
    for (int32_t i = 1; i <= fichiers->count(); ++i) {
      const Fichier f = fichiers->Item(i);
      std::filesystem::copy_file(StandInSession::courseFolder() + f.NomSource,
                                 (f.Modele ? modelsFolder : session_.workingFolder) + f.NomDest);
    }
    DispatchPtr app = application;
    question->Prepare(app, session_.workingFolder, Variant(modelsFolder));
  }
  void testePoint() { question->TestePoint(); }
  std::string cause() const { return question->GetCauseErreur(); }

  Auto word() const { return Auto(application); }
  Auto active() const { return word().get("ActiveDocument"); }
  Learner learner() const { return Learner(word()); }

 private:
  const StandInSession& session_;

 public:
  std::shared_ptr<Question> question;
  DispatchPtr application;
  const std::string modelsFolder;
};

// The source text a question gives a failure of its service.
inline std::string sourceOf(const std::string& classe, const std::string& service, const std::string& objet) {
  return "DLL K58627 - CLASSE " + classe + "\n\r - SERVICE " + service + " - OBJET " + objet;
}

}  // namespace k58627::testing
