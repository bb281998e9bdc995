#include "player/Play.h"

#include "automation/Text.h"
#include "player/DocumentView.h"
#include "player/Interruption.h"
#include "player/Lexer.h"
#include "player/Parser.h"
#include "player/ScriptError.h"
#include "player/Session.h"

namespace k58627::player {

namespace {

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

std::string trimmed(const std::string& line) {
  size_t b = line.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = line.find_last_not_of(" \t\r");
  return line.substr(b, e - b + 1);
}

const char* helpText(Language language) {
  if (language == Language::French)
    return "Commandes :\n"
           "  test    demander la vérification de l'exercice\n"
           "  show    afficher le document actif (texte, signets, champs, liens, révisions)\n"
           "  help    afficher cette aide\n"
           "  quit    fermer l'exercice et rendre Word\n"
           "Toute autre ligne est une instruction écrite comme une macro, par exemple :\n"
           "  Documents(\"Réponses.doc\").FormFields(2).CheckBox.Value = True\n"
           "  Selection.GoTo What:=-1, Name:=\"s01\"\n"
           "  print ActiveDocument.Name\n"
           "(docs/sessions.md décrit le langage)\n";
  return "Commands:\n"
         "  test    ask for a check of the exercise\n"
         "  show    show the active document (text, bookmarks, fields, links, revisions)\n"
         "  help    show this help\n"
         "  quit    close the exercise and hand the word processor back\n"
         "Any other line is a statement written the way macros are, for example:\n"
         "  Documents(\"Réponses.doc\").FormFields(2).CheckBox.Value = True\n"
         "  Selection.GoTo What:=-1, Name:=\"s01\"\n"
         "  print ActiveDocument.Name\n"
         "(docs/sessions.md describes the language)\n";
}

class Practice {
 public:
  Practice(const HostSetup& setup, Stage& stage, std::ostream& out)
      : language_(setup.language), out_(out), session_(stage, setup.makeModule, options(setup, out)) {}

  // Runs a statement; tells what went wrong. A statement that cannot be read
  // is a fault of the script.
  Outcome::Status run(const std::string& text, int line) {
    Statement s;
    try {
      s = parseStatement(text);
    } catch (const ScriptError& e) {
      out_ << (fr() ? "Instruction illisible : " : "Cannot read the statement: ") << e.message() << ": "
           << (e.offending().empty() ? text : e.offending()) << "\n";
      return Outcome::Status::ScriptFault;
    }
    s.file = "play";
    s.line = line;
    Outcome o = session_.run(s);
    if (o.ok()) return o.status;
    out_ << o.message << "\n";
    if (o.expected) out_ << "  expected: " << *o.expected << "\n";
    if (o.actual) out_ << "  actual:   " << *o.actual << "\n";
    return o.status;
  }

  void test(int line) {
    if (run("TestePoint", line) != Outcome::Status::Ok) return;
    const auto& v = session_.lastVerdict();
    if (!v) return;
    out_ << (fr() ? "Verdict : " : "Verdict: ") << (v->cause.empty() ? "—" : v->cause)
         << (v->general ? (fr() ? " (erreur générale)" : " (general error)") : "") << "\n  " << v->message << "\n";
  }

  void show() { out_ << showActiveDocument(session_.learnerWord()); }

  void leave(int line) {
    run("Fermer", line);
    run("Quitter", line);
    Outcome o = session_.finish();
    if (!o.ok()) out_ << o.message << "\n";
    out_ << (fr() ? "Exercice fermé. Au revoir." : "Exercise closed. Goodbye.") << "\n";
  }

  Session& session() { return session_; }
  bool fr() const { return language_ == Language::French; }

 private:
  static SessionOptions options(const HostSetup& setup, std::ostream& out) {
    SessionOptions so;
    so.courseFolder = setup.courseFolder;
    so.language = setup.language;
    so.out = &out;
    return so;
  }
  Language language_;
  std::ostream& out_;
  Session session_;
};

// The working folder, the course files delivered, the exercise set up by the host.
Outcome::Status setUp(Practice& practice, const PlayOptions& options, std::ostream& err) {
  const std::string q = std::to_string(options.question);
  if (options.workFolder.empty()) {
    try {
      practice.session().useTemporaryFolder();
    } catch (const ScriptError& e) {
      err << "k58627: " << e.describe() << "\n";
      return Outcome::Status::ScriptFault;
    }
  } else if (auto status = practice.run("folder " + quoted(options.workFolder), 0); status != Outcome::Status::Ok) {
    return status;
  }
  if (auto status = practice.run("deliver " + q, 0); status != Outcome::Status::Ok) return status;
  return practice.run("InitQuestion " + q, 0);
}

}  // namespace

int runPlay(const HostSetup& setup, const PlayOptions& options, LineReader& input, std::ostream& out,
            std::ostream& err) {
  const int32_t q = options.question;
  if (q < 701 || q > 716) {
    err << "k58627: no exercise " << q << " (the chapter has 701 to 716)\n";
    return 2;
  }
  std::unique_ptr<Stage> stage;
  try {
    stage = setup.makeStage();
  } catch (const ScriptError& e) {
    err << "k58627: " << e.describe() << "\n";
    return 2;
  }
  Practice practice(setup, *stage, out);
  bool fr = practice.fr();
  if (Outcome::Status status = setUp(practice, options, err); status != Outcome::Status::Ok) {
    if (interrupted()) {  // the set-up stopped at the request
      practice.session().finish();
      err << "k58627: " << interruptionMessage() << "\n";
      return interruptedExitStatus();
    }
    err << "k58627: " << (fr ? "l'exercice " : "exercise ") << q
        << (fr ? " n'a pas pu être préparé" : " could not be set up") << "\n";
    practice.session().finish();
    // A working folder or course files at fault are input errors; a failed host call is a failure.
    return status == Outcome::Status::ScriptFault ? 2 : 1;
  }
  out << (fr ? "Exercice " : "Exercise ") << q << (fr ? " : " : ": ") << exerciseSubject(q, setup.language) << "\n"
      << (fr ? "Dossier de travail : " : "Working folder: ") << practice.session().workFolder() << "\n"
      << (fr ? "Tapez help pour l'aide, test pour la vérification, quit pour finir."
             : "Type help for help, test for a check, quit to finish.")
      << "\n";
  int line = 0;
  while (!interrupted()) {
    auto raw = input.readLine("k58627 " + std::to_string(q) + "> ");
    if (!raw || interrupted()) break;
    ++line;
    std::string text = trimmed(std::string(stripComment(*raw)));
    if (text.empty()) continue;
    std::string command = lowerText(text);
    if (command == "quit" || command == "exit") break;
    if (command == "help") out << helpText(setup.language);
    else if (command == "test")
      practice.test(line);
    else if (command == "show")
      practice.show();
    else
      practice.run(text, line);
  }
  practice.leave(line + 1);
  if (interrupted()) {
    err << "k58627: " << interruptionMessage() << "\n";
    return interruptedExitStatus();
  }
  return 0;
}

}  // namespace k58627::player
