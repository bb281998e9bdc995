#include "standin/word/model/io/DocumentFormat.h"

#include <algorithm>
#include <cstdint>

#include "automation/Text.h"
#include "standin/word/model/ModelError.h"
#include "standin/word/model/crypto/EncryptedPackage.h"
#include "standin/word/model/io/FileAccess.h"
#include "standin/word/model/json/JsonDocument.h"
#include "standin/word/model/ooxml/ZipPackage.h"
#include "standin/word/model/text/Utf8.h"

namespace k58627::standin::word {
namespace {

// A compound file: an encrypted package, or a binary document of older word processors.
bool looksLikeCompoundFile(std::string_view content) {
  return content.substr(0, 8) == std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
}

// An encrypted package is a compound file with an "EncryptedPackage" stream:
// its directory holds that name in UTF-16.
bool hasEncryptedPackageStream(std::string_view content) {
  static const std::string name = [] {
    std::string utf16;
    for (const char c : std::string_view("EncryptedPackage")) utf16 += {c, '\0'};
    return utf16;
  }();
  return content.find(name) != std::string_view::npos;
}

std::uint32_t littleEndian(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

// An OpenDocument file is a zip whose first entry, stored, is "mimetype":
// its media type ("application/vnd.oasis.opendocument.text"), or "".
std::string openDocumentType(std::string_view content) {
  if (!looksLikeZip(content) || content.size() < 30) return {};
  const std::size_t nameLength = littleEndian(content, 26, 2);
  const std::size_t extraLength = littleEndian(content, 28, 2);
  const std::size_t dataLength = littleEndian(content, 18, 4);
  if (content.substr(30, nameLength) != "mimetype" || littleEndian(content, 8, 2) != 0) return {};
  const std::string type(content.substr(30 + nameLength + extraLength, std::min<std::size_t>(dataLength, 200)));
  return type.rfind("application/vnd.oasis.opendocument.", 0) == 0 ? type : std::string();
}

// The content after a UTF-8 byte order mark and blanks.
std::string_view start(std::string_view content) {
  if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
  const auto first = content.find_first_not_of(" \t\r\n");
  return first == std::string_view::npos ? std::string_view() : content.substr(first);
}

bool startsWithoutCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && lowerText(text.substr(0, prefix.size())) == prefix;
}

bool isHtml(std::string_view begin) {
  return startsWithoutCase(begin, "<!doctype html") || startsWithoutCase(begin, "<html") ||
         (startsWithoutCase(begin, "<?xml") && begin.substr(0, 1024).find("<html") != std::string_view::npos);
}

// Text a person wrote: valid UTF-8 without control characters other than
// tab, line and page ends, and not the start of JSON.
bool isPlainText(std::string_view content, std::string_view begin) {
  if (begin.empty() || begin.front() == '{' || begin.front() == '[') return false;
  for (const char c : content) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') return false;
  }
  return isValidUtf8(content);
}

std::string fileContent(const std::string& path) {
  try {
    return readWholeFile(path);
  } catch (const FileAccessError& error) {
    throw DocumentFileError(path, error.kind(), error.what());
  }
}

// The package inside an encrypted one, read with the document's key kept.
DocumentRead parseEncryptedPackage(std::string_view content, const std::string& fileName, OpenPassword password) {
  if (!password) {
    throw PackagePasswordError(fileName, FileProblem::Malformed,
                               "this is an encrypted package: it opens only with its password");
  }
  DecryptedPackage decrypted = decryptPackage(content, *password, fileName);
  DocumentRead read;
  read.format = DocumentFileFormat::Ooxml;
  read.encrypted = true;
  read.document = parseOoxmlDocument(decrypted.package, fileName, &read.notes);
  read.document.restorePasswordHash(std::move(decrypted.key));
  return read;
}

}  // namespace

DocumentFileFormat detectDocumentFormat(std::string_view content) {
  return looksLikeZip(content) ? DocumentFileFormat::Ooxml : DocumentFileFormat::Json;
}

ForeignFormat foreignFormatOf(std::string_view content) {
  if (looksLikeCompoundFile(content)) {
    return hasEncryptedPackageStream(content) ? ForeignFormat::EncryptedPackage : ForeignFormat::BinaryDocument;
  }
  if (looksLikeZip(content))
    return openDocumentType(content).empty() ? ForeignFormat::None : ForeignFormat::OpenDocument;
  const std::string_view begin = start(content);
  if (begin.substr(0, 5) == "{\\rtf") return ForeignFormat::Rtf;
  if (isHtml(begin)) return ForeignFormat::Html;
  if (isPlainText(content, begin)) return ForeignFormat::PlainText;
  return ForeignFormat::None;
}

std::string foreignFormatProblem(std::string_view content) {
  const std::string saveAsPackage = ": open it in a word processor and save it as .docx, then use that file";
  switch (foreignFormatOf(content)) {
    case ForeignFormat::None:
      return {};
    case ForeignFormat::EncryptedPackage:
      return "this is an encrypted package (a document with a password to open), which cannot be read without its "
             "password";
    case ForeignFormat::BinaryDocument:
      return "this is a binary word-processor document (Word 97-2003), which the stand-in cannot read" + saveAsPackage;
    case ForeignFormat::OpenDocument: {
      const std::string type = openDocumentType(content);
      if (type == "application/vnd.oasis.opendocument.text" ||
          type == "application/vnd.oasis.opendocument.text-template") {
        return "this is an OpenDocument text (.odt), which the stand-in cannot read" + saveAsPackage;
      }
      return "this is an OpenDocument file of another kind (" + type + "), not a word-processor document";
    }
    case ForeignFormat::Rtf:
      return "this is an RTF document, which the stand-in cannot read" + saveAsPackage;
    case ForeignFormat::Html:
      return "this is an HTML page, which the stand-in cannot read as a document" + saveAsPackage;
    case ForeignFormat::PlainText:
      return "this is plain text, not a document" + saveAsPackage;
  }
  return {};
}

DocumentRead parseDocumentInAnyFormat(std::string_view content, const std::string& fileName, OpenPassword password) {
  if (isEncryptedPackage(content)) return parseEncryptedPackage(content, fileName, password);
  if (const std::string problem = foreignFormatProblem(content); !problem.empty()) {
    throw DocumentFileError(fileName, FileProblem::Malformed, problem);
  }
  DocumentRead read;
  read.format = detectDocumentFormat(content);
  read.document = read.format == DocumentFileFormat::Ooxml ? parseOoxmlDocument(content, fileName, &read.notes)
                                                           : parseDocument(content, fileName);
  return read;
}

DocumentRead readDocumentFileInAnyFormat(const std::string& path, OpenPassword password) {
  return parseDocumentInAnyFormat(fileContent(path), path, password);
}

Document readDocumentFile(const std::string& path, OpenPassword password) {
  return readDocumentFileInAnyFormat(path, password).document;
}

bool canWriteDocumentAs(const Document& document, DocumentFileFormat format) {
  return format != DocumentFileFormat::Ooxml || !needsEncryptedPackage(document) ||
         isPackageKey(*document.passwordHash());
}

std::string serializeDocumentAs(const Document& document, DocumentFileFormat format, const OoxmlWriteOptions& options,
                                std::vector<std::string>* notes) {
  if (format == DocumentFileFormat::Json) return serializeDocument(document);
  if (!needsEncryptedPackage(document)) return serializeOoxmlDocument(document, options, notes);
  if (!canWriteDocumentAs(document, format)) {
    throw ModelError(
        "a document with a password to open cannot be written as a package here: "
        "its password is of an older kind (set it again) or this build has no encryption");
  }
  OoxmlWriteOptions inner = options;
  inner.insideEncryptedPackage = true;
  return encryptPackage(serializeOoxmlDocument(document, inner, notes), *document.passwordHash());
}

void writeDocumentFileAs(const Document& document, const std::string& path, DocumentFileFormat format,
                         const OoxmlWriteOptions& options, std::vector<std::string>* notes) {
  std::string content;
  try {
    content = serializeDocumentAs(document, format, options, notes);
  } catch (const DocumentFileError&) {
    throw;
  } catch (const ModelError& error) {
    throw DocumentFileError(path, FileProblem::WriteFailed, error.what());
  }
  try {
    writeFileAtomically(path, content);
  } catch (const FileAccessError& error) {
    throw DocumentFileError(path, error.kind(), error.what());
  }
}

void writeDocumentFile(const Document& document, const std::string& path) {
  writeDocumentFileAs(document, path, DocumentFileFormat::Json);
}

}  // namespace k58627::standin::word
