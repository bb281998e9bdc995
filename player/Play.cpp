#include "player/Play.h"

#include "automation/Text.h"
#include "player/DocumentView.h"
#include "player/Interruption.h"
#include "player/KeptWork.h"
#include "player/Lexer.h"
#include "player/Parser.h"
#include "player/ScriptError.h"
#include "player/Session.h"
#include "player/Translation.h"

namespace k58627::player {

namespace {

std::string trimmed(const std::string& line) {
  size_t b = line.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = line.find_last_not_of(" \t\r");
  return line.substr(b, e - b + 1);
}

std::string helpText(Language language, const std::string& documentation) {
  const std::string guide = documentation.empty() ? "docs/sessions.md" : documentation + "/docs/sessions.md";
  if (language == Language::French)
    return "Commandes :\n"
           "  test         demander la vérification de l'exercice\n"
           "  again        préparer l'exercice à nouveau (le travail revient au départ ; il est gardé)\n"
           "  show [NOM]   afficher le document actif, ou le document ouvert NOM (texte, signets,\n"
           "               champs, liens, révisions)\n"
           "  documents    lister les documents ouverts, l'actif marqué d'un *\n"
           "  help         afficher cette aide\n"
           "  quit         fermer l'exercice et rendre Word (Ctrl-D aussi, ou Ctrl-C deux fois sur\n"
           "               une ligne vide ; Ctrl-C seul annule la ligne en cours)\n"
           "Toute autre ligne est une instruction écrite comme une macro, par exemple :\n"
           "  Documents(\"Réponses.doc\").FormFields(2).CheckBox.Value = True\n"
           "  Selection.GoTo What:=-1, Name:=\"s01\"\n"
           "  print ActiveDocument.Name\n"
           "Pour passer à un autre document : Documents(\"NOM\").Activate\n"
           "Avant de fermer l'exercice, et avant again, le travail est gardé dans un dossier kept-…\n"
           "du dossier de travail (donné par --workdir ; un dossier temporaire est supprimé à la fin).\n"
           "L'historique des lignes est gardé entre les séances (les mots de passe masqués).\n"
           "(" +
           guide + " décrit le langage)\n";
  return "Commands:\n"
         "  test         ask for a check of the exercise\n"
         "  again        set the exercise up afresh (the work goes back to the start; it is kept)\n"
         "  show [NAME]  show the active document, or the open document NAME (text, bookmarks,\n"
         "               fields, links, revisions)\n"
         "  documents    list the open documents, the active one marked with *\n"
         "  help         show this help\n"
         "  quit         close the exercise and hand the word processor back (Ctrl-D too, or\n"
         "               Ctrl-C twice at an empty line; one Ctrl-C cancels the line being typed)\n"
         "Any other line is a statement written the way macros are, for example:\n"
         "  Documents(\"Réponses.doc\").FormFields(2).CheckBox.Value = True\n"
         "  Selection.GoTo What:=-1, Name:=\"s01\"\n"
         "  print ActiveDocument.Name\n"
         "To switch to another document: Documents(\"NAME\").Activate\n"
         "Before the exercise is closed, and before again, the work is kept in a kept-… folder of\n"
         "the working folder (given by --workdir; a temporary one is removed at the end). The\n"
         "history of lines is kept between sessions (passwords masked).\n"
         "(" +
         guide + " describes the language)\n";
}

// A name given to show, its quotes taken off.
std::string unquoted(const std::string& text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
  return text;
}

class Practice {
 public:
  Practice(const HostSetup& setup, Stage& stage, int32_t question, bool temporaryFolder, std::ostream& out)
      : language_(setup.language),
        temporaryFolder_(temporaryFolder),
        question_(question),
        out_(out),
        stage_(stage),
        session_(stage, setup.makeModule, options(setup, out)) {}

  // Runs a statement; tells what went wrong. A statement that cannot be read
  // is a fault of the script. (Names are not checked ahead as in scripts: a
  // line runs as it is typed, and the word processor answers for its members.)
  Outcome::Status run(const std::string& text, int line) {
    Statement s;
    try {
      s = parseStatement(text);
    } catch (const ScriptError& e) {
      out_ << in(language_, "Instruction illisible : ", "Cannot read the statement: ")
           << scriptFaultText(e.message(), language_) << (fr() ? " : " : ": ")
           << (e.offending().empty() ? text : e.offending()) << "\n";
      return Outcome::Status::ScriptFault;
    }
    s.file = "play";
    s.line = line;
    Outcome o = session_.run(s);
    if (o.ok()) return o.status;
    out_ << outcomeMessage(o, language_) << "\n";
    if (o.expected) out_ << (fr() ? "  attendu : " : "  expected: ") << *o.expected << "\n";
    if (o.actual) out_ << (fr() ? "  obtenu :  " : "  actual:   ") << *o.actual << "\n";
    return o.status;
  }

  void test(int line) {
    if (run("TestePoint", line) != Outcome::Status::Ok) return;
    const auto& v = session_.lastVerdict();
    if (!v) return;
    out_ << (fr() ? "Verdict : " : "Verdict: ") << (v->cause.empty() ? "—" : v->cause)
         << (v->general ? (fr() ? " (erreur générale)" : " (general error)") : "") << "\n  " << v->message << "\n";
    // A mistake the exercise found is kept by the module until it is set up
    // anew; a general error is looked at afresh by every check.
    if (!v->general && !v->cause.empty())
      out_ << (fr() ? "  Ce code reste jusqu'à ce que l'exercice soit préparé à nouveau : le module garde\n"
                      "  l'erreur trouvée, même corrigée. Tapez again pour recommencer l'exercice (votre\n"
                      "  travail est gardé).\n"
                    : "  This letter stays until the exercise is set up again: the module keeps the mistake\n"
                      "  it found, even once fixed. Type again to start the exercise afresh (your work is\n"
                      "  kept).\n");
  }

  // The exercise set up afresh: the work kept, Fermer, a new delivery, InitQuestion.
  void again(int line) {
    keep();
    out_ << (fr() ? "L'exercice est préparé à nouveau : le travail revient au point de départ.\n"
                  : "The exercise is set up afresh: the work goes back to the start.\n");
    const std::string q = std::to_string(question_);
    if (run("Fermer", line) != Outcome::Status::Ok) return;
    if (run("deliver " + q, line) != Outcome::Status::Ok) return;
    run("InitQuestion " + q, line);
  }

  void show(const std::string& name) {
    out_ << (name.empty() ? showActiveDocument(session_.learnerWord(), language_)
                          : showDocument(session_.learnerWord(), name, language_));
  }

  void documents() { out_ << listDocuments(session_.learnerWord(), language_); }

  void leave(int line) {
    if (temporaryFolder_)
      out_ << (fr()
                   ? "Le dossier de travail est temporaire : le travail n'est pas gardé (--workdir DOSSIER le garde).\n"
                   : "The working folder is a temporary one: the work is not kept (--workdir DIR keeps it).\n");
    else
      keep();
    run("Fermer", line);
    run("Quitter", line);
    Outcome o = session_.finish();
    if (!o.ok()) out_ << outcomeMessage(o, language_) << "\n";
    out_ << (fr() ? "Exercice fermé. Au revoir." : "Exercise closed. Goodbye.") << "\n";
  }

  Session& session() { return session_; }
  bool fr() const { return language_ == Language::French; }
  Language language() const { return language_; }

 private:
  static SessionOptions options(const HostSetup& setup, std::ostream& out) {
    SessionOptions so;
    so.courseFolder = setup.courseFolder;
    so.language = setup.language;
    so.out = &out;
    return so;
  }

  // The learner's work written into a new kept folder of the working folder; says where.
  void keep() {
    const std::string folder = session_.workFolder();
    if (folder.empty()) return;
    KeptWork kept =
        keepWork(stage_, session_.learnerWord(), folder, newKeptFolder(folder, question_), KeptForm::AsSaved);
    out_ << (fr() ? "Travail gardé dans " : "Work kept in ") << kept.folder
         << (temporaryFolder_ ? (fr() ? " (supprimé à la fin avec le dossier temporaire)"
                                      : " (removed at the end with the temporary folder)")
                              : "")
         << "\n";
    for (const auto& problem : kept.problems)
      out_ << in(language_, "  non gardé : ", "  not kept: ") << failureText(problem, language_) << "\n";
  }

  Language language_;
  bool temporaryFolder_;  // the working folder goes at the end, and what is kept in it
  int32_t question_;
  std::ostream& out_;
  Stage& stage_;
  Session session_;
};

// The working folder, the course files delivered, the exercise set up by the host.
Outcome::Status setUp(Practice& practice, const PlayOptions& options, std::ostream& err) {
  const std::string q = std::to_string(options.question);
  if (options.workFolder.empty()) {
    try {
      practice.session().useTemporaryFolder();
    } catch (const ScriptError& e) {
      err << "k58627: " << describedFault(e, practice.language()) << "\n";
      return Outcome::Status::ScriptFault;
    }
  } else if (auto status = practice.run("folder " + stringLiteral(options.workFolder), 0);
             status != Outcome::Status::Ok) {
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
    err << "k58627: " << describedFault(e, setup.language) << "\n";
    return 2;
  }
  Practice practice(setup, *stage, q, options.workFolder.empty(), out);
  bool fr = practice.fr();
  if (Outcome::Status status = setUp(practice, options, err); status != Outcome::Status::Ok) {
    if (interrupted()) {  // the set-up stopped at the request
      practice.session().finish();
      err << "k58627: " << failureText(interruptionMessage(), setup.language) << "\n";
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
  bool cancelledAtEmptyLine = false;
  while (!interrupted()) {
    auto raw = input.readLine("k58627 " + std::to_string(q) + "> ");
    if (!raw || interrupted()) break;
    if (input.cancelled()) {
      // Ctrl-C: the line is dropped; a second one at an empty line ends.
      const bool empty = trimmed(*raw).empty();
      if (empty && cancelledAtEmptyLine) break;
      cancelledAtEmptyLine = empty;
      if (empty)
        out << (fr ? "(Ctrl-C encore, Ctrl-D ou quit pour finir l'exercice)"
                   : "(Ctrl-C again, Ctrl-D or quit to end the exercise)")
            << "\n";
      continue;
    }
    cancelledAtEmptyLine = false;
    ++line;
    std::string text = trimmed(std::string(stripComment(*raw)));
    if (text.empty()) continue;
    std::string command = lowerText(text);
    const size_t blank = text.find_first_of(" \t");
    const std::string head = lowerText(text.substr(0, blank));
    const std::string rest = blank == std::string::npos ? "" : trimmed(text.substr(blank));
    if (command == "quit" || command == "exit") break;
    if (command == "help") out << helpText(setup.language, setup.documentation);
    else if (command == "test")
      practice.test(line);
    else if (command == "again")
      practice.again(line);
    else if (head == "show")
      practice.show(unquoted(rest));
    else if (command == "documents")
      practice.documents();
    else
      practice.run(text, line);
  }
  practice.leave(line + 1);
  if (interrupted()) {
    err << "k58627: " << failureText(interruptionMessage(), setup.language) << "\n";
    return interruptedExitStatus();
  }
  return 0;
}

}  // namespace k58627::player
