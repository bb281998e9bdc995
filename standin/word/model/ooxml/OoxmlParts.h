#pragma once
// The pieces of the OOXML reader and writer, one part each: the main story
// (word/document.xml), the settings (word/settings.xml) and the stand-in's own
// part for what WordprocessingML has no place for. Internal to OoxmlFile.cpp.

#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "standin/word/model/document/Document.h"
#include "standin/word/model/ooxml/OoxmlXml.h"
#include "standin/word/model/ooxml/ZipPackage.h"

namespace k58627::standin::word::ooxml {

// What goes into the stand-in's own part of the package.
struct StandInExtras {
  bool webPage = false;            // the kind WordprocessingML has no content type for
  bool finalParagraphMark = true;  // false: the story does not end with a paragraph mark
  std::string theme;
  std::string author;  // whom a comparison credits with the differences
  std::vector<Version> versions;
  std::optional<int> mailMergeType;  // a main document type settings cannot hold
  std::optional<PasswordHash> openPassword;
  std::optional<PasswordHash> protectionPassword;                   // a hash other than the standard's
  std::optional<PasswordHash> writePassword;                        // likewise for the password to modify
  std::vector<std::pair<std::size_t, LinkSource>> fieldLinks;       // by field index in document order
  std::vector<std::pair<std::size_t, std::string>> objectContents;  // embedded objects' own copies, likewise
  std::vector<Hyperlink> paragraphSpanningHyperlinks;
  bool framesPage = false;
  std::vector<Frame> frames;
};

// The anchored items of a story read back, before the document checks them.
struct StoryContent {
  std::u32string text;
  std::vector<Bookmark> bookmarks;
  std::vector<Field> fields;
  std::vector<FormField> formFields;
  std::vector<Hyperlink> hyperlinks;
  std::vector<Revision> revisions;
};

// Fills body (a w:body) with the document's story; external hyperlink targets
// go into relationships. What the body cannot hold goes into extras.
void writeBody(const Document& document, pugi::xml_node body, Relationships& relationships, StandInExtras& extras);

class BodyReader;

// Reads the story of a w:body one child element at a time, in document order,
// so that only one child's tree needs to exist at once. ownPackage: written by
// the stand-in (it has the stand-in's part), so that the pieces of one
// revision are those of one w:id; otherwise adjacent pieces of one kind,
// author and date are one revision. Every complex field is a field (a
// HYPERLINK field gets its hyperlink from the document). notes receives what
// was dropped.
class BodyReading {
 public:
  BodyReading(const WordNames& names, const Relationships& relationships, bool ownPackage,
              std::vector<std::string>& notes);
  ~BodyReading();
  BodyReading(const BodyReading&) = delete;
  BodyReading& operator=(const BodyReading&) = delete;

  void read(const pugi::xml_node& bodyChild);
  StoryContent finish();

 private:
  std::unique_ptr<BodyReader> reader_;
};

// Reads the story of the main part, inflated whole into content.
StoryContent readMainPart(std::string content, const std::string& partName, const Relationships& relationships,
                          bool ownPackage, std::vector<std::string>& notes);
// The same, parsed from the package as it is inflated, so that a large part
// is never held whole. Both read each child of w:body as a small tree of its
// own, and both refuse XML that is not well-formed, a document type
// declaration and a root other than w:document with ModelError, the same way.
StoryContent streamMainPart(const ZipPackageReader& zip, const std::string& partName,
                            const Relationships& relationships, bool ownPackage, std::vector<std::string>& notes);

// The settings part of document; its attached template goes into relationships.
std::string writeSettings(const Document& document, Relationships& relationships, StandInExtras& extras);
// Applies the settings part to document (after its content is restored).
void readSettings(std::string content, const Relationships& relationships, Document& document,
                  std::vector<std::string>& notes);

// Names in notes every part of zip not in readParts (lowered names), by what
// is lost with it: a macro project, custom XML, an image, an embedded file, a
// header or note, or else formatting and properties (one note for those).
void noteUnmodelledParts(const ZipPackageReader& zip, const std::set<std::string>& readParts,
                         const pugi::xml_document& types, std::vector<std::string>& notes);

std::string writeStandInPart(const StandInExtras& extras);
StandInExtras readStandInPart(std::string content);

}  // namespace k58627::standin::word::ooxml
