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

// The algorithm fetched from its provider once for the process: a digest made
// with EVP_sha512() and the like fetches it anew every time, which costs
// several times the digest of a short input (a protection hash makes 100,000).
const EVP_MD* fetched(Digest digest) {
  static EVP_MD* const sha1 = EVP_MD_fetch(nullptr, "SHA1", nullptr);
  static EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  static EVP_MD* const sha384 = EVP_MD_fetch(nullptr, "SHA384", nullptr);
  static EVP_MD* const sha512 = EVP_MD_fetch(nullptr, "SHA512", nullptr);
  switch (digest) {
    case Digest::Sha1: return sha1;
    case Digest::Sha256: return sha256;
    case Digest::Sha384: return sha384;
    case Digest::Sha512: break;
  }
  return sha512;
}

// One digest context per thread, made once and reset by every digest.
struct DigestContext {
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  ~DigestContext() { EVP_MD_CTX_free(context); }
};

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
  thread_local DigestContext reused;
  const EVP_MD* md = fetched(digest);
  unsigned char value[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!md || !reused.context || EVP_DigestInit_ex2(reused.context, md, nullptr) != 1 ||
      EVP_DigestUpdate(reused.context, data, size) != 1 || EVP_DigestFinal_ex(reused.context, value, &length) != 1) {
    throw ModelError("the password could not be hashed");
  }
  out.assign(value, value + length);
}

std::size_t digestLength(Digest digest) { return static_cast<std::size_t>(EVP_MD_size(evpOf(digest))); }

bool sameBytes(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace k58627::standin::word

#endif
