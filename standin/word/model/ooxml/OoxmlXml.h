#pragma once
// XML and package plumbing of the OOXML reader and writer: writing parts with
// pugixml (reading them is OoxmlXmlReader's), the namespace prefixes a part uses, relationships and
// content types. Internal to the OOXML files.

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "standin/word/model/ooxml/OoxmlXmlReader.h"

namespace k58627::standin::word::ooxml {

// ModelError: the part has a document type declaration (packages may not have one).
[[noreturn]] void refuseDocumentType(std::string_view partName);

// The part's text: an XML declaration, then the tree without indentation.
std::string xmlText(const pugi::xml_document& doc);
// ModelError when a part's text as xmlText wrote it holds a character that XML
// 1.0 cannot hold (a control character other than tab, line feed and carriage
// return, U+FFFE, U+FFFF): no reader would accept the package.
void requireXmlCharacters(std::string_view text, std::string_view partName);

// The WordprocessingML names of a part. pugixml ignores namespaces, so the
// prefixes bound on the root element are looked up once ("w" and "r" when the
// root binds none) and names are compared by prefix and local name.
class WordNames {
 public:
  explicit WordNames(const pugi::xml_node& root);
  // True when node is the WordprocessingML element of that local name.
  bool is(const pugi::xml_node& node, std::string_view local) const;
  // The same for an element's qualified name ("w:body").
  bool isNamed(const char* qualifiedName, std::string_view local) const;
  // The local name of a WordprocessingML element, "" for any other.
  std::string_view local(const pugi::xml_node& node) const;
  // The first WordprocessingML child of that local name (empty when none).
  pugi::xml_node child(const pugi::xml_node& node, std::string_view local) const;
  // Attributes in the WordprocessingML and relationships namespaces.
  pugi::xml_attribute attribute(const pugi::xml_node& node, std::string_view local) const;
  pugi::xml_attribute relationshipAttribute(const pugi::xml_node& node, std::string_view local) const;

 private:
  std::string word_ = "w";
  std::string relationships_ = "r";
};

// An attribute's value in a name that ST_OnOff allows: "1", "true", "on" or
// absent (when the element is there) are true.
bool onOff(const pugi::xml_attribute& value);

struct Relationship {
  std::string id;
  std::string type;
  std::string target;
  bool external = false;
};

// The relationships of one part.
class Relationships {
 public:
  // Adds one and returns its id ("rId1", "rId2", ...).
  std::string add(std::string type, std::string target, bool external = false);
  const Relationship* byId(std::string_view id) const;
  // The first of that type; the strict variant of a type matches too.
  const Relationship* byType(std::string_view type) const;
  bool empty() const { return list_.empty(); }
  std::string xml() const;
  // Reads a relationships part; ModelError when it is not well-formed.
  static Relationships parse(std::string content, std::string_view partName);

 private:
  std::vector<Relationship> list_;
};

// "word/document.xml" -> "word/_rels/document.xml.rels"; "" (the package) -> "_rels/.rels".
std::string relationshipsPartOf(std::string_view partName);
// The part an internal target names, relative to the source part's folder.
std::string resolveTarget(std::string_view sourcePart, std::string_view target);

// The content type the [Content_Types].xml part gives a part ("" when none).
std::string contentTypeOf(const pugi::xml_document& types, std::string_view partName);

}  // namespace k58627::standin::word::ooxml
