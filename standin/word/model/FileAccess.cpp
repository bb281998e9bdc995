// The POSIX implementation; FileAccessWin32.cpp has the Windows one.
#include "standin/word/model/FileAccess.h"

#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "standin/word/model/ScratchWrites.h"

namespace k58627::standin::word {
namespace {

std::string systemReason(int error) { return std::strerror(error); }

std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string readWholeFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) throw FileAccessError(FileProblem::NotFound, "the file does not exist");
    throw FileAccessError(FileProblem::Unreadable, "the file cannot be read: " + systemReason(errno));
  }
  if (S_ISDIR(info.st_mode)) throw FileAccessError(FileProblem::Unreadable, "this is a folder, not a file");
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) throw FileAccessError(FileProblem::Unreadable, "the file cannot be opened: " + systemReason(errno));
  // Read straight into the text, sized as the file is (and grown should the
  // file grow meanwhile); one byte more than the size shows the end in one read.
  std::string content(static_cast<std::size_t>(info.st_size) + 1, '\0');
  std::size_t filled = 0;
  for (;;) {
    if (filled == content.size()) content.resize(content.size() * 2);
    const ssize_t got = ::read(file.fd, content.data() + filled, content.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw FileAccessError(FileProblem::Unreadable, "the file cannot be read: " + systemReason(errno));
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  content.resize(filled);
  return content;
}

void writeFileAtomically(const std::string& path, std::string_view content) {
  std::string temporary = folderOf(path) + "/." + baseNameOf(path) + ".saving-XXXXXX";
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');
  Descriptor file{::mkstemp(name.data())};
  if (file.fd < 0) {
    throw FileAccessError(FileProblem::WriteFailed, "cannot create a file in its folder: " + systemReason(errno));
  }
  temporary = name.data();
  const auto fail = [&](const std::string& what) {
    const int error = errno;
    ::unlink(temporary.c_str());
    throw FileAccessError(FileProblem::WriteFailed, what + ": " + systemReason(error));
  };
  for (std::size_t written = 0; written < content.size();) {
    const ssize_t put = ::write(file.fd, content.data() + written, content.size() - written);
    if (put < 0) {
      if (errno == EINTR) continue;
      fail("the file cannot be written");
    }
    written += static_cast<std::size_t>(put);
  }
  struct stat previous {};
  const mode_t mode = ::stat(path.c_str(), &previous) == 0 ? (previous.st_mode & 07777) : 0644;
  if (::fchmod(file.fd, mode) != 0 || (writesFlushed() && ::fsync(file.fd) != 0)) fail("the file cannot be written");
  const int fd = file.fd;
  file.fd = -1;
  if (::close(fd) != 0) fail("the file cannot be written");
  if (::rename(temporary.c_str(), path.c_str()) != 0) fail("the file cannot be put in place");
}

}  // namespace k58627::standin::word

#endif  // !_WIN32
