#pragma once
// Hyperlinks (class "Hyperlinks") and one hyperlink ("Hyperlink"): an anchor in
// the text that points to an outside address, a place of a document (its
// sub-address, for example a bookmark name), or both.

#include <optional>
#include <string>
#include <vector>

#include "standin/word/DocumentObject.h"

namespace k58627::standin::word {

class HyperlinksObject : public AppObject {
 public:
  HyperlinksObject(DocumentLink document, std::optional<Span> scope);
  std::string className() const override { return "Hyperlinks"; }
  std::vector<ItemId> ids() const;

 protected:
  const MemberTable& members() const override;

 private:
  DocumentLink document_;
  std::optional<Span> scope_;
};

class HyperlinkObject : public AppObject {
 public:
  HyperlinkObject(DocumentLink document, ItemId id);
  std::string className() const override { return "Hyperlink"; }
  const Hyperlink& item() const;

 protected:
  const MemberTable& members() const override;

 private:
  DocumentLink document_;
  ItemId id_;
};

}  // namespace k58627::standin::word
