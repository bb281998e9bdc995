#include "ScaledDocuments.h"

#include <nlohmann/json.hpp>

#include "automation/Text.h"
#include "standin/word/model/io/DocumentFormat.h"
#include "standin/word/model/json/JsonDocument.h"
#include "support/CodePoints.h"

namespace k58627::bench {

namespace {

using json = nlohmann::ordered_json;
using testing::codePoints;

const char* const kAnchoredItems[] = {"bookmarks", "fields", "formFields", "hyperlinks", "revisions"};
const std::string kObjectPlaceholder = "\xEF\xBF\xBC";  // U+FFFC

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

json repeatedItems(const json& items, const std::string& kind, int factor, int64_t length) {
  json all = json::array();
  for (int copy = 0; copy < factor; ++copy) {
    for (json item : items) {
      if (copy > 0) {
        item["start"] = item["start"].get<int64_t>() + copy * length;
        item["end"] = item["end"].get<int64_t>() + copy * length;
        if (kind == "bookmarks") item["name"] = item["name"].get<std::string>() + "_" + std::to_string(copy);
      }
      all.push_back(std::move(item));
    }
  }
  return all;
}

}  // namespace

bool isDocumentFile(const std::string& name) {
  const std::string lowered = lowerText(name);
  for (const char* extension : {".doc", ".dot", ".mht"}) {
    if (lowered.size() > 4 && lowered.compare(lowered.size() - 4, 4, extension) == 0) return true;
  }
  return false;
}

std::string scaledDocument(const std::string& path, int factor, bool keepFormFields) {
  // Read through the stand-in's own reader, so that every place is a number.
  json document = json::parse(standin::word::serializeDocument(standin::word::readDocumentFile(path)));
  std::string text;
  if (document["text"].is_array()) {
    for (const json& paragraph : document["text"]) text += paragraph.get<std::string>();
  } else {
    text = document["text"].get<std::string>();
  }
  const int64_t length = codePoints(text);
  const std::string copyText = keepFormFields ? replaced(text, kObjectPlaceholder, "#") : text;
  json paragraphs = json::array({text});
  for (int copy = 1; copy < factor; ++copy) paragraphs.push_back(copyText);
  document["text"] = paragraphs;
  for (const char* kind : kAnchoredItems) {
    if (!document.contains(kind)) continue;
    if (keepFormFields && std::string(kind) == "formFields") continue;
    document[kind] = repeatedItems(document[kind], kind, factor, length);
  }
  return document.dump(1);
}

namespace {

// Exercises whose environment check wants an exact number of form fields.
bool keepsFormFields(int numero) { return numero == 701 || numero == 709; }

}  // namespace

CourseFiles scaledCourseFiles(int numero, int factor) {
  CourseFiles files = courseFilesOf(numero);
  if (factor == 1) return files;
  for (auto& [name, content] : files) {
    if (isDocumentFile(name)) content = scaledDocument(courseFolder() + name, factor, keepsFormFields(numero));
  }
  return files;
}

}  // namespace k58627::bench
