#pragma once
// The shape shared by the collections of a document's anchored items
// (Bookmarks, Fields, FormFields, Hyperlinks, Revisions) and their items.
//
// A collection belongs to a document, or to a range of it (its scope): a
// document's collection lists every item in document order, a range's the
// items lying inside the range. It answers Count and Item(Index), where Index
// is a position from 1 or, for items that have names, a name. An item object
// holds its item's id and finds the item again on every call; once the item is
// gone (an edit removed it, the document closed), every call fails with 5825
// "The object has been deleted.". Counting, and finding an item by position or
// by id, cost the same at any document size.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "standin/word/Collections.h"
#include "standin/word/DocumentObject.h"
#include "standin/word/WordErrors.h"

namespace k58627::standin::word {

// Error 5825: the item of an automation object is gone.
inline AutomationError objectDeleted() { return wordError(errnum::ObjectDeleted, "The object has been deleted."); }

template <class Item>
class ItemObject : public AppObject {
 public:
  ItemObject(DocumentLink document, ItemId id)
      : AppObject(document->session()), document_(std::move(document)), id_(id) {}

  // The item; 5825 once it is gone.
  const Item& item() const {
    const Item* found = document_->model().template find<Item>(id_);
    if (!found) throw objectDeleted();
    return *found;
  }
  DocumentObject& document() const { return *document_; }
  ItemId id() const { return id_; }

 protected:
  DocumentLink document_;
  ItemId id_;
};

template <class Item>
class ItemsObject : public AppObject {
 public:
  ItemsObject(DocumentLink document, std::optional<Span> scope)
      : AppObject(document->session()), document_(std::move(document)), scope_(scope) {}

  std::size_t count() const { return scope_ ? scoped().size() : model().template items<Item>().size(); }
  // The id of the item at a 0-based position in the collection's order.
  ItemId idAt(std::size_t position) const { return scope_ ? scoped()[position] : idInDocumentAt(position); }
  // Every id, in the collection's order.
  std::vector<ItemId> ids() const {
    std::vector<ItemId> all;
    for (std::size_t i = 0, n = count(); i < n; ++i) all.push_back(idAt(i));
    return all;
  }
  // The id an Item argument picks: a position from 1, else a name (5941 when
  // nothing matches).
  ItemId idOf(const Variant& index) const {
    if (isPosition(index)) return idAt(positionIn(index, count()));
    return idNamed(index.toString());
  }
  // The automation object of an item of this collection.
  virtual Variant itemObject(ItemId id) const = 0;

 protected:
  // The id at a position of the document's own collection (document order
  // unless the collection lists its items otherwise).
  virtual ItemId idInDocumentAt(std::size_t position) const { return model().template items<Item>()[position].id; }
  // The first item of that name, ignoring case; items without names have none.
  virtual ItemId idNamed(const std::string&) const { throw noSuchMember(); }
  const std::optional<Span>& scope() const { return scope_; }
  Document& model() const { return document_->model(); }
  // Whether an item of the document belongs to this collection.
  bool inScope(const Item& item) const { return !scope_ || document_->clamp(*scope_).contains(item.span); }

  DocumentLink document_;

 private:
  const std::vector<ItemId>& scoped() const { return model().template idsWithin<Item>(document_->clamp(*scope_)); }

  std::optional<Span> scope_;
};

// The members every item collection has, first in its member table (their
// dispatch identifiers are 1 and 2): Count and Item(Index).
template <class T>
Members<T> itemCollectionMembers() {
  Members<T> members;
  members.prop("Count", [](T& t, Params&) { return Variant(int32_t(t.count())); })
      .param("Item", {"Index"}, [](T& t, Params& p) { return t.itemObject(t.idOf(p.required(0))); });
  return members;
}

}  // namespace k58627::standin::word
