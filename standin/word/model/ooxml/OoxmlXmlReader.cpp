#include "standin/word/model/ooxml/OoxmlXmlReader.h"

#include <expat.h>

#include <exception>
#include <limits>
#include <new>
#include <random>

#include "standin/word/model/ModelError.h"
#include "standin/word/model/ooxml/OoxmlXml.h"

namespace k58627::standin::word::ooxml {
namespace {

// expat salts its hash tables against inputs made to collide. It draws a salt
// from the system for each parser unless given one, a system call that costs
// more than parsing a small part: every parser takes one salt drawn once.
unsigned long hashSalt() {
  static const unsigned long salt = [] {
    std::random_device device;
    return std::uniform_int_distribution<unsigned long>(1)(device);
  }();
  return salt;
}

// A parser kept for the next part read on this thread: creating one costs
// more than parsing a small part, and a package is several parts.
struct ParserFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
using OwnedParser = std::unique_ptr<XML_ParserStruct, ParserFree>;
thread_local OwnedParser sparedParser;

OwnedParser takeParser() {
  OwnedParser parser = std::move(sparedParser);
  if (parser && XML_ParserReset(parser.get(), nullptr) == XML_TRUE) return parser;
  parser.reset(XML_ParserCreate(nullptr));
  if (!parser) throw std::bad_alloc();
  return parser;
}

bool blanksOnly(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// Takes every element whole: the part as one tree.
struct WholePart : XmlTreeHandler {
  bool starts(const pugi::xml_node&, int) override { return true; }
  void built(const pugi::xml_node&, int) override {}
};

// Builds pugixml trees from expat's callbacks.
class TreeParser {
 public:
  // into: where trees are built; a root built whole stays there.
  TreeParser(std::string partName, XmlTreeHandler& handler, pugi::xml_document& into)
      : partName_(std::move(partName)), handler_(handler), tree_(into), owned_(takeParser()), parser_(owned_.get()) {
    XML_SetHashSalt(parser_, hashSalt());
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &TreeParser::onStart, &TreeParser::onEnd);
    XML_SetCharacterDataHandler(parser_, &TreeParser::onText);
    XML_SetCdataSectionHandler(parser_, &TreeParser::onCdataStart, &TreeParser::onCdataEnd);
    XML_SetCommentHandler(parser_, &TreeParser::onComment);
    XML_SetProcessingInstructionHandler(parser_, &TreeParser::onInstruction);
    XML_SetStartDoctypeDeclHandler(parser_, &TreeParser::onDoctype);
  }
  ~TreeParser() {
    if (!sparedParser) sparedParser = std::move(owned_);
  }
  TreeParser(const TreeParser&) = delete;
  TreeParser& operator=(const TreeParser&) = delete;

  void feed(std::string_view piece, bool last) {
    // expat takes an int length: a larger piece goes in several calls.
    constexpr std::size_t kMostAtOnce = std::numeric_limits<int>::max() / 2;
    do {
      const std::string_view now = piece.substr(0, kMostAtOnce);
      piece.remove_prefix(now.size());
      const bool end = last && piece.empty();
      if (XML_Parse(parser_, now.data(), static_cast<int>(now.size()), end ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
        fail();
      }
    } while (!piece.empty());
  }

 private:
  std::string partName_;
  XmlTreeHandler& handler_;
  pugi::xml_document& tree_;
  OwnedParser owned_;
  XML_Parser parser_;
  std::exception_ptr failure_;  // thrown inside a callback, rethrown once expat has returned

  int depth_ = 0;      // of the element being parsed, the root being 1
  int builtAt_ = 0;    // depth of the element being built whole; 0 when none
  pugi::xml_node at_;  // where the next node of that tree goes
  std::string text_;   // text not yet placed in the tree
  bool inCdata_ = false;

  [[noreturn]] void fail() {
    if (failure_) std::rethrow_exception(failure_);
    throw ModelError("the part " + partName_ +
                     " is not well-formed XML: " + XML_ErrorString(XML_GetErrorCode(parser_)) + " at byte " +
                     std::to_string(XML_GetCurrentByteIndex(parser_)));
  }

  static TreeParser& self(void* data) { return *static_cast<TreeParser*>(data); }

  // Runs a callback's work; an exception stops the parser and is kept for feed().
  template <typename Work>
  static void guarded(void* data, Work&& work) {
    TreeParser& p = self(data);
    if (p.failure_) return;
    try {
      work(p);
    } catch (...) {
      p.failure_ = std::current_exception();
      XML_StopParser(p.parser_, XML_FALSE);
    }
  }

  static void onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    guarded(data, [&](TreeParser& p) { p.start(name, attributes); });
  }
  static void onEnd(void* data, const XML_Char*) {
    guarded(data, [](TreeParser& p) { p.end(); });
  }
  static void onText(void* data, const XML_Char* text, int length) {
    TreeParser& p = self(data);
    if (p.at_) p.text_.append(text, static_cast<std::size_t>(length));
  }
  static void onCdataStart(void* data) {
    guarded(data, [](TreeParser& p) {
      p.placeText(false);
      p.inCdata_ = true;
    });
  }
  static void onCdataEnd(void* data) {
    guarded(data, [](TreeParser& p) {
      if (p.at_) p.at_.append_child(pugi::node_cdata).set_value(p.text_.c_str(), p.text_.size());
      p.text_.clear();
      p.inCdata_ = false;
    });
  }
  static void onComment(void* data, const XML_Char*) {
    guarded(data, [](TreeParser& p) { p.placeText(false); });
  }
  static void onInstruction(void* data, const XML_Char*, const XML_Char*) {
    guarded(data, [](TreeParser& p) { p.placeText(false); });
  }
  static void onDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    guarded(data, [](TreeParser& p) { refuseDocumentType(p.partName_); });
  }

  // Text before a child, a comment or the end of its element becomes a node:
  // blanks only when it is its element's only content (atEnd, no children).
  void placeText(bool atEnd) {
    if (!at_ || inCdata_) return;
    if (!text_.empty() && (!blanksOnly(text_) || (atEnd && !at_.first_child()))) {
      at_.append_child(pugi::node_pcdata).set_value(text_.c_str(), text_.size());
    }
    text_.clear();
  }

  static pugi::xml_node withAttributes(pugi::xml_node node, const XML_Char** attributes) {
    for (const XML_Char** a = attributes; *a; a += 2) node.append_attribute(a[0]).set_value(a[1]);
    return node;
  }

  void start(const XML_Char* name, const XML_Char** attributes) {
    ++depth_;
    if (at_) {
      placeText(false);
      at_ = withAttributes(at_.append_child(name), attributes);
      return;
    }
    const pugi::xml_node element = withAttributes(tree_.append_child(name), attributes);
    if (handler_.starts(element, depth_)) {
      builtAt_ = depth_;
      at_ = element;
    } else {
      tree_.reset();
    }
  }

  void end() {
    if (at_) {
      placeText(true);
      at_ = at_.parent();
      if (depth_ == builtAt_) {
        at_ = {};
        builtAt_ = 0;
        handler_.built(tree_.first_child(), depth_);
        if (depth_ > 1) tree_.reset();
      }
    } else {
      handler_.ends(depth_);
    }
    --depth_;
  }
};

}  // namespace

struct XmlReader::State {
  pugi::xml_document scratch;
  TreeParser parser;
  State(std::string partName, XmlTreeHandler& handler) : parser(std::move(partName), handler, scratch) {}
};

XmlReader::XmlReader(std::string partName, XmlTreeHandler& handler)
    : state_(std::make_unique<State>(std::move(partName), handler)) {}

XmlReader::~XmlReader() = default;

void XmlReader::feed(std::string_view piece) { state_->parser.feed(piece, false); }

void XmlReader::finish() { state_->parser.feed({}, true); }

void parseXml(pugi::xml_document& doc, std::string_view content, std::string_view partName) {
  WholePart whole;
  doc.reset();
  TreeParser parser(std::string(partName), whole, doc);
  parser.feed(content, true);
}

}  // namespace k58627::standin::word::ooxml
