// The Windows build's stand-in for encrypted packages: Debian has neither
// libgsf nor OpenSSL built for MinGW, so there no file is taken for an
// encrypted package (a compound file is refused as the binary documents are)
// and no password to open is saved in a package.
#include <string>

#include "standin/word/model/crypto/EncryptedPackage.h"

namespace k58627::standin::word {
namespace {

constexpr const char* kUnavailable = "encrypted packages are not read or written by the Windows build";

}  // namespace

bool isEncryptedPackage(std::string_view) { return false; }

bool isPackageKey(const PasswordHash&) { return false; }

DecryptedPackage decryptPackage(std::string_view, std::string_view, const std::string& fileName) {
  throw DocumentFileError(fileName, FileProblem::Malformed, kUnavailable);
}

std::string encryptPackage(std::string_view, const PasswordHash&) { throw ModelError(kUnavailable); }

}  // namespace k58627::standin::word
