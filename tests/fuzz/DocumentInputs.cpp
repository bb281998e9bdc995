#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "FuzzTargets.h"
#include "standin/excel/WorkbookFile.h"
#include "standin/word/model/DocumentFile.h"
#include "standin/word/model/ModelError.h"
#include "standin/word/model/OoxmlFile.h"
#include "standin/word/model/ZipPackage.h"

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

namespace {

// A package around a main part, so that the fuzzer can also work on the XML itself.
std::string packageAround(std::string_view mainXml) {
  using standin::word::PackagePart;
  return standin::word::writeZipPackage(
      {{"[Content_Types].xml",
        R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Override PartName="/word/document.xml" )"
        R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)"},
       {"_rels/.rels",
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" )"
        R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" )"
        R"(Target="word/document.xml"/></Relationships>)"},
       {"word/document.xml", std::string(mainXml)}});
}

}  // namespace

int readOoxmlInput(const uint8_t* data, size_t size) {
  using namespace standin::word;
  const std::string_view input = asText(data, size);
  const std::string package = looksLikeZip(input) ? std::string(input) : packageAround(input);
  Document first;
  try {
    first = parseOoxmlDocument(package, "entrée.docx");
  } catch (const DocumentFileError&) {
    return 0;
  }
  if (needsEncryptedPackage(first)) return 0;  // the writer refuses it, as it should
  const std::string written = serializeOoxmlDocument(first);
  Document again;
  try {
    again = parseOoxmlDocument(written, "relu.docx");
  } catch (const ModelError& error) {
    throw InvariantBroken(std::string("a written package does not read back: ") + error.what());
  }
  require(serializeDocument(again) == serializeDocument(first), "a package read back holds another document");
  require(serializeOoxmlDocument(again) == written, "a package read back is written differently");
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
