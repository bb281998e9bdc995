// Opening an encrypted package against what it cannot do without, timed side
// by side in one run (SideBySide.h): A is the password's key derivation
// (100,000 spins of SHA-512) followed by the read of the plain package, B the
// open of the same package encrypted (the derivation, the key's check, the
// segments deciphered, the integrity HMAC, then the read). `ratio` is B over A;
// the target is at most 1.2. EncryptedOpen/1 is a course document,
// EncryptedOpen/1000 the same document repeated 1000 times.
#include <benchmark/benchmark.h>

#include "BenchRegistry.h"
#include "ScaledDocuments.h"
#include "SideBySide.h"
#include "standin/word/model/crypto/PasswordHash.h"
#include "standin/word/model/io/DocumentFormat.h"
#include "standin/word/model/json/JsonDocument.h"
#include "standin/word/model/text/ByteText.h"

namespace k58627::bench {
namespace {

using namespace standin::word;

constexpr const char* kPassword = "bénévoles";

void encryptedOpen(benchmark::State& state) {
  const int factor = static_cast<int>(state.range(0));
  Document document =
      parseDocument(scaledDocument(std::string(K58627_SOURCE_DIR) + "/course/05862713.doc", factor, true), "b.doc");
  const std::string plain = serializeDocumentAs(document, DocumentFileFormat::Ooxml);
  const PasswordHash key = derivePackageKey(kPassword);
  document.restorePasswordHash(key);
  const std::string encrypted = serializeDocumentAs(document, DocumentFileFormat::Ooxml);
  const auto salt = *fromHex(key.salt);
  for (auto _ : state) {
    SideBySide t = timeSideBySide(
        {{},
         [&] {
           benchmark::DoNotOptimize(
               spunPasswordHash(Digest::Sha512, kPassword, salt, key.iterations, SpinNumber::Before));
           benchmark::DoNotOptimize(parseDocumentInAnyFormat(plain, "b.docx"));
         }},
        {{}, [&] { benchmark::DoNotOptimize(parseDocumentInAnyFormat(encrypted, "b.docx", kPassword)); }}, 0.5, 7);
    state.counters["plain_ms"] = t.medianA * 1e3;
    state.counters["encrypted_ms"] = t.medianB * 1e3;
    state.counters["ratio"] = t.ratio();
  }
}

}  // namespace

void registerEncryptedPackageBenchmarks() {
  registerGuarded("EncryptedOpen", encryptedOpen)->Arg(1)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
}

}  // namespace k58627::bench
