#pragma once
// Passwords are never kept in the clear: a document keeps a salted hash made with
// PBKDF2-HMAC-SHA256 (see PasswordCrypto.h), together with the salt and the iteration count,
// and checks a candidate password against it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "standin/word/model/crypto/PasswordCrypto.h"

namespace k58627::standin::word {

// Iterations of PBKDF2 for new hashes. Low enough that opening and saving stay
// quick (tests hash many passwords), high enough that a file's hash is not a
// plain digest. Existing hashes keep the count stored with them.
inline constexpr std::uint32_t kPasswordHashIterations = 10000;

struct PasswordHash {
  std::string algorithm = "pbkdf2-sha256";
  std::uint32_t iterations = kPasswordHashIterations;
  std::string salt;  // lower-case hex, 16 random bytes
  std::string hash;  // lower-case hex, 32 bytes

  bool operator==(const PasswordHash&) const = default;
};

// A fresh random salt and the hash of password with it.
PasswordHash hashPassword(std::string_view password);

// Spins of the hash of a protection password, as word processors write it.
inline constexpr std::uint32_t kProtectionHashSpinCount = 100000;
// The algorithm name of a protection password hashed as WordprocessingML keeps it.
inline constexpr const char* kWordProtectionAlgorithm = "word-sha512";

// A protection password hashed the way WordprocessingML documents keep it, so
// that a real word processor asks for the same password: the password's 32-bit
// legacy key, as 8 hex digits in UTF-16, salted with 16 random bytes and run
// through SHA-512 kProtectionHashSpinCount more times (algorithm "word-sha512";
// "word-sha1", "word-sha256" and "word-sha384" are read and verified too).
// The legacy key makes this weaker than hashPassword: it only guards editing
// restrictions, never the content.
PasswordHash hashProtectionPassword(std::string_view password);

// A password to modify, hashed as WordprocessingML keeps it in w:writeProtection:
// the password itself in UTF-16LE, salted with 16 random bytes, run through
// SHA-512 kProtectionHashSpinCount more times (algorithm "ooxml-sha512";
// "ooxml-sha1", "ooxml-sha256" and "ooxml-sha384" are read and verified too).
inline constexpr const char* kWritePasswordAlgorithm = "ooxml-sha512";
PasswordHash hashWritePassword(std::string_view password);

// Spins of the key derivation of a password to open, as current word processors write it.
inline constexpr std::uint32_t kPackageKeySpinCount = 100000;
// The most spins a stored hash or an encrypted package may ask for.
inline constexpr std::uint32_t kMaximumPasswordSpins = 10'000'000;
inline constexpr const char* kPackageKeyAlgorithm = "agile-sha512";

// A password to open as an encrypted package's key derivation starts it: the
// password itself in UTF-16LE, salted with 16 random bytes and run through
// SHA-512 spins more times, the spin's number first (algorithm "agile-sha512";
// "agile-sha1", "agile-sha256" and "agile-sha384" are read and verified too).
// The hash is the key material of the package, never the password.
PasswordHash derivePackageKey(std::string_view password, std::uint32_t spins = kPackageKeySpinCount);

// Where each spin of a password hash puts its number: after the previous hash
// (protection passwords) or before it (the keys of encrypted packages).
enum class SpinNumber { After, Before };

// H0 = digest(salt + password in UTF-16LE); then spins times Hn = digest of
// Hn-1 with n as 4 bytes little-endian, before or after it.
std::vector<unsigned char> spunPasswordHash(Digest digest, std::string_view password,
                                            const std::vector<unsigned char>& salt, std::uint32_t spins,
                                            SpinNumber number);

// The digest of a hash algorithm of the "word-", "ooxml-" or "agile-" kinds.
std::optional<Digest> passwordHashDigest(std::string_view algorithm);

// The digest length in bytes of a hash algorithm verifyPassword knows, or 0.
std::size_t passwordHashLength(std::string_view algorithm);

// True when password is the one the hash was made from (constant-time compare),
// for either kind of hash.
// A hash with an unknown algorithm or malformed hex never verifies.
bool verifyPassword(const PasswordHash& stored, std::string_view password);

}  // namespace k58627::standin::word
