#include "player/Grade.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "automation/Utf8Path.h"
#include "player/GradePasswords.h"
#include "player/GradeWorkers.h"
#include "player/Interruption.h"
#include "player/JsonLine.h"
#include "player/Translation.h"
#include "standin/word/model/io/ScratchWrites.h"

namespace k58627::player {

namespace {

namespace fs = std::filesystem;

bool isRight(const Verdict& v) { return !v.general && v.cause.empty(); }

std::vector<std::string> filesIn(const fs::path& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = utf8FromPath(entry.path().filename());
    if (name.empty() || name.front() == '.' || !entry.is_regular_file(ec)) continue;
    files.push_back(utf8FromPath(entry.path()));
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

std::vector<std::string> filesToGrade(const std::vector<std::string>& given) {
  std::vector<std::string> files;
  for (const auto& file : given) {
    std::error_code ec;
    if (fs::is_directory(pathFromUtf8(file), ec)) {
      auto inside = filesIn(pathFromUtf8(file));
      files.insert(files.end(), inside.begin(), inside.end());
    } else {
      files.push_back(file);
    }
  }
  return files;
}

std::string gradeLine(int32_t question, const GradeResult& result, bool json, Language language) {
  if (json) {
    nlohmann::ordered_json j{{"file", result.file}, {"question", question}, {"graded", result.graded()}};
    if (result.verdict) {
      j["right"] = isRight(*result.verdict);
      j["CauseErreur"] = result.verdict->cause;
      j["ErreurGenerale"] = result.verdict->general;
      j["message"] = result.verdict->message;
    } else {
      j["error"] = result.problem;
    }
    return jsonLine(j);
  }
  const std::string colon = in(language, " : ", ": ");
  if (!result.verdict)
    return result.file + colon + in(language, "non noté", "not graded") + colon + failureText(result.problem, language);
  const Verdict& v = *result.verdict;
  const std::string code = isRight(v) ? in(language, "juste", "right")
                                      : (v.general ? in(language, "erreur générale ", "general error ") : "") + v.cause;
  return result.file + colon + code + colon + v.message;
}

int runGrade(const HostSetup& setup, const GradeOptions& options, std::istream& input, std::ostream& out,
             std::ostream& err) {
  if (auto refusal = refusalReason(options.question)) {
    err << "k58627 grade: " << failureText(*refusal, setup.language) << "\n";
    return 2;
  }
  if (!gradedFileName(options.question)) {
    err << "k58627 grade: " << in(setup.language, "aucun exercice ", "no exercise ") << options.question
        << in(setup.language, " (le chapitre va de 701 à 716)\n", " (the chapter has 701 to 716)\n");
    return 2;
  }
  auto passwords = std::make_shared<GradePasswords>();
  try {
    if (!options.passwordFile.empty()) passwords->readCommon(options.passwordFile, input);
    if (!options.passwordsFile.empty()) passwords->readPerFile(options.passwordsFile);
  } catch (const std::runtime_error& e) {
    err << "k58627 grade: " << failureText(e.what(), setup.language) << "\n";
    return 2;
  }
  const std::vector<std::string> files = filesToGrade(options.files);
  if (files.empty()) {
    err << "k58627 grade: " << in(setup.language, "aucun fichier à noter\n", "no files to grade\n");
    return 2;
  }
  // Every file grading writes is a copy in a temporary folder, removed after.
  const standin::word::ScratchWrites scratch;
  const int32_t question = options.question;
  MakeGradeOne make = [&setup, &files, passwords, question] {
    auto grader = std::make_shared<Grader>(setup);
    return GradeOne([grader, &files, passwords, question](size_t i) {
      return grader->grade(question, files[i], passwords->forFile(files[i]));
    });
  };
  size_t notGraded = 0;
  TakeResult take = [&](size_t i, GradeResult result) {
    result.file = files[i];
    if (!result.graded()) ++notGraded;
    out << gradeLine(question, result, options.json, setup.language) << "\n" << std::flush;
  };
  out.flush();
  err.flush();
  gradeInWorkers(files.size(), options.jobs == 0 ? defaultJobs() : options.jobs, make, take);
  if (interrupted()) {
    err << "k58627: " << failureText(interruptionMessage(), setup.language) << "\n";
    return interruptedExitStatus();
  }
  return notGraded == 0 ? 0 : 1;
}

}  // namespace k58627::player
