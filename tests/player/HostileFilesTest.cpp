// The k58627 executable given hostile documents and targets: a document nested
// too deeply, a target that is not a regular file or is read-only, a command
// interrupted in the middle of a conversion. Each ends in a clear message and
// its exit status, with every file as it was and no temporary file left.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "Executable.h"
#include "support/Repeated.h"

using k58627::testing::Background;
using k58627::testing::entriesOf;
using k58627::testing::repeated;
using k58627::testing::runK58627;
using k58627::testing::Scripts;
using k58627::testing::TempFolder;

namespace {

namespace fs = std::filesystem;

// A document whose embedded worksheet's own copy nests objects depth deep.
std::string deeplyNestedDocument(int depth) {
  return R"({"format":"k58627-document","version":1,"text":"x\uFFFC\r","fields":[)"
         R"({"code":" EMBED Excel.Sheet.8 ","start":1,"end":2,"object":)" +
         repeated("{\"a\":", depth) + "1" + repeated("}", depth) + "}]}";
}

// A document large enough that converting it takes a while.
std::string largeDocument() {
  std::string text, bookmarks;
  constexpr int kWords = 300000;
  for (int i = 0; i < kWords; ++i) {
    text += "mot" + std::to_string(100000 + i) + " ";
    if (i > 0) bookmarks += ",";
    bookmarks += "{\"name\":\"b" + std::to_string(i) + "\",\"start\":" + std::to_string(i * 10) +
                 ",\"end\":" + std::to_string(i * 10 + 3) + "}";
  }
  return R"({"format":"k58627-document","version":1,"text":")" + text + R"(\r","bookmarks":[)" + bookmarks + "]}";
}

// Whether the process catches SIGINT and SIGTERM (its handlers are in place),
// from the mask of caught signals the kernel shows in /proc.
bool catchesInterruptions(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigCgt:", 0) != 0) continue;
    const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
    const unsigned long long wanted = (1ull << (SIGINT - 1)) | (1ull << (SIGTERM - 1));
    return (caught & wanted) == wanted;
  }
  return false;
}

bool holdsTemporaryFile(const std::string& folder) {
  for (const auto& name : entriesOf(folder))
    if (name.find(".saving-") != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(HostileFiles, ADocumentNestedFiftyThousandDeepIsRefusedByConvertAndRun) {
  TempFolder scratch, tmp;
  const std::string deep = scratch.write("profond.doc", deeplyNestedDocument(50000));
  auto convert = runK58627("convert " + deep + " " + scratch.file("profond.docx"), "", "TMPDIR=" + tmp.path());
  EXPECT_EQ(convert.status, 2);
  EXPECT_EQ(convert.out,
            "k58627 convert: " + deep + ": not valid JSON: arrays and objects nested more than 200 deep\n");
  EXPECT_FALSE(fs::exists(scratch.file("profond.docx")));

  Scripts scripts;
  const std::string script =
      scripts.write("profond.session",
                    "folder \"" + scratch.path() + "/travail\"\ndeliver \"" + deep +
                        "\"\nw = CreateObject(\"Word.application.11\")\nw.Documents.Open WorkDir & \"profond.doc\"\n");
  auto run = runK58627("run " + script, "", "TMPDIR=" + tmp.path());
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("nested more than 200 deep"), std::string::npos) << run.out;
  EXPECT_TRUE(entriesOf(tmp.path()).empty());
}

TEST(HostileFiles, ConvertReplacesOnlyAWritableRegularFile) {
  TempFolder scratch;
  const std::string source = std::string(K58627_SOURCE_DIR) + "/course/05862701.doc";
  fs::create_directories(scratch.file("dossier.docx"));
  ASSERT_EQ(::mkfifo(scratch.file("tube.docx").c_str(), 0644), 0);
  fs::create_symlink("/dev/null", scratch.file("nul.docx"));
  const std::string locked = scratch.write("verrou.docx", "ancien");
  ::chmod(locked.c_str(), 0444);
  struct Case {
    std::string target;
    std::string problem;
  };
  const std::string notAFile = "this is not a regular file (a device, a pipe or a socket): it is left as it is";
  for (const Case& c :
       {Case{"dossier.docx", "this is a folder, not a file: it is left as it is"}, Case{"tube.docx", notAFile},
        Case{"nul.docx", notAFile}, Case{"verrou.docx", "the file is read-only: it is left as it is"}}) {
    auto r = runK58627("convert " + source + " " + scratch.file(c.target));
    EXPECT_EQ(r.status, 2) << c.target;
    EXPECT_EQ(r.out, "k58627 convert: " + scratch.file(c.target) + ": " + c.problem + "\n");
  }
  EXPECT_TRUE(fs::is_directory(scratch.file("dossier.docx")));
  EXPECT_TRUE(fs::is_fifo(scratch.file("tube.docx")));
  EXPECT_TRUE(fs::is_symlink(scratch.file("nul.docx")));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(scratch.read("verrou.docx"), "ancien");
  EXPECT_FALSE(holdsTemporaryFile(scratch.path()));

  // A writable file, and a link to one, are replaced.
  scratch.write("ancien.docx", "ancien");
  fs::create_symlink(scratch.file("ancien.docx"), scratch.file("lien.docx"));
  EXPECT_EQ(runK58627("convert " + source + " " + scratch.file("lien.docx")).status, 0);
  EXPECT_EQ(runK58627("convert " + source + " " + scratch.file("ancien.docx")).status, 0);
  EXPECT_NE(scratch.read("ancien.docx"), "ancien");
}

TEST(HostileFiles, TheDeliveryReplacesAReadOnlyFileButNothingThatIsNotAFile) {
  TempFolder scratch, tmp;
  Scripts scripts;
  const std::string work = scratch.path() + "/travail";
  fs::create_directories(work);
  const std::string locked = scratch.write("travail/05862701.doc", "ancien");
  ::chmod(locked.c_str(), 0444);
  const std::string script = scripts.write("livraison.session", "folder \"" + work + "\"\ndeliver 701\n");
  auto delivered = runK58627("run " + script, "", "TMPDIR=" + tmp.path());
  EXPECT_EQ(delivered.status, 0) << delivered.out;
  EXPECT_NE(scratch.read("travail/05862701.doc"), "ancien");

  fs::remove(locked);
  fs::create_directories(locked);
  auto refused = runK58627("run " + script, "", "TMPDIR=" + tmp.path());
  EXPECT_EQ(refused.status, 2) << refused.out;
  EXPECT_NE(refused.out.find("something that is not a file is in its place: " + locked), std::string::npos)
      << refused.out;
  EXPECT_TRUE(fs::is_directory(locked));
}

TEST(HostileFiles, AnInterruptedConversionKeepsTheOldTargetAndLeavesNoTemporaryFile) {
  TempFolder scratch;
  const std::string source = scratch.write("grand.doc", largeDocument());
  struct Case {
    int signal;
    int status;
    std::string message;
  };
  for (const Case& c : {Case{SIGINT, 130, "interrupted by SIGINT"}, Case{SIGTERM, 143, "interrupted by SIGTERM"}}) {
    SCOPED_TRACE(c.message);
    const std::string target = scratch.write("grand.docx", "ancien");
    Background convert("convert --lang en " + source + " " + target, "", scratch.file("sortie.txt"));
    ASSERT_TRUE(k58627::testing::eventually([&] { return catchesInterruptions(convert.pid()); }));
    const auto sent = std::chrono::steady_clock::now();
    convert.signal(c.signal);
    EXPECT_EQ(convert.wait(), c.status);
    // Measured: well under 0.3 s on a quiet machine; the bound allows a loaded one.
    EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(5));
    EXPECT_EQ(scratch.read("sortie.txt"), "k58627: " + c.message + "\n");
    EXPECT_EQ(scratch.read("grand.docx"), "ancien");
    EXPECT_FALSE(holdsTemporaryFile(scratch.path()));
  }
}

TEST(HostileFiles, AnEndlessInputIsRefusedAtItsReadersLimitAndAPipeIsAScript) {
  TempFolder scratch;
  auto script = runK58627("--lang en run /dev/zero");
  EXPECT_EQ(script.status, 2);
  EXPECT_EQ(script.out, "k58627: the script is larger than 16 MiB, the most the player reads: /dev/zero\n");
  auto convert = runK58627("convert /dev/zero " + scratch.file("zero.docx"));
  EXPECT_EQ(convert.status, 2);
  EXPECT_EQ(convert.out,
            "k58627 convert: /dev/zero: the file is larger than 256 MiB, the most that is read of one file\n");
  auto piped = runK58627("--lang en run /dev/stdin", "print 6 * 7\n");
  EXPECT_EQ(piped.status, 0) << piped.out;
  EXPECT_EQ(piped.out, "42\nPASS /dev/stdin\n");
}

TEST(HostileFiles, MessagesNameTheRightFileShortenLongTokensAndEscapeControlBytes) {
  TempFolder scratch, tmp;
  Scripts scripts;
  const std::string work = scratch.path() + "/travail";
  // The delivered r.doc is named by its course file; r.docx beside it is not r.doc.
  const std::string script = scripts.write(
      "noms.session", "folder \"" + work + "\"\ndeliver \"05862701.doc\" as \"r.doc\"\n" +
                          "w = CreateObject(\"Word.application.11\")\n" + "w.Documents.Open WorkDir & \"r.docx\"\n");
  auto named = runK58627("run " + script, "", "TMPDIR=" + tmp.path());
  EXPECT_EQ(named.status, 1) << named.out;
  EXPECT_NE(named.out.find(work + "/r.docx"), std::string::npos) << named.out;
  EXPECT_EQ(named.out.find("(as r.doc)"), std::string::npos) << named.out;

  const std::string number =
      scratch.write("nombre.doc", R"({"format":"k58627-document","version":)" + repeated("9", 100000) + "}");
  auto longToken = runK58627("convert " + number + " " + scratch.file("nombre.docx"));
  EXPECT_EQ(longToken.status, 2);
  EXPECT_NE(longToken.out.find("parsing '" + repeated("9", 40) + "…'"), std::string::npos)
      << longToken.out.substr(0, 300);
  EXPECT_LT(longToken.out.size(), 400u);
  const std::string member =
      scratch.write("membre.doc", R"({"format":"k58627-document","version":1,")" + repeated("m", 5000) + R"(":1})");
  auto longMember = runK58627("convert " + member + " " + scratch.file("membre.docx"));
  EXPECT_EQ(longMember.status, 2);
  EXPECT_NE(longMember.out.find("unknown member \"" + repeated("m", 40) + "…\""), std::string::npos)
      << longMember.out.substr(0, 300);

  const std::string control = scripts.write("controle.session", "print 1\nx = \"a\x1b[2J\" +\n");
  auto escaped = runK58627("run " + control);
  EXPECT_EQ(escaped.status, 2);
  EXPECT_EQ(escaped.out.find('\x1b'), std::string::npos) << escaped.out;
  EXPECT_NE(escaped.out.find("a\\x1B[2J"), std::string::npos) << escaped.out;
  const std::string longLine = scripts.write("long.session", "x = \"" + repeated("z", 100000) + "\" +\n");
  auto shortened = runK58627("run " + longLine);
  EXPECT_EQ(shortened.status, 2);
  EXPECT_LT(shortened.out.size(), 1000u) << shortened.out.substr(0, 300);
}

TEST(HostileFiles, ASecondSignalEndsThePlayerAtOnce) {
  TempFolder scratch;
  const std::string source = scratch.write("grand.doc", largeDocument());
  const std::string target = scratch.write("grand.docx", "ancien");
  Background convert("convert --lang en " + source + " " + target, "", scratch.file("sortie.txt"));
  ASSERT_TRUE(k58627::testing::eventually([&] { return catchesInterruptions(convert.pid()); }));
  // The second comes while the first one's handler runs or just after: either
  // way it finds the default action in place.
  convert.signal(SIGTERM);
  convert.signal(SIGINT);
  EXPECT_EQ(convert.wait(), -1);  // ended by the signal, not by an exit
  EXPECT_EQ(scratch.read("grand.docx"), "ancien");
}

TEST(HostileFiles, PlayRefusesALineOverItsLimitAndLeavesNoFolder) {
  TempFolder tmp;
  auto endless = k58627::testing::runCommand("TMPDIR=" + tmp.path() + " " + std::string(K58627_EXECUTABLE) +
                                             " play 701 --lang en </dev/zero 2>&1");
  EXPECT_EQ(endless.status, 2);
  EXPECT_NE(endless.out.find("k58627: a line of the input is longer than 1 MiB, the most the player reads\n"),
            std::string::npos)
      << endless.out.substr(0, 300);
  EXPECT_TRUE(entriesOf(tmp.path()).empty());
  // Lines within the limit, the last without an end of line, are read as before.
  auto lines = runK58627("play 701 --lang en", "print 6 * 7\nprint 1", "TMPDIR=" + tmp.path());
  EXPECT_EQ(lines.status, 0) << lines.out;
  EXPECT_NE(lines.out.find("\n42\n"), std::string::npos) << lines.out;
  EXPECT_NE(lines.out.find("1\n"), std::string::npos) << lines.out;
}
