#pragma once
// Reading and writing documents (also templates and web pages, whatever their
// extension) in the stand-in's JSON file format, described in
// docs/document-format.md.

#include <string>
#include <string_view>

#include "standin/word/model/document/Document.h"

namespace k58627::standin::word {

inline constexpr const char* kDocumentFormatName = "k58627-document";
inline constexpr int kDocumentFormatVersion = 1;

// Parses JSON content; fileName only names the file in errors.
Document parseDocument(std::string_view content, const std::string& fileName);

// The file content for document: JSON, "format" and "version" first. Passwords
// appear only as salted hashes.
std::string serializeDocument(const Document& document);

}  // namespace k58627::standin::word
