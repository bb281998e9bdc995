#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "FuzzTargets.h"
#include "standin/excel/WorkbookFile.h"
#include "standin/word/model/DocumentFile.h"
#include "standin/word/model/ModelError.h"

namespace k58627::fuzz {

namespace {
std::string_view asText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
}  // namespace

int readDocumentInput(const uint8_t* data, size_t size) {
  using namespace standin::word;
  std::string written;
  try {
    written = serializeDocument(parseDocument(asText(data, size), "entrée.doc"));
  } catch (const DocumentFileError&) {
    return 0;  // refused with the reader's own file error: the expected outcome for bad input
  }
  // What the stand-in writes, it must read back, and write unchanged.
  Document again;
  try {
    again = parseDocument(written, "relu.doc");
  } catch (const ModelError& error) {
    throw InvariantBroken(std::string("a written document does not read back: ") + error.what());
  }
  require(serializeDocument(again) == written, "a document read back is written differently");
  return 0;
}

int readWorkbookInput(const uint8_t* data, size_t size) {
  using namespace standin::excel;
  WorkbookContent workbook;
  try {
    workbook = parseWorkbook(asText(data, size), "entrée.xls");
  } catch (const WorkbookFileError&) {
    return 0;
  }
  const std::string written = serializeWorkbook(workbook);
  try {
    require(parseWorkbook(written, "relu.xls") == workbook, "a workbook read back differs from the one written");
  } catch (const WorkbookFileError& error) {
    throw InvariantBroken(std::string("a written workbook does not read back: ") + error.what());
  }
  return 0;
}

}  // namespace k58627::fuzz
