#pragma once
// The spreadsheet's workbook file: JSON in the same spirit as the document file
// (docs/document-format.md): "format" and "version" first, then named sheets with
// a few cells each.

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace k58627::standin::excel {

inline constexpr const char* kWorkbookFormatName = "k58627-workbook";
inline constexpr int kWorkbookFormatVersion = 1;

// A cell holds a number or a text.
using CellValue = std::variant<double, std::string>;

struct Sheet {
  std::string name;
  std::map<std::string, CellValue> cells;  // by reference in A1 style, upper case ("B3")
  bool operator==(const Sheet&) const = default;
};

struct WorkbookContent {
  std::vector<Sheet> sheets;  // at least one, names unique ignoring case
  bool operator==(const WorkbookContent&) const = default;
};

// A workbook file that cannot be read or written: what() is "<file>: <problem>".
class WorkbookFileError : public std::runtime_error {
 public:
  enum class Kind { NotFound, Unreadable, Malformed, WriteFailed };
  WorkbookFileError(std::string file, Kind kind, std::string problem)
      : std::runtime_error(file + ": " + problem), file_(std::move(file)), kind_(kind), problem_(std::move(problem)) {}
  const std::string& file() const noexcept { return file_; }
  Kind kind() const noexcept { return kind_; }
  const std::string& problem() const noexcept { return problem_; }

 private:
  std::string file_;
  Kind kind_;
  std::string problem_;
};

// Reads and validates; never writes. Throws WorkbookFileError.
WorkbookContent readWorkbookFile(const std::string& path);
WorkbookContent parseWorkbook(std::string_view content, const std::string& fileName);
std::string serializeWorkbook(const WorkbookContent& workbook);
// Atomic save (temporary file in the same folder, then rename). Throws WorkbookFileError.
void writeWorkbookFile(const WorkbookContent& workbook, const std::string& path);

}  // namespace k58627::standin::excel
