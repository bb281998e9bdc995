// Replays every saved fuzzing input through the same entry points as the
// fuzzers, so that a fault once found stays fixed in every build.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzTargets.h"

namespace {

using Entry = std::function<int(const uint8_t*, size_t)>;

std::vector<std::filesystem::path> corpusFiles(const std::string& target) {
  const std::filesystem::path folder = std::filesystem::path(K58627_SOURCE_DIR) / "tests/fuzz/corpus" / target;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string contentOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void replay(const std::string& target, const Entry& entry) {
  const auto files = corpusFiles(target);
  ASSERT_FALSE(files.empty()) << "no saved inputs for " << target;
  for (const auto& file : files) {
    const std::string input = contentOf(file);
    try {
      entry(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    } catch (const std::exception& e) {
      ADD_FAILURE() << file.filename() << ": " << e.what();
    } catch (...) {
      ADD_FAILURE() << file.filename() << ": an exception of an unknown type";
    }
  }
}

}  // namespace

TEST(SavedFuzzInputs, DocumentReaderAcceptsOrRefusesEachCleanly) {
  replay("document_reader", k58627::fuzz::readDocumentInput);
}

TEST(SavedFuzzInputs, OoxmlReaderAcceptsOrRefusesEachCleanly) { replay("ooxml_reader", k58627::fuzz::readOoxmlInput); }

TEST(SavedFuzzInputs, WorkbookReaderAcceptsOrRefusesEachCleanly) {
  replay("workbook_reader", k58627::fuzz::readWorkbookInput);
}

TEST(SavedFuzzInputs, SessionParserAcceptsOrRefusesEachCleanly) {
  replay("session_script", k58627::fuzz::parseSessionInput);
}
