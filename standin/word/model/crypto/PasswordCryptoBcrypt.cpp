// The Windows implementation, on BCrypt; PasswordCryptoLinux.cpp has the Linux one.
#include "standin/word/model/crypto/PasswordCrypto.h"

#ifdef _WIN32

#include <windows.h>

#include <bcrypt.h>

#include "standin/word/model/ModelError.h"

namespace k58627::standin::word {
namespace {

// An algorithm provider, closed when it goes out of scope.
struct Provider {
  BCRYPT_ALG_HANDLE handle = nullptr;
  Provider(LPCWSTR algorithm, ULONG flags) {
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&handle, algorithm, nullptr, flags))) {
      handle = nullptr;
      throw ModelError("the password could not be hashed");
    }
  }
  ~Provider() { BCryptCloseAlgorithmProvider(handle, 0); }
  Provider(const Provider&) = delete;
  Provider& operator=(const Provider&) = delete;
};

}  // namespace

std::vector<unsigned char> pbkdf2Sha256(std::string_view password, const std::vector<unsigned char>& salt,
                                        std::uint32_t iterations, std::size_t length) {
  Provider hmac(BCRYPT_SHA256_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG);
  std::vector<unsigned char> key(length);
  auto* secret = reinterpret_cast<PUCHAR>(const_cast<char*>(password.data()));
  if (!BCRYPT_SUCCESS(BCryptDeriveKeyPBKDF2(hmac.handle, secret, static_cast<ULONG>(password.size()),
                                            const_cast<PUCHAR>(salt.data()), static_cast<ULONG>(salt.size()),
                                            iterations, key.data(), static_cast<ULONG>(key.size()), 0))) {
    throw ModelError("the password could not be hashed");
  }
  return key;
}

std::vector<unsigned char> randomBytes(std::size_t count) {
  std::vector<unsigned char> bytes(count);
  if (!BCRYPT_SUCCESS(
          BCryptGenRandom(nullptr, bytes.data(), static_cast<ULONG>(bytes.size()), BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
    throw ModelError("no random salt could be made for the password");
  }
  return bytes;
}

std::size_t digestLength(Digest digest) {
  switch (digest) {
    case Digest::Sha1:
      return 20;
    case Digest::Sha256:
      return 32;
    case Digest::Sha384:
      return 48;
    case Digest::Sha512:
      break;
  }
  return 64;
}

// One provider per digest for the process: a protection hash digests a hundred
// thousand times, and opening a provider costs more than a digest.
BCRYPT_ALG_HANDLE providerOf(Digest digest) {
  static Provider sha1(BCRYPT_SHA1_ALGORITHM, 0), sha256(BCRYPT_SHA256_ALGORITHM, 0),
      sha384(BCRYPT_SHA384_ALGORITHM, 0), sha512(BCRYPT_SHA512_ALGORITHM, 0);
  switch (digest) {
    case Digest::Sha1:
      return sha1.handle;
    case Digest::Sha256:
      return sha256.handle;
    case Digest::Sha384:
      return sha384.handle;
    case Digest::Sha512:
      break;
  }
  return sha512.handle;
}

void digestInto(Digest digest, const unsigned char* data, std::size_t size, unsigned char* out) {
  if (!BCRYPT_SUCCESS(BCryptHash(providerOf(digest), nullptr, 0, const_cast<PUCHAR>(data), static_cast<ULONG>(size),
                                 out, static_cast<ULONG>(digestLength(digest))))) {
    throw ModelError("the password could not be hashed");
  }
}

bool sameBytes(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace k58627::standin::word

#endif
