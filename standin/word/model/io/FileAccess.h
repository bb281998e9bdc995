#pragma once
// Whole-file reads and atomic whole-file writes, shared by the document and
// workbook files. Failures come back as FileAccessError with a plain-words
// problem; each file format turns it into its own error naming the file.

#include <stdexcept>
#include <string>
#include <string_view>

#include "standin/word/model/ModelError.h"

namespace k58627::standin::word {

class FileAccessError : public std::runtime_error {
 public:
  FileAccessError(FileProblem kind, const std::string& problem) : std::runtime_error(problem), kind_(kind) {}
  FileProblem kind() const noexcept { return kind_; }

 private:
  FileProblem kind_;
};

// The most readWholeFile reads by default: far above any document or workbook
// a user makes, far below what the machine holds.
inline constexpr std::size_t kMaximumFileSize = std::size_t{256} << 20;

// The file's bytes. NotFound when nothing is there, Unreadable for a folder or a
// file that cannot be opened or read, Malformed (after reading at most limit + 1
// bytes) for one longer than limit, a stream without end included.
std::string readWholeFile(const std::string& path);
std::string readWholeFile(const std::string& path, std::size_t limit);

// "256 MiB", "16 KiB", "100 bytes": a limit in messages.
inline std::string describeSize(std::size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

// The failure of a read that found more than limit bytes.
inline FileAccessError tooLarge(std::size_t limit) {
  return FileAccessError(FileProblem::Malformed,
                         "the file is larger than " + describeSize(limit) + ", the most that is read of one file");
}

// Writes content to a fresh temporary file in path's folder, flushes it to disk
// and renames it over path (scratch writes, ScratchWrites.h, skip the flush and
// move a file at path aside before the rename). Only a regular file is
// replaced: a folder, a device, a pipe or a socket at path (or where a symbolic
// link at path leads) is refused with WriteFailed before anything is written,
// and a read-only file (no owner write bit, as the desktop's attributes read
// it) with ReadOnly. On any failure the temporary file is removed, path is left
// as it was and WriteFailed is thrown. A cancellation requested before the
// file is put in place (automation/Cancellation.h) throws Cancelled, likewise
// leaving path as it was and no temporary file.
void writeFileAtomically(const std::string& path, std::string_view content);

}  // namespace k58627::standin::word
