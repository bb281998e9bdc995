// The POSIX implementation; FileAccessWin32.cpp has the Windows one.
#include "standin/word/model/io/FileAccess.h"

#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "automation/Cancellation.h"
#include "automation/FileFaults.h"
#include "standin/word/model/io/ScratchWrites.h"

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

// The system call's answer, or -1 with errno set when a test injects a
// failure of the operation (automation/FileFaults.h).
template <typename Call>
auto faultable(FileOperation operation, const std::string& path, Call call) -> decltype(call()) {
  if (const int error = injectedFileFault(operation, path)) {
    errno = error;
    return -1;
  }
  return call();
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Reads into buffer until it is full or the file ends (a read gives nothing);
// the bytes read.
std::size_t readInto(int fd, const std::string& path, char* buffer, std::size_t size) {
  std::size_t filled = 0;
  while (filled < size) {
    const ssize_t got =
        faultable(FileOperation::Read, path, [&] { return ::read(fd, buffer + filled, size - filled); });
    if (got < 0) {
      if (errno == EINTR) continue;
      if (errno == EISDIR) throw FileAccessError(FileProblem::Unreadable, "this is a folder, not a file");
      throw FileAccessError(FileProblem::Unreadable, "the file cannot be read: " + systemReason(errno));
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  return filled;
}

// Puts the written file at temporary in place of the regular file at path.
// A rename over a file makes ext4 start writing the new file's data out at
// once (auto_da_alloc, its guard for programs that replace files without
// fsync), and a file whose data went to the disk then costs a discard when it
// is deleted: about 0.1 ms for each save the demo deletes. Scratch writes need
// not reach the disk, so no rename of theirs replaces a file: the old one is
// moved aside (beside the temporary file, never over another name), the new one
// renamed in and the old one removed; a reader in between finds no file at
// path. Should the new file not go in, the old one is put back.
bool replacedAside(const std::string& temporary, const std::string& path) {
  const std::string aside = temporary + "-old";
  if (faultable(FileOperation::Rename, path,
                [&] { return ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE); }) != 0) {
    return false;
  }
  if (faultable(FileOperation::Rename, path, [&] { return ::rename(temporary.c_str(), path.c_str()); }) != 0) {
    const int error = errno;
    ::rename(aside.c_str(), path.c_str());
    errno = error;
    return false;
  }
  ::unlink(aside.c_str());
  return true;
}

}  // namespace

// The file is opened without a look at it first: a name that is not there
// fails the open, a folder fails the first read. A small file is read whole
// into a buffer on the stack (one read, and one more that shows its end); a
// larger one is sized by its status and read straight into its text. The
// open does not wait for a writer should the name be a pipe.
std::string readWholeFile(const std::string& path) { return readWholeFile(path, kMaximumFileSize); }

std::string readWholeFile(const std::string& path, std::size_t limit) {
  Descriptor file{
      faultable(FileOperation::Open, path, [&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); })};
  if (file.fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) throw FileAccessError(FileProblem::NotFound, "the file does not exist");
    throw FileAccessError(FileProblem::Unreadable, "the file cannot be opened: " + systemReason(errno));
  }
  // At most limit + 1 bytes are read: the one past the limit shows that the file is longer.
  const std::size_t wanted = limit + 1;
  char first[16 * 1024];
  const std::size_t head = readInto(file.fd, path, first, std::min(sizeof first, wanted));
  if (head < std::min(sizeof first, wanted)) return std::string(first, head);
  struct stat info {};
  const std::size_t sized = ::fstat(file.fd, &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
  std::string content(std::min(std::max(sized, head) + 1, wanted), '\0');
  std::copy(first, first + head, content.data());
  std::size_t filled = head;
  while (filled < wanted) {
    throwIfCancellationRequested();
    if (filled == content.size()) content.resize(std::min(content.size() * 2, wanted));
    const std::size_t got = readInto(file.fd, path, content.data() + filled, content.size() - filled);
    filled += got;
    if (filled < content.size()) break;
  }
  if (filled > limit) throw tooLarge(limit);
  content.resize(filled);
  return content;
}

// Refuses a target that is there but is not a regular file, or is read-only.
// The status is that of what path leads to, so that a link to a device is
// refused too; a link to nothing is replaced as a name that is free.
struct stat checkedTarget(const std::string& path) {
  struct stat target {};
  if (::stat(path.c_str(), &target) != 0) return {};
  if (!S_ISREG(target.st_mode)) {
    throw FileAccessError(FileProblem::WriteFailed,
                          S_ISDIR(target.st_mode) ? "this is a folder, not a file: it is left as it is"
                                                  : "this is not a regular file (a device, a pipe or a socket): it "
                                                    "is left as it is");
  }
  if ((target.st_mode & S_IWUSR) == 0) {
    throw FileAccessError(FileProblem::ReadOnly, "the file is read-only: it is left as it is");
  }
  return target;
}

void writeFileAtomically(const std::string& path, std::string_view content) {
  const struct stat previous = checkedTarget(path);
  std::string temporary = folderOf(path) + "/." + baseNameOf(path) + ".saving-XXXXXX";
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');
  Descriptor file{faultable(FileOperation::Open, path, [&] { return ::mkstemp(name.data()); })};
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
    const ssize_t put = faultable(FileOperation::Write, path,
                                  [&] { return ::write(file.fd, content.data() + written, content.size() - written); });
    if (put < 0) {
      if (errno == EINTR) continue;
      fail("the file cannot be written");
    }
    written += static_cast<std::size_t>(put);
  }
  const mode_t mode = S_ISREG(previous.st_mode) ? (previous.st_mode & 07777) : 0644;
  if (faultable(FileOperation::Chmod, path, [&] { return ::fchmod(file.fd, mode); }) != 0 ||
      (writesFlushed() && faultable(FileOperation::Flush, path, [&] { return ::fsync(file.fd); }) != 0)) {
    fail("the file cannot be written");
  }
  const int fd = file.fd;
  file.fd = -1;
  if (::close(fd) != 0) fail("the file cannot be written");
  if (cancellationRequested()) {
    ::unlink(temporary.c_str());
    throw Cancelled();
  }
  if (!writesFlushed() && S_ISREG(previous.st_mode) && replacedAside(temporary, path)) return;
  if (faultable(FileOperation::Rename, path, [&] { return ::rename(temporary.c_str(), path.c_str()); }) != 0) {
    fail("the file cannot be put in place");
  }
}

}  // namespace k58627::standin::word

#endif  // !_WIN32
