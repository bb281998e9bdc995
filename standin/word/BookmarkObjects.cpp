#include "standin/word/BookmarkObjects.h"

#include <algorithm>
#include <cctype>

#include "automation/Text.h"
#include "standin/word/Parts.h"
#include "standin/word/RangeObject.h"
#include "standin/word/WordApplication.h"
#include "standin/word/WordErrors.h"

namespace k58627::standin::word {

namespace {

bool isNameCharacter(unsigned char c) { return c == '_' || c >= 0x80 || std::isalnum(c); }

}  // namespace

bool isValidBookmarkName(const std::string& name) {
  if (name.empty() || name.size() > 40 * 4) return false;
  unsigned char first = static_cast<unsigned char>(name[0]);
  if (!(first == '_' || first >= 0x80 || std::isalpha(first))) return false;
  return std::all_of(name.begin(), name.end(), [](char c) { return isNameCharacter(static_cast<unsigned char>(c)); });
}

Variant BookmarksObject::itemObject(ItemId id) const { return Variant(document_->bookmarkObject(id)); }

// A document lists its bookmarks by name; a range, in document order.
ItemId BookmarksObject::idInDocumentAt(std::size_t position) const { return model().bookmarkIdsByName()[position]; }

ItemId BookmarksObject::idNamed(const std::string& name) const {
  const Bookmark* found = model().findBookmark(name);
  if (!found || !inScope(*found)) throw noSuchMember();
  return found->id;
}

bool BookmarksObject::exists(const std::string& name) const {
  const Bookmark* found = model().findBookmark(name);
  return found != nullptr && inScope(*found);
}

const MemberTable& BookmarksObject::memberTable() {
  using T = BookmarksObject;
  static const MemberTable table =
      itemCollectionMembers<T>()
          .method("Exists", {"Name"}, [](T& t, Params& p) { return Variant(t.exists(p.required(0).toString())); })
          .method("Add", {"Name", "Range"},
                  [](T& t, Params& p) {
                    std::string name = p.required(0).toString();
                    if (!isValidBookmarkName(name))
                      throw wordError(errnum::BadBookmarkName, "Bookmark name is not valid.");
                    DocumentObject& document = *t.document_;
                    Span span = p.has(1) ? spanOfRangeArgument(p[1], document) : document.clamp(document.selection);
                    const Bookmark& added = document.model().addBookmark(name, span);
                    return Variant(document.bookmarkObject(added.id));
                  })
          .byDefault("Item")
          .build();
  return table;
}

const MemberTable& BookmarkObject::memberTable() {
  using T = BookmarkObject;
  static const MemberTable table =
      Members<T>()
          .prop("Name", [](T& t, Params&) { return Variant(t.item().name); })
          .prop("Range", [](T& t, Params&) { return Variant(t.document_->range(t.item().span)); })
          .prop("Start", [](T& t, Params&) { return Variant(int32_t(t.item().span.start)); })
          .prop("End", [](T& t, Params&) { return Variant(int32_t(t.item().span.end)); })
          .prop("Empty", [](T& t, Params&) { return Variant(t.item().span.empty()); })
          .method("Select", {},
                  [](T& t, Params&) {
                    t.document_->selection = t.item().span;
                    t.document_->app().activateDocument(t.document_->shared());
                    return Variant();
                  })
          .method("Delete", {},
                  [](T& t, Params&) {
                    t.document_->model().deleteBookmark(t.item().name);
                    return Variant();
                  })
          .byDefault("Name")
          .build();
  return table;
}

}  // namespace k58627::standin::word
