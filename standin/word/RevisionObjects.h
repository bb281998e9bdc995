#pragma once
// Pending tracked changes (class "Revisions") and one change ("Revision"):
// who made it, what it covers, and accepting or rejecting it.

#include <optional>
#include <string>
#include <vector>

#include "standin/word/ItemCollection.h"

namespace k58627::standin::word {

class RevisionsObject : public ItemsObject<Revision> {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  using ItemsObject::ItemsObject;
  std::string className() const override { return "Revisions"; }
  Variant itemObject(ItemId id) const override;

 protected:
  const MemberTable& members() const override { return memberTable(); }
};

class RevisionObject : public ItemObject<Revision> {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  using ItemObject::ItemObject;
  std::string className() const override { return "Revision"; }

 protected:
  const MemberTable& members() const override { return memberTable(); }
};

}  // namespace k58627::standin::word
