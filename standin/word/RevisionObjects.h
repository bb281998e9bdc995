#pragma once
// Pending tracked changes (class "Revisions") and one change ("Revision"):
// who made it, what it covers, and accepting or rejecting it.

#include <optional>
#include <string>
#include <vector>

#include "standin/word/DocumentObject.h"

namespace k58627::standin::word {

class RevisionsObject : public AppObject {
 public:
  RevisionsObject(DocumentLink document, std::optional<Span> scope);
  std::string className() const override { return "Revisions"; }
  std::vector<ItemId> ids() const;

 protected:
  const MemberTable& members() const override;

 private:
  DocumentLink document_;
  std::optional<Span> scope_;
};

class RevisionObject : public AppObject {
 public:
  RevisionObject(DocumentLink document, ItemId id);
  std::string className() const override { return "Revision"; }
  const Revision& item() const;

 protected:
  const MemberTable& members() const override;

 private:
  DocumentLink document_;
  ItemId id_;
};

}  // namespace k58627::standin::word
