#include "LibreOffice.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "player/ProcessGroup.h"

namespace k58627::testing {
namespace {

// A conversion of a few files takes seconds; a stuck one is stopped after this.
constexpr auto kTimeAllowed = std::chrono::minutes(4);

}  // namespace

LibreOffice::LibreOffice(std::string folder) : folder_(std::move(folder)) {}

LibreOffice::~LibreOffice() { stop(); }

void LibreOffice::stop() {
  if (pid_ <= 0) return;
  ::kill(-pid_, SIGKILL);  // its process group: soffice and what it started
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
}

bool LibreOffice::convert(const std::vector<std::string>& files, const std::string& filter,
                          const std::string& outFolder) {
  std::vector<std::string> args = {"soffice",
                                   "--headless",
                                   "--norestore",
                                   "--nologo",
                                   "-env:UserInstallation=file://" + folder_ + "/libreoffice-profile",
                                   "--convert-to",
                                   filter,
                                   "--outdir",
                                   outFolder};
  args.insert(args.end(), files.begin(), files.end());
  pid_ = k58627::player::startInOwnGroup(args, outputFile());
  if (pid_ <= 0) {
    pid_ = -1;
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + kTimeAllowed;
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    const pid_t ended = ::waitpid(pid_, &status, WNOHANG);
    if (ended == pid_) {
      ::kill(-pid_, SIGKILL);  // anything it left behind in its group
      pid_ = -1;
      return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  stop();
  return false;
}

std::string LibreOffice::outputFile() const { return folder_ + "/soffice-output.txt"; }

std::string LibreOffice::output() const {
  std::ifstream in(outputFile());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace k58627::testing
