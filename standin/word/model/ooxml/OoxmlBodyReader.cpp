// Reading the main story of a WordprocessingML body: the text of paragraphs
// and runs, with the positions of bookmarks, complex and simple fields, form
// fields, hyperlinks and tracked revisions. Structure the model has no place
// for (tables, content controls, smart tags) is read through for its
// paragraphs; what cannot be placed (an unclosed bookmark, a second bookmark
// of one name) is dropped with a note.
//
// Bookmarks are paired by w:id first, as other word processors write them:
// LibreOffice writes a point bookmark in an empty paragraph as two starts of
// one name and one end; the complete pair is the bookmark. A bookmark that
// starts inside a field's code starts where the field begins, and one that
// ends inside a field's code ends where the field ends, so that the field
// lies inside it.
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "automation/Cancellation.h"
#include "automation/Text.h"
#include "standin/word/model/ModelError.h"
#include "standin/word/model/ooxml/OoxmlParts.h"
#include "standin/word/model/text/Utf8.h"

namespace k58627::standin::word::ooxml {
namespace {

// Deeper element nesting than this is refused: it only comes from a hostile file.
constexpr int kMaximumDepth = 200;

// LibreOffice's own marks of its form fields, written as bookmarks: not the document's.
constexpr std::string_view kFieldmarkPrefix = "__Fieldmark__";

// The text of a w:t as word processors show it: a line feed or carriage
// return in it is a blank (a tab stays a tab), never a line or paragraph end.
std::u32string shownText(const char* text) {
  std::u32string shown = decodeUtf8(text);
  std::replace_if(
      shown.begin(), shown.end(), [](char32_t c) { return c == U'\n' || c == U'\r'; }, U' ');
  return shown;
}

// The first word of a field code, in capitals.
std::string fieldKeyword(std::string_view code) {
  const auto start = code.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  const auto end = code.find_first_of(" \t\\\"", start);
  std::string word(code.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
  std::transform(word.begin(), word.end(), word.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return word;
}

// What a form field's w:ffData says, read when its field begins (the field may
// end in a later paragraph, after that paragraph's tree is gone).
struct FormData {
  std::string name;
  bool checkBox = false;
  bool checked = false;
  bool dropDown = false;
  std::vector<std::string> entries;
  int selected = 0;
};

struct OpenField {
  bool swallowed = false;  // begun inside another field's code: its text belongs to that code
  bool separated = false;
  bool simple = false;  // w:fldSimple
  std::string code;
  Position resultStart = 0;
  std::optional<FormData> data;  // from w:ffData, if any
  std::size_t order = 0;
  std::vector<std::size_t> bookmarkEnds;  // bookmarks ended inside its code: they end where it ends
};

struct OpenRevision {
  RevisionKind kind;
  std::string author;
  std::string date;
  std::string id;
};

}  // namespace

class BodyReader {
 public:
  BodyReader(const WordNames& names, const Relationships& relationships, bool ownPackage,
             std::vector<std::string>& notes)
      : w_(names), relationships_(relationships), ownPackage_(ownPackage), notes_(notes) {}

  // One child of w:body, in document order.
  void readBodyChild(const pugi::xml_node& node) { readBlockChild(node, 1); }

  StoryContent finish() {
    finishItems();
    return std::move(content_);
  }

 private:
  const WordNames& w_;
  const Relationships& relationships_;
  bool ownPackage_;
  std::vector<std::string>& notes_;
  StoryContent content_;

  std::map<std::string, std::size_t> openBookmarks_;  // w:id -> index in bookmarks
  std::vector<bool> bookmarkClosed_;
  std::vector<OpenField> fields_;
  std::vector<std::pair<std::size_t, Field>> readFields_;
  std::vector<std::pair<std::size_t, FormField>> readFormFields_;
  std::size_t fieldCount_ = 0;
  std::vector<OpenRevision> revisions_;
  std::string lastRevisionId_;
  int hyperlinkDepth_ = 0;
  bool sawTable_ = false;

  Position position() const { return static_cast<Position>(content_.text.size()); }

  // Text of a field's code when the innermost field is in its code part.
  bool inCode() const { return !fields_.empty() && (fields_.back().swallowed || !fields_.back().separated); }

  void append(std::u32string_view text) {
    if (inCode() || text.empty()) return;
    const Position start = position();
    content_.text.append(text);
    if (!revisions_.empty()) addToRevision(revisions_.back(), {start, position()});
  }

  void addToRevision(const OpenRevision& open, Span span) {
    auto& list = content_.revisions;
    if (!list.empty() && list.back().span.end == span.start && lastRevisionId_ == open.id &&
        list.back().kind == open.kind && list.back().author == open.author && list.back().date == open.date) {
      list.back().span.end = span.end;
      return;
    }
    list.push_back({0, open.kind, open.author, span, open.date});
    lastRevisionId_ = open.id;
  }

  OpenRevision revisionOf(const pugi::xml_node& node, RevisionKind kind) const {
    return {kind, w_.attribute(node, "author").value(), w_.attribute(node, "date").value(),
            ownPackage_ ? w_.attribute(node, "id").value() : "any"};
  }

  void checkDepth(int depth) const {
    if (depth > kMaximumDepth)
      throw ModelError("the XML is nested more than " + std::to_string(kMaximumDepth) + " deep");
  }

  // Body, table cells, content controls: paragraphs and what lies between them.
  void readBlock(const pugi::xml_node& parent, int depth) {
    checkDepth(depth);
    for (const auto& node : parent.children()) readBlockChild(node, depth + 1);
  }

  void readBlockChild(const pugi::xml_node& node, int depth) {
    const std::string_view name = w_.local(node);
    if (name == "p") {
      readParagraph(node, depth);
    } else if (name == "tbl" || name == "tr" || name == "tc" || name == "sdt" || name == "sdtContent" ||
               name == "customXml" || name == "smartTag") {
      if (name == "tbl") sawTable_ = true;
      readBlock(node, depth);
    } else {
      readInline(node, depth);
    }
  }

  void readParagraph(const pugi::xml_node& paragraph, int depth) {
    throwIfCancellationRequested();
    std::optional<OpenRevision> markRevision;
    if (pugi::xml_node runProperties = w_.child(w_.child(paragraph, "pPr"), "rPr")) {
      if (pugi::xml_node ins = w_.child(runProperties, "ins")) markRevision = revisionOf(ins, RevisionKind::Insertion);
      if (pugi::xml_node del = w_.child(runProperties, "del")) markRevision = revisionOf(del, RevisionKind::Deletion);
    }
    readInlineChildren(paragraph, depth);
    if (inCode()) return;  // a field code that goes on in the next paragraph
    const Position start = position();
    content_.text.push_back(U'\r');
    if (markRevision) {
      addToRevision(*markRevision, {start, position()});
    } else if (!revisions_.empty()) {
      addToRevision(revisions_.back(), {start, position()});
    }
  }

  void readInlineChildren(const pugi::xml_node& parent, int depth) {
    checkDepth(depth);
    for (const auto& node : parent.children()) readInline(node, depth + 1);
  }

  // Paragraph content: runs and the elements around them.
  void readInline(const pugi::xml_node& node, int depth) {
    const std::string_view name = w_.local(node);
    if (name == "r") {
      readRun(node);
    } else if (name == "bookmarkStart") {
      bookmarkStart(node);
    } else if (name == "bookmarkEnd") {
      bookmarkEnd(node);
    } else if (name == "hyperlink") {
      readHyperlink(node, depth);
    } else if (name == "ins" || name == "del") {
      revisions_.push_back(revisionOf(node, name == "ins" ? RevisionKind::Insertion : RevisionKind::Deletion));
      readInlineChildren(node, depth);
      revisions_.pop_back();
    } else if (name == "fldSimple") {
      beginField({}, true).code = w_.attribute(node, "instr").value();
      fields_.back().separated = true;
      fields_.back().resultStart = position();
      readInlineChildren(node, depth);
      while (!fields_.empty() && !fields_.back().simple) {
        fields_.pop_back();
        notes_.push_back("a field begun inside a simple field and not ended there was dropped");
      }
      endField();
    } else if (name == "smartTag" || name == "customXml" || name == "sdt" || name == "sdtContent" || name == "dir" ||
               name == "bdo") {
      readInlineChildren(node, depth);
    }
  }

  void readRun(const pugi::xml_node& run) {
    for (const auto& node : run.children()) {
      const std::string_view name = w_.local(node);
      if (name == "t" || name == "delText") {
        append(shownText(node.text().get()));
      } else if (name == "instrText" || name == "delInstrText") {
        if (!fields_.empty() && !fields_.back().separated) fields_.back().code += node.text().get();
      } else if (name == "fldChar") {
        fieldChar(node);
      } else if (name == "tab") {
        append(U"\t");
      } else if (name == "br" || name == "cr") {
        append(std::string_view(w_.attribute(node, "type").value()) == "page" ? U"\f" : U"\v");
      } else if (name == "noBreakHyphen") {
        append(U"\x1E");
      } else if (name == "softHyphen") {
        append(U"\x1F");
      } else if (name == "object" || name == "drawing" || name == "pict") {
        append(std::u32string(1, kObjectPlaceholder));
      }
    }
  }

  void readHyperlink(const pugi::xml_node& node, int depth) {
    const Position start = position();
    ++hyperlinkDepth_;
    readInlineChildren(node, depth);
    --hyperlinkDepth_;
    if (hyperlinkDepth_ > 0 || position() == start) return;
    std::string address;
    if (pugi::xml_attribute id = w_.relationshipAttribute(node, "id")) {
      if (const Relationship* target = relationships_.byId(id.value())) address = target->target;
    }
    content_.hyperlinks.push_back({0, address, w_.attribute(node, "anchor").value(), {start, position()}});
  }

  // Inside a field's code, position() is still where the field begins: the
  // code adds no text.
  void bookmarkStart(const pugi::xml_node& node) {
    const std::string id = w_.attribute(node, "id").value();
    const std::string name = w_.attribute(node, "name").value();
    if (name.empty()) {
      notes_.push_back("a bookmark without a name was dropped");
    } else if (name.rfind(kFieldmarkPrefix, 0) == 0) {
      notes_.push_back("LibreOffice's mark \"" + name + "\" of a form field was dropped");
    } else if (openBookmarks_.count(id)) {
      notes_.push_back("bookmark \"" + name + "\" starts again with the w:id of an open one and was dropped");
    } else {
      openBookmarks_[id] = content_.bookmarks.size();
      content_.bookmarks.push_back({0, name, {position(), position()}});
      bookmarkClosed_.push_back(false);
    }
  }

  void bookmarkEnd(const pugi::xml_node& node) {
    const auto open = openBookmarks_.find(w_.attribute(node, "id").value());
    if (open == openBookmarks_.end()) return;
    const std::size_t index = open->second;
    openBookmarks_.erase(open);
    if (OpenField* field = fieldInItsCode()) {
      field->bookmarkEnds.push_back(index);
    } else {
      closeBookmark(index);
    }
  }

  void closeBookmark(std::size_t index) {
    content_.bookmarks[index].span.end = position();
    bookmarkClosed_[index] = true;
  }

  // The outermost field whose code is being read (fields begun inside it are
  // part of that code), or null.
  OpenField* fieldInItsCode() {
    for (auto& field : fields_) {
      if (!field.separated) return &field;
    }
    return nullptr;
  }

  OpenField& beginField(const pugi::xml_node& data, bool simple) {
    OpenField field;
    field.swallowed = inCode();
    field.simple = simple;
    if (data) field.data = formData(data);
    field.order = fieldCount_++;
    fields_.push_back(std::move(field));
    return fields_.back();
  }

  void fieldChar(const pugi::xml_node& node) {
    const std::string_view type = w_.attribute(node, "fldCharType").value();
    if (type == "begin") {
      beginField(w_.child(node, "ffData"), false);
    } else if (type == "separate") {
      if (fields_.empty() || fields_.back().simple || fields_.back().separated) return;
      fields_.back().separated = true;
      fields_.back().resultStart = position();
    } else if (type == "end") {
      if (!fields_.empty() && !fields_.back().simple) endField();
    }
  }

  void endField() {
    OpenField field = std::move(fields_.back());
    fields_.pop_back();
    if (field.swallowed) return;
    placeField(field);
    for (const std::size_t bookmark : field.bookmarkEnds) closeBookmark(bookmark);
  }

  void placeField(OpenField& field) {
    Span span{field.separated ? field.resultStart : position(), position()};
    if (span.empty()) {  // an object with no visible result
      append(std::u32string(1, kObjectPlaceholder));
      span.end = position();
      if (span.empty()) return;
    }
    const std::string keyword = fieldKeyword(field.code);
    const bool form = keyword == "FORMTEXT" || keyword == "FORMCHECKBOX" || keyword == "FORMDROPDOWN";
    if (form && field.data) {
      readFormFields_.emplace_back(field.order, formField(std::move(*field.data), keyword, span));
    } else {  // a HYPERLINK field too: the document gives it its hyperlink
      Field read;
      read.code = std::move(field.code);
      read.span = span;
      readFields_.emplace_back(field.order, std::move(read));
    }
  }

  FormData formData(const pugi::xml_node& data) const {
    FormData d;
    d.name = w_.attribute(w_.child(data, "name"), "val").value();
    if (pugi::xml_node box = w_.child(data, "checkBox")) {
      d.checkBox = true;
      pugi::xml_node checked = w_.child(box, "checked");
      pugi::xml_node byDefault = w_.child(box, "default");
      d.checked = checked ? onOff(w_.attribute(checked, "val")) : byDefault && onOff(w_.attribute(byDefault, "val"));
    } else if (pugi::xml_node list = w_.child(data, "ddList")) {
      d.dropDown = true;
      for (const auto& entry : list.children()) {
        if (w_.is(entry, "listEntry")) d.entries.push_back(w_.attribute(entry, "val").value());
      }
      d.selected = w_.attribute(w_.child(list, "result"), "val").as_int(0);
    }
    return d;
  }

  static FormField formField(FormData&& data, const std::string& keyword, Span span) {
    FormField f;
    f.span = span;
    f.name = std::move(data.name);
    if (data.checkBox || keyword == "FORMCHECKBOX") {
      f.kind = FormFieldKind::CheckBox;
      f.checked = data.checked;
    } else if (data.dropDown || keyword == "FORMDROPDOWN") {
      f.kind = FormFieldKind::DropDown;
      f.entries = std::move(data.entries);
      const int selected = data.selected;
      f.selectedEntry = selected >= 0 && selected < static_cast<int>(f.entries.size()) ? selected : 0;
    } else {
      f.kind = FormFieldKind::Text;
    }
    return f;
  }

  // Lists in document order, and what could not be placed dropped with a note.
  void finishItems() {
    if (!fields_.empty()) notes_.push_back(std::to_string(fields_.size()) + " field(s) without an end were dropped");
    keepCompleteBookmarks();
    const auto byOrder = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::stable_sort(readFields_.begin(), readFields_.end(), byOrder);
    std::stable_sort(readFormFields_.begin(), readFormFields_.end(), byOrder);
    for (auto& [order, field] : readFields_) content_.fields.push_back(std::move(field));
    for (auto& [order, field] : readFormFields_) content_.formFields.push_back(std::move(field));
    dropOverlapping(content_.hyperlinks, "hyperlink");
    if (sawTable_) notes_.push_back("tables were read as plain paragraphs");
  }

  // The bookmarks with a start and an end, the first of each name (names
  // ignore case); the others dropped with a note.
  void keepCompleteBookmarks() {
    std::vector<Bookmark> kept;
    std::set<std::string> names;
    for (std::size_t i = 0; i < content_.bookmarks.size(); ++i) {
      Bookmark& bookmark = content_.bookmarks[i];
      if (!bookmarkClosed_[i]) {
        notes_.push_back("bookmark \"" + bookmark.name + "\" has no end and was dropped");
      } else if (!names.insert(lowerText(bookmark.name)).second) {
        notes_.push_back("a second bookmark named \"" + bookmark.name + "\" was dropped");
      } else {
        kept.push_back(std::move(bookmark));
      }
    }
    content_.bookmarks = std::move(kept);
  }

  // Hyperlinks never overlap one another: a later one that does is dropped.
  template <typename Item>
  void dropOverlapping(std::vector<Item>& items, const char* what) {
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.span.start < b.span.start; });
    std::vector<Item> kept;
    for (auto& item : items) {
      if (!kept.empty() && item.span.start < kept.back().span.end) {
        notes_.push_back(std::string("a ") + what + " overlapping another was dropped");
        continue;
      }
      kept.push_back(std::move(item));
    }
    items = std::move(kept);
  }
};

BodyReading::BodyReading(const WordNames& names, const Relationships& relationships, bool ownPackage,
                         std::vector<std::string>& notes)
    : reader_(std::make_unique<BodyReader>(names, relationships, ownPackage, notes)) {}

BodyReading::~BodyReading() = default;

void BodyReading::read(const pugi::xml_node& bodyChild) { reader_->readBodyChild(bodyChild); }

StoryContent BodyReading::finish() { return reader_->finish(); }

}  // namespace k58627::standin::word::ooxml
