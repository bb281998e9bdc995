// Reading and writing the workbook file format (docs/document-format.md).
#include "standin/excel/WorkbookFile.h"

#include <set>

#include "automation/Text.h"
#include "standin/word/model/ModelError.h"
#include "standin/word/model/io/FileAccess.h"
#include "standin/word/model/text/JsonReading.h"

namespace k58627::standin::excel {
namespace {

namespace json = word::json;
using json::Json;

WorkbookFileError::Kind kindOf(word::FileProblem problem) {
  switch (problem) {
    case word::FileProblem::NotFound:
      return WorkbookFileError::Kind::NotFound;
    case word::FileProblem::Unreadable:
      return WorkbookFileError::Kind::Unreadable;
    case word::FileProblem::WriteFailed:
    case word::FileProblem::ReadOnly:
      return WorkbookFileError::Kind::WriteFailed;
    case word::FileProblem::Malformed:
      break;
  }
  return WorkbookFileError::Kind::Malformed;
}

// "A1" style: capital letters, then a row number from 1 without leading zeros.
bool isCellReference(const std::string& reference) {
  std::size_t letters = 0;
  while (letters < reference.size() && reference[letters] >= 'A' && reference[letters] <= 'Z') ++letters;
  const std::string row = reference.substr(letters);
  return letters >= 1 && letters <= 3 && !row.empty() && row.size() <= 7 && row[0] != '0' &&
         row.find_first_not_of("0123456789") == std::string::npos;
}

Sheet readSheet(const Json& value, const std::string& where) {
  json::requireObject(value, where);
  json::allowOnly(value, where, {"name", "cells"});
  Sheet sheet{json::asString(json::required(value, where, "name"), json::member(where, "name")), {}};
  if (sheet.name.empty()) json::fail(json::member(where, "name"), "a sheet needs a name");
  if (!value.contains("cells")) return sheet;
  const std::string cellsAt = json::member(where, "cells");
  json::requireObject(value["cells"], cellsAt);
  for (const auto& [reference, cell] : value["cells"].items()) {
    const std::string at = json::member(cellsAt, reference);
    if (!isCellReference(reference)) json::fail(at, "\"" + reference + "\" is not a cell reference such as \"B3\"");
    if (cell.is_number()) {
      sheet.cells[reference] = cell.get<double>();
    } else if (cell.is_string()) {
      sheet.cells[reference] = cell.get<std::string>();
    } else {
      json::fail(at, "a cell holds a number or a string");
    }
  }
  return sheet;
}

WorkbookContent readWorkbook(const Json& file) {
  json::requireObject(file, "");
  json::allowOnly(file, "", {"format", "version", "sheets"});
  const std::string format = json::asString(json::required(file, "", "format"), "format");
  if (format != kWorkbookFormatName) {
    json::fail("format", "\"" + format + "\" is not the workbook format \"" + std::string(kWorkbookFormatName) + "\"");
  }
  const Json& version = json::required(file, "", "version");
  if (!version.is_number_integer() || version.get<std::int64_t>() != kWorkbookFormatVersion) {
    json::fail("version", "version " + version.dump() + " is not supported (this reader knows version " +
                              std::to_string(kWorkbookFormatVersion) + ")");
  }
  const Json& sheets = json::required(file, "", "sheets");
  json::requireArray(sheets, "sheets");
  if (sheets.empty()) json::fail("sheets", "a workbook needs at least one sheet");
  WorkbookContent workbook;
  std::set<std::string> names;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const std::string at = json::element("sheets", i);
    workbook.sheets.push_back(readSheet(sheets[i], at));
    if (!names.insert(lowerText(workbook.sheets.back().name)).second) {
      json::fail(at, "the sheet name \"" + workbook.sheets.back().name + "\" is already used");
    }
  }
  return workbook;
}

}  // namespace

WorkbookContent parseWorkbook(std::string_view content, const std::string& fileName) {
  try {
    return readWorkbook(json::parse(content));
  } catch (const word::ModelError& error) {
    throw WorkbookFileError(fileName, WorkbookFileError::Kind::Malformed, error.what());
  }
}

WorkbookContent readWorkbookFile(const std::string& path) {
  std::string content;
  try {
    content = word::readWholeFile(path);
  } catch (const word::FileAccessError& error) {
    throw WorkbookFileError(path, kindOf(error.kind()), error.what());
  }
  return parseWorkbook(content, path);
}

std::string serializeWorkbook(const WorkbookContent& workbook) {
  Json file = Json::object();
  file["format"] = kWorkbookFormatName;
  file["version"] = kWorkbookFormatVersion;
  Json sheets = Json::array();
  for (const auto& sheet : workbook.sheets) {
    Json cells = Json::object();
    for (const auto& cell : sheet.cells) {
      std::visit([&](const auto& value) { cells[cell.first] = value; }, cell.second);
    }
    sheets.push_back({{"name", sheet.name}, {"cells", std::move(cells)}});
  }
  file["sheets"] = std::move(sheets);
  return file.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void writeWorkbookFile(const WorkbookContent& workbook, const std::string& path) {
  const std::string content = serializeWorkbook(workbook);
  try {
    word::writeFileAtomically(path, content);
  } catch (const word::FileAccessError& error) {
    throw WorkbookFileError(path, kindOf(error.kind()), error.what());
  }
}

}  // namespace k58627::standin::excel
