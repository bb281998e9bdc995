// The password hashes against the compressions they cannot do without, timed
// side by side in one run (SideBySide.h); `ratio` is the hash's time over the
// compressions' time:
// - PasswordHashFloor/protection: a protection password hashed as
//   WordprocessingML keeps it (100,000 spins of SHA-512, each the digest of
//   one block: 100,001 digests) against 100,001 bare SHA-512 compressions;
// - PasswordHashFloor/open: a password to open (PBKDF2-HMAC-SHA256, 10,000
//   iterations of two compressions each) against 20,000 bare SHA-256
//   compressions.
// The bare compressions are OpenSSL's own block functions, the code its
// digests run on this processor.

// SHA512_Transform and SHA256_Transform, the bare compressions, exist only
// among OpenSSL 3's deprecated functions.
#define OPENSSL_SUPPRESS_DEPRECATED

#include <benchmark/benchmark.h>
#include <openssl/sha.h>

#include <array>
#include <functional>

#include "BenchRegistry.h"
#include "SideBySide.h"
#include "standin/word/model/crypto/PasswordHash.h"

namespace k58627::bench {

namespace {

using standin::word::hashPassword;
using standin::word::hashProtectionPassword;
using standin::word::kPasswordHashIterations;
using standin::word::kProtectionHashSpinCount;

constexpr const char* kPassword = "bénévoles";

void sha512Compressions(std::uint32_t count) {
  SHA512_CTX context;
  SHA512_Init(&context);
  std::array<unsigned char, SHA512_CBLOCK> block{};
  for (std::uint32_t n = 0; n < count; ++n) {
    block[0] = static_cast<unsigned char>(context.h[0]);  // each block depends on the one before
    SHA512_Transform(&context, block.data());
  }
  benchmark::DoNotOptimize(context.h[0]);
}

void sha256Compressions(std::uint32_t count) {
  SHA256_CTX context;
  SHA256_Init(&context);
  std::array<unsigned char, SHA256_CBLOCK> block{};
  for (std::uint32_t n = 0; n < count; ++n) {
    block[0] = static_cast<unsigned char>(context.h[0]);
    SHA256_Transform(&context, block.data());
  }
  benchmark::DoNotOptimize(context.h[0]);
}

void againstCompressions(benchmark::State& state, const std::function<void()>& compressions,
                         const std::function<void()>& hash) {
  for (auto _ : state) {
    SideBySide t = timeSideBySide({{}, compressions}, {{}, hash}, 0.3, 5);
    state.counters["compressions_ms"] = t.medianA * 1e3;
    state.counters["hash_ms"] = t.medianB * 1e3;
    state.counters["ratio"] = t.ratio();
  }
}

void protectionHash(benchmark::State& state) {
  againstCompressions(
      state, [] { sha512Compressions(kProtectionHashSpinCount + 1); },
      [] { benchmark::DoNotOptimize(hashProtectionPassword(kPassword)); });
}

void openHash(benchmark::State& state) {
  againstCompressions(
      state, [] { sha256Compressions(2 * kPasswordHashIterations); },
      [] { benchmark::DoNotOptimize(hashPassword(kPassword)); });
}

}  // namespace

void registerPasswordHashBenchmarks() {
  registerGuarded("PasswordHashFloor/protection", protectionHash)->Iterations(1)->Unit(benchmark::kMillisecond);
  registerGuarded("PasswordHashFloor/open", openHash)->Iterations(1)->Unit(benchmark::kMillisecond);
}

}  // namespace k58627::bench
