#include "player/FreshGrading.h"

#include <filesystem>
#include <vector>

#include "automation/Text.h"
#include "automation/Utf8Path.h"
#include "player/Parser.h"
#include "player/ScriptError.h"

namespace fs = std::filesystem;

namespace k58627::player {

namespace {

bool isTemplateName(const std::string& name) {
  const std::string extension = lowerText(utf8FromPath(fs::path(pathFromUtf8(name)).extension()));
  return extension == ".dot" || extension == ".dotx" || extension == ".dotm";
}

}  // namespace

FreshGrade gradeOnFreshSetUp(const HostSetup& setup, int32_t question, const std::string& file,
                             const std::string& standsFor) {
  FreshGrade grade;
  std::unique_ptr<Stage> stage;
  try {
    stage = setup.makeStage();
  } catch (const ScriptError& e) {
    grade.problem = e.describe();
    return grade;
  }
  Session session(*stage, setup.makeModule, sessionOptions(setup));
  try {
    session.useTemporaryFolder();
  } catch (const ScriptError& e) {
    grade.problem = e.describe();
    return grade;
  }
  // The learner's file goes where the working document is: the working
  // folder, or the models folder for a template. The Close leaves the
  // document's file as set-up left it; the copy then takes its place.
  const std::string folder = isTemplateName(standsFor) ? "ModelsDir" : "WorkDir";
  const std::string q = std::to_string(question);
  const std::vector<std::string> before = {"deliver " + q, "InitQuestion " + q,
                                           "Documents(" + stringLiteral(standsFor) + ").Close SaveChanges:=0"};
  for (const auto& line : before) {
    Outcome o = session.run(parseStatement(line));
    if (!o.ok()) {
      grade.problem = line + ": " + o.message;
      session.finish();
      return grade;
    }
  }
  std::string target;
  try {
    Statement s = parseStatement(folder);
    target = session.evaluator().evaluate(*s.target).toString() + standsFor;
  } catch (const std::exception& e) {
    grade.problem = std::string("the working document's folder cannot be found: ") + e.what();
    session.finish();
    return grade;
  }
  std::error_code ec;
  fs::copy_file(pathFromUtf8(file), pathFromUtf8(target), fs::copy_options::overwrite_existing, ec);
  if (ec) {
    grade.problem = "cannot put " + file + " in place: " + ec.message();
    session.finish();
    return grade;
  }
  for (const auto& line :
       {"Documents.Open(" + folder + " & " + stringLiteral(standsFor) + ").Activate", std::string("TestePoint")}) {
    Outcome o = session.run(parseStatement(line));
    if (!o.ok()) {
      grade.problem = line + ": " + o.message;
      session.finish();
      return grade;
    }
  }
  grade.verdict = session.lastVerdict();
  session.run(parseStatement("Fermer"));
  session.finish();
  return grade;
}

}  // namespace k58627::player
