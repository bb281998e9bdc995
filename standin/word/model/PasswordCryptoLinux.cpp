// The Linux implementation, on OpenSSL (digests and their bare compressions)
// and the kernel's random source; PasswordCryptoBcrypt.cpp has the Windows one.
#include "standin/word/model/PasswordCrypto.h"

#ifndef _WIN32

// The low-level digest functions (SHA512_Init and the like) are deprecated in
// OpenSSL 3 in favour of EVP, whose 3.0 implementation allocates and frees a
// provider context on every initialisation. A protection hash digests 68 bytes
// 100,001 times: through EVP that costs 1.4 times the compression's own
// instructions, through the low-level functions 1.1 times, and as bare
// compressions (SHA512_Transform, spinInOneBlock) hardly more than them.
#define OPENSSL_SUPPRESS_DEPRECATED

#include <openssl/crypto.h>
#include <openssl/sha.h>
#include <sys/random.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <type_traits>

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

// A state word as its bytes are written into a digest, on this little-endian
// processor family.
template <typename Word>
Word bigEndianWord(Word word) {
  static_assert(std::endian::native == std::endian::little);
  if constexpr (sizeof(Word) == 8) {
    return __builtin_bswap64(word);
  } else {
    static_assert(sizeof(Word) == 4);
    return __builtin_bswap32(word);
  }
}

// One block that ends a message of a fixed length under a SHA-2 digest: the
// message's last bytes at its start, then the padding's 0x80 and the message's
// length in bits at its end, written once. compress runs the digest's bare
// compression over it from a given state (one whose state words h are what
// its transform updates) and writes the first bytes of the result, as the
// digest writes them, wherever the next block wants them.
template <typename Context, void (*transform)(Context*, const unsigned char*), std::size_t blockSize>
class FinalBlock {
 public:
  // size bytes of the message in this block, messageBytes in the whole message.
  FinalBlock(std::size_t size, std::uint64_t messageBytes) {
    bytes_[size] = 0x80;
    const std::uint64_t bits = messageBytes * 8;
    for (std::size_t byte = 0; byte < 8; ++byte) bytes_[blockSize - 1 - byte] = static_cast<unsigned char>(bits >> (8 * byte));
  }
  FinalBlock(const FinalBlock&) = delete;
  FinalBlock& operator=(const FinalBlock&) = delete;
  ~FinalBlock() { OPENSSL_cleanse(bytes_.data(), bytes_.size()); }

  unsigned char* data() { return bytes_.data(); }

  void compress(const Context& from, std::size_t length, unsigned char* out) {
    std::copy(std::begin(from.h), std::end(from.h), std::begin(context_.h));
    transform(&context_, bytes_.data());
    for (std::size_t word = 0; word < length / sizeof(Word); ++word) {
      const Word bigEndian = bigEndianWord(context_.h[word]);
      std::memcpy(out + word * sizeof(Word), &bigEndian, sizeof(Word));
    }
  }

 private:
  using Word = std::remove_reference_t<decltype(Context{}.h[0])>;
  std::array<unsigned char, blockSize> bytes_{};
  Context context_{};
};

// The spins of spinInOneBlock on one algorithm: the block holds the previous
// digest and n, and each spin compresses it from the initial state.
template <typename Context, int (*begin)(Context*), void (*transform)(Context*, const unsigned char*),
          std::size_t blockSize>
void spinBlocks(unsigned char* hash, std::size_t length, std::uint32_t spins) {
  Context initial;
  begin(&initial);
  FinalBlock<Context, transform, blockSize> block(length + 4, length + 4);
  std::copy(hash, hash + length, block.data());
  for (std::uint32_t n = 0; n < spins; ++n) {
    for (std::size_t byte = 0; byte < 4; ++byte) block.data()[length + byte] = static_cast<unsigned char>(n >> (8 * byte));
    block.compress(initial, length, block.data());
  }
  std::copy(block.data(), block.data() + length, hash);
}

}  // namespace

// PBKDF2-HMAC-SHA256 (RFC 8018) on SHA-256's bare compression. The HMAC's
// inner and outer states after their key blocks are made once; every
// iteration after the first of each output block then hashes one 32-byte
// digest under each, which is one compression each into a block whose padding
// is written once. (OpenSSL 3.0's own PBKDF2 makes and frees provider contexts
// per iteration, 5.7 ms for 10,000; Nettle's copies its states and pads each
// digest anew, 2.2 ms, against 1.3 ms for the 20,000 compressions.)
std::vector<unsigned char> pbkdf2Sha256(std::string_view password, const std::vector<unsigned char>& salt,
                                        std::uint32_t iterations, std::size_t length) {
  if (iterations == 0 || length == 0) throw ModelError("the password could not be hashed");
  std::array<unsigned char, SHA256_CBLOCK> key{};
  if (password.size() > key.size()) {
    SHA256(reinterpret_cast<const unsigned char*>(password.data()), password.size(), key.data());
  } else {
    std::copy(password.begin(), password.end(), key.begin());
  }
  SHA256_CTX inner;
  SHA256_CTX outer;
  std::array<unsigned char, SHA256_CBLOCK> pad{};
  bool done = SHA256_Init(&inner) == 1 && SHA256_Init(&outer) == 1;
  for (std::size_t i = 0; i < pad.size(); ++i) pad[i] = static_cast<unsigned char>(key[i] ^ 0x36);
  done = done && SHA256_Update(&inner, pad.data(), pad.size()) == 1;
  for (std::size_t i = 0; i < pad.size(); ++i) pad[i] = static_cast<unsigned char>(key[i] ^ 0x5c);
  done = done && SHA256_Update(&outer, pad.data(), pad.size()) == 1;
  OPENSSL_cleanse(key.data(), key.size());
  OPENSSL_cleanse(pad.data(), pad.size());
  if (!done) throw ModelError("the password could not be hashed");

  // A 32-byte message after a key block: the inner hash of the previous U,
  // the outer hash of the inner digest.
  FinalBlock<SHA256_CTX, SHA256_Transform, SHA256_CBLOCK> u(SHA256_DIGEST_LENGTH, SHA256_CBLOCK + SHA256_DIGEST_LENGTH);
  FinalBlock<SHA256_CTX, SHA256_Transform, SHA256_CBLOCK> innerDigest(SHA256_DIGEST_LENGTH,
                                                                       SHA256_CBLOCK + SHA256_DIGEST_LENGTH);
  std::vector<unsigned char> derived(length);
  std::array<unsigned char, SHA256_DIGEST_LENGTH> sum{};
  for (std::uint32_t index = 1, offset = 0; offset < length; ++index, offset += SHA256_DIGEST_LENGTH) {
    // U1 = HMAC(salt + index as 4 bytes big-endian), of any salt's length.
    const std::array<unsigned char, 4> count = {static_cast<unsigned char>(index >> 24), static_cast<unsigned char>(index >> 16),
                                                static_cast<unsigned char>(index >> 8), static_cast<unsigned char>(index)};
    SHA256_CTX first = inner;
    if (SHA256_Update(&first, salt.data(), salt.size()) != 1 || SHA256_Update(&first, count.data(), count.size()) != 1 ||
        SHA256_Final(innerDigest.data(), &first) != 1) {
      throw ModelError("the password could not be hashed");
    }
    innerDigest.compress(outer, SHA256_DIGEST_LENGTH, u.data());
    std::copy(u.data(), u.data() + SHA256_DIGEST_LENGTH, sum.begin());
    for (std::uint32_t iteration = 1; iteration < iterations; ++iteration) {
      u.compress(inner, SHA256_DIGEST_LENGTH, innerDigest.data());
      innerDigest.compress(outer, SHA256_DIGEST_LENGTH, u.data());
      for (std::size_t i = 0; i < sum.size(); ++i) sum[i] ^= u.data()[i];
    }
    const std::size_t take = std::min<std::size_t>(SHA256_DIGEST_LENGTH, length - offset);
    std::copy(sum.begin(), sum.begin() + static_cast<std::ptrdiff_t>(take), derived.begin() + offset);
  }
  OPENSSL_cleanse(&inner, sizeof inner);
  OPENSSL_cleanse(&outer, sizeof outer);
  OPENSSL_cleanse(sum.data(), sum.size());
  return derived;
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
    case Digest::Sha1: done = digestWith<SHA_CTX, SHA1_Init, SHA1_Update, SHA1_Final>(data, size, out); break;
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
    case Digest::Sha1: return SHA_DIGEST_LENGTH;
    case Digest::Sha256: return SHA256_DIGEST_LENGTH;
    case Digest::Sha384: return SHA384_DIGEST_LENGTH;
    case Digest::Sha512: break;
  }
  return SHA512_DIGEST_LENGTH;
}

bool spinInOneBlock(Digest digest, unsigned char* hash, std::uint32_t spins) {
  switch (digest) {
    case Digest::Sha1: return false;  // its state is five named words, not an array
    case Digest::Sha256:
      spinBlocks<SHA256_CTX, SHA256_Init, SHA256_Transform, SHA256_CBLOCK>(hash, SHA256_DIGEST_LENGTH, spins);
      return true;
    case Digest::Sha384:
      spinBlocks<SHA512_CTX, SHA384_Init, SHA512_Transform, SHA512_CBLOCK>(hash, SHA384_DIGEST_LENGTH, spins);
      return true;
    case Digest::Sha512:
      spinBlocks<SHA512_CTX, SHA512_Init, SHA512_Transform, SHA512_CBLOCK>(hash, SHA512_DIGEST_LENGTH, spins);
      return true;
  }
  return false;
}

bool sameBytes(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace k58627::standin::word

#endif
