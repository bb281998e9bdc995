// Reading the document file format (docs/document-format.md) with full validation.
#include <limits>

#include "automation/Cancellation.h"
#include "standin/word/model/ModelError.h"
#include "standin/word/model/crypto/PasswordHash.h"
#include "standin/word/model/json/JsonDocument.h"
#include "standin/word/model/text/JsonReading.h"
#include "standin/word/model/text/Utf8.h"

namespace k58627::standin::word {
namespace {

using json::Json;

constexpr int kMaximumFrameNesting = 8;
constexpr std::int64_t kMaximumPosition = std::numeric_limits<std::int32_t>::max();

std::string joinedText(const Json& value, const std::string& where) {
  if (value.is_string()) return value.get<std::string>();
  if (!value.is_array()) json::fail(where, "expected a string or an array of strings, found " + json::typeName(value));
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) text += json::asString(value[i], json::element(where, i));
  return text;
}

// Start of the given occurrence (from 1) of needle in story.
Position findOccurrence(const std::u32string& story, const std::string& needle, std::int64_t occurrence,
                        const std::string& where) {
  const std::u32string wanted = decodeUtf8(needle);
  if (wanted.empty()) json::fail(where, "the text to find is empty");
  std::size_t from = 0;
  for (std::int64_t n = 1;; ++n) {
    const auto at = story.find(wanted, from);
    if (at == std::u32string::npos) {
      json::fail(where, "\"" + needle + "\" does not occur " +
                            (n == 1 ? std::string("in the text") : "a " + std::to_string(occurrence) + "th time"));
    }
    if (n == occurrence) return static_cast<Position>(at);
    from = at + 1;
  }
}

// The span of an item: "start" and "end", or "find", or (points) "before" / "after".
Span readSpan(const Json& item, const std::string& where, const std::u32string& story, bool mayBePoint) {
  const bool byNumbers = item.contains("start") || item.contains("end");
  const int byText = int(item.contains("find")) + int(item.contains("before")) + int(item.contains("after"));
  if (byNumbers + byText != 1) {
    json::fail(where, mayBePoint
                          ? "give its place by \"start\" and \"end\", or by one of \"find\", \"before\", \"after\""
                          : "give its place by \"start\" and \"end\", or by \"find\"");
  }
  if (!mayBePoint && (item.contains("before") || item.contains("after"))) {
    json::fail(where, "only a bookmark may be placed by \"before\" or \"after\"");
  }
  if (byNumbers) {
    if (item.contains("occurrence")) json::fail(where, "\"occurrence\" goes with \"find\", \"before\" or \"after\"");
    const auto start = json::asInteger(json::required(item, where, "start"), json::member(where, "start"),
                                       -kMaximumPosition, kMaximumPosition);
    const auto end = json::asInteger(json::required(item, where, "end"), json::member(where, "end"), -kMaximumPosition,
                                     kMaximumPosition);
    return {start, end};
  }
  const std::int64_t occurrence =
      item.contains("occurrence")
          ? json::asInteger(item["occurrence"], json::member(where, "occurrence"), 1, kMaximumPosition)
          : 1;
  const char* key = item.contains("find") ? "find" : item.contains("before") ? "before" : "after";
  const std::string needle = json::asString(item[key], json::member(where, key));
  const Position at = findOccurrence(story, needle, occurrence, json::member(where, key));
  const auto length = static_cast<Position>(decodeUtf8(needle).size());
  if (std::string_view(key) == "find") return {at, at + length};
  if (std::string_view(key) == "before") return {at, at};
  return {at + length, at + length};
}

template <typename ReadOne>
void forEachElement(const Json& document, const std::string& where, const char* key, ReadOne readOne) {
  const auto found = document.find(key);
  if (found == document.end()) return;
  const std::string list = json::member(where, key);
  json::requireArray(*found, list);
  for (std::size_t i = 0; i < found->size(); ++i) {
    throwIfCancellationRequested();
    const std::string at = json::element(list, i);
    json::requireObject((*found)[i], at);
    readOne((*found)[i], at);
  }
}

PasswordHash readPasswordHash(const Json& value, const std::string& where) {
  json::requireObject(value, where);
  json::allowOnly(value, where, {"algorithm", "iterations", "salt", "hash"});
  PasswordHash hash;
  hash.algorithm = json::asString(json::required(value, where, "algorithm"), json::member(where, "algorithm"));
  const std::size_t hashBytes = passwordHashLength(hash.algorithm);
  if (hashBytes == 0) {
    json::fail(json::member(where, "algorithm"),
               "\"" + hash.algorithm +
                   "\" is not one of \"pbkdf2-sha256\", \"agile-sha512\", \"ooxml-sha512\", "
                   "\"word-sha512\" (or the sha384, sha256 and sha1 of the last three)");
  }
  hash.iterations = static_cast<std::uint32_t>(json::asInteger(
      json::required(value, where, "iterations"), json::member(where, "iterations"), 1, kMaximumPasswordSpins));
  const auto hex = [&](const char* key, std::size_t minimum, std::size_t maximum) {
    const std::string text = json::asString(json::required(value, where, key), json::member(where, key));
    const bool isHex = text.find_first_not_of("0123456789abcdef") == std::string::npos;
    if (!isHex || text.size() % 2 != 0 || text.size() < minimum || text.size() > maximum) {
      json::fail(json::member(where, key),
                 "expected " +
                     (minimum == maximum ? std::to_string(minimum)
                                         : std::to_string(minimum) + " to " + std::to_string(maximum)) +
                     " lower-case hex digits");
    }
    return text;
  };
  hash.salt = hex("salt", 16, 128);
  hash.hash = hex("hash", 2 * hashBytes, 2 * hashBytes);
  return hash;
}

ProtectionKind protectionKindNamed(const std::string& name, const std::string& where) {
  if (name == "none") return ProtectionKind::None;
  if (name == "revisions") return ProtectionKind::Revisions;
  if (name == "comments") return ProtectionKind::Comments;
  if (name == "forms") return ProtectionKind::Forms;
  if (name == "readOnly") return ProtectionKind::ReadOnly;
  json::fail(where, "\"" + echoedToken(name) +
                        "\" is not one of \"none\", \"revisions\", \"comments\", \"forms\", \"readOnly\"");
}

DocumentKind documentKindNamed(const std::string& name, const std::string& where) {
  if (name == "document") return DocumentKind::Document;
  if (name == "template") return DocumentKind::Template;
  if (name == "webPage") return DocumentKind::WebPage;
  json::fail(where, "\"" + echoedToken(name) + "\" is not one of \"document\", \"template\", \"webPage\"");
}

FormField readFormField(const Json& item, const std::string& where, const std::u32string& story) {
  FormField field;
  const std::string type = json::asString(json::required(item, where, "type"), json::member(where, "type"));
  if (type == "text") {
    field.kind = FormFieldKind::Text;
  } else if (type == "checkBox") {
    field.kind = FormFieldKind::CheckBox;
  } else if (type == "dropDown") {
    field.kind = FormFieldKind::DropDown;
  } else {
    json::fail(json::member(where, "type"), "\"" + type + "\" is not one of \"text\", \"checkBox\", \"dropDown\"");
  }
  const bool checkBox = field.kind == FormFieldKind::CheckBox;
  const bool dropDown = field.kind == FormFieldKind::DropDown;
  if (!checkBox && item.contains("checked")) json::fail(json::member(where, "checked"), "only a check box is checked");
  if (!dropDown && (item.contains("entries") || item.contains("selected"))) {
    json::fail(where, "only a drop-down list has \"entries\" and \"selected\"");
  }
  json::allowOnly(item, where,
                  {"type", "name", "start", "end", "find", "occurrence", "checked", "entries", "selected"});
  field.name = json::stringOr(item, where, "name");
  field.span = readSpan(item, where, story, false);
  field.checked = json::boolOr(item, where, "checked", false);
  if (item.contains("entries")) {
    const std::string list = json::member(where, "entries");
    json::requireArray(item["entries"], list);
    for (std::size_t i = 0; i < item["entries"].size(); ++i) {
      field.entries.push_back(json::asString(item["entries"][i], json::element(list, i)));
    }
  }
  if (item.contains("selected")) {
    field.selectedEntry =
        static_cast<int>(json::asInteger(item["selected"], json::member(where, "selected"), 0, 1'000'000));
  }
  return field;
}

void readContent(Document& document, const Json& file, const std::string& where) {
  const std::string text = joinedText(json::required(file, where, "text"), json::member(where, "text"));
  const std::u32string story = decodeUtf8(text);
  std::vector<Bookmark> bookmarks;
  std::vector<Field> fields;
  std::vector<FormField> formFields;
  std::vector<Hyperlink> hyperlinks;
  std::vector<Revision> revisions;
  forEachElement(file, where, "bookmarks", [&](const Json& item, const std::string& at) {
    json::allowOnly(item, at, {"name", "start", "end", "find", "before", "after", "occurrence"});
    bookmarks.push_back({0, json::asString(json::required(item, at, "name"), json::member(at, "name")),
                         readSpan(item, at, story, true)});
  });
  forEachElement(file, where, "fields", [&](const Json& item, const std::string& at) {
    json::allowOnly(item, at, {"code", "start", "end", "find", "occurrence", "link", "object"});
    Field field{0, json::asString(json::required(item, at, "code"), json::member(at, "code")),
                readSpan(item, at, story, false), std::nullopt, std::nullopt};
    if (item.contains("link")) {
      const std::string link = json::member(at, "link");
      json::requireObject(item["link"], link);
      json::allowOnly(item["link"], link, {"sourceName", "sourcePath"});
      field.link = LinkSource{json::stringOr(item["link"], link, "sourceName"),
                              json::stringOr(item["link"], link, "sourcePath")};
    }
    if (item.contains("object")) {
      json::requireObject(item["object"], json::member(at, "object"));
      field.objectContent = item["object"].dump();
    }
    fields.push_back(std::move(field));
  });
  forEachElement(file, where, "formFields", [&](const Json& item, const std::string& at) {
    formFields.push_back(readFormField(item, at, story));
  });
  forEachElement(file, where, "hyperlinks", [&](const Json& item, const std::string& at) {
    json::allowOnly(item, at, {"address", "subAddress", "start", "end", "find", "occurrence"});
    hyperlinks.push_back({0, json::stringOr(item, at, "address"), json::stringOr(item, at, "subAddress"),
                          readSpan(item, at, story, false), 0});
  });
  forEachElement(file, where, "revisions", [&](const Json& item, const std::string& at) {
    json::allowOnly(item, at, {"type", "author", "date", "start", "end", "find", "occurrence"});
    const std::string type = json::asString(json::required(item, at, "type"), json::member(at, "type"));
    if (type != "insertion" && type != "deletion") {
      json::fail(json::member(at, "type"), "\"" + type + "\" is not one of \"insertion\", \"deletion\"");
    }
    revisions.push_back({0, type == "insertion" ? RevisionKind::Insertion : RevisionKind::Deletion,
                         json::asString(json::required(item, at, "author"), json::member(at, "author")),
                         readSpan(item, at, story, false), json::stringOr(item, at, "date")});
  });
  try {
    document.restoreContent(text, std::move(bookmarks), std::move(fields), std::move(formFields), std::move(hyperlinks),
                            std::move(revisions));
  } catch (const ModelError& error) {
    throw ModelError(where.empty() ? error.what() : where + "." + error.what());
  }
}

void readSettings(Document& document, const Json& file, const std::string& where) {
  auto& properties = document.properties();
  properties.kind = documentKindNamed(json::stringOr(file, where, "kind", "document"), json::member(where, "kind"));
  properties.trackRevisions = json::boolOr(file, where, "trackRevisions", false);
  properties.attachedTemplate = json::stringOr(file, where, "attachedTemplate");
  properties.themeDisplayName = json::stringOr(file, where, "theme");
  properties.author = json::stringOr(file, where, "author");
  if (file.contains("mailMergeMainDocumentType")) {
    properties.mailMergeMainDocumentType = static_cast<int>(
        json::asInteger(file["mailMergeMainDocumentType"], json::member(where, "mailMergeMainDocumentType"), -1, 1000));
  }
  forEachElement(file, where, "versions", [&](const Json& item, const std::string& at) {
    json::allowOnly(item, at, {"comment", "author", "date"});
    properties.versions.push_back(
        {json::stringOr(item, at, "comment"), json::stringOr(item, at, "author"), json::stringOr(item, at, "date")});
  });
  if (file.contains("protection")) {
    const std::string at = json::member(where, "protection");
    const Json& protection = file["protection"];
    json::requireObject(protection, at);
    json::allowOnly(protection, at, {"type", "password"});
    const auto kind = protectionKindNamed(
        json::asString(json::required(protection, at, "type"), json::member(at, "type")), json::member(at, "type"));
    std::optional<PasswordHash> hash;
    if (protection.contains("password")) {
      if (kind == ProtectionKind::None) json::fail(at, "an unprotected document has no protection password");
      hash = readPasswordHash(protection["password"], json::member(at, "password"));
    }
    document.restoreProtection(kind, std::move(hash));
  }
  if (file.contains("password")) {
    document.restorePasswordHash(readPasswordHash(file["password"], json::member(where, "password")));
  }
  if (file.contains("writePassword")) {
    document.restoreWritePasswordHash(readPasswordHash(file["writePassword"], json::member(where, "writePassword")));
  }
}

Document readDocument(const Json& file, const std::string& where, int depth);

void readFrames(Document& document, const Json& file, const std::string& where, int depth) {
  document.setFramesPage(json::boolOr(file, where, "framesPage", false));
  forEachElement(file, where, "frames", [&](const Json& item, const std::string& at) {
    if (!document.isFramesPage()) json::fail(at, "only a frames page (\"framesPage\": true) has frames");
    if (depth >= kMaximumFrameNesting) json::fail(at, "frames are nested too deeply");
    json::allowOnly(item, at, {"name", "tableOfContents", "document"});
    const std::string inner = json::member(at, "document");
    const Json& nested = json::required(item, at, "document");
    json::requireObject(nested, inner);
    document.frames().push_back({json::stringOr(item, at, "name"), json::boolOr(item, at, "tableOfContents", false),
                                 std::make_shared<Document>(readDocument(nested, inner, depth + 1))});
  });
}

void checkFormatAndVersion(const Json& file, const std::string& where, bool requiredHere) {
  if (!requiredHere && !file.contains("format") && !file.contains("version")) return;
  const std::string format = json::asString(json::required(file, where, "format"), json::member(where, "format"));
  if (format != kDocumentFormatName) {
    json::fail(json::member(where, "format"),
               "\"" + format + "\" is not the document format \"" + std::string(kDocumentFormatName) + "\"");
  }
  const Json& version = json::required(file, where, "version");
  if (!version.is_number_integer() || version.get<std::int64_t>() != kDocumentFormatVersion) {
    json::fail(json::member(where, "version"), "version " + version.dump() +
                                                   " is not supported (this reader knows version " +
                                                   std::to_string(kDocumentFormatVersion) + ")");
  }
}

Document readDocument(const Json& file, const std::string& where, int depth) {
  json::requireObject(file, where);
  checkFormatAndVersion(file, where, depth == 0);
  json::allowOnly(file, where,
                  {"format",
                   "version",
                   "kind",
                   "text",
                   "bookmarks",
                   "fields",
                   "formFields",
                   "hyperlinks",
                   "revisions",
                   "trackRevisions",
                   "protection",
                   "password",
                   "writePassword",
                   "versions",
                   "attachedTemplate",
                   "mailMergeMainDocumentType",
                   "theme",
                   "author",
                   "framesPage",
                   "frames"});
  Document document;
  readContent(document, file, where);
  readSettings(document, file, where);
  readFrames(document, file, where, depth);
  return document;
}

}  // namespace

Document parseDocument(std::string_view content, const std::string& fileName) {
  try {
    return readDocument(json::parse(content), "", 0);
  } catch (const DocumentFileError&) {
    throw;
  } catch (const ModelError& error) {
    throw DocumentFileError(fileName, FileProblem::Malformed, error.what());
  }
}

}  // namespace k58627::standin::word
