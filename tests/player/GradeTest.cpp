// grade: learners' files graded by the chapter's rules. The files are the work
// of the example sessions done in the stand-in and saved elsewhere, as a
// learner saves from another program; each must get the letter the same work
// gets when it is checked live.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Executable.h"
#include "player/Grade.h"
#include "player/Grader.h"
#include "support/TextFiles.h"

namespace k58627::testing {
namespace {

namespace fs = std::filesystem;

// One case of an example session: the learner's statements before the check,
// and the letter the check gives.
struct ExampleCase {
  std::string name;
  std::vector<std::string> work;  // from deliver to the statement before TestePoint
  std::string expected;
};

std::vector<ExampleCase> casesOf(int question) {
  std::ifstream in(std::string(K58627_SOURCE_DIR) + "/examples/exercise-" + std::to_string(question) + ".session");
  std::vector<ExampleCase> cases;
  std::string line;
  bool checked = false;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("case ", 0) == 0) {
      cases.push_back({line.substr(5), {}, ""});
      checked = false;
    } else if (cases.empty()) {
      continue;
    } else if (line == "TestePoint") {
      checked = true;
    } else if (!checked) {
      cases.back().work.push_back(line);
    } else if (line.rfind("expect CauseErreur = \"", 0) == 0) {
      cases.back().expected = line.substr(22, line.size() - 23);
    }
  }
  return cases;
}

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<nlohmann::json> jsonLines(const std::string& out) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty() && line[0] == '{') lines.push_back(nlohmann::json::parse(line));
  return lines;
}

constexpr int kGraded[] = {701, 702, 703, 704, 706, 707, 708, 709, 710, 711, 712, 713, 715, 716};

// The extension a learner's file of that exercise gets in each format.
std::string extensionFor(int question, bool ooxml) {
  const std::string name = *player::gradedFileName(question);
  const std::string own = name.substr(name.rfind('.'));
  if (!ooxml || own == ".mht") return own;
  return own == ".dot" ? ".dotx" : ".docx";
}

// The work of every example case, done once in the stand-in and saved in both
// formats where the stand-in writes both (a password to open and web pages:
// only its own format).
class Results {
 public:
  Results() {
    std::vector<std::string> scripts;
    for (int q : kGraded) {
      for (const auto& c : casesOf(q)) {
        for (bool ooxml : {false, true}) {
          const std::string ext = extensionFor(q, ooxml);
          if (ooxml && (ext == ".mht" || q == 713)) continue;
          const std::string file = folder.file(std::to_string(q) + "-" + c.name + ext);
          std::string script;
          for (const auto& line : c.work) script += line + "\n";
          // A frames page is a document of its own, in the active window.
          const std::string saved =
              q == 706 || q == 707 ? "ActiveWindow.Document" : "Documents(\"" + *player::gradedFileName(q) + "\")";
          script += saved + ".SaveAs \"" + file + "\"\n";
          const std::string scriptFile = folder.file(std::to_string(q) + "-" + c.name + ext + ".session");
          writeFile(scriptFile, script);
          scripts.push_back(scriptFile);
          expected[file] = c.expected;
          files[q].push_back(file);
        }
      }
    }
    std::string arguments = "run";
    for (const auto& s : scripts) arguments += " '" + s + "'";
    runOutput = runK58627(arguments).out;
  }
  TempFolder folder{"k58627-grade"};
  std::map<std::string, std::string> expected;    // by file
  std::map<int, std::vector<std::string>> files;  // by exercise
  std::string runOutput;
};

const Results& results() {
  static const Results made;
  return made;
}

std::string quotedFiles(const std::vector<std::string>& files) {
  std::string list;
  for (const auto& f : files) list += " '" + f + "'";
  return list;
}

TEST(Grade, EveryExampleCaseSavedFromTheStandInGetsItsLiveLetter) {
  const Results& r = results();
  TempFolder scratch("k58627-grade-pw");
  const std::string password = scratch.file("password");
  writeFile(password, "bénévoles\n");
  for (int q : kGraded) {
    SCOPED_TRACE(q);
    const auto& files = r.files.at(q);
    for (const auto& f : files) ASSERT_TRUE(fs::exists(f)) << f << "\n" << r.runOutput;
    const std::string passwordOption = q == 713 ? " --password-file '" + password + "'" : "";
    Result graded = runK58627("grade " + std::to_string(q) + quotedFiles(files) + " --json" + passwordOption);
    EXPECT_EQ(graded.status, 0) << graded.out;
    auto lines = jsonLines(graded.out);
    ASSERT_EQ(lines.size(), files.size()) << graded.out;
    for (size_t i = 0; i < files.size(); ++i) {
      EXPECT_EQ(lines[i]["file"], files[i]);
      EXPECT_EQ(lines[i]["question"], q);
      EXPECT_EQ(lines[i]["graded"], true) << graded.out;
      EXPECT_EQ(lines[i]["ErreurGenerale"], false) << files[i] << ": " << graded.out;
      // 702's example links to a workbook of the session's own working folder:
      // graded elsewhere, the link points at another folder, "D" by the module's rule.
      EXPECT_EQ(lines[i]["CauseErreur"], r.expected.at(files[i])) << files[i];
      EXPECT_EQ(lines[i]["right"], r.expected.at(files[i]).empty());
    }
  }
}

TEST(Grade, ALearnersFilesAreNeverChanged) {
  const Results& r = results();
  const auto& files = r.files.at(716);
  std::map<std::string, std::string> before;
  for (const auto& f : files) before[f] = contentOf(f);
  Result graded = runK58627("grade 716" + quotedFiles(files));
  EXPECT_EQ(graded.status, 0) << graded.out;
  for (const auto& f : files) EXPECT_EQ(contentOf(f), before[f]) << f;
}

TEST(Grade, APasswordToOpenIsNeededAndNeverGuessed) {
  const Results& r = results();
  const std::string right = r.folder.file("713-right.doc");
  const std::string wrong = r.folder.file("713-wrong.doc");
  TempFolder scratch("k58627-grade-pw");
  // Without a password: named, never graded right or wrong unseen; the others graded.
  Result none = runK58627("--lang en grade 713 '" + right + "' '" + wrong + "' --jobs 1");
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.out.find(right + ": not graded: it has a password to open"), std::string::npos) << none.out;
  EXPECT_NE(none.out.find(wrong + ": A: "), std::string::npos) << none.out;
  // One per file, by file name; a wrong one is told apart from a missing one.
  const std::string perFile = scratch.file("passwords");
  writeFile(perFile, "713-right.doc\tbénévoles\n");
  Result named = runK58627("--lang en grade 713 '" + right + "' --passwords '" + perFile + "'");
  EXPECT_EQ(named.status, 0) << named.out;
  EXPECT_NE(named.out.find(right + ": right: "), std::string::npos) << named.out;
  writeFile(perFile, "713-right.doc\tautre\n");
  Result mistaken = runK58627("--lang en grade 713 '" + right + "' --passwords '" + perFile + "'");
  EXPECT_EQ(mistaken.status, 1);
  EXPECT_NE(mistaken.out.find("not graded: the password given is not its password to open"), std::string::npos)
      << mistaken.out;
  // From standard input, for every file.
  Result piped = runK58627("--lang en grade 713 '" + right + "' --password-file -", "bénévoles\n");
  EXPECT_EQ(piped.status, 0) << piped.out;
  EXPECT_EQ(piped.out.find("bénévoles"), std::string::npos) << "a password is never shown";
  // A file of passwords with a line that is no NAME<TAB>PASSWORD is a usage error naming the line only.
  writeFile(perFile, "713-right.doc secret\n");
  Result bad = runK58627("--lang en grade 713 '" + right + "' --passwords '" + perFile + "'");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.out.find(perFile + ":1: not a line NAME<TAB>PASSWORD"), std::string::npos) << bad.out;
  EXPECT_EQ(bad.out.find("secret"), std::string::npos);
}

TEST(Grade, ExercisesWhoseCheckReadsNoFileAreRefusedBeforeAnyFileIsRead) {
  for (const char* q : {"705", "714"}) {
    Result refused = runK58627(std::string("--lang en grade ") + q + " /no/such/file");
    EXPECT_EQ(refused.status, 2) << refused.out;
    EXPECT_NE(refused.out.find(std::string("exercise ") + q + " cannot be graded from a file"), std::string::npos);
    EXPECT_EQ(refused.out.find("/no/such/file"), std::string::npos) << refused.out;
  }
  EXPECT_NE(runK58627("--lang en grade 705 x").out.find("where and under which name the document was saved"),
            std::string::npos);
  EXPECT_NE(runK58627("--lang en grade 714 x").out.find("a setting of the word processor"), std::string::npos);
}

TEST(Grade, UsageErrorsExitWithTwo) {
  EXPECT_EQ(runK58627("grade 704").status, 2);         // no file
  EXPECT_EQ(runK58627("grade 700 a.docx").status, 2);  // no such exercise
  EXPECT_EQ(runK58627("grade 704 a.docx --jobs 0").status, 2);
  TempFolder empty("k58627-grade-empty");
  Result none = runK58627("--lang en grade 704 '" + empty.path() + "'");
  EXPECT_EQ(none.status, 2);
  EXPECT_NE(none.out.find("no files to grade"), std::string::npos);
}

TEST(Grade, FilesThatCannotBeGradedAreNamedAndTheOthersGraded) {
  const Results& r = results();
  TempFolder scratch("k58627-grade-bad");
  const std::string text = scratch.file("notes.txt");
  writeFile(text, "Une réponse tapée dans un éditeur de texte.\n");
  const std::string right = r.folder.file("704-right.docx");
  const std::string missing = scratch.file("absent.docx");
  Result graded = runK58627("grade 704 '" + text + "' '" + right + "' '" + missing + "' --json --jobs 2");
  EXPECT_EQ(graded.status, 1) << graded.out;
  auto lines = jsonLines(graded.out);
  ASSERT_EQ(lines.size(), 3u) << graded.out;
  EXPECT_EQ(lines[0]["file"], text);
  EXPECT_EQ(lines[0]["graded"], false);
  EXPECT_FALSE(lines[0]["error"].get<std::string>().empty());
  EXPECT_EQ(lines[1]["file"], right);
  EXPECT_EQ(lines[1]["right"], true);
  EXPECT_EQ(lines[2]["file"], missing);
  EXPECT_EQ(lines[2]["error"], "no such file");
}

TEST(Grade, AFolderStandsForTheFilesInItInTheirOrder) {
  const Results& r = results();
  TempFolder collected("k58627-grade-folder");
  for (const char* c : {"untouched", "right", "wrong"})
    fs::copy_file(r.folder.file(std::string("708-") + c + ".docx"), collected.file(std::string(c) + ".docx"));
  writeFile(collected.file(".~lock.right.docx#"), "lock");
  Result graded = runK58627("--lang en grade 708 '" + collected.path() + "'");
  EXPECT_EQ(graded.status, 0) << graded.out;
  const std::string expected = collected.file("right.docx") + ": right: ";
  EXPECT_EQ(graded.out.rfind(expected, 0), 0u) << graded.out;
  EXPECT_NE(graded.out.find(collected.file("untouched.docx") + ": A: "), std::string::npos);
  EXPECT_NE(graded.out.find(collected.file("wrong.docx") + ": A: "), std::string::npos);
  EXPECT_EQ(graded.out.find(".~lock"), std::string::npos);
}

TEST(Grade, ManyJobsGiveTheSameLinesInTheSameOrderAsOne) {
  const Results& r = results();
  std::vector<std::string> files;
  for (int q : {710, 711})
    for (int i = 0; i < 3; ++i)
      for (const auto& f : r.files.at(q)) files.push_back(f);
  Result one = runK58627("grade 711" + quotedFiles(files) + " --jobs 1");
  Result four = runK58627("grade 711" + quotedFiles(files) + " --jobs 4");
  EXPECT_EQ(one.status, 0) << one.out;
  EXPECT_EQ(four.out, one.out);
  EXPECT_EQ(jsonLines(runK58627("grade 711" + quotedFiles(files) + " --jobs 3 --json").out).size(), files.size());
}

TEST(GradeLine, TellsRightALetterAGeneralErrorAndAFileNotGraded) {
  const auto English = player::Language::English;
  player::GradeResult result;
  result.file = "a.docx";
  result.verdict = player::Verdict{704, "", false, false, "Bravo."};
  EXPECT_EQ(player::gradeLine(704, result, false, English), "a.docx: right: Bravo.");
  result.verdict->cause = "B";
  EXPECT_EQ(player::gradeLine(704, result, false, English), "a.docx: B: Bravo.");
  result.verdict->general = true;
  result.verdict->cause = "D";
  EXPECT_EQ(player::gradeLine(704, result, false, English), "a.docx: general error D: Bravo.");
  auto json = nlohmann::json::parse(player::gradeLine(704, result, true, English));
  EXPECT_EQ(json["ErreurGenerale"], true);
  EXPECT_EQ(json["right"], false);
  result.verdict.reset();
  result.problem = "no such file";
  EXPECT_EQ(player::gradeLine(704, result, false, English), "a.docx: not graded: no such file");
  json = nlohmann::json::parse(player::gradeLine(704, result, true, English));
  EXPECT_EQ(json["graded"], false);
  EXPECT_EQ(json["error"], "no such file");
}

TEST(GradeLine, TellsTheSameInFrenchWithTheJsonUntranslated) {
  const auto French = player::Language::French;
  player::GradeResult result;
  result.file = "a.docx";
  result.verdict = player::Verdict{704, "", false, false, "Bravo."};
  EXPECT_EQ(player::gradeLine(704, result, false, French), "a.docx : juste : Bravo.");
  result.verdict->general = true;
  result.verdict->cause = "D";
  EXPECT_EQ(player::gradeLine(704, result, false, French), "a.docx : erreur générale D : Bravo.");
  result.verdict.reset();
  result.problem = "no such file";
  EXPECT_EQ(player::gradeLine(704, result, false, French), "a.docx : non noté : aucun fichier de ce nom");
  auto json = nlohmann::json::parse(player::gradeLine(704, result, true, French));
  EXPECT_EQ(json["error"], "no such file");
}

}  // namespace
}  // namespace k58627::testing

namespace k58627::testing {
namespace {

// One job grades every file on one desktop: what a file opened must be gone
// before the next one is set up, a frames page opened beside the working page
// included.
TEST(Grade, TheNextFileOnTheSameDesktopFindsNothingOfThePrevious) {
  const Results& r = results();
  for (int q : {706, 704}) {
    SCOPED_TRACE(q);
    const std::string ext = q == 706 ? ".mht" : ".doc";
    const std::string right = r.folder.file(std::to_string(q) + "-right" + ext);
    const std::string wrong = r.folder.file(std::to_string(q) + "-wrong" + ext);
    Result graded = runK58627("grade " + std::to_string(q) + quotedFiles({right, wrong, right}) + " --jobs 1 --json");
    auto lines = jsonLines(graded.out);
    ASSERT_EQ(lines.size(), 3u) << graded.out;
    EXPECT_EQ(lines[0]["right"], true);
    EXPECT_EQ(lines[1]["CauseErreur"], r.expected.at(wrong)) << graded.out;
    EXPECT_EQ(lines[2]["right"], true);
  }
}

}  // namespace
}  // namespace k58627::testing
