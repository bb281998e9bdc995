#include "standin/word/model/crypto/PackageCipher.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <climits>
#include <memory>

#include "standin/word/model/ModelError.h"

namespace k58627::standin::word {
namespace {

const EVP_CIPHER* aesCipher(AesChaining chaining, std::size_t keyBytes) {
  const bool cbc = chaining == AesChaining::Cbc;
  switch (keyBytes) {
    case 16:
      return cbc ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
    case 24:
      return cbc ? EVP_aes_192_cbc() : EVP_aes_192_ecb();
    case 32:
      return cbc ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
    default:
      return nullptr;
  }
}

const EVP_MD* evpDigest(Digest digest) {
  switch (digest) {
    case Digest::Sha1:
      return EVP_sha1();
    case Digest::Sha256:
      return EVP_sha256();
    case Digest::Sha384:
      return EVP_sha384();
    case Digest::Sha512:
      break;
  }
  return EVP_sha512();
}

struct FreeContext {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

}  // namespace

std::vector<unsigned char> aes(AesDirection direction, AesChaining chaining, const std::vector<unsigned char>& key,
                               const unsigned char* iv, const unsigned char* data, std::size_t size) {
  const EVP_CIPHER* cipher = aesCipher(chaining, key.size());
  if (!cipher || size % kAesBlockSize != 0 || size > INT_MAX) throw ModelError("the package could not be enciphered");
  std::unique_ptr<EVP_CIPHER_CTX, FreeContext> context(EVP_CIPHER_CTX_new());
  std::vector<unsigned char> out(size);
  int written = 0;
  const int encrypt = direction == AesDirection::Encrypt ? 1 : 0;
  const bool done =
      context && EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv, encrypt) == 1 &&
      EVP_CIPHER_CTX_set_padding(context.get(), 0) == 1 &&
      (size == 0 || EVP_CipherUpdate(context.get(), out.data(), &written, data, static_cast<int>(size)) == 1);
  if (!done || static_cast<std::size_t>(written) != size) throw ModelError("the package could not be enciphered");
  return out;
}

std::vector<unsigned char> hmac(Digest digest, const std::vector<unsigned char>& key, const unsigned char* data,
                                std::size_t size) {
  std::vector<unsigned char> out(EVP_MAX_MD_SIZE);
  unsigned int length = 0;
  if (!HMAC(evpDigest(digest), key.data(), static_cast<int>(key.size()), data, size, out.data(), &length)) {
    throw ModelError("the package's integrity code could not be computed");
  }
  out.resize(length);
  return out;
}

}  // namespace k58627::standin::word
