// Writing the main story as WordprocessingML: paragraphs and runs, bookmarks,
// fields and form fields as complex fields, hyperlinks and tracked revisions as
// the elements that wrap runs.
//
// Items are written at their positions in the story. Zero-width marks
// (bookmark ends and starts, a field's begin and separator and end) lie inside
// a hyperlink or revision only when it spans them strictly; text lies inside
// whatever covers it. A field or form field whose result is one U+FFFC (an
// embedded object, a check box, a drop-down) with nothing nested in it is
// written without a result: the reader gives it the U+FFFC back. A HYPERLINK
// field is written as the field only; its hyperlink comes back with it.
#include <algorithm>
#include <map>

#include "automation/Cancellation.h"
#include "standin/word/model/ooxml/OoxmlNames.h"
#include "standin/word/model/ooxml/OoxmlParts.h"
#include "standin/word/model/text/Utf8.h"

namespace k58627::standin::word::ooxml {

namespace {

constexpr char32_t kTab = U'\t';
constexpr char32_t kLineBreak = U'\v';
constexpr char32_t kPageBreak = U'\f';
constexpr char32_t kNonBreakingHyphen = U'\x1E';
constexpr char32_t kOptionalHyphen = U'\x1F';

// A field or form field, in the one nesting order both share.
struct FieldLike {
  const Field* field = nullptr;
  const FormField* formField = nullptr;
  Span span;
  bool object = false;  // written without a result
};

enum class MarkKind { BookmarkEnd, FieldEnd, BookmarkStart, BookmarkPoint, FieldBegin };

struct Mark {
  Position at = 0;
  int phase = 0;   // ends (0) before starts (1)
  long order = 0;  // within a phase
  MarkKind kind = MarkKind::BookmarkStart;
  std::size_t index = 0;
};

// Index of the span covering [at, at + width) (width 0: strictly around at), or -1.
long covering(const std::vector<Span>& spans, Position at, Position width) {
  auto after = std::upper_bound(spans.begin(), spans.end(), at, [](Position p, const Span& s) { return p < s.start; });
  if (after == spans.begin()) return -1;
  const Span& s = *(after - 1);
  const bool inside = width == 0 ? (s.start < at && at < s.end) : (s.start <= at && at + width <= s.end);
  return inside ? static_cast<long>(after - spans.begin() - 1) : -1;
}

class BodyWriter {
 public:
  BodyWriter(const Document& document, pugi::xml_node body, Relationships& relationships, StandInExtras& extras)
      : document_(document),
        body_(body),
        relationships_(relationships),
        extras_(extras),
        story_(document.codePoints()) {}

  void write() {
    collectFieldLikes();
    collectHyperlinks();
    for (const auto& r : document_.revisions()) revisionSpans_.push_back(r.span);
    collectMarks();
    collectBoundaries();
    walk();
  }

 private:
  const Document& document_;
  pugi::xml_node body_;
  Relationships& relationships_;
  StandInExtras& extras_;
  const std::u32string& story_;

  std::vector<FieldLike> fieldLikes_;
  std::vector<const Hyperlink*> hyperlinks_;  // the ones written as w:hyperlink
  std::vector<Span> hyperlinkSpans_;
  std::vector<Span> revisionSpans_;
  std::vector<Mark> marks_;
  std::vector<Position> boundaries_;
  std::map<Position, std::size_t> objects_;  // start -> field-like index

  std::string pendingText_;  // the text of the run being written, reused from run to run

  // Where runs go now.
  pugi::xml_node paragraph_;
  long hyperlink_ = -1, revision_ = -1;
  pugi::xml_node hyperlinkNode_, revisionNode_;

  Position length() const { return static_cast<Position>(story_.size()); }

  void collectFieldLikes() {
    for (const auto& f : document_.fields()) fieldLikes_.push_back({&f, nullptr, f.span, false});
    for (const auto& f : document_.formFields()) fieldLikes_.push_back({nullptr, &f, f.span, false});
    std::stable_sort(fieldLikes_.begin(), fieldLikes_.end(), [](const FieldLike& a, const FieldLike& b) {
      return a.span.start != b.span.start ? a.span.start < b.span.start : a.span.end > b.span.end;
    });
    std::map<std::pair<Position, Position>, int> sameSpan;
    for (const auto& f : fieldLikes_) ++sameSpan[{f.span.start, f.span.end}];
    for (std::size_t i = 0; i < fieldLikes_.size(); ++i) {
      FieldLike& f = fieldLikes_[i];
      f.object = f.span.length() == 1 && story_[static_cast<std::size_t>(f.span.start)] == kObjectPlaceholder &&
                 sameSpan[{f.span.start, f.span.end}] == 1;
      if (f.object) objects_[f.span.start] = i;
    }
  }

  bool spansParagraphMark(Span span) const {
    return std::find(story_.begin() + span.start, story_.begin() + span.end, U'\r') != story_.begin() + span.end;
  }

  void collectHyperlinks() {
    for (const auto& h : document_.hyperlinks()) {
      if (h.field != 0) continue;  // a HYPERLINK field's link comes back with the field
      if (spansParagraphMark(h.span)) {
        extras_.paragraphSpanningHyperlinks.push_back(h);
        continue;
      }
      hyperlinks_.push_back(&h);
      hyperlinkSpans_.push_back(h.span);
    }
  }

  void collectMarks() {
    const auto& bookmarks = document_.bookmarks();
    for (std::size_t i = 0; i < bookmarks.size(); ++i) {
      const Span s = bookmarks[i].span;
      if (s.empty()) {
        marks_.push_back({s.start, 1, static_cast<long>(i), MarkKind::BookmarkPoint, i});
      } else {
        marks_.push_back({s.start, 1, static_cast<long>(i), MarkKind::BookmarkStart, i});
        marks_.push_back({s.end, 0, 0, MarkKind::BookmarkEnd, i});
      }
    }
    const long count = static_cast<long>(fieldLikes_.size());
    for (std::size_t i = 0; i < fieldLikes_.size(); ++i) {
      if (fieldLikes_[i].object) continue;
      const long order = count + static_cast<long>(i);
      marks_.push_back({fieldLikes_[i].span.start, 1, order, MarkKind::FieldBegin, i});
      marks_.push_back({fieldLikes_[i].span.end, 0, -order, MarkKind::FieldEnd, i});  // inner ends first
    }
    std::stable_sort(marks_.begin(), marks_.end(), [](const Mark& a, const Mark& b) {
      if (a.at != b.at) return a.at < b.at;
      if (a.phase != b.phase) return a.phase < b.phase;
      return a.order < b.order;
    });
  }

  void collectBoundaries() {
    for (const auto& m : marks_) boundaries_.push_back(m.at);
    for (const auto* spans : {&hyperlinkSpans_, &revisionSpans_}) {
      for (const auto& s : *spans) {
        boundaries_.push_back(s.start);
        boundaries_.push_back(s.end);
      }
    }
    for (const auto& [start, index] : objects_) {
      boundaries_.push_back(start);
      boundaries_.push_back(start + 1);
    }
    for (Position p = 0; p < length(); ++p) {
      if (story_[static_cast<std::size_t>(p)] == U'\r') {
        boundaries_.push_back(p);
        boundaries_.push_back(p + 1);
      }
    }
    boundaries_.push_back(length());
    std::sort(boundaries_.begin(), boundaries_.end());
    boundaries_.erase(std::unique(boundaries_.begin(), boundaries_.end()), boundaries_.end());
  }

  Position nextBoundary(Position after) const {
    return *std::upper_bound(boundaries_.begin(), boundaries_.end(), after);
  }

  void walk() {
    openParagraph(0);
    std::size_t mark = 0;
    Position at = 0;
    for (;;) {
      for (; mark < marks_.size() && marks_[mark].at == at; ++mark) writeMark(marks_[mark]);
      if (at == length()) break;
      const char32_t c = story_[static_cast<std::size_t>(at)];
      if (c == U'\r') {
        throwIfCancellationRequested();
        ++at;
        if (at < length()) {
          openParagraph(at);
        } else {
          paragraph_ = body_;  // what ends the story lies after its last paragraph
          hyperlink_ = revision_ = -1;
          hyperlinkNode_ = revisionNode_ = {};
        }
        continue;
      }
      if (const auto object = objects_.find(at); object != objects_.end()) {
        writeObject(fieldLikes_[object->second], at);
        ++at;
        continue;
      }
      const Position end = nextBoundary(at);
      writeText(at, end);
      at = end;
    }
    extras_.finalParagraphMark = !story_.empty() && story_.back() == U'\r';
  }

  void openParagraph(Position at) {
    paragraph_ = body_.append_child("w:p");
    hyperlink_ = revision_ = -1;
    hyperlinkNode_ = revisionNode_ = {};
    const auto mark = story_.find(U'\r', static_cast<std::size_t>(at));
    if (mark == std::u32string::npos) return;
    const long r = covering(revisionSpans_, static_cast<Position>(mark), 1);
    if (r < 0) return;
    pugi::xml_node runProperties = paragraph_.append_child("w:pPr").append_child("w:rPr");
    revisionAttributes(runProperties.append_child(revisionElement(r)), r);
  }

  const char* revisionElement(long r) const {
    return document_.revisions()[static_cast<std::size_t>(r)].kind == RevisionKind::Insertion ? "w:ins" : "w:del";
  }

  bool inDeletion() const {
    return revision_ >= 0 && document_.revisions()[static_cast<std::size_t>(revision_)].kind == RevisionKind::Deletion;
  }

  // Revision ids follow the bookmarks' so that every annotation id is unique.
  void revisionAttributes(pugi::xml_node node, long r) const {
    const Revision& revision = document_.revisions()[static_cast<std::size_t>(r)];
    node.append_attribute("w:id") = static_cast<long long>(document_.bookmarks().size() + static_cast<std::size_t>(r));
    node.append_attribute("w:author") = revision.author.c_str();
    if (!revision.date.empty()) node.append_attribute("w:date") = revision.date.c_str();
  }

  // The node runs go into for an item covering that hyperlink and revision.
  pugi::xml_node container(long hyperlink, long revision) {
    if (paragraph_ == body_) return body_;
    if (hyperlink != hyperlink_ || revision != revision_) revisionNode_ = {};
    if (hyperlink != hyperlink_) {
      hyperlink_ = hyperlink;
      hyperlinkNode_ =
          hyperlink >= 0 ? openHyperlink(*hyperlinks_[static_cast<std::size_t>(hyperlink)]) : pugi::xml_node();
    }
    if (revision != revision_ || (revision >= 0 && !revisionNode_)) {
      revision_ = revision;
      if (revision >= 0) {
        revisionNode_ = (hyperlinkNode_ ? hyperlinkNode_ : paragraph_).append_child(revisionElement(revision));
        revisionAttributes(revisionNode_, revision);
      }
    }
    if (revisionNode_) return revisionNode_;
    return hyperlinkNode_ ? hyperlinkNode_ : paragraph_;
  }

  pugi::xml_node openHyperlink(const Hyperlink& h) {
    pugi::xml_node node = paragraph_.append_child("w:hyperlink");
    if (!h.address.empty()) {
      node.append_attribute("r:id") = relationships_.add(kHyperlinkRelationship, h.address, true).c_str();
    }
    if (!h.subAddress.empty()) node.append_attribute("w:anchor") = h.subAddress.c_str();
    node.append_attribute("w:history") = "1";
    return node;
  }

  pugi::xml_node markContainer(Position at) {
    return container(covering(hyperlinkSpans_, at, 0), covering(revisionSpans_, at, 0));
  }

  void writeMark(const Mark& mark) {
    switch (mark.kind) {
      case MarkKind::BookmarkStart:
      case MarkKind::BookmarkPoint: {
        pugi::xml_node parent = markContainer(mark.at);
        pugi::xml_node start = parent.append_child("w:bookmarkStart");
        start.append_attribute("w:id") = static_cast<unsigned long long>(mark.index);
        start.append_attribute("w:name") = document_.bookmarks()[mark.index].name.c_str();
        if (mark.kind == MarkKind::BookmarkPoint) bookmarkEnd(parent, mark.index);
        break;
      }
      case MarkKind::BookmarkEnd:
        bookmarkEnd(markContainer(mark.at), mark.index);
        break;
      case MarkKind::FieldBegin: {
        pugi::xml_node parent = markContainer(mark.at);
        fieldBeginning(parent, fieldLikes_[mark.index]);
        fieldChar(parent, "separate");
        break;
      }
      case MarkKind::FieldEnd:
        fieldChar(markContainer(mark.at), "end");
        break;
    }
  }

  static void bookmarkEnd(pugi::xml_node parent, std::size_t index) {
    parent.append_child("w:bookmarkEnd").append_attribute("w:id") = static_cast<unsigned long long>(index);
  }

  static pugi::xml_node fieldChar(pugi::xml_node parent, const char* type) {
    pugi::xml_node fieldChar = parent.append_child("w:r").append_child("w:fldChar");
    fieldChar.append_attribute("w:fldCharType") = type;
    return fieldChar;
  }

  // The begin mark (with a form field's data) and the code.
  void fieldBeginning(pugi::xml_node parent, const FieldLike& f) {
    pugi::xml_node begin = fieldChar(parent, "begin");
    std::string code;
    if (f.field) {
      code = f.field->code;
    } else {
      code = formFieldData(begin.append_child("w:ffData"), *f.formField);
    }
    pugi::xml_node instruction =
        parent.append_child("w:r").append_child(inDeletion() ? "w:delInstrText" : "w:instrText");
    instruction.append_attribute("xml:space") = "preserve";
    instruction.text().set(code.c_str());
  }

  // Fills w:ffData; returns the form field's code.
  static std::string formFieldData(pugi::xml_node data, const FormField& f) {
    data.append_child("w:name").append_attribute("w:val") = f.name.c_str();
    data.append_child("w:enabled");
    data.append_child("w:calcOnExit").append_attribute("w:val") = "0";
    switch (f.kind) {
      case FormFieldKind::CheckBox: {
        pugi::xml_node box = data.append_child("w:checkBox");
        box.append_child("w:sizeAuto");
        box.append_child("w:default").append_attribute("w:val") = "0";
        box.append_child("w:checked").append_attribute("w:val") = f.checked ? "1" : "0";
        return kFormCheckBoxCode;
      }
      case FormFieldKind::DropDown: {
        pugi::xml_node list = data.append_child("w:ddList");
        list.append_child("w:result").append_attribute("w:val") = f.selectedEntry;
        for (const auto& entry : f.entries) list.append_child("w:listEntry").append_attribute("w:val") = entry.c_str();
        return kFormDropDownCode;
      }
      case FormFieldKind::Text:
        break;
    }
    data.append_child("w:textInput");
    return kFormTextCode;
  }

  void writeObject(const FieldLike& f, Position at) {
    pugi::xml_node parent = container(covering(hyperlinkSpans_, at, 1), covering(revisionSpans_, at, 1));
    fieldBeginning(parent, f);
    fieldChar(parent, "end");
  }

  void writeText(Position from, Position to) {
    pugi::xml_node run =
        container(covering(hyperlinkSpans_, from, to - from), covering(revisionSpans_, from, to - from))
            .append_child("w:r");
    const char* textElement = inDeletion() ? "w:delText" : "w:t";
    std::string& pending = pendingText_;
    const auto flush = [&] {
      if (pending.empty()) return;
      pugi::xml_node text = run.append_child(textElement);
      text.append_attribute("xml:space") = "preserve";
      text.text().set(pending.c_str(), pending.size());
      pending.clear();
    };
    for (Position p = from; p < to; ++p) {
      const char32_t c = story_[static_cast<std::size_t>(p)];
      const char* special = c == kTab                 ? "w:tab"
                            : c == kLineBreak         ? "w:br"
                            : c == kPageBreak         ? "w:br"
                            : c == kNonBreakingHyphen ? "w:noBreakHyphen"
                            : c == kOptionalHyphen    ? "w:softHyphen"
                                                      : nullptr;
      if (!special) {
        appendUtf8(pending, c);
        continue;
      }
      flush();
      pugi::xml_node node = run.append_child(special);
      if (c == kPageBreak) node.append_attribute("w:type") = "page";
    }
    flush();
  }
};

}  // namespace

void writeBody(const Document& document, pugi::xml_node body, Relationships& relationships, StandInExtras& extras) {
  BodyWriter(document, body, relationships, extras).write();
}

}  // namespace k58627::standin::word::ooxml
