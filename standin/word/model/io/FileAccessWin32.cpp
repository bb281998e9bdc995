// The Windows implementation of whole-file reads and atomic writes: wide paths
// from UTF-8, FlushFileBuffers for fsync, MoveFileExW for the atomic rename,
// file attributes for the POSIX mode. FileAccess.cpp has the POSIX one.
#include "standin/word/model/io/FileAccess.h"

#ifdef _WIN32

#include <windows.h>

#include <algorithm>
#include <random>
#include <system_error>
#include <vector>

#include "automation/Cancellation.h"
#include "automation/Utf8Path.h"
#include "standin/word/model/io/ScratchWrites.h"

namespace k58627::standin::word {
namespace {

std::string systemReason(DWORD error) { return std::system_category().message(static_cast<int>(error)); }

std::wstring widePath(const std::string& path) { return pathFromUtf8(path).wstring(); }

bool isMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// Closes a handle when it goes out of scope.
struct Handle {
  HANDLE value = INVALID_HANDLE_VALUE;
  ~Handle() {
    if (value != INVALID_HANDLE_VALUE) CloseHandle(value);
  }
  bool valid() const { return value != INVALID_HANDLE_VALUE; }
};

// A name beside the target that no other file has: ".<name>.saving-<random>".
std::wstring temporaryBeside(const std::string& path) {
  std::mt19937 random(std::random_device{}());
  std::filesystem::path target = pathFromUtf8(path);
  std::wstring name = L"." + target.filename().wstring() + L".saving-" + std::to_wstring(random());
  return (target.parent_path() / name).wstring();
}

void writeAll(HANDLE file, std::string_view content) {
  for (std::size_t written = 0; written < content.size();) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size() - written, 1 << 20));
    DWORD put = 0;
    if (!WriteFile(file, content.data() + written, chunk, &put, nullptr)) {
      throw FileAccessError(FileProblem::WriteFailed, "the file cannot be written: " + systemReason(GetLastError()));
    }
    written += put;
  }
}

}  // namespace

std::string readWholeFile(const std::string& path) { return readWholeFile(path, kMaximumFileSize); }

std::string readWholeFile(const std::string& path, std::size_t limit) {
  const std::wstring wide = widePath(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (isMissing(error)) throw FileAccessError(FileProblem::NotFound, "the file does not exist");
    throw FileAccessError(FileProblem::Unreadable, "the file cannot be read: " + systemReason(error));
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY)
    throw FileAccessError(FileProblem::Unreadable, "this is a folder, not a file");
  Handle file{CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (!file.valid()) {
    throw FileAccessError(FileProblem::Unreadable, "the file cannot be opened: " + systemReason(GetLastError()));
  }
  std::string content;
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    DWORD got = 0;
    // At most limit + 1 bytes in all: the one past the limit shows that the file is longer.
    const std::size_t room = std::min(buffer.size(), limit + 1 - content.size());
    if (!ReadFile(file.value, buffer.data(), static_cast<DWORD>(room), &got, nullptr)) {
      throw FileAccessError(FileProblem::Unreadable, "the file cannot be read: " + systemReason(GetLastError()));
    }
    if (got == 0) break;
    content.append(buffer.data(), got);
    if (content.size() > limit) throw tooLarge(limit);
  }
  return content;
}

// Only a regular file that is not read-only is replaced, as on POSIX: a folder
// or a read-only file at path is refused before anything is written.
void writeFileAtomically(const std::string& path, std::string_view content) {
  const std::wstring target = widePath(path);
  const DWORD previous = GetFileAttributesW(target.c_str());
  if (previous != INVALID_FILE_ATTRIBUTES && (previous & FILE_ATTRIBUTE_DIRECTORY)) {
    throw FileAccessError(FileProblem::WriteFailed, "this is a folder, not a file: it is left as it is");
  }
  if (previous != INVALID_FILE_ATTRIBUTES && (previous & FILE_ATTRIBUTE_READONLY)) {
    throw FileAccessError(FileProblem::ReadOnly, "the file is read-only: it is left as it is");
  }
  const std::wstring temporary = temporaryBeside(path);
  {
    Handle file{CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (!file.valid()) {
      throw FileAccessError(FileProblem::WriteFailed,
                            "cannot create a file in its folder: " + systemReason(GetLastError()));
    }
    try {
      writeAll(file.value, content);
      if (writesFlushed() && !FlushFileBuffers(file.value)) {
        throw FileAccessError(FileProblem::WriteFailed, "the file cannot be written: " + systemReason(GetLastError()));
      }
    } catch (...) {
      CloseHandle(file.value);
      file.value = INVALID_HANDLE_VALUE;
      DeleteFileW(temporary.c_str());
      throw;
    }
  }
  if (cancellationRequested()) {
    DeleteFileW(temporary.c_str());
    throw Cancelled();
  }
  if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    DeleteFileW(temporary.c_str());
    throw FileAccessError(FileProblem::WriteFailed, "the file cannot be put in place: " + systemReason(error));
  }
}

}  // namespace k58627::standin::word

#endif  // _WIN32
