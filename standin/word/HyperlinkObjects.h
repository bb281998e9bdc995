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
  using ItemsObject::ItemsObject;
  std::string className() const override { return "Hyperlinks"; }
  Variant itemObject(ItemId id) const override;

 protected:
  const MemberTable& members() const override;
};

class HyperlinkObject : public ItemObject<Hyperlink> {
 public:
  using ItemObject::ItemObject;
  std::string className() const override { return "Hyperlink"; }

 protected:
  const MemberTable& members() const override;
};

}  // namespace k58627::standin::word
