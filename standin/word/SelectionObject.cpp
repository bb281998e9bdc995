#include "standin/word/SelectionObject.h"

#include <vector>

#include "standin/word/Parts.h"
#include "standin/word/RangeObject.h"
#include "standin/word/WordApplication.h"
#include "standin/word/WordErrors.h"

namespace k58627::standin::word {

namespace {

constexpr int32_t kGoToBookmark = -1;
constexpr int32_t kUnitLine = 5;
constexpr int32_t kUnitStory = 6;
constexpr int32_t kExtend = 1;

// The code points of UTF-8 text (positions count code points).
std::u32string codePoints(const std::string& text) {
  std::u32string points;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
    char32_t point = length == 1 ? c : c & (0x7F >> length);
    for (int k = 1; k < length && i + k < text.size(); ++k) point = (point << 6) | (text[i + k] & 0x3F);
    points.push_back(point);
    i += length;
  }
  return points;
}

bool endsLine(char32_t c) { return c == U'\r' || c == U'\v' || c == U'\n'; }

std::shared_ptr<DocumentObject> activeDocument(SelectionObject& s) { return s.app().requireActiveDocument(); }

std::shared_ptr<RangeObject> selectionRange(SelectionObject& s) {
  std::shared_ptr<DocumentObject> document = activeDocument(s);
  return document->range(document->selection);
}

// Runs an edit on the selection's range and keeps the selection on its result.
template <class Edit>
Variant editSelection(SelectionObject& s, Edit edit) {
  std::shared_ptr<RangeObject> range = selectionRange(s);
  edit(*range);
  range->document().selection = range->span();
  return Variant();
}

// Forwards a collection member to the selection's range.
Variant rangeMember(SelectionObject& s, const char* member, Params& p) {
  std::shared_ptr<RangeObject> range = selectionRange(s);
  std::vector<Arg> args;
  if (p.has(0)) args.push_back(Arg{p[0], nullptr, {}});
  return range->invokeByName(member, CallKind::Get, args);
}

// Moves (or extends) the selection to a line or story boundary; returns how far it moved.
Variant moveTo(SelectionObject& s, Params& p, bool toEnd) {
  std::shared_ptr<DocumentObject> document = activeDocument(s);
  int32_t unit = p.get(0, kUnitLine).toInt32();
  bool extend = p.get(1, 0).toInt32() == kExtend;
  Span span = document->clamp(document->selection);
  std::string text = document->model().text();
  Position target;
  if (unit == kUnitStory) {
    target = toEnd ? document->model().length() : 0;
  } else {
    target = toEnd ? lineEnd(text, span.end) : lineStart(text, span.start);
  }
  Position from = toEnd ? span.end : span.start;
  if (extend) {
    document->selection = toEnd ? Span{span.start, target} : Span{target, span.end};
  } else {
    document->selection = Span{target, target};
  }
  return Variant(int32_t(toEnd ? target - from : from - target));
}

Variant goTo(SelectionObject& s, Params& p) {
  std::shared_ptr<DocumentObject> document = activeDocument(s);
  int32_t what = p.get(0, kGoToBookmark).toInt32();
  if (what == kGoToBookmark) {
    std::string name = p.get(3, "").toString();
    const Bookmark* bookmark = document->model().findBookmark(name);
    if (!bookmark) throw wordError(errnum::BookmarkMissing, "This bookmark does not exist.");
    document->selection = bookmark->span;
  } else {
    document->selection = Span{0, 0};
  }
  return Variant(document->range(document->selection));
}

}  // namespace

Position lineStart(const std::string& text, Position position) {
  std::u32string points = codePoints(text);
  Position i = std::min<Position>(position, static_cast<Position>(points.size()));
  while (i > 0 && !endsLine(points[i - 1])) --i;
  return i;
}

Position lineEnd(const std::string& text, Position position) {
  std::u32string points = codePoints(text);
  Position i = std::min<Position>(position, static_cast<Position>(points.size()));
  while (i < static_cast<Position>(points.size()) && !endsLine(points[i])) ++i;
  return i;
}

const MemberTable& SelectionObject::memberTable() {
  using T = SelectionObject;
  static const MemberTable table =
      Members<T>()
          .method("GoTo", {"What", "Which", "Count", "Name"}, goTo)
          .method("HomeKey", {"Unit", "Extend"}, [](T& s, Params& p) { return moveTo(s, p, false); })
          .method("EndKey", {"Unit", "Extend"}, [](T& s, Params& p) { return moveTo(s, p, true); })
          .prop("Range", [](T& s, Params&) { return Variant(selectionRange(s)); })
          .prop("Document", [](T& s, Params&) { return Variant(activeDocument(s)); })
          .prop("Start", [](T& s, Params&) { return Variant(int32_t(selectionRange(s)->span().start)); })
          .prop("End", [](T& s, Params&) { return Variant(int32_t(selectionRange(s)->span().end)); })
          .prop(
              "Text", [](T& s, Params&) { return Variant(selectionRange(s)->text()); },
              [](T& s, Params& p) {
                std::string text = p.value().toString();
                editSelection(s, [&](RangeObject& r) { r.setText(text); });
              })
          .method("TypeText", {"Text"},
                  [](T& s, Params& p) {
                    std::string text = p.required(0).toString();
                    std::shared_ptr<RangeObject> range = selectionRange(s);
                    range->setText(text);
                    Span typed = range->span();
                    range->document().selection = Span{typed.end, typed.end};
                    return Variant();
                  })
          .method("InsertBefore", {"Text"},
                  [](T& s, Params& p) {
                    std::string text = p.required(0).toString();
                    return editSelection(s, [&](RangeObject& r) { r.insertBefore(text); });
                  })
          .method("InsertAfter", {"Text"},
                  [](T& s, Params& p) {
                    std::string text = p.required(0).toString();
                    return editSelection(s, [&](RangeObject& r) { r.insertAfter(text); });
                  })
          .method("Delete", {"Unit", "Count"},
                  [](T& s, Params&) { return editSelection(s, [](RangeObject& r) { r.remove(); }); })
          .method("Collapse", {"Direction"},
                  [](T& s, Params& p) {
                    std::shared_ptr<DocumentObject> document = activeDocument(s);
                    Span span = document->clamp(document->selection);
                    Position at = p.get(0, 1).toInt32() == 0 ? span.end : span.start;
                    document->selection = Span{at, at};
                    return Variant();
                  })
          .param("Fields", {"Index"}, [](T& s, Params& p) { return rangeMember(s, "Fields", p); })
          .param("FormFields", {"Index"}, [](T& s, Params& p) { return rangeMember(s, "FormFields", p); })
          .param("Hyperlinks", {"Index"}, [](T& s, Params& p) { return rangeMember(s, "Hyperlinks", p); })
          .param("Bookmarks", {"Index"}, [](T& s, Params& p) { return rangeMember(s, "Bookmarks", p); })
          .param("InlineShapes", {"Index"}, [](T& s, Params& p) { return rangeMember(s, "InlineShapes", p); })
          .param("Revisions", {"Index"}, [](T& s, Params& p) { return rangeMember(s, "Revisions", p); })
          .build();
  return table;
}

}  // namespace k58627::standin::word
