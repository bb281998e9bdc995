#include "standin/word/CompareAndMerge.h"

#include <memory>
#include <string>

#include "automation/Text.h"
#include "standin/word/WordApplication.h"
#include "standin/word/WordErrors.h"
#include "standin/word/model/document/DocumentComparison.h"

namespace k58627::standin::word {

namespace {

// Where the revisions go (the application's WdCompareTarget and WdMergeTarget).
constexpr int32_t kTargetCurrent = 1;
constexpr int32_t kTargetNew = 2;
// The reviser of differences when nobody is named and the copy has no author.
constexpr const char* kComparisonAuthor = "Comparison";

// The other copy: the open document of that file, else the file as Open reads it.
std::shared_ptr<Document> otherCopy(DocumentObject& document, const std::string& fileName) {
  if (fileName.empty()) throw wordError(errnum::BadFileName, "This is not a valid file name.");
  WordApplication& app = document.app();
  const std::string path = app.resolveFile(fileName);
  for (const auto& open : app.documents()) {
    if (open->hasFile() && equalsIgnoringCase(open->fullName(), path)) return open->modelPtr();
  }
  return app.readDocumentAt(path, std::nullopt);
}

std::string reviserOf(const Document& copy, const std::string& authorName) {
  if (!authorName.empty()) return authorName;
  if (!copy.properties().author.empty()) return copy.properties().author;
  return kComparisonAuthor;
}

int32_t targetArgument(const Params& p, std::size_t index, int32_t fallback) {
  const int32_t target = p.get(index, fallback).toInt32();
  if (target != kTargetCurrent && target != kTargetNew) throw wordError(errnum::ValueOutOfRange, "Value out of range");
  return target;
}

void putDifferences(DocumentObject& document, const Document& copy, const std::string& reviser, int32_t target) {
  if (target == kTargetCurrent) {
    document.checkEditable();
    trackDifferences(document.model(), copy.text(), reviser);
    return;
  }
  auto result = std::make_shared<Document>(document.model());
  trackDifferences(*result, copy.text(), reviser);
  WordApplication& app = document.app();
  std::shared_ptr<DocumentObject> made = app.adoptDocument(result, app.nextNewDocumentName(false), "");
  made->markChanged();
}

}  // namespace

Variant compareWithCopy(DocumentObject& document, Params& p) {
  const std::shared_ptr<Document> copy = otherCopy(document, p.required(0).toString());
  const int32_t target = targetArgument(p, 2, kTargetNew);
  putDifferences(document, *copy, reviserOf(*copy, p.get(1, "").toString()), target);
  return Variant();
}

Variant mergeCopy(DocumentObject& document, Params& p) {
  const std::shared_ptr<Document> copy = otherCopy(document, p.required(0).toString());
  const int32_t target = targetArgument(p, 1, kTargetCurrent);
  putDifferences(document, *copy, reviserOf(*copy, ""), target);
  return Variant();
}

}  // namespace k58627::standin::word
