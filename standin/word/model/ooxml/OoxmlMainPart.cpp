// Reading the main part, whose children of w:body go to the body reader one
// by one. A small part is parsed whole with pugixml. A large one is streamed:
// expat parses the XML as the package inflates it, and each child of w:body
// is built as a small pugixml tree of its own, read and released, so that a
// read never holds the whole part nor its whole tree, only one paragraph (or
// table) at a time.
//
// The streamed trees are built as pugixml parses a part: no comments or
// processing instructions, and text of blanks only kept where it is an
// element's only content (a run of blanks in w:t).
#include <expat.h>

#include <exception>

#include "standin/word/model/ModelError.h"
#include "standin/word/model/ooxml/OoxmlParts.h"

namespace k58627::standin::word::ooxml {
namespace {

bool blanksOnly(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

void requireDocument(const WordNames& names, const pugi::xml_node& root, const std::string& partName) {
  if (!names.is(root, "document")) throw ModelError("the main part " + partName + " is not a w:document");
}

class MainPartStream {
 public:
  MainPartStream(std::string partName, const Relationships& relationships, bool ownPackage,
                 std::vector<std::string>& notes)
      : partName_(std::move(partName)),
        relationships_(relationships),
        ownPackage_(ownPackage),
        notes_(notes),
        parser_(XML_ParserCreate(nullptr)) {
    if (!parser_) throw std::bad_alloc();
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &MainPartStream::onStart, &MainPartStream::onEnd);
    XML_SetCharacterDataHandler(parser_, &MainPartStream::onText);
    XML_SetCdataSectionHandler(parser_, &MainPartStream::onCdataStart, &MainPartStream::onCdataEnd);
    XML_SetCommentHandler(parser_, &MainPartStream::onComment);
    XML_SetProcessingInstructionHandler(parser_, &MainPartStream::onInstruction);
    XML_SetStartDoctypeDeclHandler(parser_, &MainPartStream::onDoctype);
  }
  ~MainPartStream() { XML_ParserFree(parser_); }
  MainPartStream(const MainPartStream&) = delete;
  MainPartStream& operator=(const MainPartStream&) = delete;

  void parse(std::string_view piece, bool last) {
    if (XML_Parse(parser_, piece.data(), static_cast<int>(piece.size()), last ? XML_TRUE : XML_FALSE) ==
        XML_STATUS_OK) {
      return;
    }
    if (failure_) std::rethrow_exception(failure_);
    throw ModelError("the part " + partName_ +
                     " is not well-formed XML: " + XML_ErrorString(XML_GetErrorCode(parser_)) + " at byte " +
                     std::to_string(XML_GetCurrentByteIndex(parser_)));
  }

  StoryContent finish() {
    parse({}, true);
    if (!body_) {  // no document element would have failed the parse: a w:document without w:body
      return {};
    }
    return body_->finish();
  }

 private:
  std::string partName_;
  const Relationships& relationships_;
  bool ownPackage_;
  std::vector<std::string>& notes_;
  XML_Parser parser_;
  std::exception_ptr failure_;  // thrown inside a handler, rethrown once expat has returned

  std::optional<WordNames> names_;
  std::optional<BodyReading> body_;
  int depth_ = 0;        // of the element being parsed, the root being 1
  bool inBody_ = false;  // inside the first w:body
  bool bodySeen_ = false;
  pugi::xml_document tree_;  // the body child being built
  pugi::xml_node at_;        // where its next node goes; empty when not building
  std::string text_;         // text not yet placed in the tree
  bool inCdata_ = false;

  static MainPartStream& self(void* data) { return *static_cast<MainPartStream*>(data); }

  // Runs a handler; an exception stops the parser and is kept for parse().
  template <typename Body>
  void guarded(Body&& body) {
    if (failure_) return;
    try {
      body();
    } catch (...) {
      failure_ = std::current_exception();
      XML_StopParser(parser_, XML_FALSE);
    }
  }

  static void onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    MainPartStream& s = self(data);
    s.guarded([&] { s.start(name, attributes); });
  }
  static void onEnd(void* data, const XML_Char*) {
    MainPartStream& s = self(data);
    s.guarded([&] { s.end(); });
  }
  static void onText(void* data, const XML_Char* text, int length) {
    MainPartStream& s = self(data);
    if (s.at_) s.text_.append(text, static_cast<std::size_t>(length));
  }
  static void onCdataStart(void* data) {
    MainPartStream& s = self(data);
    s.guarded([&] {
      s.placeText(false);
      s.inCdata_ = true;
    });
  }
  static void onCdataEnd(void* data) {
    MainPartStream& s = self(data);
    s.guarded([&] {
      if (s.at_) s.at_.append_child(pugi::node_cdata).set_value(s.text_.c_str());
      s.text_.clear();
      s.inCdata_ = false;
    });
  }
  static void onComment(void* data, const XML_Char*) {
    MainPartStream& s = self(data);
    s.guarded([&] { s.placeText(false); });
  }
  static void onInstruction(void* data, const XML_Char*, const XML_Char*) {
    MainPartStream& s = self(data);
    s.guarded([&] { s.placeText(false); });
  }
  static void onDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    MainPartStream& s = self(data);
    s.guarded([&] { refuseDocumentType(s.partName_); });
  }

  // Text before a child, a comment or the end of its element becomes a node:
  // blanks only when it is its element's only content (atEnd, no children).
  void placeText(bool atEnd) {
    if (!at_ || inCdata_) return;
    if (!text_.empty() && (!blanksOnly(text_) || (atEnd && !at_.first_child()))) {
      at_.append_child(pugi::node_pcdata).set_value(text_.c_str());
    }
    text_.clear();
  }

  static void copyAttributes(pugi::xml_node node, const XML_Char** attributes) {
    for (const XML_Char** a = attributes; *a; a += 2) node.append_attribute(a[0]).set_value(a[1]);
  }

  void start(const XML_Char* name, const XML_Char** attributes) {
    ++depth_;
    if (depth_ == 1) {
      pugi::xml_document rootOnly;
      pugi::xml_node root = rootOnly.append_child(name);
      copyAttributes(root, attributes);
      names_.emplace(root);
      requireDocument(*names_, root, partName_);
      return;
    }
    if (at_) {
      placeText(false);
      at_ = at_.append_child(name);
      copyAttributes(at_, attributes);
    } else if (inBody_ && depth_ == 3) {
      at_ = tree_.append_child(name);
      copyAttributes(at_, attributes);
    } else if (depth_ == 2 && !bodySeen_ && names_->isNamed(name, "body")) {
      inBody_ = bodySeen_ = true;
      body_.emplace(*names_, relationships_, ownPackage_, notes_);
    }
  }

  void end() {
    if (at_) {
      placeText(true);
      at_ = at_.parent();
      if (depth_ == 3) {
        body_->read(tree_.first_child());
        tree_.reset();
        at_ = {};
      }
    } else if (inBody_ && depth_ == 2) {
      inBody_ = false;
    }
    --depth_;
  }
};

}  // namespace

StoryContent readMainPart(std::string content, const std::string& partName, const Relationships& relationships,
                          bool ownPackage, std::vector<std::string>& notes) {
  pugi::xml_document doc;
  parseXml(doc, content, partName);
  const pugi::xml_node root = doc.document_element();
  const WordNames names(root);
  requireDocument(names, root, partName);
  BodyReading body(names, relationships, ownPackage, notes);
  for (const auto& child : names.child(root, "body").children()) body.read(child);
  return body.finish();
}

StoryContent streamMainPart(const ZipPackageReader& zip, const std::string& partName,
                            const Relationships& relationships, bool ownPackage, std::vector<std::string>& notes) {
  MainPartStream stream(partName, relationships, ownPackage, notes);
  zip.readInPieces(partName, [&stream](std::string_view piece) { stream.parse(piece, false); });
  return stream.finish();
}

}  // namespace k58627::standin::word::ooxml
