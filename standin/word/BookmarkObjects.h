#pragma once
// Bookmarks of a document or of a range (class "Bookmarks") and one bookmark
// (class "Bookmark"). A document's bookmarks are listed by name, as the
// application lists them; a range's, in document order.

#include <optional>
#include <string>
#include <vector>

#include "standin/word/DocumentObject.h"

namespace k58627::standin::word {

class BookmarksObject : public AppObject {
 public:
  BookmarksObject(DocumentLink document, std::optional<Span> scope);
  std::string className() const override { return "Bookmarks"; }
  std::vector<ItemId> ids() const;

 protected:
  const MemberTable& members() const override;

 private:
  DocumentLink document_;
  std::optional<Span> scope_;
};

class BookmarkObject : public AppObject {
 public:
  BookmarkObject(DocumentLink document, ItemId id);
  std::string className() const override { return "Bookmark"; }
  // The bookmark; 5825 once it was deleted.
  const Bookmark& item() const;

 protected:
  const MemberTable& members() const override;

 private:
  DocumentLink document_;
  ItemId id_;
};

// Whether a bookmark name is one the application accepts.
bool isValidBookmarkName(const std::string& name);

}  // namespace k58627::standin::word
