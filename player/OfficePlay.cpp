#include "player/OfficePlay.h"

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "automation/Text.h"
#include "automation/Utf8Path.h"
#include "player/Grader.h"
#include "player/Interruption.h"
#include "player/KeptWork.h"
#include "player/Lexer.h"
#include "player/Parser.h"
#include "player/ProcessGroup.h"
#include "player/ScriptError.h"
#include "player/StandInStage.h"
#include "player/TemporaryFolder.h"
#include "player/Translation.h"

namespace fs = std::filesystem;

namespace k58627::player {

namespace {

// A save is graded once the folder has been quiet this long (a save is a
// temporary file, a rename and the lock file's update).
constexpr auto kQuiet = std::chrono::milliseconds(400);

// Why an exercise cannot be practised in another word processor; "" when it can.
std::string refusal(int32_t question, Language l) {
  switch (question) {
    case 705:
      return in(l, "le contrôle du 705 ne lit que l'endroit et le nom sous lesquels le document est enregistré",
                "705's check reads only where and under which name the document was saved");
    case 706:
    case 707:
      return in(l, "une page de cadres (.mht) ne s'enregistre pas en Office Open XML",
                "a frames page (.mht) is not saved as Office Open XML");
    case 714:
      return in(l, "le contrôle du 714 lit un réglage du traitement de texte, dans aucun fichier",
                "714's check reads a setting of the word processor, in no file");
    default:
      return {};
  }
}

// The program as a path: itself when it names a folder, else found on PATH.
std::string findProgram(const std::string& program) {
  if (program.find('/') != std::string::npos) return fs::exists(program) ? program : std::string();
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  for (size_t at = 0; at <= folders.size();) {
    size_t end = folders.find(':', at);
    if (end == std::string::npos) end = folders.size();
    fs::path candidate = fs::path(folders.substr(at, end - at)) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    at = end + 1;
  }
  return {};
}

// Whether the LibreOffice behind the launcher has a user interface: Debian's
// -nogui build has no VCL plug-in beside soffice.bin.
bool hasUserInterface(const std::string& launcher) {
  std::error_code ec;
  const fs::path program = fs::canonical(launcher, ec).parent_path();
  if (ec) return true;  // nothing to tell by: let LibreOffice say
  for (const auto& entry : fs::directory_iterator(program, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("libvclplug_", 0) == 0) return true;
  }
  return !fs::exists(program / "soffice.bin");
}

// A new folder for the learner's files in the current folder: k58627-N, k58627-N-2...
std::string newLearnerFolder(int32_t question) {
  const std::string base = (fs::current_path() / ("k58627-" + std::to_string(question))).string();
  std::string folder = base;
  for (int n = 2; fs::exists(folder); ++n) folder = base + "-" + std::to_string(n);
  return folder;
}

// The profile's settings: WordprocessingML as the text documents' default
// format, no question about keeping a format that is not OpenDocument.
void writeProfile(const std::string& profile) {
  fs::create_directories(profile + "/user");
  std::ofstream(profile + "/user/registrymodifications.xcu")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
         "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
         "<item oor:path=\"/org.openoffice.Setup/Office/Factories/"
         "org.openoffice.Setup:Factory['com.sun.star.text.TextDocument']\">"
         "<prop oor:name=\"ooSetupFactoryDefaultFilter\" oor:op=\"fuse\"><value>MS Word 2007 XML</value></prop>"
         "</item>\n"
         "<item oor:path=\"/org.openoffice.Office.Common/Save/Document\">"
         "<prop oor:name=\"WarnAlienFormat\" oor:op=\"fuse\"><value>false</value></prop></item>\n"
         "<item oor:path=\"/org.openoffice.Office.Common/Misc\">"
         "<prop oor:name=\"FirstRun\" oor:op=\"fuse\"><value>false</value></prop></item>\n"
         "</oor:items>\n";
}

// LibreOffice started in a process group of its own, ended with it.
class Office {
 public:
  // temporary: LibreOffice's own temporary folder, removed with the session.
  Office(const std::string& launcher, const std::string& profile, const std::vector<std::string>& documents,
         const std::string& pipe, const std::string& log, const std::string& temporary) {
    std::vector<std::string> args = {launcher, "-env:UserInstallation=file://" + profile, "--nologo", "--norestore"};
    if (!pipe.empty()) {
      args.insert(args.end(), {"--headless", "--invisible", "--nodefault",
                               "--accept=pipe,name=" + pipe + ";urp;StarOffice.ComponentContext"});
    } else {
      args.push_back("-o");  // templates opened for editing, not as new documents
      args.insert(args.end(), documents.begin(), documents.end());
    }
    pid_ = startInOwnGroup(args, log, {"TMPDIR=" + temporary});
    group_ = pid_;
  }
  ~Office() { stop(); }
  Office(const Office&) = delete;
  Office& operator=(const Office&) = delete;

  bool started() const { return pid_ > 0; }
  // Whether it still runs (false once the learner closed it).
  bool running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) pid_ = -1;
    return pid_ > 0;
  }
  // Asks its process group to end, then ends what is left of it: the
  // launcher may be gone while soffice.bin still writes to the profile.
  void stop() {
    if (group_ <= 0) return;
    ::kill(-group_, SIGTERM);
    for (int i = 0; i < 50 && groupAlive(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(-group_, SIGKILL);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    for (int i = 0; i < 50 && ::kill(-group_, 0) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    group_ = -1;
  }

 private:
  // Whether a process of the group still runs (the launcher reaped when it ended).
  bool groupAlive() {
    running();
    return ::kill(-group_, 0) == 0;
  }

  pid_t pid_ = -1;
  pid_t group_ = -1;  // LibreOffice's process group, the launcher's id
};

// The learner's file the exercise's check reads, graded at each save as
// grade grades a file: on a fresh set-up, in place of the working document it
// stands for.
class OfficePractice {
 public:
  OfficePractice(const HostSetup& setup, int32_t question, std::string folder, std::string graded, std::ostream& out)
      : language_(setup.language),
        question_(question),
        folder_(std::move(folder)),
        graded_(std::move(graded)),
        grader_(setup),
        out_(out) {}

  void grade() {
    const std::string file = folder_ + "/" + graded_;
    if (!fs::exists(pathFromUtf8(file))) return;
    const GradeResult g = grader_.grade(question_, file, std::nullopt);
    out_ << graded_ << " : ";
    if (!g.graded()) {
      out_ << in(language_, "non vérifié : ", "not graded: ") << g.problem << "\n" << std::flush;
      return;
    }
    const Verdict& v = *g.verdict;
    out_ << in(language_, "Verdict : ", "Verdict: ") << (v.cause.empty() ? "—" : v.cause)
         << (v.general ? in(language_, " (erreur générale)", " (general error)") : "") << "\n  " << v.message << "\n"
         << std::flush;
  }

  // Whether a name of the folder is the graded file's (not another document's, a lock or a temporary file).
  bool watched(const std::string& name) const { return name == graded_; }

 private:
  Language language_;
  int32_t question_;
  std::string folder_;
  std::string graded_;  // the learner's file name in the folder
  Grader grader_;
  std::ostream& out_;
};

// The working documents in the learner's folder, as Office Open XML: those
// LibreOffice opens, and the name of the one the exercise's check reads.
struct LearnerDocuments {
  std::vector<std::string> names;
  std::string graded;
};

// The learner's documents, as the set-up left them, in the learner's folder;
// graded "" (said on err) when the exercise cannot be set up.
LearnerDocuments copyWorkingDocuments(const HostSetup& setup, int32_t question, const std::string& folder,
                                      std::ostream& err) {
  auto stage = setup.makeStage();
  Session session(*stage, setup.makeModule, sessionOptions(setup));
  session.useTemporaryFolder();
  const std::string q = std::to_string(question);
  for (const auto& line : {"deliver " + q, "InitQuestion " + q}) {
    Outcome o = session.run(parseStatement(line));
    if (!o.ok()) {
      err << "k58627: " << o.message << "\n";
      session.finish();
      return {};
    }
  }
  KeptWork kept = keepWork(*stage, session.learnerWord(), session.workFolder(), folder, KeptForm::Ooxml);
  for (const auto& problem : kept.problems) err << "k58627: " << problem << "\n";
  const std::string standsFor = gradedFileName(question).value_or("");
  LearnerDocuments documents;
  for (const auto& [written, source] : kept.sources) {
    const std::string extension = lowerText(utf8FromPath(fs::path(pathFromUtf8(written)).extension()));
    if (extension != ".docx" && extension != ".dotx") continue;
    documents.names.push_back(written);
    if (utf8FromPath(fs::path(pathFromUtf8(source)).filename()) == standsFor) documents.graded = written;
  }
  if (documents.graded.empty()) err << "k58627: the exercise's set-up left no " << standsFor << " to work on\n";
  session.run(parseStatement("Fermer"));
  session.run(parseStatement("Quitter"));
  session.finish();
  return documents;
}

}  // namespace

int runOfficePlay(const HostSetup& setup, const OfficeOptions& options, std::ostream& out, std::ostream& err) {
  const Language l = setup.language;
  const int32_t q = options.question;
  if (q < 701 || q > 716) {
    err << "k58627: no exercise " << q << " (the chapter has 701 to 716)\n";
    return 2;
  }
  if (std::string why = refusal(q, l); !why.empty()) {
    err << "k58627: " << in(l, "l'exercice ", "exercise ") << q
        << in(l, " ne se pratique pas dans un autre traitement de texte : ",
              " cannot be practised in another word processor: ")
        << why << "\n";
    return 2;
  }
  const std::string launcher = findProgram(options.program);
  if (launcher.empty()) {
    err << "k58627: " << in(l, "LibreOffice introuvable : ", "LibreOffice not found: ") << options.program << "\n";
    return 2;
  }
  if (options.pipe.empty()) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
      err << "k58627: "
          << in(l, "pas d'écran (ni DISPLAY ni WAYLAND_DISPLAY) : LibreOffice ne peut pas s'ouvrir pour le travail",
                "no display (neither DISPLAY nor WAYLAND_DISPLAY): LibreOffice cannot open for the work")
          << "\n";
      return 2;
    }
    if (!hasUserInterface(launcher)) {
      err << "k58627: "
          << in(l,
                "ce LibreOffice n'a pas d'interface (le paquet -nogui de Debian) : installez libreoffice-writer "
                "et libreoffice-gtk3",
                "this LibreOffice has no user interface (Debian's -nogui build): install libreoffice-writer and "
                "libreoffice-gtk3")
          << "\n";
      return 2;
    }
  }
  std::string folder = options.learnerFolder.empty() ? newLearnerFolder(q) : options.learnerFolder;
  std::error_code ec;
  fs::create_directories(pathFromUtf8(folder), ec);
  if (ec) {
    err << "k58627: " << in(l, "impossible de créer ", "cannot make ") << folder << ": " << ec.message() << "\n";
    return 2;
  }
  folder = utf8FromPath(fs::canonical(pathFromUtf8(folder)));
  LearnerDocuments learnerDocuments;
  try {
    learnerDocuments = copyWorkingDocuments(setup, q, folder, err);
    if (learnerDocuments.graded.empty()) return 1;
  } catch (const ScriptError& e) {
    err << "k58627: " << e.describe() << "\n";
    return 2;
  }

  const std::string session = makeTemporaryFolder("k58627-office");
  struct Cleanup {
    std::string folder;
    ~Cleanup() { removeFolderTree(folder); }
  } cleanup{session};
  writeProfile(session + "/profile");
  std::vector<std::string> documents;
  for (const auto& name : learnerDocuments.names) documents.push_back(folder + "/" + name);

  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch < 0 || ::inotify_add_watch(watch, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
    err << "k58627: " << in(l, "le dossier ne peut pas être surveillé : ", "the folder cannot be watched: ") << folder
        << "\n";
    if (watch >= 0) ::close(watch);
    return 2;
  }
  fs::create_directories(session + "/tmp", ec);
  Office office(launcher, session + "/profile", documents, options.pipe, session + "/soffice.log", session + "/tmp");
  if (!office.started()) {
    ::close(watch);
    err << "k58627: " << in(l, "LibreOffice n'a pas démarré : ", "LibreOffice did not start: ") << launcher << "\n";
    return 2;
  }
  OfficePractice practice(setup, q, folder, learnerDocuments.graded, out);
  out << in(l, "Exercice ", "Exercise ") << q << in(l, " : ", ": ") << exerciseSubject(q, l) << "\n"
      << in(l, "Vos fichiers : ", "Your files: ") << folder << "\n"
      << in(l,
            "Travaillez dans LibreOffice : chaque enregistrement est vérifié. Tapez test pour une vérification, quit "
            "pour finir.",
            "Work in LibreOffice: each save is checked. Type test for a check, quit to finish.")
      << "\n"
      << std::flush;

  std::string typed;
  bool saved = false;
  auto lastEvent = std::chrono::steady_clock::now();
  bool ended = false;
  while (!ended && !interrupted()) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {watch, POLLIN, 0}};
    ::poll(fds, 2, 100);
    if (fds[1].revents & POLLIN) {
      alignas(inotify_event) char buffer[8192];
      ssize_t n = ::read(watch, buffer, sizeof buffer);
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && practice.watched(event->name)) saved = true;
        lastEvent = std::chrono::steady_clock::now();
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    if (saved && std::chrono::steady_clock::now() - lastEvent > kQuiet) {
      practice.grade();
      saved = false;
    }
    if (fds[0].revents & (POLLIN | POLLHUP)) {
      char buffer[1024];
      ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
      if (n <= 0) break;  // the end of the input quits
      typed.append(buffer, static_cast<size_t>(n));
      for (size_t eol; (eol = typed.find('\n')) != std::string::npos;) {
        std::string command = lowerText(std::string(stripComment(typed.substr(0, eol))));
        typed.erase(0, eol + 1);
        if (command == "quit" || command == "exit") ended = true;
        else if (command == "test")
          practice.grade();
        else if (!command.empty())
          out << in(l, "Commandes : test, quit\n", "Commands: test, quit\n") << std::flush;
      }
    }
    if (!office.running()) {
      out << in(l, "LibreOffice est fermé.\n", "LibreOffice is closed.\n");
      break;
    }
  }
  office.stop();
  ::close(watch);
  out << in(l, "Vos fichiers restent dans ", "Your files stay in ") << folder << "\n";
  if (interrupted()) {
    err << "k58627: " << interruptionMessage() << "\n";
    return interruptedExitStatus();
  }
  return 0;
}

}  // namespace k58627::player
