#pragma once
// The two file formats of documents and templates: the stand-in's JSON and
// Office Open XML packages. The format is found by content, not by name, as
// Word does: a file that starts as a zip archive is a package whatever its
// extension (a course file "05862701.doc" may hold one), an encrypted package
// (crypto/EncryptedPackage.h) is a package with a password to open, anything
// else JSON.
// A file of a format the stand-in does not read (OpenDocument, RTF, HTML, a
// binary or encrypted compound file, plain text) is named as such when refused.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "standin/word/model/document/Document.h"
#include "standin/word/model/ooxml/OoxmlFile.h"

namespace k58627::standin::word {

enum class DocumentFileFormat { Json, Ooxml };

DocumentFileFormat detectDocumentFormat(std::string_view content);

// What a file is, by its content, when it is none of the formats the stand-in
// reads (None: it may be one of them, JSON or a package).
enum class ForeignFormat { None, EncryptedPackage, BinaryDocument, OpenDocument, Rtf, Html, PlainText };
ForeignFormat foreignFormatOf(std::string_view content);
// The refusal of such a file: what it is and what to do ("" for None).
std::string foreignFormatProblem(std::string_view content);

struct DocumentRead {
  Document document;
  DocumentFileFormat format = DocumentFileFormat::Json;
  std::vector<std::string> notes;  // what a package held that the document has no place for
  bool encrypted = false;          // read from an encrypted package, with its password
};

// The password given to open a file, if any. It only lives as long as the
// call: a document keeps the key derived from it.
using OpenPassword = std::optional<std::string_view>;

// Reads the file at path in whichever format it is. Throws DocumentFileError
// naming the file and the problem (NotFound, Unreadable, Malformed); an
// encrypted package opens with its password only: without one, or with another,
// PackagePasswordError; a file of another format (foreignFormatOf) is Malformed
// with a message saying what it is.
DocumentRead readDocumentFileInAnyFormat(const std::string& path, OpenPassword password = std::nullopt);

// Reads and fully validates the file at path, in whichever format it is (a
// package is found by content). Throws DocumentFileError naming the file and
// the problem (NotFound, Unreadable, Malformed). Never writes anything.
Document readDocumentFile(const std::string& path, OpenPassword password = std::nullopt);

// Parses content in whichever format it is; fileName only names the file in errors.
DocumentRead parseDocumentInAnyFormat(std::string_view content, const std::string& fileName,
                                      OpenPassword password = std::nullopt);

// False when document cannot be written in format: a password to open whose key
// cannot encrypt a package (a hash of an older kind, or the Windows build).
bool canWriteDocumentAs(const Document& document, DocumentFileFormat format);

// The file content of document in that format (OOXML: see serializeOoxmlDocument;
// with a password to open, an encrypted package of it).
std::string serializeDocumentAs(const Document& document, DocumentFileFormat format,
                                const OoxmlWriteOptions& options = {}, std::vector<std::string>* notes = nullptr);

// Saves atomically in the JSON format: writes a temporary file in the same
// folder, then renames it over path. On failure, throws DocumentFileError
// (WriteFailed), removes the temporary file and leaves any previous file at
// path untouched.
void writeDocumentFile(const Document& document, const std::string& path);

// Saves atomically in that format, as writeDocumentFile does. A document that
// cannot be written in that format (canWriteDocumentAs) fails with
// DocumentFileError (WriteFailed) before anything is written. notes: as for
// serializeOoxmlDocument.
void writeDocumentFileAs(const Document& document, const std::string& path, DocumentFileFormat format,
                         const OoxmlWriteOptions& options = {}, std::vector<std::string>* notes = nullptr);

}  // namespace k58627::standin::word
