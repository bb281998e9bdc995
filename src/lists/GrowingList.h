#pragma once
// The storage both lists share: items at positions 1..count, an empty item at
// position 0 once the list holds anything, growth only, error 9 out of range.

#include <cstdint>
#include <vector>

#include "automation/AutomationError.h"

namespace k58627 {

template <class T>
class GrowingList {
 public:
  void add(T item) {
    if (items_.empty()) items_.emplace_back();  // position 0: the empty item
    items_.push_back(std::move(item));
  }
  int32_t count() const { return items_.empty() ? 0 : static_cast<int32_t>(items_.size() - 1); }
  // The item at that position.
  const T& at(int32_t position) const {
    if (items_.empty() || position < 0 || position > count()) {
      throw AutomationError::standard(errc::SubscriptOutOfRange, "K58627");
    }
    return items_[static_cast<size_t>(position)];
  }

 private:
  std::vector<T> items_;
};

}  // namespace k58627
