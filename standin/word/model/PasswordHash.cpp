#include "standin/word/model/PasswordHash.h"

// PBKDF2-HMAC-SHA256 comes from OpenSSL on Linux and from BCrypt on Windows
// (Debian has no OpenSSL built for MinGW); both give the same keys.
#ifdef _WIN32
#include <windows.h>
#include <bcrypt.h>
#else
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#endif

#include <optional>
#include <vector>

#include "standin/word/model/ModelError.h"

namespace k58627::standin::word {
namespace {

constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;
constexpr const char* kAlgorithm = "pbkdf2-sha256";

std::string toHex(const std::vector<unsigned char>& bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  for (const unsigned char b : bytes) {
    hex.push_back(digits[b >> 4]);
    hex.push_back(digits[b & 0x0F]);
  }
  return hex;
}

std::optional<std::vector<unsigned char>> fromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  const auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::vector<unsigned char> bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = nibble(hex[i]);
    const int low = nibble(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<unsigned char>(high * 16 + low));
  }
  return bytes;
}

#ifdef _WIN32

// Closes a BCrypt algorithm provider when it goes out of scope.
struct Provider {
  BCRYPT_ALG_HANDLE handle = nullptr;
  ~Provider() {
    if (handle) BCryptCloseAlgorithmProvider(handle, 0);
  }
};

bool pbkdf2(std::string_view password, const std::vector<unsigned char>& salt, std::uint32_t iterations,
            std::vector<unsigned char>& key) {
  Provider hmac;
  if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&hmac.handle, BCRYPT_SHA256_ALGORITHM, nullptr,
                                                  BCRYPT_ALG_HANDLE_HMAC_FLAG))) {
    return false;
  }
  auto* secret = reinterpret_cast<PUCHAR>(const_cast<char*>(password.data()));
  return BCRYPT_SUCCESS(BCryptDeriveKeyPBKDF2(hmac.handle, secret, static_cast<ULONG>(password.size()),
                                              const_cast<PUCHAR>(salt.data()), static_cast<ULONG>(salt.size()),
                                              iterations, key.data(), static_cast<ULONG>(key.size()), 0));
}

bool randomBytes(std::vector<unsigned char>& bytes) {
  return BCRYPT_SUCCESS(
      BCryptGenRandom(nullptr, bytes.data(), static_cast<ULONG>(bytes.size()), BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

// Compares in a time that does not depend on where the bytes differ.
bool sameBytes(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

#else

bool pbkdf2(std::string_view password, const std::vector<unsigned char>& salt, std::uint32_t iterations,
            std::vector<unsigned char>& key) {
  return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                           static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha256(),
                           static_cast<int>(key.size()), key.data()) == 1;
}

bool randomBytes(std::vector<unsigned char>& bytes) {
  return RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) == 1;
}

bool sameBytes(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

#endif

std::vector<unsigned char> derive(std::string_view password, const std::vector<unsigned char>& salt,
                                  std::uint32_t iterations, std::size_t length) {
  std::vector<unsigned char> key(length);
  if (!pbkdf2(password, salt, iterations, key)) throw ModelError("the password could not be hashed");
  return key;
}

}  // namespace

PasswordHash hashPassword(std::string_view password) {
  std::vector<unsigned char> salt(kSaltBytes);
  if (!randomBytes(salt)) {
    throw ModelError("no random salt could be made for the password");
  }
  PasswordHash result;
  result.algorithm = kAlgorithm;
  result.iterations = kPasswordHashIterations;
  result.salt = toHex(salt);
  result.hash = toHex(derive(password, salt, result.iterations, kHashBytes));
  return result;
}

bool verifyPassword(const PasswordHash& stored, std::string_view password) {
  if (stored.algorithm != kAlgorithm || stored.iterations == 0 ||
      stored.iterations > static_cast<std::uint32_t>(INT32_MAX)) {
    return false;
  }
  const auto salt = fromHex(stored.salt);
  const auto expected = fromHex(stored.hash);
  if (!salt || !expected || expected->empty()) return false;
  const auto actual = derive(password, *salt, stored.iterations, expected->size());
  return sameBytes(actual, *expected);
}

}  // namespace k58627::standin::word
