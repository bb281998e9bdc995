#include "standin/word/model/io/DocumentFormat.h"

#include "standin/word/model/ModelError.h"
#include "standin/word/model/crypto/EncryptedPackage.h"
#include "standin/word/model/io/FileAccess.h"
#include "standin/word/model/json/JsonDocument.h"
#include "standin/word/model/ooxml/ZipPackage.h"

namespace k58627::standin::word {
namespace {

// A compound file: an encrypted package, or a binary document of older word processors.
bool looksLikeCompoundFile(std::string_view content) {
  return content.substr(0, 8) == std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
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

DocumentRead parseDocumentInAnyFormat(std::string_view content, const std::string& fileName, OpenPassword password) {
  if (isEncryptedPackage(content)) return parseEncryptedPackage(content, fileName, password);
  if (looksLikeCompoundFile(content)) {
    throw DocumentFileError(fileName, FileProblem::Malformed,
                            "this is an encrypted package or a binary document, which the stand-in cannot read");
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
