#pragma once
// Helpers shared by the word processor's collections: how an Item argument
// (a position from 1, or a name) picks a member, and how a collection's
// members are handed out so that the same item always gives the same object.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "automation/Variant.h"

namespace k58627::standin::word {

// True when the Item argument is a number (a position), false for a name.
bool isPosition(const Variant& index);

// The 0-based slot of a position argument; 5941 when it is not 1..count.
std::size_t positionIn(const Variant& index, std::size_t count);

// The 0-based slot of the first member whose name matches (ignoring case), or
// the position; 5941 when nothing matches.
std::size_t memberIndex(const Variant& index, std::size_t count, const std::function<std::string(std::size_t)>& nameAt);

// A cache of automation objects keyed by an item's identity: the same key gives
// the very same object for as long as the cache lives.
template <class Key, class Object>
class ObjectCache {
 public:
  template <class Make>
  std::shared_ptr<Object> get(const Key& key, Make make) {
    auto found = objects_.find(key);
    if (found != objects_.end()) return found->second;
    std::shared_ptr<Object> made = make();
    objects_.emplace(key, made);
    return made;
  }
  void clear() { objects_.clear(); }

 private:
  std::unordered_map<Key, std::shared_ptr<Object>> objects_;
};

}  // namespace k58627::standin::word
