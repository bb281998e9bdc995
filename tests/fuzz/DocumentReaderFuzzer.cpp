// Feeds arbitrary bytes to the document and workbook readers. A reader either
// refuses the bytes with its own file error or accepts them; what it accepts must
// save and read back to the very same file.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "standin/excel/WorkbookFile.h"
#include "standin/word/model/DocumentFile.h"
#include "standin/word/model/ModelError.h"

using namespace k58627::standin;

namespace {

void checkDocument(std::string_view bytes) {
  word::Document document;
  try {
    document = word::parseDocument(bytes, "fuzz.doc");
  } catch (const word::DocumentFileError&) {
    return;
  }
  const std::string saved = word::serializeDocument(document);
  if (word::serializeDocument(word::parseDocument(saved, "fuzz-saved.doc")) != saved) std::abort();
}

void checkWorkbook(std::string_view bytes) {
  excel::WorkbookContent workbook;
  try {
    workbook = excel::parseWorkbook(bytes, "fuzz.xls");
  } catch (const excel::WorkbookFileError&) {
    return;
  }
  const std::string saved = excel::serializeWorkbook(workbook);
  if (excel::serializeWorkbook(excel::parseWorkbook(saved, "fuzz-saved.xls")) != saved) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkDocument(bytes);
  checkWorkbook(bytes);
  return 0;
}
