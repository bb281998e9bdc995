// FieldGrowth/K: reading and writing documents with many fields of kind K
// (HYPERLINK, DATE, text form fields), 5,000 against 40,000 of them side by
// side in one run, in both file formats; the counters give each growth
// exponent (1 is linear). FieldlessPackage: a package of 10,000 HYPERLINK
// fields read against a package of the same size without fields (the ratio).

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "BenchRegistry.h"
#include "SideBySide.h"
#include "standin/word/model/json/JsonDocument.h"
#include "standin/word/model/ooxml/OoxmlFile.h"

namespace k58627::bench {
namespace {

using standin::word::Document;

enum class FieldKind { Hyperlink, Date, FormField };

// A document file of n paragraphs "x<field result>\r", each holding one field of the kind.
std::string documentWithFields(FieldKind kind, int n) {
  std::string text, items;
  for (int i = 0; i < n; ++i) {
    const int start = i * 8 + 1;
    text +=
        "x" + std::string(kind == FieldKind::FormField ? "\\u2002\\u2002\\u2002\\u2002\\u2002" : "resul") + "\\r\\r";
    if (i > 0) items += ",";
    const std::string span = "\"start\":" + std::to_string(start) + ",\"end\":" + std::to_string(start + 5);
    if (kind == FieldKind::Hyperlink) {
      items += "{\"code\":\" HYPERLINK \\\"http://exemple.fr/" + std::to_string(i) + "\\\" \"," + span + "}";
    } else if (kind == FieldKind::Date) {
      items += "{\"code\":\" DATE \\\\@ \\\"dd/MM/yyyy\\\" \"," + span + "}";
    } else {
      items += "{\"type\":\"text\",\"name\":\"T" + std::to_string(i) + "\"," + span + "}";
    }
  }
  const char* list = kind == FieldKind::FormField ? "formFields" : "fields";
  return R"({"format":"k58627-document","version":1,"text":")" + text + "\",\"" + list + "\":[" + items + "]}";
}

double exponent(const SideBySide& t, int from, int to) { return std::log(t.ratio()) / std::log(double(to) / from); }

void fieldGrowth(benchmark::State& state, FieldKind kind) {
  constexpr int kFew = 5000, kMany = 40000;
  const std::string fewJson = documentWithFields(kind, kFew), manyJson = documentWithFields(kind, kMany);
  const Document few = standin::word::parseDocument(fewJson, "few.doc");
  const Document many = standin::word::parseDocument(manyJson, "many.doc");
  const std::string fewPackage = standin::word::serializeOoxmlDocument(few);
  const std::string manyPackage = standin::word::serializeOoxmlDocument(many);
  for (auto _ : state) {
    const auto readJson =
        timeSideBySide({{}, [&] { benchmark::DoNotOptimize(standin::word::parseDocument(fewJson, "f")); }},
                       {{}, [&] { benchmark::DoNotOptimize(standin::word::parseDocument(manyJson, "m")); }}, 0.2, 3);
    const auto writeJson =
        timeSideBySide({{}, [&] { benchmark::DoNotOptimize(standin::word::serializeDocument(few)); }},
                       {{}, [&] { benchmark::DoNotOptimize(standin::word::serializeDocument(many)); }}, 0.2, 3);
    const auto readPackage = timeSideBySide(
        {{}, [&] { benchmark::DoNotOptimize(standin::word::parseOoxmlDocument(fewPackage, "f")); }},
        {{}, [&] { benchmark::DoNotOptimize(standin::word::parseOoxmlDocument(manyPackage, "m")); }}, 0.2, 3);
    const auto writePackage =
        timeSideBySide({{}, [&] { benchmark::DoNotOptimize(standin::word::serializeOoxmlDocument(few)); }},
                       {{}, [&] { benchmark::DoNotOptimize(standin::word::serializeOoxmlDocument(many)); }}, 0.2, 3);
    state.counters["read_json_exp"] = exponent(readJson, kFew, kMany);
    state.counters["write_json_exp"] = exponent(writeJson, kFew, kMany);
    state.counters["read_ooxml_exp"] = exponent(readPackage, kFew, kMany);
    state.counters["write_ooxml_exp"] = exponent(writePackage, kFew, kMany);
    state.counters["read_json_40k_ms"] = readJson.medianB * 1e3;
  }
}

// The same text and size, the fields' room taken by plain text.
void fieldlessPackage(benchmark::State& state) {
  constexpr int kFields = 10000;
  const std::string withFields = standin::word::serializeOoxmlDocument(
      standin::word::parseDocument(documentWithFields(FieldKind::Hyperlink, kFields), "f"));
  // Words of a pseudo-random sequence, so that the package compresses about as
  // the fields' one does: the two are compared at the same file size.
  std::string text;
  unsigned seed = 12345;
  std::string without;
  while (without.size() < withFields.size()) {
    for (int i = 0; i < 2000; ++i) {
      seed = seed * 1103515245u + 12345u;
      text += "mot" + std::to_string(seed >> 16) + (i % 12 == 11 ? "\\r" : " ");
    }
    without = standin::word::serializeOoxmlDocument(
        standin::word::parseDocument(R"({"format":"k58627-document","version":1,"text":")" + text + "\\r\"}", "p"));
  }
  for (auto _ : state) {
    const auto t = timeSideBySide(
        {{}, [&] { benchmark::DoNotOptimize(standin::word::parseOoxmlDocument(without, "p")); }},
        {{}, [&] { benchmark::DoNotOptimize(standin::word::parseOoxmlDocument(withFields, "f")); }}, 0.2, 5);
    state.counters["fields_ms"] = t.medianB * 1e3;
    state.counters["fieldless_ms"] = t.medianA * 1e3;
    state.counters["ratio"] = t.ratio();
  }
  state.counters["fields_kB"] = static_cast<double>(withFields.size()) / 1024.0;
  state.counters["fieldless_kB"] = static_cast<double>(without.size()) / 1024.0;
}

}  // namespace

void registerFieldGrowthBenchmarks() {
  registerGuarded("FieldGrowth/Hyperlink", fieldGrowth, FieldKind::Hyperlink)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  registerGuarded("FieldGrowth/Date", fieldGrowth, FieldKind::Date)->Iterations(1)->Unit(benchmark::kMillisecond);
  registerGuarded("FieldGrowth/FormField", fieldGrowth, FieldKind::FormField)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  registerGuarded("FieldlessPackage", fieldlessPackage)->Iterations(1)->Unit(benchmark::kMillisecond);
}

}  // namespace k58627::bench
