// Practice as a learner meets it: the kept letter explained, again, the
// documents listed and shown, the work kept (KeptWork), passwords masked in
// the history, and Ctrl-C at the terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "Executable.h"
#include "automation/Call.h"
#include "player/KeptWork.h"
#include "player/PasswordMask.h"
#include "player/StandInStage.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

using namespace k58627;
using namespace k58627::player;
using k58627::testing::entriesOf;
using k58627::testing::runK58627;
using k58627::testing::TempFolder;

namespace fs = std::filesystem;

using k58627::testing::contentOf;

namespace {

// The folders the player said it kept the work in, in order.
std::vector<std::string> keptFolders(const std::string& out) {
  std::vector<std::string> folders;
  std::regex kept("Work kept in ([^\\n]*kept-[0-9-]+)");
  for (auto it = std::sregex_iterator(out.begin(), out.end(), kept); it != std::sregex_iterator(); ++it)
    folders.push_back((*it)[1]);
  return folders;
}

}  // namespace

TEST(LearnerPlay, AKeptLetterIsExplainedAndAgainGradesTheFixRedone) {
  TempFolder work;
  const std::string folder = work.file("travail");
  // A wrong check, the fix, a check that keeps the letter; again, the fix redone, right.
  auto r = runK58627("play 708 --lang en --workdir " + folder,
                     "test\nActiveDocument.TrackRevisions = True\ntest\nagain\n"
                     "ActiveDocument.TrackRevisions = True\ntest\nquit\n");
  EXPECT_EQ(r.status, 0) << r.out;
  const std::string stays = "This letter stays until the exercise is set up again";
  const size_t first = r.out.find("Verdict: A\n");
  ASSERT_NE(first, std::string::npos) << r.out;
  const size_t second = r.out.find("Verdict: A\n", first + 1);
  ASSERT_NE(second, std::string::npos) << r.out;
  EXPECT_NE(r.out.find(stays, second), std::string::npos) << r.out;
  const size_t afresh = r.out.find("The exercise is set up afresh: the work goes back to the start.");
  ASSERT_NE(afresh, std::string::npos) << r.out;
  EXPECT_GT(afresh, second);
  // After again, the fix is graded right.
  const size_t right = r.out.find("Verdict: —\n", afresh);
  ASSERT_NE(right, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(stays, right), std::string::npos) << r.out;

  // The work was kept before again and before Fermer, where the player said.
  auto kept = keptFolders(r.out);
  ASSERT_EQ(kept.size(), 2u) << r.out;
  for (const auto& k : kept) {
    EXPECT_EQ(fs::path(k).parent_path(), fs::path(folder)) << k;
    ASSERT_TRUE(fs::exists(k + "/Bénévoles.doc")) << k;
  }
  // The module's close-down removed its working files, the kept folders stay.
  for (const auto& name : entriesOf(folder)) EXPECT_TRUE(isKeptFolderName(name)) << name;
}

TEST(LearnerPlay, DocumentsAreListedAndShownByName) {
  TempFolder work;
  auto r = runK58627("play 701 --lang en --workdir " + work.file("w"),
                     "documents\nDocuments(\"Réponses.doc\").Activate\ndocuments\nshow Réponses.doc\n"
                     "show \"Association.doc\"\nshow Absent.doc\nhelp\nquit\n");
  EXPECT_EQ(r.status, 0) << r.out;
  const std::string association = work.file("w") + "/Association.doc", answers = work.file("w") + "/Réponses.doc";
  EXPECT_NE(r.out.find("* " + association + "\n  " + answers + "\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  " + association + "\n* " + answers + "\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("== " + answers + "\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  1. Case1 check box [ ]"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("== " + association + "\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("No open document \"Absent.doc\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("To switch to another document: Documents(\"NAME\").Activate"), std::string::npos);
  EXPECT_NE(r.out.find("docs/sessions.md describes the language"), std::string::npos);
}

TEST(LearnerPlay, ATemporaryWorkingFolderSaysTheWorkIsNotKeptAndLeavesNothing) {
  TempFolder tmp;
  auto r = runK58627("play 708 --lang en", "again\nquit\n", "TMPDIR=" + tmp.path());
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("(removed at the end with the temporary folder)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("The working folder is a temporary one: the work is not kept (--workdir DIR keeps it)."),
            std::string::npos)
      << r.out;
  EXPECT_TRUE(entriesOf(tmp.path()).empty());
}

TEST(KeptWork, EveryWorkingDocumentsCurrentStateWithoutRenamingAny) {
  TempFolder work, models;
  StandInStage stage;
  Auto word(stage.platform()->CreateObject("Word.application.11"));
  const std::string folder = work.path() + "/";
  // A document of the working folder, changed and not saved; one made and never
  // saved; one outside the working folder; a file no document has open.
  Auto saved = word.get("Documents").call("Add");
  saved.call("SaveAs", folder + "Lettre.doc");
  saved.get("Range").call("InsertAfter", "ajouté après l'enregistrement");
  Auto fresh = word.get("Documents").call("Add");
  fresh.get("Range").call("InsertAfter", "jamais enregistré");
  Auto outside = word.get("Documents").call("Add");
  outside.call("SaveAs", models.path() + "/Modèle.dot");
  std::ofstream(folder + "notes.txt") << "des notes";
  fs::create_directories(folder + "kept-701-old");
  std::ofstream(folder + "kept-701-old/ancien.doc") << "ancien";

  const std::string target = newKeptFolder(folder, 701);
  EXPECT_EQ(fs::path(target).parent_path(), fs::path(work.path()));
  EXPECT_TRUE(isKeptFolderName(fs::path(target).filename().string()));
  KeptWork kept = keepWork(stage, word.object(), folder, target, KeptForm::AsSaved);
  EXPECT_TRUE(kept.problems.empty()) << kept.problems.front();
  std::sort(kept.files.begin(), kept.files.end());
  std::vector<std::string> expected = {"Document2.doc", "Lettre.doc", "Modèle.dot", "notes.txt"};
  EXPECT_EQ(kept.files, expected);
  EXPECT_NE(contentOf(target + "/Lettre.doc").find("ajouté après l'enregistrement"), std::string::npos);
  EXPECT_EQ(contentOf(folder + "Lettre.doc").find("ajouté après l'enregistrement"), std::string::npos);
  EXPECT_NE(contentOf(target + "/Document2.doc").find("jamais enregistré"), std::string::npos);
  EXPECT_EQ(contentOf(target + "/notes.txt"), "des notes");
  // Nothing was renamed or saved.
  EXPECT_EQ(saved.get("FullName").str(), folder + "Lettre.doc");
  EXPECT_FALSE(saved.get("Saved").toBool());
  EXPECT_EQ(fresh.get("FullName").str(), "Document2");
  EXPECT_FALSE(fresh.get("Saved").toBool());
  EXPECT_EQ(outside.get("FullName").str(), models.path() + "/Modèle.dot");

  // As packages: documents named for OOXML, zip archives; other files as they are.
  KeptWork packages = keepWork(stage, word.object(), folder, folder + "kept-ooxml", KeptForm::Ooxml);
  std::sort(packages.files.begin(), packages.files.end());
  expected = {"Document2.docx", "Lettre.docx", "Modèle.dotx", "notes.txt"};
  EXPECT_EQ(packages.files, expected);
  EXPECT_EQ(contentOf(folder + "kept-ooxml/Lettre.docx").substr(0, 2), "PK");
  EXPECT_EQ(keptName("a/Formulaire.dot", KeptForm::Ooxml), "a/Formulaire.dotx");
  EXPECT_EQ(keptName("Bénévoles.doc", KeptForm::AsSaved), "Bénévoles.doc");
  word.call("Quit", 0);
}

TEST(PasswordMask, PasswordsAreMaskedAsTracesMaskThem) {
  struct Case {
    const char* line;
    std::optional<std::string> kept;
  } cases[] = {
      {"ActiveDocument.Password = \"secret\"", "ActiveDocument.Password = \"***\""},
      {"ActiveDocument.SaveAs FileName:=\"a.doc\", Password:=\"secret\"  ' fin",
       "ActiveDocument.SaveAs FileName:=\"a.doc\", Password:=\"***\"  ' fin"},
      {"Documents.Open(\"a.doc\", WritePassword:=pw & \"x\").Activate",
       "Documents.Open(\"a.doc\", WritePassword:=\"***\").Activate"},
      {"ActiveDocument.Protect 2, , \"secret\"", "ActiveDocument.Protect 2, , \"***\""},
      {"print ActiveDocument.HasPassword", "print ActiveDocument.HasPassword"},
      {"ActiveDocument.Range.InsertAfter \"mot\"", "ActiveDocument.Range.InsertAfter \"mot\""},
      {"ActiveDocument.Password = \"non fermé", std::nullopt},
      {"Selection.TypeText \"non fermé", "Selection.TypeText \"non fermé"},
  };
  for (const auto& c : cases) EXPECT_EQ(maskPasswords(c.line), c.kept) << c.line;
}

namespace {

// k58627 run on a pseudo-terminal, as a learner at a terminal runs it: what it
// writes is read back, keys are typed into it (Ctrl-C included, which the
// terminal turns into SIGINT).
class Terminal {
 public:
  explicit Terminal(const std::string& command) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    const std::string slave = ptsname(master_);
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      int fd = open(slave.c_str(), O_RDWR);
      ioctl(fd, TIOCSCTTY, 0);
      dup2(fd, 0);
      dup2(fd, 1);
      dup2(fd, 2);
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Terminal() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  void type(const std::string& keys) { (void)!write(master_, keys.data(), keys.size()); }
  // Reads until the output holds text after what was already waited for; false after 20 s.
  bool waitFor(const std::string& text) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      if (size_t at = output_.find(text, seen_); at != std::string::npos) {
        seen_ = at + text.size();
        return true;
      }
      fd_set set;
      FD_ZERO(&set);
      FD_SET(master_, &set);
      timeval wait{0, 100000};
      if (select(master_ + 1, &set, nullptr, nullptr, &wait) > 0) {
        char buffer[4096];
        ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) return false;
        output_.append(buffer, static_cast<size_t>(n));
      }
    }
    return false;
  }
  int wait() {
    int status = 0;
    waitFor("\x01never");  // drains the output until the program ends
    waitpid(pid_, &status, 0);
    ended_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  const std::string& output() const { return output_; }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  std::string output_;
  size_t seen_ = 0;
};

}  // namespace

TEST(LearnerPlay, CtrlCCancelsTheLineTwiceAtAnEmptyLineEndsAndTheHistoryIsMasked) {
  TempFolder data, tmp;
  Terminal terminal("exec env XDG_DATA_HOME=" + data.path() + " TMPDIR=" + tmp.path() + " " + K58627_EXECUTABLE +
                    " play 708 --lang en");
  const std::string prompt = "k58627 708> ";
  ASSERT_TRUE(terminal.waitFor(prompt)) << terminal.output();
  // A line cancelled: it never runs, and a fresh prompt comes.
  terminal.type("print \"never run\"");
  ASSERT_TRUE(terminal.waitFor("never run\""));
  terminal.type("\x03");
  ASSERT_TRUE(terminal.waitFor(prompt)) << terminal.output();
  terminal.type("ActiveDocument.Password = \"secret\"\r");
  ASSERT_TRUE(terminal.waitFor(prompt)) << terminal.output();
  terminal.type("print 6 * 7\r");
  ASSERT_TRUE(terminal.waitFor("42")) << terminal.output();
  ASSERT_TRUE(terminal.waitFor(prompt)) << terminal.output();
  // Ctrl-C at an empty line says how to end; a second one ends, as quit does.
  terminal.type("\x03");
  ASSERT_TRUE(terminal.waitFor("(Ctrl-C again, Ctrl-D or quit to end the exercise)")) << terminal.output();
  ASSERT_TRUE(terminal.waitFor(prompt)) << terminal.output();
  terminal.type("\x03");
  EXPECT_EQ(terminal.wait(), 0) << terminal.output();
  EXPECT_NE(terminal.output().find("Exercise closed."), std::string::npos) << terminal.output();
  EXPECT_EQ(terminal.output().find("\r\nnever run"), std::string::npos) << terminal.output();

  const std::string history = contentOf(data.path() + "/k58627/history");
  EXPECT_NE(history.find("ActiveDocument.Password = \"***\"\n"), std::string::npos) << history;
  EXPECT_NE(history.find("print 6 * 7\n"), std::string::npos) << history;
  EXPECT_EQ(history.find("secret"), std::string::npos) << history;
  EXPECT_EQ(history.find("never run"), std::string::npos) << history;
  EXPECT_EQ(fs::status(data.path() + "/k58627/history").permissions() & fs::perms::others_read, fs::perms::none);

  // The next run reads it back (the up arrow recalls the last line), and a
  // history that cannot be written is no error.
  fs::permissions(data.path() + "/k58627/history", fs::perms::owner_read);
  Terminal again("exec env XDG_DATA_HOME=" + data.path() + " TMPDIR=" + tmp.path() + " " + K58627_EXECUTABLE +
                 " play 708 --lang en");
  ASSERT_TRUE(again.waitFor(prompt)) << again.output();
  again.type("\x1b[A\r");
  ASSERT_TRUE(again.waitFor("42")) << again.output();
  ASSERT_TRUE(again.waitFor(prompt)) << again.output();
  again.type("quit\r");
  EXPECT_EQ(again.wait(), 0) << again.output();
  fs::permissions(data.path() + "/k58627/history", fs::perms::owner_all);
  EXPECT_TRUE(entriesOf(tmp.path()).empty());
}

TEST(LearnerPlay, ThePlayersOwnTextsFollowTheLanguageTheWordProcessorsStayItsOwn) {
  struct Case {
    const char* language;
    std::vector<std::string> texts;
  } cases[] = {
      {"fr",
       {"Champs de formulaire :\n  1. Case1 case à cocher [ ]", "Protégé (type 2)", "Aucun document ouvert « Absent »",
        "Instruction illisible : chaîne non terminée : \"abc", "erreur inattendue 6124 de \"Microsoft Word\": You are",
        "  attendu : 2\n  obtenu :  1", "* ", "Commandes :"}},
      {"en",
       {"Form fields:\n  1. Case1 check box [ ]", "Protected (kind 2)", "No open document \"Absent\"",
        "Cannot read the statement: unterminated string: \"abc",
        "unexpected error 6124 from \"Microsoft Word\": You are", "  expected: 2\n  actual:   1", "Commands:"}},
  };
  for (const auto& c : cases) {
    auto r = runK58627(std::string("play 709 --lang ") + c.language,
                       "show\nshow Absent\nx = \"abc\nActiveDocument.Range.InsertAfter \"x\"\nexpect 1 = 2\n"
                       "documents\nhelp\nquit\n");
    EXPECT_EQ(r.status, 0) << r.out;
    for (const auto& text : c.texts) EXPECT_NE(r.out.find(text), std::string::npos) << c.language << ": " << text;
  }
}
