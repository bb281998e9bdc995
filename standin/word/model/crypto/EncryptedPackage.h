#pragma once
// Encrypted packages: an Office Open XML package encrypted inside a compound
// file, as word processors write a document with a password to open (the
// ECMA-376 document encryption). The compound file holds an "EncryptionInfo"
// stream (how the key is derived and checked) and an "EncryptedPackage" stream
// (the package's size, then the package enciphered with AES).
//
// Both kinds word processors write are read: Agile (an XML description; any
// SHA digest, AES-128 to AES-256 in CBC mode, 4096-byte segments, an HMAC over
// the whole stream) and Standard (a binary header; SHA-1 and AES in ECB mode).
// Agile is written: AES-256 with the digest and spin count of the document's
// key, SHA-512 and 100,000 spins for a key made by derivePackageKey.
// The Windows build has neither libgsf nor OpenSSL: there the functions below
// refuse every encrypted package (EncryptedPackageUnavailable.cpp).

#include <string>
#include <string_view>

#include "standin/word/model/ModelError.h"
#include "standin/word/model/crypto/PasswordHash.h"

namespace k58627::standin::word {

// The most spins an encrypted package's key derivation may ask for (a fuzzing
// build allows far fewer, so that each input stays quick).
#ifdef K58627_FUZZING_BUILD
inline constexpr std::uint32_t kMaximumPackageSpins = 64;
#else
inline constexpr std::uint32_t kMaximumPackageSpins = kMaximumPasswordSpins;
#endif

// A compound file that holds an encrypted package (either of its streams: one
// without the other is a damaged encrypted package).
bool isEncryptedPackage(std::string_view content);

// The password given does not open the package (or none was given).
class PackagePasswordError : public DocumentFileError {
 public:
  using DocumentFileError::DocumentFileError;
};

struct DecryptedPackage {
  std::string package;  // the plain package's bytes
  PasswordHash key;     // the password's key, for saving the document encrypted again
};

// Deciphers the encrypted package in content with password. fileName only
// names the file in errors. Throws PackagePasswordError when the password is
// not the package's, DocumentFileError (Malformed) naming the problem for a
// malformed compound file, encryption header or stream, an unknown cipher or
// digest, too many spins, or a package that fails its integrity check.
DecryptedPackage decryptPackage(std::string_view content, std::string_view password, const std::string& fileName);

// The compound file of package encrypted with key, a hash of the "agile-"
// kind (derivePackageKey). Throws ModelError for another kind of key.
std::string encryptPackage(std::string_view package, const PasswordHash& key);

// True when the document's password can be saved as an encrypted package.
bool isPackageKey(const PasswordHash& key);

}  // namespace k58627::standin::word
