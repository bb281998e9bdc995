#pragma once
// What the exercise tests share: a stand-in session with a working folder, the
// host's calls on a Module, the verdict as the host reads it, and a question
// object driven directly (for what the module's pre-check would intercept).

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "automation/Call.h"
#include "questions/Question.h"
#include "standin/word/WordApplication.h"
#include "support/HostCalls.h"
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

  Auto word() const { return host.word(); }
  Auto documents() const { return word().get("Documents"); }
  Auto activeDocument() const { return word().get("ActiveDocument"); }
  std::string activeName() const { return activeDocument().get("Name").str(); }
  standin::word::WordApplication& app() const { return *wordOf(host.application); }
  // The active document as the stand-in holds it.
  standin::word::DocumentObject& activeModel() const { return *app().requireActiveDocument(); }

  StandInSession session;
  HostCalls host{session.desktop};
};

// A question object driven without the module: its working files copied into
// the working folder under their working names, a word processor of its own,
// then Prepare as the module calls it.
class DirectQuestion {
 public:
  DirectQuestion(const StandInSession& session, int numero)
      : question(CreeQuestion(numero, session.desktop)),
        application(session.desktop->CreateObject(standin::word::kWordClassName)) {
    auto fichiers = question->GetFichiersDeTravail();
    for (int32_t i = 1; i <= fichiers->count(); ++i) {
      const Fichier fichier = fichiers->Item(i);
      if (fichier.NomSource.empty()) continue;
      std::filesystem::copy_file(StandInSession::courseFolder() + fichier.NomSource,
                                 session.working(fichier.NomDest),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    question->Prepare(application, session.workingFolder, Variant::missing());
  }

  Auto word() const { return Auto(application); }
  std::string activeName() const { return word().get("ActiveDocument").get("Name").str(); }
  standin::word::WordApplication& app() const { return *wordOf(application); }

  std::shared_ptr<Question> question;
  DispatchPtr application;
};

// The source text of a failure a question reported from one of its members.
inline std::string sourceFrom(const std::string& classe, const std::string& service) {
  return "DLL K58627 - CLASSE " + classe + "\n\r - SERVICE " + service + " - OBJET ";
}

}  // namespace k58627::testing
