#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzTargets.h"
#include "standin/excel/WorkbookFile.h"
#include "standin/word/model/ModelError.h"
#include "standin/word/model/crypto/EncryptedPackage.h"
#include "standin/word/model/io/DocumentFormat.h"
#include "standin/word/model/json/JsonDocument.h"
#include "standin/word/model/ooxml/OoxmlFile.h"
#include "standin/word/model/ooxml/ZipPackage.h"

namespace k58627::fuzz {

namespace {
std::string_view asText(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }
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

// A package around parts given as XML, so that the fuzzer can also work on the
// XML itself: the input's pieces, split at NUL bytes (which XML cannot hold),
// are the main part, then the settings, the stand-in's own part and the main
// part's relationships; the pieces after the first are optional, and an empty
// piece leaves its part out.
std::string packageAround(std::string_view input) {
  using standin::word::PackagePart;
  std::vector<std::string> pieces;
  for (std::size_t from = 0;;) {
    const auto nul = input.find('\0', from);
    pieces.emplace_back(input.substr(from, nul == std::string_view::npos ? std::string_view::npos : nul - from));
    if (nul == std::string_view::npos || pieces.size() == 4) break;
    from = nul + 1;
  }
  pieces.resize(4);
  const std::string& settings = pieces[1];
  const std::string& standIn = pieces[2];
  std::string mainRelationships = pieces[3];
  const std::string relationship = R"(<Relationship Id="rId)";
  const std::string namespaces =
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
  std::string packageRelationships = namespaces + relationship +
                                     R"(1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/)"
                                     R"(officeDocument" Target="word/document.xml"/>)";
  if (!standIn.empty()) {
    packageRelationships += relationship + R"(2" Type="urn:k58627:relationships/stand-in-document" )"
                                           R"(Target="k58627/document.xml"/>)";
  }
  packageRelationships += "</Relationships>";
  if (mainRelationships.empty() && !settings.empty()) {
    mainRelationships = namespaces + relationship +
                        R"(9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/)"
                        R"(settings" Target="settings.xml"/></Relationships>)";
  }
  std::vector<PackagePart> parts{
      {"[Content_Types].xml",
       R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
       R"(<Override PartName="/word/document.xml" )"
       R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)"},
      {"_rels/.rels", packageRelationships},
      {"word/document.xml", pieces[0]}};
  if (!mainRelationships.empty()) parts.push_back({"word/_rels/document.xml.rels", mainRelationships});
  if (!settings.empty()) parts.push_back({"word/settings.xml", settings});
  if (!standIn.empty()) parts.push_back({"k58627/document.xml", standIn});
  return standin::word::writeZipPackage(parts);
}

}  // namespace

// An encrypted package, opened with the password the seeds were made with
// ("fuzz"); what opens must save and open again as the same document.
int readEncryptedInput(std::string_view input) {
  using namespace standin::word;
  DocumentRead read;
  try {
    read = parseDocumentInAnyFormat(input, "entrée.docx", "fuzz");
  } catch (const DocumentFileError&) {
    return 0;
  }
  const std::string written = serializeDocumentAs(read.document, DocumentFileFormat::Ooxml);
  const DocumentRead again = parseDocumentInAnyFormat(written, "relu.docx", "fuzz");
  require(serializeDocument(again.document) == serializeDocument(read.document),
          "an encrypted package read back holds another document");
  return 0;
}

int readOoxmlInput(const uint8_t* data, size_t size) {
  using namespace standin::word;
  const std::string_view input = asText(data, size);
  if (isEncryptedPackage(input)) return readEncryptedInput(input);
  const std::string package = looksLikeZip(input) ? std::string(input) : packageAround(input);
  // The main part streamed, as large parts are read: when both reads accept
  // the package (pugixml is more lenient than expat), they agree.
  std::optional<Document> streamed;
  try {
    streamed = parseOoxmlDocument(package, "entrée.docx", nullptr, OoxmlReadOptions{0});
  } catch (const DocumentFileError&) {}
  Document first;
  try {
    first = parseOoxmlDocument(package, "entrée.docx");
  } catch (const DocumentFileError&) {
    return 0;
  }
  if (streamed)
    require(serializeDocument(*streamed) == serializeDocument(first), "the streamed read gives another document");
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
