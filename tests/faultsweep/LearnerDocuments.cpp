#include "LearnerDocuments.h"

#include <filesystem>

#include "automation/Text.h"
#include "standin/excel/WorkbookFile.h"
#include "standin/word/model/io/DocumentFormat.h"
#include "standin/word/model/json/JsonDocument.h"

namespace k58627::testing {

namespace fs = std::filesystem;

std::vector<std::string> unreadableDocuments(const std::string& folder) {
  std::vector<std::string> problems;
  if (!fs::exists(folder)) return problems;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string path = entry.path().string();
    const std::string extension = lowerText(entry.path().extension().string());
    try {
      if (extension == ".doc" || extension == ".dot" || extension == ".mht") {
        standin::word::readDocumentFile(path);
      } else if (extension == ".xls") {
        standin::excel::readWorkbookFile(path);
      } else {
        problems.push_back("unexpected file " + path);
      }
    } catch (const std::exception& e) {
      problems.push_back("unreadable " + path + ": " + e.what());
    }
  }
  return problems;
}

}  // namespace k58627::testing
