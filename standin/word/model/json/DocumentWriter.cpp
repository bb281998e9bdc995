// Writing the document file format (docs/document-format.md).
#include "standin/word/model/ModelError.h"
#include "standin/word/model/json/JsonDocument.h"
#include "standin/word/model/text/JsonReading.h"

namespace k58627::standin::word {
namespace {

using json::Json;

// One string per paragraph, each ending with its "\r", so that the file reads well.
Json paragraphs(const std::string& text) {
  Json list = Json::array();
  std::size_t from = 0;
  while (from < text.size()) {
    const auto mark = text.find('\r', from);
    const auto to = mark == std::string::npos ? text.size() : mark + 1;
    list.push_back(text.substr(from, to - from));
    from = to;
  }
  return list;
}

void putSpan(Json& item, Span span) {
  item["start"] = span.start;
  item["end"] = span.end;
}

Json passwordHash(const PasswordHash& hash) {
  Json value = Json::object();
  value["algorithm"] = hash.algorithm;
  value["iterations"] = hash.iterations;
  value["salt"] = hash.salt;
  value["hash"] = hash.hash;
  return value;
}

const char* kindName(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::Template:
      return "template";
    case DocumentKind::WebPage:
      return "webPage";
    case DocumentKind::Document:
      break;
  }
  return "document";
}

const char* protectionName(ProtectionKind kind) {
  switch (kind) {
    case ProtectionKind::Revisions:
      return "revisions";
    case ProtectionKind::Comments:
      return "comments";
    case ProtectionKind::Forms:
      return "forms";
    case ProtectionKind::ReadOnly:
      return "readOnly";
    case ProtectionKind::None:
      break;
  }
  return "none";
}

const char* formFieldTypeName(FormFieldKind kind) {
  switch (kind) {
    case FormFieldKind::CheckBox:
      return "checkBox";
    case FormFieldKind::DropDown:
      return "dropDown";
    case FormFieldKind::Text:
      break;
  }
  return "text";
}

void anchoredItems(const Document& document, Json& file) {
  Json bookmarks = Json::array();
  for (const auto& b : document.bookmarks()) {
    Json item = {{"name", b.name}};
    putSpan(item, b.span);
    bookmarks.push_back(std::move(item));
  }
  file["bookmarks"] = std::move(bookmarks);
  Json fields = Json::array();
  for (const auto& f : document.fields()) {
    Json item = {{"code", f.code}};
    putSpan(item, f.span);
    if (f.link) item["link"] = {{"sourceName", f.link->name}, {"sourcePath", f.link->path}};
    if (f.objectContent) item["object"] = json::parse(*f.objectContent);
    fields.push_back(std::move(item));
  }
  file["fields"] = std::move(fields);
  Json formFields = Json::array();
  for (const auto& f : document.formFields()) {
    Json item = {{"type", formFieldTypeName(f.kind)}, {"name", f.name}};
    putSpan(item, f.span);
    if (f.kind == FormFieldKind::CheckBox) item["checked"] = f.checked;
    if (f.kind == FormFieldKind::DropDown) {
      item["entries"] = f.entries;
      item["selected"] = f.selectedEntry;
    }
    formFields.push_back(std::move(item));
  }
  file["formFields"] = std::move(formFields);
  Json hyperlinks = Json::array();
  for (const auto& h : document.hyperlinks()) {
    if (h.field != 0) continue;  // a HYPERLINK field's link is read back from the field
    Json item = {{"address", h.address}, {"subAddress", h.subAddress}};
    putSpan(item, h.span);
    hyperlinks.push_back(std::move(item));
  }
  file["hyperlinks"] = std::move(hyperlinks);
  Json revisions = Json::array();
  for (const auto& r : document.revisions()) {
    Json item = {{"type", r.kind == RevisionKind::Insertion ? "insertion" : "deletion"}, {"author", r.author}};
    putSpan(item, r.span);
    if (!r.date.empty()) item["date"] = r.date;
    revisions.push_back(std::move(item));
  }
  file["revisions"] = std::move(revisions);
}

void settings(const Document& document, Json& file) {
  const auto& properties = document.properties();
  file["trackRevisions"] = properties.trackRevisions;
  Json protection = {{"type", protectionName(document.protection())}};
  if (document.protectionPasswordHash()) protection["password"] = passwordHash(*document.protectionPasswordHash());
  file["protection"] = std::move(protection);
  if (document.passwordHash()) file["password"] = passwordHash(*document.passwordHash());
  if (document.writePasswordHash()) file["writePassword"] = passwordHash(*document.writePasswordHash());
  Json versions = Json::array();
  for (const auto& v : properties.versions) {
    Json item = {{"comment", v.comment}, {"author", v.author}};
    if (!v.date.empty()) item["date"] = v.date;
    versions.push_back(std::move(item));
  }
  file["versions"] = std::move(versions);
  file["attachedTemplate"] = properties.attachedTemplate;
  file["mailMergeMainDocumentType"] = properties.mailMergeMainDocumentType;
  file["theme"] = properties.themeDisplayName;
  if (!properties.author.empty()) file["author"] = properties.author;
}

Json documentJson(const Document& document, bool withFormat) {
  Json file = Json::object();
  if (withFormat) {
    file["format"] = kDocumentFormatName;
    file["version"] = kDocumentFormatVersion;
  }
  file["kind"] = kindName(document.properties().kind);
  file["text"] = paragraphs(document.text());
  anchoredItems(document, file);
  settings(document, file);
  if (document.isFramesPage()) {
    file["framesPage"] = true;
    Json frames = Json::array();
    for (const auto& frame : document.frames()) {
      frames.push_back({{"name", frame.name},
                        {"tableOfContents", frame.tableOfContents},
                        {"document", documentJson(frame.document ? *frame.document : Document{}, false)}});
    }
    file["frames"] = std::move(frames);
  }
  return file;
}

}  // namespace

std::string serializeDocument(const Document& document) {
  // Text the model accepted is valid UTF-8; settings are written as given, any
  // malformed byte replaced rather than failing the save.
  return documentJson(document, true).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace k58627::standin::word
