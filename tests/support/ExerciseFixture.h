#pragma once
// What the exercise tests share: a stand-in session with one exercise
// delivered, and two ways to drive it.
//  - Through Module, as the host does (ExerciseTest): start(n) delivers the
//    course files and calls InitQuestion; check() calls TestePoint and returns
//    the verdict as the host reads it; gradedAs / refusedWith assert it.
//  - The question object alone (DirectQuestion): its working files put in
//    place by hand, Prepare called on a word processor of its own; for the
//    cases the module's pre-check would intercept.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "automation/Call.h"
#include "questions/Question.h"
#include "standin/word/WordApplication.h"
#include "support/HostCalls.h"
#include "support/Learner.h"
#include "support/StandInSession.h"

namespace k58627::testing {

// The verdict the host reads after a test.
struct Verdict {
  bool generale = false;
  std::string cause;
  bool operator==(const Verdict&) const = default;
};
inline Verdict right() { return {false, ""}; }
inline Verdict letter(std::string cause) { return {false, std::move(cause)}; }
inline Verdict general(std::string code) { return {true, std::move(code)}; }
inline void PrintTo(const Verdict& v, std::ostream* out) {
  *out << (v.generale ? "general " : "") << (v.cause.empty() ? "right" : "\"" + v.cause + "\"");
}

inline std::shared_ptr<standin::word::WordApplication> wordOf(const DispatchPtr& application) {
  auto word = std::dynamic_pointer_cast<standin::word::WordApplication>(application);
  if (!word) throw std::logic_error("not a stand-in word processor");
  return word;
}

class ExerciseTest : public ::testing::Test {
 public:
  // Delivers the exercise's course files and sets it up as the host does: a
  // fresh question object each time (a question keeps its first letter).
  void start(int numero) {
    session.deliverCourseFiles(numero);
    host.initQuestion(numero, session.workingFolder);
  }
  // The host asks for a check and reads the verdict.
  Verdict check() {
    host.testePoint();
    EXPECT_FALSE(host.bravo());
    // A question that graded leaves an empty complement list; one that was not
    // graded has none yet.
    if (!host.generale()) {
      EXPECT_EQ(host.complementCount(), 0);
    }
    return {host.generale(), host.cause()};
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
  Auto documents() const { return word().get("Documents"); }
  Auto document(const std::string& name) const { return documents().get("Item", name); }
  Auto activeDocument() const { return word().get("ActiveDocument"); }
  std::string activeName() const { return activeDocument().get("Name").str(); }
  // The models folder the module works out: the user templates folder & "/Tavo Modèles/".
  std::string modelsFolder() const {
    return word().get("Options").get("DefaultFilePath", int32_t(2)).str() + "/Tavo Modèles/";
  }
  Learner learner() const { return Learner(word()); }
  standin::word::WordApplication& app() const { return *wordOf(host.application); }
  // The active document as the stand-in holds it.
  standin::word::DocumentObject& activeModel() const { return *app().requireActiveDocument(); }

  StandInSession session;
  HostCalls host{session.desktop};
};

// A question object driven without the module, on a word processor started
// for it; prepare() puts its working files in place under their working
// names (a model's in a models folder of its own) and calls Prepare as the
// module does.
class DirectQuestion {
 public:
  DirectQuestion(const StandInSession& session, int numero)
      : session_(session),
        question(CreeQuestion(numero, session.desktop)),
        application(session.desktop->CreateObject(standin::word::kWordClassName)),
        modelsFolder(session.root + "Modèles/") {
    std::filesystem::create_directories(modelsFolder);
  }

  void prepare() {
    auto fichiers = question->GetFichiersDeTravail();
    for (int32_t i = 1; i <= fichiers->count(); ++i) {
      const Fichier f = fichiers->Item(i);
      if (f.NomSource.empty()) continue;  // a file the exercise makes itself
      std::filesystem::copy_file(StandInSession::courseFolder() + f.NomSource,
                                 (f.Modele ? modelsFolder : session_.workingFolder) + f.NomDest,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    DispatchPtr app = application;
    question->Prepare(app, session_.workingFolder, Variant(modelsFolder));
  }
  void testePoint() { question->TestePoint(); }
  std::string cause() const { return question->GetCauseErreur(); }

  Auto word() const { return Auto(application); }
  Auto activeDocument() const { return word().get("ActiveDocument"); }
  std::string activeName() const { return activeDocument().get("Name").str(); }
  Learner learner() const { return Learner(word()); }
  standin::word::WordApplication& app() const { return *wordOf(application); }

 private:
  const StandInSession& session_;

 public:
  std::shared_ptr<Question> question;
  DispatchPtr application;
  const std::string modelsFolder;
};

// The source text a question gives a failure of its service, up to the
// object's own source ("" for the start only).
inline std::string sourceOf(const std::string& classe, const std::string& service, const std::string& objet = "") {
  return "DLL K58627 - CLASSE " + classe + "\n\r - SERVICE " + service + " - OBJET " + objet;
}

}  // namespace k58627::testing
