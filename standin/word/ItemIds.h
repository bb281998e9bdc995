#pragma once
// The identifiers of a collection's items, in document order: those lying inside
// the range when the collection belongs to one, else all of the document's.

#include <optional>
#include <vector>

#include "standin/word/DocumentObject.h"

namespace k58627::standin::word {

template <class Item>
std::vector<ItemId> itemIds(const DocumentObject& document, const std::optional<Span>& scope,
                            const std::vector<Item>& (Document::*all)() const,
                            std::vector<const Item*> (Document::*inSpan)(Span) const) {
  const Document& model = document.model();
  std::vector<ItemId> ids;
  if (scope) {
    for (const Item* item : (model.*inSpan)(document.clamp(*scope))) ids.push_back(item->id);
  } else {
    for (const Item& item : (model.*all)()) ids.push_back(item.id);
  }
  return ids;
}

}  // namespace k58627::standin::word
