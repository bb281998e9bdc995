#include "player/Reference.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <vector>

#include "automation/AutomationError.h"
#include "automation/Call.h"
#include "automation/Text.h"
#include "player/Grader.h"
#include "player/JsonLine.h"
#include "player/Parser.h"
#include "player/ScriptError.h"
#include "questions/Question.h"
#include "standin/ObjectModel.h"

namespace k58627::player {

namespace {

constexpr int32_t kFirst = 701, kLast = 716;

struct CourseFile {
  std::string course, working;
  bool isTemplate = false;
};

// What playing the exercise's right case showed.
struct Observed {
  std::vector<std::string> opens;  // after the set-up: the documents open, the active one first
  std::string active;
  std::vector<std::string> bookmarks, formFields;
};

// The question's own table of working files.
std::vector<CourseFile> courseFiles(int32_t question) {
  std::vector<CourseFile> files;
  auto q = CreeQuestion(question, nullptr);
  if (!q) return files;
  auto list = q->GetFichiersDeTravail();
  for (int32_t i = 1; i <= list->count(); ++i) {
    Fichier f = list->Item(i);
    files.push_back({f.NomSource, f.NomDest, f.Modele});
  }
  return files;
}

void addOnce(std::vector<std::string>& list, const std::string& item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// The bookmarks and form fields a check read, from the calls it made.
void readsOf(const std::vector<std::string>& trace, Observed& observed) {
  static const std::regex bookmark(R"re(Bookmarks(?:\.(?:Item|Exists))?\("([^"]*)"\))re");
  static const std::regex formField(R"re(FormFields(?:\.Item)?\(("[^"]*"|[0-9]+)\))re");
  for (const auto& line : trace) {
    for (auto it = std::sregex_iterator(line.begin(), line.end(), bookmark); it != std::sregex_iterator(); ++it)
      addOnce(observed.bookmarks, (*it)[1]);
    for (auto it = std::sregex_iterator(line.begin(), line.end(), formField); it != std::sregex_iterator(); ++it)
      addOnce(observed.formFields, (*it)[1]);
  }
}

// The documents open in the word processor: names relative to the working
// folder, others (the models folder's) by their name and folder's name.
void openDocuments(Session& session, Observed& observed) {
  std::vector<std::string>& names = observed.opens;
  DispatchPtr word = session.learnerWord();
  if (!word) return;
  std::string active;
  try {
    active = Auto(word).get("ActiveDocument").get("FullName").str();
  } catch (const AutomationError&) {}
  const std::string& folder = session.workFolder();
  Auto documents = Auto(word).get("Documents");
  for (int32_t i = 1, n = documents.get("Count").toInt(); i <= n; ++i) {
    const std::string full = documents.get("Item", i).get("FullName").str();
    std::string name = full.rfind(folder, 0) == 0 ? full.substr(folder.size()) : full;
    if (name == full) {
      size_t last = full.find_last_of("/\\");
      size_t before = last == std::string::npos || last == 0 ? std::string::npos : full.find_last_of("/\\", last - 1);
      name = before == std::string::npos ? full : full.substr(before + 1);
    }
    if (full == active) {
      names.insert(names.begin(), name);
      observed.active = name;
    } else {
      names.push_back(name);
    }
  }
}

// Plays the right case of examples/exercise-N.session on a stage of its own.
Observed observe(const HostSetup& setup, int32_t question) {
  Observed observed;
  const std::string path = setup.examplesFolder + "/exercise-" + std::to_string(question) + ".session";
  Script script = parseScriptFile(path);
  std::vector<const Statement*> right;
  bool inRight = false;
  for (const auto& s : script.statements) {
    if (s.kind == Statement::Kind::Directive && s.keyword == "case") inRight = s.word == "right";
    else if (inRight)
      right.push_back(&s);
  }
  if (right.empty()) throw ScriptError("no right case", path);
  auto stage = setup.makeStage();
  Session session(*stage, setup.makeModule, sessionOptions(setup));
  session.useTemporaryFolder();
  bool setUp = false;
  for (size_t i = 0; i < right.size(); ++i) {
    const Statement& s = *right[i];
    const bool check = s.kind == Statement::Kind::HostCall && s.keyword == "TestePoint";
    if (check) {
      stage->setTracing(true);
      stage->takeTrace();
    }
    const bool errorMayFollow =
        i + 1 < right.size() && right[i + 1]->keyword == "expect" && right[i + 1]->word == "error";
    Outcome o = session.run(s, errorMayFollow);
    if (check) {
      readsOf(stage->takeTrace(), observed);
      stage->setTracing(false);
    }
    if (!o.ok()) throw ScriptError("the right case failed: " + o.message, path + ":" + std::to_string(o.line));
    if (!setUp && s.kind == Statement::Kind::HostCall && s.keyword == "InitQuestion") {
      openDocuments(session, observed);
      setUp = true;
    }
  }
  session.finish();
  return observed;
}

// What grade takes for the exercise, from grade's own table.
nlohmann::ordered_json gradeJson(int32_t question) {
  if (auto name = gradedFileName(question)) {
    const bool beside = question == 706 || question == 707;
    return {{"standsFor", *name}, {"opensBeside", beside}};
  }
  return {{"refused", refusalReason(question).value_or("")}};
}

nlohmann::ordered_json exerciseJson(const HostSetup& setup, int32_t question) {
  Observed observed = observe(setup, question);
  nlohmann::ordered_json files = nlohmann::ordered_json::array();
  for (const auto& f : courseFiles(question))
    files.push_back({{"course", f.course}, {"working", f.working}, {"template", f.isTemplate}});
  nlohmann::ordered_json verdicts = nlohmann::ordered_json::array();
  verdicts.push_back({{"code", ""}, {"message", verdictMessage(question, "", false, setup.language)}});
  for (const auto& letter : verdictLetters(question))
    verdicts.push_back({{"code", letter}, {"message", verdictMessage(question, letter, false, setup.language)}});
  return {{"question", question},
          {"subject", exerciseSubject(question, setup.language)},
          {"files", files},
          {"opens", observed.opens},
          {"active", observed.active},
          {"bookmarks", observed.bookmarks},
          {"formFields", observed.formFields},
          {"verdicts", verdicts},
          {"grade", gradeJson(question)}};
}

std::string joined(const nlohmann::ordered_json& items, const std::string& none = "none") {
  std::string out;
  for (const auto& item : items)
    out += (out.empty() ? "" : ", ") + (item.is_string() ? item.get<std::string>() : item.dump());
  return out.empty() ? none : out;
}

void writeExercise(std::ostream& out, const nlohmann::ordered_json& e) {
  out << "## " << e["question"].get<int>() << ": " << e["subject"].get<std::string>() << "\n\n";
  std::string files;
  for (const auto& f : e["files"])
    files += (files.empty() ? "" : "; ") +
             ("`" + f["course"].get<std::string>() + "` as \"" + f["working"].get<std::string>() + "\"") +
             (f["template"].get<bool>() ? " (a template, in the models folder)" : "");
  out << "- Course files: " << files << "\n";
  std::string opens;
  for (const auto& name : e["opens"])
    opens += (opens.empty() ? "" : ", ") + name.get<std::string>() + (name == e["active"] ? " (active)" : "");
  out << "- Open after the set-up: " << (opens.empty() ? "none" : opens) << "\n";
  out << "- Bookmarks the check reads: " << joined(e["bookmarks"]) << "\n";
  out << "- Form fields the check reads: " << joined(e["formFields"]) << "\n";
  const auto& grade = e["grade"];
  if (grade.contains("standsFor")) {
    const std::string name = grade["standsFor"].get<std::string>();
    out << "- `grade` takes: "
        << (grade["opensBeside"].get<bool>() ? "the frames page the learner saved, opened beside \"" + name + "\""
                                             : "the learner's file in place of \"" + name + "\"")
        << "\n";
  } else {
    out << "- `grade` refuses it: " << grade["refused"].get<std::string>() << "\n";
  }
  out << "- Verdicts:\n";
  for (const auto& v : e["verdicts"]) {
    const std::string code = v["code"].get<std::string>();
    out << "  - " << (code.empty() ? "right (\"\")" : "\"" + code + "\"") << ": " << v["message"].get<std::string>()
        << "\n";
  }
  out << "\n";
}

void writeGeneralCodes(std::ostream& out, Language language) {
  out << "## General codes\n\nEvery exercise's check can give them, with `ErreurGenerale` true:\n\n";
  for (const auto& code : generalCodes())
    out << "- \"" << code << "\": " << verdictMessage(0, code, true, language) << "\n";
}

std::string memberKind(const MemberTable::Member& m) {
  if (m.method) return "method";
  return m.put ? "property" : "property (read-only)";
}

nlohmann::ordered_json classJson(const standin::ObjectClass& c) {
  nlohmann::ordered_json members = nlohmann::ordered_json::array();
  for (const auto& m : c.members().members()) {
    nlohmann::ordered_json member{{"name", m.name}, {"kind", m.method ? "method" : "property"}};
    if (!m.method) member["writable"] = static_cast<bool>(m.put);
    member["arguments"] = m.params;
    if (m.variadic) member["variadic"] = true;
    members.push_back(std::move(member));
  }
  return {{"application", std::string(c.application)}, {"class", std::string(c.name)}, {"members", members}};
}

void writeClass(std::ostream& out, const standin::ObjectClass& c) {
  out << "## " << c.application << "." << c.name << "\n\n| Member | Kind | Arguments |\n|---|---|---|\n";
  for (const auto& m : c.members().members()) {
    std::string arguments;
    for (const auto& p : m.params) arguments += (arguments.empty() ? "" : ", ") + p;
    if (m.variadic) arguments = "any number";
    out << "| " << m.name << " | " << memberKind(m) << " | " << arguments << " |\n";
  }
  out << "\n";
}

// Whether the class is the one named: "Document", or "Word.Document"; without regard to case.
bool classNamed(const standin::ObjectClass& c, const std::string& name) {
  return equalsIgnoringCase(c.name, name) ||
         equalsIgnoringCase(std::string(c.application) + "." + std::string(c.name), name);
}

}  // namespace

int runExercises(const HostSetup& setup, std::optional<int32_t> question, bool json, std::ostream& out,
                 std::ostream& err) {
  if (question && (*question < kFirst || *question > kLast)) {
    err << "k58627: no exercise " << *question << " (the chapter has 701 to 716)\n";
    return 2;
  }
  std::vector<nlohmann::ordered_json> exercises;
  try {
    for (int32_t q = question.value_or(kFirst); q <= question.value_or(kLast); ++q)
      exercises.push_back(exerciseJson(setup, q));
  } catch (const ScriptError& e) {
    err << "k58627: " << e.describe() << "\n";
    return 2;
  }
  if (json) {
    for (const auto& e : exercises) out << jsonLine(e) << "\n";
    return 0;
  }
  if (!question)
    out << "# Exercises\n\n"
           "Written by `k58627 exercises` from the code's own tables: what each exercise asks, the course files\n"
           "and the names the exercise gives them, the host's message for each verdict, and what `grade` takes\n"
           "(see grading.md). What set-up opens and what the check reads are seen by playing each exercise's\n"
           "right case (examples/) on the stand-in.\n\n";
  for (const auto& e : exercises) writeExercise(out, e);
  if (!question) writeGeneralCodes(out, setup.language);
  return 0;
}

int runMembers(const std::string& className, bool json, std::ostream& out, std::ostream& err) {
  std::vector<const standin::ObjectClass*> classes;
  for (const auto& c : standin::objectModel())
    if (className.empty() || classNamed(c, className)) classes.push_back(&c);
  if (classes.empty()) {
    err << "k58627: the stand-in has no class '" << className << "'; see k58627 members\n";
    return 2;
  }
  if (json) {
    for (const auto* c : classes) out << jsonLine(classJson(*c)) << "\n";
    return 0;
  }
  if (className.empty())
    out << "# The stand-in's object model\n\n"
           "Written by `k58627 members` from the stand-in's member tables: every class of the word processor\n"
           "(\"Word.application.11\") and of the spreadsheet (\"Excel.application.11\") with its members. Names\n"
           "compare without regard to case; a property with arguments is read with them (`Documents(1)`).\n\n";
  for (const auto* c : classes) writeClass(out, *c);
  return 0;
}

}  // namespace k58627::player
