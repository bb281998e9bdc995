#pragma once
// Passwords are never kept in the clear: a document keeps a salted hash made with
// PBKDF2-HMAC-SHA256 (OpenSSL), together with the salt and the iteration count,
// and checks a candidate password against it.

#include <cstdint>
#include <string>
#include <string_view>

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

// True when password is the one the hash was made from (constant-time compare).
// A hash with an unknown algorithm or malformed hex never verifies.
bool verifyPassword(const PasswordHash& stored, std::string_view password);

}  // namespace k58627::standin::word
