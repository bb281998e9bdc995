#include "standin/word/model/ooxml/OoxmlXml.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "automation/Text.h"
#include "standin/word/model/ModelError.h"
#include "standin/word/model/ooxml/OoxmlNames.h"

namespace k58627::standin::word::ooxml {
namespace {

struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

bool hasName(const char* name, std::string_view prefix, std::string_view local) {
  const std::string_view full(name);
  return full.size() == prefix.size() + 1 + local.size() && full.substr(0, prefix.size()) == prefix &&
         full[prefix.size()] == ':' && full.substr(prefix.size() + 1) == local;
}

std::string_view localOf(const char* name, std::string_view prefix) {
  const std::string_view full(name);
  if (full.size() <= prefix.size() + 1 || full.substr(0, prefix.size()) != prefix || full[prefix.size()] != ':') {
    return {};
  }
  return full.substr(prefix.size() + 1);
}

// The prefix the root binds to either namespace, or fallback.
std::string prefixFor(const pugi::xml_node& root, std::string_view transitional, std::string_view strict,
                      const char* fallback) {
  for (const auto& attribute : root.attributes()) {
    const std::string_view name(attribute.name());
    const std::string_view value(attribute.value());
    if (name.substr(0, 6) == "xmlns:" && (value == transitional || value == strict)) return std::string(name.substr(6));
  }
  return fallback;
}

pugi::xml_attribute attributeNamed(const pugi::xml_node& node, std::string_view prefix, std::string_view local) {
  for (const auto& attribute : node.attributes()) {
    if (hasName(attribute.name(), prefix, local)) return attribute;
  }
  return {};
}

// Appends path's segments to result, which holds segments joined by "/": ".."
// takes the last one away, "." and empty ones add nothing.
void appendSegments(std::string& result, std::string_view path) {
  std::size_t from = 0;
  while (from <= path.size()) {
    const auto slash = std::min(path.find('/', from), path.size());
    const std::string_view segment = path.substr(from, slash - from);
    if (segment == "..") {
      const auto last = result.rfind('/');
      result.resize(last == std::string::npos ? 0 : last);
    } else if (!segment.empty() && segment != ".") {
      if (!result.empty()) result += '/';
      result += segment;
    }
    from = slash + 1;
  }
}

// "word/" + "a/../b.xml" -> "word/b.xml". Built in one string no longer than the
// two: a target of millions of segments costs no string per segment, nor a copy.
std::string normalised(std::string_view folder, std::string_view path) {
  std::string result;
  appendSegments(result, folder);
  appendSegments(result, path);
  return result;
}

}  // namespace

void refuseDocumentType(std::string_view partName) {
  throw ModelError("the part " + std::string(partName) +
                   " has a document type declaration, which packages may not have");
}

std::string xmlText(const pugi::xml_document& doc) {
  StringWriter writer;
  writer.text = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
  doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return std::move(writer.text);
}

namespace {

[[noreturn]] void refuseCharacter(std::string_view partName, unsigned long code) {
  char shown[16];
  std::snprintf(shown, sizeof shown, "U+%04lX", code);
  throw ModelError("the part " + std::string(partName) + " would hold the character " + shown +
                   ", which XML cannot hold: the document cannot be saved as a package");
}

}  // namespace

void requireXmlCharacters(std::string_view text, std::string_view partName) {
  // pugixml writes a control character as a reference ("&#01;"); a literal
  // "&" is always "&amp;", so every "&#" is one of those.
  for (auto at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 2)) {
    unsigned long code = 0;
    for (auto digit = at + 2; digit < text.size() && text[digit] >= '0' && text[digit] <= '9'; ++digit) {
      code = code * 10 + static_cast<unsigned long>(text[digit] - '0');
    }
    if (code != 0x9 && code != 0xA && code != 0xD) refuseCharacter(partName, code);
  }
  if (text.find("\xEF\xBF\xBE") != std::string_view::npos) refuseCharacter(partName, 0xFFFE);
  if (text.find("\xEF\xBF\xBF") != std::string_view::npos) refuseCharacter(partName, 0xFFFF);
}

WordNames::WordNames(const pugi::xml_node& root)
    : word_(prefixFor(root, kWordNamespace, kStrictWordNamespace, "w")),
      relationships_(prefixFor(root, kRelationshipsNamespace, kStrictRelationshipsNamespace, "r")) {}

bool WordNames::is(const pugi::xml_node& node, std::string_view local) const {
  return node.type() == pugi::node_element && isNamed(node.name(), local);
}

bool WordNames::isNamed(const char* qualifiedName, std::string_view local) const {
  return hasName(qualifiedName, word_, local);
}

std::string_view WordNames::local(const pugi::xml_node& node) const {
  return node.type() == pugi::node_element ? localOf(node.name(), word_) : std::string_view();
}

pugi::xml_node WordNames::child(const pugi::xml_node& node, std::string_view local) const {
  for (const auto& child : node.children()) {
    if (is(child, local)) return child;
  }
  return {};
}

pugi::xml_attribute WordNames::attribute(const pugi::xml_node& node, std::string_view local) const {
  return attributeNamed(node, word_, local);
}

pugi::xml_attribute WordNames::relationshipAttribute(const pugi::xml_node& node, std::string_view local) const {
  return attributeNamed(node, relationships_, local);
}

bool onOff(const pugi::xml_attribute& value) {
  if (!value) return true;
  const std::string_view text(value.value());
  return text == "1" || text == "true" || text == "on";
}

std::string Relationships::add(std::string type, std::string target, bool external) {
  std::string id = "rId" + std::to_string(list_.size() + 1);
  list_.push_back({id, std::move(type), std::move(target), external});
  return id;
}

const Relationship* Relationships::byId(std::string_view id) const {
  for (const auto& r : list_) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

const Relationship* Relationships::byType(std::string_view type) const {
  const std::string_view last = type.substr(type.rfind('/') + 1);
  for (const auto& r : list_) {
    if (r.type == type) return &r;
  }
  for (const auto& r : list_) {  // the strict form of the same relationship
    if (r.type.rfind("http://purl.oclc.org/ooxml/", 0) == 0 && r.type.substr(r.type.rfind('/') + 1) == last) return &r;
  }
  return nullptr;
}

std::string Relationships::xml() const {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("Relationships");
  root.append_attribute("xmlns") = kPackageRelationshipsNamespace;
  for (const auto& r : list_) {
    pugi::xml_node node = root.append_child("Relationship");
    node.append_attribute("Id") = r.id.c_str();
    node.append_attribute("Type") = r.type.c_str();
    node.append_attribute("Target") = r.target.c_str();
    if (r.external) node.append_attribute("TargetMode") = "External";
  }
  return xmlText(doc);
}

Relationships Relationships::parse(std::string content, std::string_view partName) {
  pugi::xml_document doc;
  parseXml(doc, content, partName);
  Relationships result;
  for (const auto& node : doc.document_element().children("Relationship")) {
    result.list_.push_back({node.attribute("Id").value(), node.attribute("Type").value(),
                            node.attribute("Target").value(),
                            std::string_view(node.attribute("TargetMode").value()) == "External"});
  }
  return result;
}

std::string relationshipsPartOf(std::string_view partName) {
  const auto slash = partName.rfind('/');
  if (slash == std::string_view::npos) return "_rels/" + std::string(partName) + ".rels";
  return std::string(partName.substr(0, slash)) + "/_rels/" + std::string(partName.substr(slash + 1)) + ".rels";
}

std::string resolveTarget(std::string_view sourcePart, std::string_view target) {
  if (!target.empty() && target.front() == '/') return normalised({}, target);
  const auto slash = sourcePart.rfind('/');
  return normalised(slash == std::string_view::npos ? std::string_view() : sourcePart.substr(0, slash + 1), target);
}

std::string contentTypeOf(const pugi::xml_document& types, std::string_view partName) {
  const std::string wanted = lowerText("/" + std::string(partName));
  const pugi::xml_node root = types.document_element();
  for (const auto& node : root.children("Override")) {
    if (lowerText(node.attribute("PartName").value()) == wanted) return node.attribute("ContentType").value();
  }
  const auto dot = wanted.rfind('.');
  const std::string extension = dot == std::string::npos ? "" : wanted.substr(dot + 1);
  for (const auto& node : root.children("Default")) {
    if (lowerText(node.attribute("Extension").value()) == extension) return node.attribute("ContentType").value();
  }
  return {};
}

}  // namespace k58627::standin::word::ooxml
