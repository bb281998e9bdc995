#pragma once
// Lookups of a document's anchored items that cost the same at any document
// size: an item by its id, a bookmark by its name, the bookmarks in name order,
// and the items within a span. Each is built on demand from the item list and
// kept until the list changes (the document's layout version moves on every
// edit and every reordering), and a hit is checked against the list itself, so
// that a stale entry is never believed.
//
// The lookups cache state inside const documents: a document is used from one
// thread at a time.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "automation/Text.h"
#include "standin/word/model/document/Items.h"

namespace k58627::standin::word {

inline constexpr std::uint64_t kNeverBuilt = ~std::uint64_t(0);

template <class Item>
class ItemIndex {
 public:
  // The item of that id, or null when there is none.
  const Item* find(const std::vector<Item>& items, ItemId id, std::uint64_t version) const {
    auto slot = slots_.find(id);
    if (slot != slots_.end() && slot->second < items.size() && items[slot->second].id == id) {
      return &items[slot->second];
    }
    if (slot == slots_.end() && builtAt_ == version && slots_.size() == items.size()) return nullptr;
    rebuild(items, version);
    slot = slots_.find(id);
    return slot == slots_.end() ? nullptr : &items[slot->second];
  }

  // The ids of the items lying within span, in document order. Items are
  // ordered by start, so only those starting inside span are looked at; the
  // last span's listing is kept, so that walking a range's items one position
  // at a time lists them once.
  const std::vector<ItemId>& within(const std::vector<Item>& items, Span span, std::uint64_t version) const {
    if (withinAt_ == version && withinSpan_ == span) return within_;
    within_.clear();
    auto first = std::lower_bound(items.begin(), items.end(), span.start,
                                  [](const Item& item, Position start) { return item.span.start < start; });
    for (auto it = first; it != items.end() && it->span.start <= span.end; ++it) {
      if (span.contains(it->span)) within_.push_back(it->id);
    }
    withinAt_ = version;
    withinSpan_ = span;
    return within_;
  }

 private:
  void rebuild(const std::vector<Item>& items, std::uint64_t version) const {
    slots_.clear();
    slots_.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) slots_.emplace(items[i].id, i);
    builtAt_ = version;
  }

  mutable std::unordered_map<ItemId, std::size_t> slots_;
  mutable std::uint64_t builtAt_ = kNeverBuilt;
  mutable std::vector<ItemId> within_;
  mutable Span withinSpan_;
  mutable std::uint64_t withinAt_ = kNeverBuilt;
};

// Bookmarks by name (names are unique without regard to case) and in name order.
class BookmarkNames {
 public:
  const Bookmark* find(const std::vector<Bookmark>& bookmarks, std::string_view name, std::uint64_t version) const {
    const std::string key = lowerText(name);
    auto slot = slots_.find(key);
    if (slot != slots_.end() && slot->second < bookmarks.size() && lowerText(bookmarks[slot->second].name) == key) {
      return &bookmarks[slot->second];
    }
    if (slot == slots_.end() && builtAt_ == version && slots_.size() == bookmarks.size()) return nullptr;
    rebuild(bookmarks, version);
    slot = slots_.find(key);
    return slot == slots_.end() ? nullptr : &bookmarks[slot->second];
  }

  // The bookmarks' ids ordered by name, ignoring case; document order among
  // names that lower alike.
  const std::vector<ItemId>& byName(const std::vector<Bookmark>& bookmarks, std::uint64_t version) const {
    if (orderAt_ == version && order_.size() == bookmarks.size()) return order_;
    std::vector<std::pair<std::string, ItemId>> keyed;
    keyed.reserve(bookmarks.size());
    for (const Bookmark& bookmark : bookmarks) keyed.emplace_back(lowerText(bookmark.name), bookmark.id);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    order_.clear();
    for (const auto& entry : keyed) order_.push_back(entry.second);
    orderAt_ = version;
    return order_;
  }

 private:
  void rebuild(const std::vector<Bookmark>& bookmarks, std::uint64_t version) const {
    slots_.clear();
    slots_.reserve(bookmarks.size());
    for (std::size_t i = 0; i < bookmarks.size(); ++i) slots_.emplace(lowerText(bookmarks[i].name), i);
    builtAt_ = version;
  }

  mutable std::unordered_map<std::string, std::size_t> slots_;
  mutable std::uint64_t builtAt_ = kNeverBuilt;
  mutable std::vector<ItemId> order_;
  mutable std::uint64_t orderAt_ = kNeverBuilt;
};

}  // namespace k58627::standin::word
