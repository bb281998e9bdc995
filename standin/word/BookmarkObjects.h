#pragma once
// Bookmarks of a document or of a range (class "Bookmarks") and one bookmark
// (class "Bookmark"). A document's bookmarks are listed by name, as the
// application lists them; a range's, in document order.

#include <string>

#include "standin/word/ItemCollection.h"

namespace k58627::standin::word {

class BookmarksObject : public ItemsObject<Bookmark> {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  using ItemsObject::ItemsObject;
  std::string className() const override { return "Bookmarks"; }
  Variant itemObject(ItemId id) const override;
  // Whether a bookmark of that name (ignoring case) is in the collection.
  bool exists(const std::string& name) const;

 protected:
  const MemberTable& members() const override { return memberTable(); }
  ItemId idInDocumentAt(std::size_t position) const override;
  ItemId idNamed(const std::string& name) const override;
};

class BookmarkObject : public ItemObject<Bookmark> {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  using ItemObject::ItemObject;
  std::string className() const override { return "Bookmark"; }

 protected:
  const MemberTable& members() const override { return memberTable(); }
};

// Whether a bookmark name is one the application accepts.
bool isValidBookmarkName(const std::string& name);

}  // namespace k58627::standin::word
