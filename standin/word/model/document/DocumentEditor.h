#pragma once
// The editing engine behind Document: raw edits that keep every anchored item in
// place, and the tracked edits and revision handling built on them. Internal to
// the model; callers use Document.

#include <string>

#include "standin/word/model/document/Document.h"

namespace k58627::standin::word {

// Throw ModelError unless the position, or the span, lies within the story.
void checkPositionIn(const Document& document, Position position);
void checkSpanIn(const Document& document, Span span);

class DocumentEditor {
 public:
  explicit DocumentEditor(Document& document) : d_(document) {}

  ItemId newId() { return d_.nextId_++; }
  void changed() {
    ++d_.changeCount_;
    ++d_.layoutVersion_;
  }

  void checkPosition(Position position) const { checkPositionIn(d_, position); }
  void checkSpan(Span span) const { checkSpanIn(d_, span); }

  // Untracked insertion. Bookmarks at the insertion point grow; receiver (an item
  // id, 0 for none) grows whether the point is at its start, inside or at its end.
  // A revision strictly around the point is split in two.
  void insertRaw(Position position, const std::u32string& text, ItemId receiver = 0);
  // Untracked deletion. Items left empty go, except bookmarks and keep.
  void deleteRaw(Span span, ItemId keep = 0);

  // Untracked replacement: keep (when set) ends up covering exactly the new text,
  // and so do the bookmarks that held or sat in the replaced text. Returns the new
  // text's span.
  Span replaceRaw(Span span, const std::u32string& text, ItemId keep = 0);
  // The bookmarks that receive a replacement of span, and their growth over the
  // inserted text once it is in.
  std::vector<ItemId> bookmarksReceiving(Span span) const;
  void growBookmarks(const std::vector<ItemId>& bookmarks, Span inserted);

  // Tracked edits by author (see Document.h for the rules).
  void insertTracked(Position position, const std::u32string& text, const std::string& author);
  // Returns where the pending deletion now ends (its span may have shrunk when the
  // author's own pending insertions were removed).
  Position deleteTracked(Span span, const std::string& author);

  void accept(ItemId revision);
  void reject(ItemId revision);

  // Puts every item list back in document order.
  void sortItems();

 private:
  void followFields();
  Revision* revision(ItemId id);
  // Merges touching revisions of one kind and author whose meeting point lies in
  // [from, to].
  void mergeRevisionsAround(Position from, Position to);

  Document& d_;
};

}  // namespace k58627::standin::word
