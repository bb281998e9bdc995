#pragma once
// Reading and writing documents and templates as Office Open XML
// WordprocessingML packages (.docx, .docm, .dotx, .dotm), the format real word
// processors share. docs/document-format.md gives the mapping element by
// element; what WordprocessingML has no place for travels in the stand-in's own
// part of the package, so that a round trip through the stand-in loses nothing.

#include <string>
#include <string_view>
#include <vector>

#include "standin/word/model/document/Document.h"

namespace k58627::standin::word {

struct OoxmlWriteOptions {
  // The macro-enabled content types (.docm, .dotm) instead of the plain ones.
  bool macroEnabled = false;
  // The package goes inside an encrypted package, which keeps the password to
  // open: written although the document has one.
  bool insideEncryptedPackage = false;
};

// True when document cannot be written as a plain package: a password to open
// would be lost, and any word processor would open the file without it.
bool needsEncryptedPackage(const Document& document);

// The package's bytes. Throws ModelError for a document with a password to open
// (needsEncryptedPackage), unless options.insideEncryptedPackage. notes, when given, receives one line for each thing
// that only the stand-in's own part holds (other word processors ignore it).
std::string serializeOoxmlDocument(const Document& document, const OoxmlWriteOptions& options = {},
                                   std::vector<std::string>* notes = nullptr);

// A main part larger than this once inflated is parsed as it is inflated,
// never held whole; a smaller one is inflated whole first, which is faster.
// Both are read by the same XML reader: they are accepted or refused alike.
inline constexpr std::size_t kMainPartStreamedAbove = 64 * 1024;

struct OoxmlReadOptions {
  std::size_t streamMainPartAbove = kMainPartStreamedAbove;
};

// Reads a package's bytes; fileName only names the file in errors. Throws
// DocumentFileError (Malformed) naming the file and the problem: not a zip
// archive, no main part, XML that is not well-formed, a part over 100 MB once
// inflated or inflating suspiciously far, an item the document refuses. notes,
// when given, receives one line for each thing of the package that was dropped.
Document parseOoxmlDocument(std::string_view bytes, const std::string& fileName,
                            std::vector<std::string>* notes = nullptr, const OoxmlReadOptions& options = {});

}  // namespace k58627::standin::word
