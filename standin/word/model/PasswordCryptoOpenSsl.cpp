// The OpenSSL implementation; PasswordCryptoBcrypt.cpp has the Windows one.
#include "standin/word/model/PasswordCrypto.h"

#ifndef _WIN32

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "standin/word/model/ModelError.h"

namespace k58627::standin::word {
namespace {

const EVP_MD* evpOf(Digest digest) {
  switch (digest) {
    case Digest::Sha1: return EVP_sha1();
    case Digest::Sha256: return EVP_sha256();
    case Digest::Sha384: return EVP_sha384();
    case Digest::Sha512: break;
  }
  return EVP_sha512();
}

}  // namespace

std::vector<unsigned char> pbkdf2Sha256(std::string_view password, const std::vector<unsigned char>& salt,
                                        std::uint32_t iterations, std::size_t length) {
  std::vector<unsigned char> key(length);
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                        static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha256(),
                        static_cast<int>(key.size()), key.data()) != 1) {
    throw ModelError("the password could not be hashed");
  }
  return key;
}

std::vector<unsigned char> randomBytes(std::size_t count) {
  std::vector<unsigned char> bytes(count);
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    throw ModelError("no random salt could be made for the password");
  }
  return bytes;
}

void digestInto(Digest digest, const unsigned char* data, std::size_t size, std::vector<unsigned char>& out) {
  unsigned int length = 0;
  out.resize(EVP_MAX_MD_SIZE);
  if (EVP_Digest(data, size, out.data(), &length, evpOf(digest), nullptr) != 1) {
    throw ModelError("the password could not be hashed");
  }
  out.resize(length);
}

std::size_t digestLength(Digest digest) { return static_cast<std::size_t>(EVP_MD_size(evpOf(digest))); }

bool sameBytes(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace k58627::standin::word

#endif
