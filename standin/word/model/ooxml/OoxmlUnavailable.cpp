// The Windows build's stand-in for the package reader and writer: Debian has no
// libzip or pugixml built for MinGW, so on Windows documents are read and
// written in the stand-in's JSON format only. A package is still recognised by
// its content and refused with a message that says why.
#include <string>

#include "standin/word/model/ModelError.h"
#include "standin/word/model/ooxml/OoxmlFile.h"

namespace k58627::standin::word {
namespace {

constexpr const char* kUnavailable = "Office Open XML packages are not read or written by the Windows build";

}  // namespace

bool needsEncryptedPackage(const Document& document) { return document.hasPassword(); }

std::string serializeOoxmlDocument(const Document&, const OoxmlWriteOptions&, std::vector<std::string>*) {
  throw ModelError(kUnavailable);
}

Document parseOoxmlDocument(std::string_view, const std::string& fileName, std::vector<std::string>*,
                            const OoxmlReadOptions&) {
  throw DocumentFileError(fileName, FileProblem::Malformed, kUnavailable);
}

}  // namespace k58627::standin::word
