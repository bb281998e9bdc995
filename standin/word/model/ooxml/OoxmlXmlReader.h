#pragma once
// The one XML reading of every part of a package: expat checks that the part
// is well-formed XML (the same check whatever the part and its size) and the
// elements are built into pugixml trees, either the whole part as one tree or
// chosen elements as small trees of their own, handed over and released one
// by one, so that a large part is never held whole. Internal to the OOXML files.

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace k58627::standin::word::ooxml {

// What a reader hands over as it parses a part.
class XmlTreeHandler {
 public:
  virtual ~XmlTreeHandler() = default;
  // An element starts outside any tree being built; it comes alone, with its
  // attributes and no content (depth 1 is the root). True: build it whole and
  // give it to built() when it ends; false: go on into its content.
  virtual bool starts(const pugi::xml_node& element, int depth) = 0;
  // An element starts() asked for, with all its content; released after.
  virtual void built(const pugi::xml_node& element, int depth) = 0;
  // An element that was not built ends.
  virtual void ends(int depth) { (void)depth; }
};

// Parses one part fed in pieces. The trees hold what pugixml's default parse
// keeps: elements, attributes, text and CDATA, no comments nor processing
// instructions, and text of blanks only where it is an element's only content
// (a run of blanks in w:t). Every failure throws ModelError naming the part:
// XML that is not well-formed (with expat's words and the byte offset), a
// document type declaration (packages may not have one), and whatever a
// handler throws.
class XmlReader {
 public:
  XmlReader(std::string partName, XmlTreeHandler& handler);
  ~XmlReader();
  XmlReader(const XmlReader&) = delete;
  XmlReader& operator=(const XmlReader&) = delete;

  void feed(std::string_view piece);
  // The end of the part: ModelError when it is incomplete.
  void finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Parses a whole part into doc, with the same check and the same trees.
void parseXml(pugi::xml_document& doc, std::string_view content, std::string_view partName);

}  // namespace k58627::standin::word::ooxml
