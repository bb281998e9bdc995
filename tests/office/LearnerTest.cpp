// LibreOffice as the learner: a python3-uno script opens the player's OOXML
// copies of the course files in LibreOffice, does what exercises 704, 708,
// 710, 711 and 716 ask (right and wrong) and saves; `grade` puts each result in
// place of the course file and the module checks it. And every course document
// and template, only opened and saved again by LibreOffice, sets up and gets
// its untouched verdict.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "LibreOffice.h"
#include "player/CommandLine.h"
#include "player/Convert.h"
#include "player/Demo.h"
#include "support/Command.h"
#include "support/TempFolder.h"

namespace k58627::testing {
namespace {

namespace fs = std::filesystem;
using standin::word::DocumentFileFormat;

const std::string kCourse = std::string(K58627_SOURCE_DIR) + "/course";
const std::string kLearnerScript = std::string(K58627_OFFICE_DATA) + "/learner.py";

bool isDocumentOrTemplate(const fs::path& file) { return file.extension() == ".doc" || file.extension() == ".dot"; }
bool isTemplate(const fs::path& file) { return file.extension() == ".dot"; }

// The course file delivered as "05862N.ext".
std::string courseFile(int question) {
  for (const auto& entry : fs::directory_iterator(kCourse)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("05862" + std::to_string(question) + ".", 0) == 0) return entry.path().string();
  }
  return "";
}

// The player's OOXML copy of a course file, as a package LibreOffice recognises by its name.
std::string packageOf(const std::string& courseFile, const std::string& folder) {
  const fs::path source(courseFile);
  const std::string target = folder + "/" + source.stem().string() + (isTemplate(source) ? ".dotx" : ".docx");
  player::convertDocumentFile(courseFile, target, DocumentFileFormat::Ooxml);
  return target;
}

// What the learner does in LibreOffice, and the letter the module gives it.
struct LearnerWork {
  int question;
  const char* work;       // a WORK of learner.py
  const char* extension;  // how the learner saves it
  const char* expected;   // CauseErreur
};

constexpr LearnerWork kWorks[] = {
    {704, "704-right", ".docx", ""},
    {704, "704-wrong", ".docx", "B"},
    {708, "708-right", ".docx", ""},
    {708, "708-wrong", ".docx", "A"},
    {710, "710-right", ".docx", ""},
    {710, "710-wrong", ".docx", "A"},
    {711, "711-right", ".docx", ""},
    {711, "711-wrong", ".docx", "B"},
    {716, "716-right", ".dotx", ""},
    {716, "716-wrong", ".dotx", "B"},
    // Protected for forms but saved as a document, not as a template.
    {716, "716-right", ".docx", "A"},
};

std::string resultName(const LearnerWork& w) { return std::string(w.work) + w.extension; }

// The verdict lines `grade --json` prints.
std::vector<nlohmann::json> grade(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  player::runCommandLine(args, player::defaultHostSetup(), out, err);
  std::vector<nlohmann::json> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(OfficeLearner, LibreOfficesResultsGetTheLettersOfTheSameWorkInTheStandIn) {
  ASSERT_EQ(std::system("/usr/bin/python3 -c 'import uno' 2>/dev/null"), 0)
      << "python3-uno is missing: scripts/setup.sh installs it";
  TempFolder folder("k58627-office-learner");
  std::ofstream tasks(folder.file("tasks"));
  for (const auto& w : kWorks)
    tasks << w.work << "\t" << packageOf(courseFile(w.question), folder.path()) << "\t" << folder.file(resultName(w))
          << "\n";
  tasks.close();
  const CommandResult learner = runCommand("timeout 600 /usr/bin/python3 '" + kLearnerScript + "' '" +
                                           folder.file("profile") + "' '" + folder.file("tasks") + "' 2>&1");
  ASSERT_EQ(learner.status, 0) << learner.out;
  for (const auto& w : kWorks) {
    SCOPED_TRACE(resultName(w));
    const auto lines =
        grade({"grade", std::to_string(w.question), folder.file(resultName(w)), "--json", "--jobs", "1"});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["graded"], true) << lines[0].dump();
    EXPECT_EQ(lines[0]["ErreurGenerale"], false) << lines[0].dump();
    EXPECT_EQ(lines[0]["CauseErreur"], w.expected) << lines[0].dump();
  }
}

// A course folder in which the documents and templates of one exercise were
// converted to packages, opened and saved again by LibreOffice and put back
// under their own names; the exercise's other files, and the other
// exercises', as they are. (One exercise at a time: each test runs in a
// process of its own.)
class ResavedCourse {
 public:
  explicit ResavedCourse(int question) {
    course = folder.file("cours");
    fs::create_directories(course);
    fs::create_directories(folder.file("paquets"));
    fs::create_directories(folder.file("enregistres"));
    const std::regex ofExercise("[01]5862" + std::to_string(question) + "\\..+");
    std::vector<std::string> documents, templates;
    for (const auto& entry : fs::directory_iterator(kCourse)) {
      const std::string name = entry.path().filename().string();
      if (!isDocumentOrTemplate(entry.path()) || !std::regex_match(name, ofExercise)) {
        fs::copy_file(entry.path(), course + "/" + name);
        continue;
      }
      (isTemplate(entry.path()) ? templates : documents)
          .push_back(packageOf(entry.path().string(), folder.file("paquets")));
      names.push_back(name);
    }
    LibreOffice office(folder.path());
    saved =
        (documents.empty() || office.convert(documents, "docx:MS Word 2007 XML", folder.file("enregistres"))) &&
        (templates.empty() || office.convert(templates, "dotx:MS Word 2007 XML Template", folder.file("enregistres")));
    output = office.output();
    for (const auto& name : names) {
      const fs::path source(name);
      const std::string resaved =
          folder.file("enregistres/" + source.stem().string() + (isTemplate(source) ? ".dotx" : ".docx"));
      std::error_code ec;
      fs::copy_file(resaved, course + "/" + name, ec);
    }
  }
  TempFolder folder{"k58627-office-resaved"};
  std::string course;
  std::vector<std::string> names;  // the files LibreOffice saved again
  bool saved = false;
  std::string output;
};

class ResavedByLibreOffice : public ::testing::TestWithParam<int> {};

TEST_P(ResavedByLibreOffice, SetsUpAndGetsTheUntouchedVerdict) {
  const int question = GetParam();
  const ResavedCourse resaved(question);
  ASSERT_TRUE(resaved.saved) << resaved.output;
  // Every exercise has a document or a template of its own but 706 and 707, whose files are web pages.
  if (question != 706 && question != 707) {
    ASSERT_FALSE(resaved.names.empty());
  }
  const std::string q = std::to_string(question);
  const std::string script = resaved.folder.file("intact-" + q + ".session");
  std::ofstream(script) << "deliver " << q << "\nInitQuestion " << q << "\nTestePoint\nexpect CauseErreur = \""
                        << player::untouchedVerdict(question) << "\"\nexpect ErreurGenerale = False\nFermer\n";
  std::ostringstream out, err;
  const int status =
      player::runCommandLine({"run", script, "--course", resaved.course}, player::defaultHostSetup(), out, err);
  EXPECT_EQ(status, 0) << out.str() << err.str();
}

INSTANTIATE_TEST_SUITE_P(Course, ResavedByLibreOffice, ::testing::Range(701, 717),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace k58627::testing
