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

AutomationError deleted() { return wordError(errnum::ObjectDeleted, "The object has been deleted."); }

bool isNameCharacter(unsigned char c) { return c == '_' || c >= 0x80 || std::isalnum(c); }

}  // namespace

bool isValidBookmarkName(const std::string& name) {
  if (name.empty() || name.size() > 40 * 4) return false;
  unsigned char first = static_cast<unsigned char>(name[0]);
  if (!(first == '_' || first >= 0x80 || std::isalpha(first))) return false;
  return std::all_of(name.begin(), name.end(), [](char c) { return isNameCharacter(static_cast<unsigned char>(c)); });
}

BookmarksObject::BookmarksObject(DocumentLink document, std::optional<Span> scope)
    : AppObject(document->session()), document_(std::move(document)), scope_(scope) {}

std::vector<ItemId> BookmarksObject::ids() const {
  const Document& model = document_->model();
  std::vector<const Bookmark*> listed;
  for (const Bookmark& bookmark : model.bookmarks()) {
    if (!scope_ || document_->clamp(*scope_).contains(bookmark.span)) listed.push_back(&bookmark);
  }
  // A document lists its bookmarks by name; a range, in document order.
  if (!scope_) {
    std::stable_sort(listed.begin(), listed.end(),
                     [](const Bookmark* a, const Bookmark* b) { return lowerText(a->name) < lowerText(b->name); });
  }
  std::vector<ItemId> ids;
  for (const Bookmark* bookmark : listed) ids.push_back(bookmark->id);
  return ids;
}

const MemberTable& BookmarksObject::members() const {
  using T = BookmarksObject;
  static const MemberTable table =
      Members<T>()
          .prop("Count", [](T& t, Params&) { return Variant(int32_t(t.ids().size())); })
          .param("Item", {"Index"},
                 [](T& t, Params& p) {
                   std::vector<ItemId> ids = t.ids();
                   const Document& model = t.document_->model();
                   size_t i = memberIndex(p.required(0), ids.size(), [&](size_t k) {
                     for (const Bookmark& b : model.bookmarks()) {
                       if (b.id == ids[k]) return b.name;
                     }
                     return std::string();
                   });
                   return Variant(t.document_->bookmarkObject(ids[i]));
                 })
          .method("Exists", {"Name"},
                  [](T& t, Params& p) {
                    std::string name = p.required(0).toString();
                    std::vector<ItemId> ids = t.ids();
                    const Bookmark* found = t.document_->model().findBookmark(name);
                    return Variant(found != nullptr && std::find(ids.begin(), ids.end(), found->id) != ids.end());
                  })
          .method("Add", {"Name", "Range"},
                  [](T& t, Params& p) {
                    std::string name = p.required(0).toString();
                    if (!isValidBookmarkName(name)) throw wordError(errnum::BadBookmarkName, "Bookmark name is not valid.");
                    DocumentObject& document = *t.document_;
                    Span span = p.has(1) ? spanOfRangeArgument(p[1], document) : document.clamp(document.selection);
                    const Bookmark& added = document.model().addBookmark(name, span);
                    return Variant(document.bookmarkObject(added.id));
                  })
          .byDefault("Item")
          .build();
  return table;
}

BookmarkObject::BookmarkObject(DocumentLink document, ItemId id)
    : AppObject(document->session()), document_(std::move(document)), id_(id) {}

const Bookmark& BookmarkObject::item() const {
  for (const Bookmark& bookmark : document_->model().bookmarks()) {
    if (bookmark.id == id_) return bookmark;
  }
  throw deleted();
}

const MemberTable& BookmarkObject::members() const {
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
