#pragma once
// Failures of the document model: a refused operation, and a document or workbook
// file that cannot be read or written. The automation objects turn these into
// automation errors; the model itself knows nothing of automation.

#include <stdexcept>
#include <string>

namespace k58627::standin::word {

// An operation the model refuses: a position outside the story, an unknown item,
// a duplicate bookmark name, text that is not valid UTF-8. what() explains it.
class ModelError : public std::runtime_error {
 public:
  explicit ModelError(const std::string& message) : std::runtime_error(message) {}
};

// What went wrong with a file.
enum class FileProblem {
  NotFound,     // no file at that path
  Unreadable,   // it exists but cannot be read (a folder, no permission, I/O error)
  Malformed,    // read, but not a valid file of the expected format
  WriteFailed,  // saving failed; the previous file, if any, is untouched
  ReadOnly      // saving refused: the file there is read-only (no owner write bit); it is untouched
};

// A file that cannot be read or written. what() is "<file>: <problem>", for
// example "/home/u/a.doc: line 3, column 7: bookmark \"s01\" ends at 120, after
// the end of the text (98)".
class DocumentFileError : public ModelError {
 public:
  DocumentFileError(std::string file, FileProblem kind, std::string problem)
      : ModelError(file + ": " + problem), file_(std::move(file)), kind_(kind), problem_(std::move(problem)) {}

  const std::string& file() const noexcept { return file_; }
  FileProblem kind() const noexcept { return kind_; }
  const std::string& problem() const noexcept { return problem_; }

 private:
  std::string file_;
  FileProblem kind_;
  std::string problem_;
};

}  // namespace k58627::standin::word
