#pragma once
// Hyperlinks (class "Hyperlinks") and one hyperlink ("Hyperlink"): an anchor in
// the text that points to an outside address, a place of a document (its
// sub-address, for example a bookmark name), or both.

#include <optional>
#include <string>
#include <vector>

#include "standin/word/ItemCollection.h"

namespace k58627::standin::word {

class HyperlinksObject : public ItemsObject<Hyperlink> {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  using ItemsObject::ItemsObject;
  std::string className() const override { return "Hyperlinks"; }
  Variant itemObject(ItemId id) const override;

 protected:
  const MemberTable& members() const override { return memberTable(); }
};

class HyperlinkObject : public ItemObject<Hyperlink> {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  using ItemObject::ItemObject;
  std::string className() const override { return "Hyperlink"; }

 protected:
  const MemberTable& members() const override { return memberTable(); }
};

}  // namespace k58627::standin::word
