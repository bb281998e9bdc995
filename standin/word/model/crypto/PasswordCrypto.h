#pragma once
// The cryptography of password hashes, from the system's libraries: OpenSSL and
// Nettle on Linux (PasswordCryptoLinux.cpp), BCrypt on Windows
// (PasswordCryptoBcrypt.cpp).
// Each function throws ModelError when the library fails.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace k58627::standin::word {

enum class Digest { Sha1, Sha256, Sha384, Sha512 };

// PBKDF2-HMAC-SHA256 of password with salt: length bytes.
std::vector<unsigned char> pbkdf2Sha256(std::string_view password, const std::vector<unsigned char>& salt,
                                        std::uint32_t iterations, std::size_t length);

// count bytes from the system's cryptographic random source.
std::vector<unsigned char> randomBytes(std::size_t count);

// The largest digest length, in bytes (SHA-512's).
inline constexpr std::size_t kLongestDigest = 64;

// The digest of size bytes at data, into the digestLength(digest) bytes at out.
void digestInto(Digest digest, const unsigned char* data, std::size_t size, unsigned char* out);

std::size_t digestLength(Digest digest);

// Equal contents, compared in a time that does not depend on where they differ.
bool sameBytes(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b);

}  // namespace k58627::standin::word
