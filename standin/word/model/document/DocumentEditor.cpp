#include "standin/word/model/document/DocumentEditor.h"

#include <algorithm>
#include <unordered_map>

#include "standin/word/model/ModelError.h"
#include "standin/word/model/document/UtcTime.h"

namespace k58627::standin::word {
namespace {

enum class Growth { None, AtStart, Receiver };

void shiftForInsert(Span& s, Position at, Position length, Growth growth) {
  const bool growsHere = growth == Growth::Receiver
                             ? (s.start <= at && at <= s.end)
                             : (s.start < at && at < s.end) || (growth == Growth::AtStart && s.start == at);
  if (growsHere) {
    s.end += length;
  } else if (at <= s.start) {
    s.start += length;
    s.end += length;
  }
}

Position mapForDelete(Position x, Span cut) {
  if (x <= cut.start) return x;
  if (x >= cut.end) return x - cut.length();
  return cut.start;
}

void shrinkForDelete(Span& s, Span cut) {
  s.start = mapForDelete(s.start, cut);
  s.end = mapForDelete(s.end, cut);
}

// Document order: by start, the outer of two items with one start first.
template <typename Item>
void sortByPosition(std::vector<Item>& items) {
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.span.start != b.span.start) return a.span.start < b.span.start;
    return a.span.end > b.span.end;
  });
}

template <typename Item>
void shrinkAll(std::vector<Item>& items, Span cut, ItemId keep) {
  for (auto& item : items) shrinkForDelete(item.span, cut);
  std::erase_if(items, [&](const Item& item) { return item.span.empty() && item.id != keep; });
}

bool overlaps(Span a, Span b) { return a.start < b.end && b.start < a.end; }

}  // namespace

void checkPositionIn(const Document& document, Position position) {
  if (position < 0 || position > document.length()) {
    throw ModelError("position " + std::to_string(position) + " is outside the text (0 to " +
                     std::to_string(document.length()) + ")");
  }
}

void checkSpanIn(const Document& document, Span span) {
  if (span.start > span.end) {
    throw ModelError("the range starts at " + std::to_string(span.start) + ", after its end " +
                     std::to_string(span.end));
  }
  checkPositionIn(document, span.start);
  checkPositionIn(document, span.end);
}

void DocumentEditor::insertRaw(Position position, const std::u32string& text, ItemId receiver) {
  if (text.empty()) return;
  const auto length = static_cast<Position>(text.size());
  d_.story_.insert(static_cast<std::size_t>(position), text);
  const auto growthOf = [&](ItemId id, Growth usual) { return id == receiver ? Growth::Receiver : usual; };
  for (auto& b : d_.bookmarks_) shiftForInsert(b.span, position, length, growthOf(b.id, Growth::AtStart));
  for (auto& f : d_.fields_) shiftForInsert(f.span, position, length, growthOf(f.id, Growth::None));
  for (auto& f : d_.formFields_) shiftForInsert(f.span, position, length, growthOf(f.id, Growth::None));
  for (auto& h : d_.hyperlinks_) shiftForInsert(h.span, position, length, growthOf(h.id, Growth::None));
  std::vector<Revision> splitOff;
  for (auto& r : d_.revisions_) {
    if (r.id != receiver && r.span.start < position && position < r.span.end) {
      Revision right = r;
      right.id = newId();
      right.span = {position + length, r.span.end + length};
      r.span.end = position;
      splitOff.push_back(std::move(right));
    } else {
      shiftForInsert(r.span, position, length, growthOf(r.id, Growth::None));
    }
  }
  d_.revisions_.insert(d_.revisions_.end(), splitOff.begin(), splitOff.end());
  sortItems();
  changed();
}

void DocumentEditor::deleteRaw(Span span, ItemId keep) {
  if (span.empty()) return;
  d_.story_.erase(static_cast<std::size_t>(span.start), static_cast<std::size_t>(span.length()));
  for (auto& b : d_.bookmarks_) shrinkForDelete(b.span, span);
  shrinkAll(d_.fields_, span, keep);
  shrinkAll(d_.formFields_, span, keep);
  shrinkAll(d_.hyperlinks_, span, keep);
  shrinkAll(d_.revisions_, span, keep);
  sortItems();
  changed();
}

Span DocumentEditor::replaceRaw(Span span, const std::u32string& text, ItemId keep) {
  const auto receivers = bookmarksReceiving(span);
  deleteRaw(span, keep);
  insertRaw(span.start, text, keep);
  const Span inserted{span.start, span.start + static_cast<Position>(text.size())};
  growBookmarks(receivers, inserted);
  return inserted;
}

std::vector<ItemId> DocumentEditor::bookmarksReceiving(Span span) const {
  std::vector<ItemId> receivers;
  for (const auto& b : d_.bookmarks_) {
    const bool pointInside = b.span.empty() && span.start <= b.span.start && b.span.start <= span.end;
    if (overlaps(b.span, span) || pointInside) receivers.push_back(b.id);
  }
  return receivers;
}

void DocumentEditor::growBookmarks(const std::vector<ItemId>& bookmarks, Span inserted) {
  for (auto& b : d_.bookmarks_) {
    if (std::find(bookmarks.begin(), bookmarks.end(), b.id) == bookmarks.end()) continue;
    b.span = {std::min(b.span.start, inserted.start), std::max(b.span.end, inserted.end)};
  }
  sortItems();
}

void DocumentEditor::insertTracked(Position position, const std::u32string& text, const std::string& author) {
  if (text.empty()) return;
  const auto length = static_cast<Position>(text.size());
  const auto own = std::find_if(d_.revisions_.begin(), d_.revisions_.end(), [&](const Revision& r) {
    return r.kind == RevisionKind::Insertion && r.author == author && r.span.start <= position &&
           position <= r.span.end;
  });
  if (own != d_.revisions_.end()) {
    insertRaw(position, text, own->id);
  } else {
    insertRaw(position, text);
    d_.revisions_.push_back({newId(), RevisionKind::Insertion, author, {position, position + length}, utcNowText()});
    sortItems();
  }
  mergeRevisionsAround(position, position + length);
}

Position DocumentEditor::deleteTracked(Span span, const std::string& author) {
  // The author's own pending insertions in the span simply disappear.
  std::vector<Span> ownPieces;
  for (const auto& r : d_.revisions_) {
    if (r.kind == RevisionKind::Insertion && r.author == author && overlaps(r.span, span)) {
      ownPieces.push_back({std::max(r.span.start, span.start), std::min(r.span.end, span.end)});
    }
  }
  std::sort(ownPieces.begin(), ownPieces.end(), [](Span a, Span b) { return a.start > b.start; });
  for (const Span piece : ownPieces) {
    deleteRaw(piece);
    span.end -= piece.length();
  }
  // What is not yet pending deletion becomes a deletion by the author.
  std::vector<Span> gaps;
  Position cursor = span.start;
  for (const auto& r : d_.revisions_) {  // in document order, never overlapping
    if (r.kind != RevisionKind::Deletion || !overlaps(r.span, span)) continue;
    if (r.span.start > cursor) gaps.push_back({cursor, r.span.start});
    cursor = std::max(cursor, r.span.end);
  }
  if (cursor < span.end) gaps.push_back({cursor, span.end});
  for (const Span gap : gaps) {
    std::vector<Revision> rightParts;
    for (auto& r : d_.revisions_) {  // another author's insertion gives way to the deletion
      if (!overlaps(r.span, gap)) continue;
      const Span left{r.span.start, gap.start};
      const Span right{gap.end, r.span.end};
      if (right.length() > 0) {
        Revision part = r;
        part.id = newId();
        part.span = right;
        rightParts.push_back(std::move(part));
      }
      r.span = left.length() > 0 ? left : Span{gap.start, gap.start};
    }
    std::erase_if(d_.revisions_, [](const Revision& r) { return r.span.empty(); });
    d_.revisions_.insert(d_.revisions_.end(), rightParts.begin(), rightParts.end());
    d_.revisions_.push_back({newId(), RevisionKind::Deletion, author, gap, utcNowText()});
    sortItems();
  }
  if (!gaps.empty() || !ownPieces.empty()) changed();
  mergeRevisionsAround(span.start, span.end);
  return span.end;
}

void DocumentEditor::mergeRevisionsAround(Position from, Position to) {
  auto& revisions = d_.revisions_;
  for (std::size_t i = 0; i + 1 < revisions.size();) {
    Revision& a = revisions[i];
    const Revision& b = revisions[i + 1];
    const Position meeting = a.span.end;
    if (a.kind == b.kind && a.author == b.author && meeting == b.span.start && from <= meeting && meeting <= to) {
      a.span.end = b.span.end;
      revisions.erase(revisions.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    } else {
      ++i;
    }
  }
}

Revision* DocumentEditor::revision(ItemId id) {
  for (auto& r : d_.revisions_) {
    if (r.id == id) return &r;
  }
  throw ModelError("no revision " + std::to_string(id) + " in the document");
}

void DocumentEditor::accept(ItemId id) {
  const Revision r = *revision(id);
  std::erase_if(d_.revisions_, [&](const Revision& x) { return x.id == id; });
  changed();
  if (r.kind == RevisionKind::Deletion) deleteRaw(r.span);
}

void DocumentEditor::reject(ItemId id) {
  const Revision r = *revision(id);
  std::erase_if(d_.revisions_, [&](const Revision& x) { return x.id == id; });
  changed();
  if (r.kind == RevisionKind::Insertion) deleteRaw(r.span);
}

// A HYPERLINK field's link covers the field's result, wherever an edit took
// the field; it goes with the field.
void DocumentEditor::followFields() {
  const auto madeOfField = [](const Hyperlink& h) { return h.field != 0; };
  if (std::none_of(d_.hyperlinks_.begin(), d_.hyperlinks_.end(), madeOfField)) return;
  std::unordered_map<ItemId, Span> spans;
  for (const auto& f : d_.fields_) spans.emplace(f.id, f.span);
  std::erase_if(d_.hyperlinks_, [&](const Hyperlink& h) { return h.field != 0 && !spans.contains(h.field); });
  for (auto& h : d_.hyperlinks_) {
    if (h.field != 0) h.span = spans.at(h.field);
  }
}

void DocumentEditor::sortItems() {
  followFields();
  ++d_.layoutVersion_;
  sortByPosition(d_.bookmarks_);
  sortByPosition(d_.fields_);
  sortByPosition(d_.formFields_);
  sortByPosition(d_.hyperlinks_);
  sortByPosition(d_.revisions_);
}

}  // namespace k58627::standin::word
