// The Linux implementation, on OpenSSL (digests), Nettle (PBKDF2) and the
// kernel's random source; PasswordCryptoBcrypt.cpp has the Windows one.
#include "standin/word/model/crypto/PasswordCrypto.h"

#ifndef _WIN32

// The low-level digest functions (SHA512_Init and the like) are deprecated in
// OpenSSL 3 in favour of EVP, whose 3.0 implementation allocates and frees a
// provider context on every initialisation. A protection hash digests 68 bytes
// 100,001 times: through EVP that costs 1.4 times the compression's own
// instructions, through the low-level functions 1.1 times.
#define OPENSSL_SUPPRESS_DEPRECATED

#include <nettle/pbkdf2.h>
#include <openssl/crypto.h>
#include <openssl/sha.h>
#include <sys/random.h>

#include <cerrno>

#include "standin/word/model/ModelError.h"

namespace k58627::standin::word {
namespace {

// The digest of size bytes at data into value, through OpenSSL's low-level
// functions of one algorithm.
template <typename Context, int (*begin)(Context*), int (*add)(Context*, const void*, std::size_t),
          int (*end)(unsigned char*, Context*)>
bool digestWith(const unsigned char* data, std::size_t size, unsigned char* value) {
  Context context;
  return begin(&context) == 1 && add(&context, data, size) == 1 && end(value, &context) == 1;
}

}  // namespace

// Nettle's PBKDF2 keeps the HMAC's inner and outer states and copies them per
// iteration; OpenSSL 3.0's makes and frees provider contexts instead (5.7
// against 1.9 ms for 10,000 iterations).
std::vector<unsigned char> pbkdf2Sha256(std::string_view password, const std::vector<unsigned char>& salt,
                                        std::uint32_t iterations, std::size_t length) {
  if (iterations == 0 || length == 0) throw ModelError("the password could not be hashed");
  std::vector<unsigned char> key(length);
  pbkdf2_hmac_sha256(password.size(), reinterpret_cast<const std::uint8_t*>(password.data()), iterations, salt.size(),
                     salt.data(), key.size(), key.data());
  return key;
}

// Straight from the kernel's source: OpenSSL's RAND_bytes seeds a generator of
// its own on its first call, which takes about 3 ms, 500 times the system call.
std::vector<unsigned char> randomBytes(std::size_t count) {
  std::vector<unsigned char> bytes(count);
  for (std::size_t filled = 0; filled < count;) {
    const ssize_t got = ::getrandom(bytes.data() + filled, count - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) throw ModelError("no random salt could be made for the password");
    filled += static_cast<std::size_t>(got);
  }
  return bytes;
}

void digestInto(Digest digest, const unsigned char* data, std::size_t size, unsigned char* out) {
  bool done = false;
  switch (digest) {
    case Digest::Sha1:
      done = digestWith<SHA_CTX, SHA1_Init, SHA1_Update, SHA1_Final>(data, size, out);
      break;
    case Digest::Sha256:
      done = digestWith<SHA256_CTX, SHA256_Init, SHA256_Update, SHA256_Final>(data, size, out);
      break;
    case Digest::Sha384:
      done = digestWith<SHA512_CTX, SHA384_Init, SHA384_Update, SHA384_Final>(data, size, out);
      break;
    case Digest::Sha512:
      done = digestWith<SHA512_CTX, SHA512_Init, SHA512_Update, SHA512_Final>(data, size, out);
      break;
  }
  if (!done) throw ModelError("the password could not be hashed");
}

std::size_t digestLength(Digest digest) {
  switch (digest) {
    case Digest::Sha1:
      return SHA_DIGEST_LENGTH;
    case Digest::Sha256:
      return SHA256_DIGEST_LENGTH;
    case Digest::Sha384:
      return SHA384_DIGEST_LENGTH;
    case Digest::Sha512:
      break;
  }
  return SHA512_DIGEST_LENGTH;
}

bool sameBytes(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace k58627::standin::word

#endif
