#pragma once
// AES and HMAC for encrypted packages, through OpenSSL's EVP interface. Linux
// only. Each function throws ModelError when the library fails.

#include <cstddef>
#include <vector>

#include "standin/word/model/crypto/PasswordCrypto.h"

namespace k58627::standin::word {

inline constexpr std::size_t kAesBlockSize = 16;

enum class AesChaining { Cbc, Ecb };
enum class AesDirection { Encrypt, Decrypt };

// size bytes at data (a whole number of blocks) through AES with a key of 16,
// 24 or 32 bytes, without padding; iv (one block) is used by CBC only.
std::vector<unsigned char> aes(AesDirection direction, AesChaining chaining, const std::vector<unsigned char>& key,
                               const unsigned char* iv, const unsigned char* data, std::size_t size);

// The HMAC of size bytes at data with key.
std::vector<unsigned char> hmac(Digest digest, const std::vector<unsigned char>& key, const unsigned char* data,
                                std::size_t size);

}  // namespace k58627::standin::word
