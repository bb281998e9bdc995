#include "standin/word/model/crypto/PasswordHash.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "standin/word/model/ModelError.h"
#include "standin/word/model/crypto/PasswordCrypto.h"
#include "standin/word/model/text/ByteText.h"
#include "standin/word/model/text/Utf8.h"

namespace k58627::standin::word {
namespace {

constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;
constexpr const char* kAlgorithm = "pbkdf2-sha256";

std::vector<unsigned char> randomSalt() { return randomBytes(kSaltBytes); }

// ---- the legacy 32-bit key of a protection password (WordprocessingML)

constexpr std::array<std::uint16_t, 15> kInitialCode = {0xE1F0, 0x1D0F, 0xCC9C, 0x84C0, 0x110C, 0x0E10, 0xF1CE, 0x313E,
                                                        0x1872, 0xE139, 0xD40F, 0x84F9, 0x280C, 0xA96A, 0x4EC3};
constexpr std::array<std::array<std::uint16_t, 7>, 15> kEncryptionMatrix = {{
    {0xAEFC, 0x4DD9, 0x9BB2, 0x2745, 0x4E8A, 0x9D14, 0x2A09},
    {0x7B61, 0xF6C2, 0xFDA5, 0xEB6B, 0xC6F7, 0x9DCF, 0x2BBF},
    {0x4563, 0x8AC6, 0x05AD, 0x0B5A, 0x16B4, 0x2D68, 0x5AD0},
    {0x0375, 0x06EA, 0x0DD4, 0x1BA8, 0x3750, 0x6EA0, 0xDD40},
    {0xD849, 0xA0B3, 0x5147, 0xA28E, 0x553D, 0xAA7A, 0x44D5},
    {0x6F45, 0xDE8A, 0xAD35, 0x4A4B, 0x9496, 0x390D, 0x721A},
    {0xEB23, 0xC667, 0x9CEF, 0x29FF, 0x53FE, 0xA7FC, 0x5FD9},
    {0x47D3, 0x8FA6, 0x0F6D, 0x1EDA, 0x3DB4, 0x7B68, 0xF6D0},
    {0xB861, 0x60E3, 0xC1C6, 0x93AD, 0x377B, 0x6EF6, 0xDDEC},
    {0x45A0, 0x8B40, 0x06A1, 0x0D42, 0x1A84, 0x3508, 0x6A10},
    {0xAA51, 0x4483, 0x8906, 0x022D, 0x045A, 0x08B4, 0x1168},
    {0x76B4, 0xED68, 0xCAF1, 0x85C3, 0x1BA7, 0x374E, 0x6E9C},
    {0x3730, 0x6E60, 0xDCC0, 0xA9A1, 0x4363, 0x86C6, 0x1DAD},
    {0x3331, 0x6662, 0xCCC4, 0x89A9, 0x0373, 0x06E6, 0x0DCC},
    {0x1021, 0x2042, 0x4084, 0x8108, 0x1231, 0x2462, 0x48C4},
}};

// The password as single bytes, at most 15: each character's low byte, or its
// high byte when the low one is zero.
std::vector<std::uint8_t> legacyBytes(std::string_view password) {
  std::vector<std::uint8_t> bytes;
  for (const char32_t c : decodeUtf8(password)) {
    if (bytes.size() == kInitialCode.size()) break;
    const auto unit = static_cast<std::uint16_t>(c > 0xFFFF ? 0xD800 + ((c - 0x10000) >> 10) : c);
    bytes.push_back(static_cast<std::uint8_t>((unit & 0xFF) != 0 ? unit & 0xFF : unit >> 8));
  }
  return bytes;
}

std::uint32_t legacyKey(std::string_view password) {
  const auto bytes = legacyBytes(password);
  if (bytes.empty()) return 0;
  std::uint16_t high = kInitialCode[bytes.size() - 1];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const std::size_t row = kInitialCode.size() - bytes.size() + i;
    for (std::size_t bit = 0; bit < 7; ++bit) {
      if (bytes[i] & (1u << bit)) high ^= kEncryptionMatrix[row][bit];
    }
  }
  std::uint16_t low = 0;
  const auto step = [&low](std::uint16_t b) {
    low = static_cast<std::uint16_t>((((low >> 14) & 1) | ((low << 1) & 0x7FFF)) ^ b);
  };
  for (auto at = bytes.rbegin(); at != bytes.rend(); ++at) step(*at);
  step(static_cast<std::uint16_t>(bytes.size()));
  low ^= 0xCE4B;
  return (std::uint32_t{high} << 16) | low;
}

// The algorithm names of each kind of hash, by digest.
struct SpunKind {
  std::string_view suffix;
  Digest digest;
};
constexpr std::array<SpunKind, 4> kDigestSuffixes = {{
    {"sha1", Digest::Sha1},
    {"sha256", Digest::Sha256},
    {"sha384", Digest::Sha384},
    {"sha512", Digest::Sha512},
}};

std::optional<Digest> digestAfter(std::string_view algorithm, std::string_view prefix) {
  if (algorithm.substr(0, prefix.size()) != prefix) return std::nullopt;
  for (const auto& [suffix, digest] : kDigestSuffixes) {
    if (algorithm.substr(prefix.size()) == suffix) return digest;
  }
  return std::nullopt;
}

std::vector<unsigned char> utf16le(std::u32string_view text) {
  std::vector<unsigned char> bytes;
  const auto unit = [&bytes](char32_t u) {
    bytes.push_back(static_cast<unsigned char>(u & 0xFF));
    bytes.push_back(static_cast<unsigned char>((u >> 8) & 0xFF));
  };
  for (const char32_t c : text) {
    if (c > 0xFFFF) {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      unit(c);
    }
  }
  return bytes;
}

// H0 = digest(salt + text); then spins times Hn = digest(Hn-1 + n) or digest(n + Hn-1).
std::vector<unsigned char> spunHash(Digest digest, const std::vector<unsigned char>& salt,
                                    const std::vector<unsigned char>& text, std::uint32_t spins, SpinNumber number) {
  std::vector<unsigned char> input(salt);
  input.insert(input.end(), text.begin(), text.end());
  const std::size_t length = digestLength(digest);
  const std::size_t hashAt = number == SpinNumber::Before ? 4 : 0;
  const std::size_t numberAt = number == SpinNumber::Before ? 0 : length;
  std::array<unsigned char, kLongestDigest + 4> round{};
  std::vector<unsigned char> hash(length);
  digestInto(digest, input.data(), input.size(), hash.data());
  for (std::uint32_t n = 0; n < spins; ++n) {
    std::copy(hash.begin(), hash.end(), round.begin() + static_cast<std::ptrdiff_t>(hashAt));
    for (std::size_t byte = 0; byte < 4; ++byte) round[numberAt + byte] = static_cast<unsigned char>(n >> (8 * byte));
    digestInto(digest, round.data(), length + 4, hash.data());
  }
  return hash;
}

// The legacy key's bytes from the lowest, as hex text in UTF-16LE, hashed.
std::vector<unsigned char> wordHash(Digest digest, std::string_view password, const std::vector<unsigned char>& salt,
                                    std::uint32_t spins) {
  const std::uint32_t key = legacyKey(password);
  static constexpr char digits[] = "0123456789ABCDEF";
  std::u32string text;
  for (int byte = 0; byte < 4; ++byte) {
    const unsigned value = (key >> (8 * byte)) & 0xFF;
    text.push_back(static_cast<char32_t>(digits[value >> 4]));
    text.push_back(static_cast<char32_t>(digits[value & 0x0F]));
  }
  return spunHash(digest, salt, utf16le(text), spins, SpinNumber::After);
}

// A stored hash of the given algorithm and spins over a fresh random salt;
// hashOf(salt) gives the hash's bytes.
template <typename HashOf>
PasswordHash saltedHash(const char* algorithm, std::uint32_t iterations, HashOf hashOf) {
  const auto salt = randomSalt();
  return PasswordHash{algorithm, iterations, toHex(salt), toHex(hashOf(salt))};
}

}  // namespace

std::vector<unsigned char> spunPasswordHash(Digest digest, std::string_view password,
                                            const std::vector<unsigned char>& salt, std::uint32_t spins,
                                            SpinNumber number) {
  return spunHash(digest, salt, utf16le(decodeUtf8(password)), spins, number);
}

std::optional<Digest> passwordHashDigest(std::string_view algorithm) {
  for (const std::string_view prefix : {"word-", "ooxml-", "agile-"}) {
    if (const auto digest = digestAfter(algorithm, prefix)) return digest;
  }
  return std::nullopt;
}

std::size_t passwordHashLength(std::string_view algorithm) {
  if (algorithm == kAlgorithm) return kHashBytes;
  const auto digest = passwordHashDigest(algorithm);
  return digest ? digestLength(*digest) : 0;
}

PasswordHash hashWritePassword(std::string_view password) {
  return saltedHash(kWritePasswordAlgorithm, kProtectionHashSpinCount, [&](const auto& salt) {
    return spunPasswordHash(Digest::Sha512, password, salt, kProtectionHashSpinCount, SpinNumber::After);
  });
}

PasswordHash derivePackageKey(std::string_view password, std::uint32_t spins) {
  return saltedHash(kPackageKeyAlgorithm, spins, [&](const auto& salt) {
    return spunPasswordHash(Digest::Sha512, password, salt, spins, SpinNumber::Before);
  });
}

PasswordHash hashProtectionPassword(std::string_view password) {
  return saltedHash(kWordProtectionAlgorithm, kProtectionHashSpinCount, [&](const auto& salt) {
    return wordHash(Digest::Sha512, password, salt, kProtectionHashSpinCount);
  });
}

PasswordHash hashPassword(std::string_view password) {
  return saltedHash(kAlgorithm, kPasswordHashIterations, [&](const auto& salt) {
    return pbkdf2Sha256(password, salt, kPasswordHashIterations, kHashBytes);
  });
}

bool verifyPassword(const PasswordHash& stored, std::string_view password) {
  if (const auto digest = passwordHashDigest(stored.algorithm)) {
    const auto salt = fromHex(stored.salt);
    const auto expected = fromHex(stored.hash);
    if (!salt || !expected || stored.iterations > kMaximumPasswordSpins || !isValidUtf8(password)) return false;
    const std::string_view kind = std::string_view(stored.algorithm).substr(0, stored.algorithm.find('-'));
    if (kind == "word") return sameBytes(wordHash(*digest, password, *salt, stored.iterations), *expected);
    const SpinNumber number = kind == "agile" ? SpinNumber::Before : SpinNumber::After;
    return sameBytes(spunPasswordHash(*digest, password, *salt, stored.iterations, number), *expected);
  }
  if (stored.algorithm != kAlgorithm || stored.iterations == 0 ||
      stored.iterations > static_cast<std::uint32_t>(INT32_MAX)) {
    return false;
  }
  const auto salt = fromHex(stored.salt);
  const auto expected = fromHex(stored.hash);
  if (!salt || !expected || expected->empty()) return false;
  return sameBytes(pbkdf2Sha256(password, *salt, stored.iterations, expected->size()), *expected);
}

}  // namespace k58627::standin::word
