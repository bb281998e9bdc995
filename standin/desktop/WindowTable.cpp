/*
 * Stores the windows by handle and, apart from them, the stacking order of the top-level ones. add
 * and remove change both together, which is why ownedBy looks up handles from order_ without a
 * check. A child is entered in its parent's children instead, and modalStyled_ counts top-level
 * windows only, so both methods adjust it in the same branch as the order.
 */
#include "standin/desktop/WindowTable.h"

#include <algorithm>

namespace k58627::standin {

WindowHandle WindowTable::add(const WindowSpec& wanted) {
  WindowInfo info;
  info.handle = nextHandle_++;
  info.className = wanted.className;
  info.caption = wanted.caption;
  info.parent = wanted.parent;
  info.owner = wanted.parent != 0 ? 0 : wanted.owner;
  info.visible = wanted.visible;
  info.exStyle = wanted.exStyle;
  info.onCloseRequest = wanted.onCloseRequest;
  if (info.parent != 0) {
    windows_.at(info.parent).children.push_back(info.handle);
  } else {
    order_.insert(order_.begin(), info.handle);
    if (info.isModalDialog()) ++modalStyled_;
  }
  WindowHandle handle = info.handle;
  windows_.emplace(handle, std::move(info));
  return handle;
}

void WindowTable::remove(WindowHandle handle) {
  auto it = windows_.find(handle);
  if (it == windows_.end()) return;
  if (it->second.parent != 0) {
    // The parent may be gone already, since remove leaves a window's children in the table.
    if (WindowInfo* parent = find(it->second.parent)) std::erase(parent->children, handle);
  } else {
    std::erase(order_, handle);
    if (it->second.isModalDialog()) --modalStyled_;
  }
  windows_.erase(it);
}

const WindowInfo* WindowTable::find(WindowHandle handle) const {
  auto it = windows_.find(handle);
  return it == windows_.end() ? nullptr : &it->second;
}

WindowInfo* WindowTable::find(WindowHandle handle) {
  auto it = windows_.find(handle);
  return it == windows_.end() ? nullptr : &it->second;
}

const std::vector<WindowHandle>* WindowTable::siblings(WindowHandle handle) const {
  const WindowInfo* info = find(handle);
  if (info == nullptr) return nullptr;
  if (info->parent == 0) return &order_;
  return &find(info->parent)->children;
}

std::vector<WindowHandle> WindowTable::ownedBy(WindowHandle owner) const {
  std::vector<WindowHandle> owned;
  for (WindowHandle handle : order_) {
    if (find(handle)->owner == owner) owned.push_back(handle);
  }
  return owned;
}

WindowHandle WindowTable::topLevelOf(WindowHandle handle) const {
  const WindowInfo* info = find(handle);
  while (info != nullptr && info->parent != 0) info = find(info->parent);
  // 0 for an unknown handle, and also when a parent on the way up has been removed.
  return info == nullptr ? 0 : info->handle;
}

// With window 1 owning 2 and the order 3, 1, 2, raising 1 gathers the group 1, 2 and leaves the
// order 2, 1, 3.
void WindowTable::raiseWithOwned(WindowHandle handle) {
  // The group: the window and everything it owns, directly or through its dialogs.
  std::vector<WindowHandle> group{handle};
  // Indexed because the loop appends to the vector it walks: each owned window found is searched
  // for owned windows in turn.
  for (size_t i = 0; i < group.size(); ++i) {
    for (WindowHandle owned : ownedBy(group[i])) group.push_back(owned);
  }
  std::vector<WindowHandle> raised;
  std::vector<WindowHandle> rest;
  for (WindowHandle h : order_) {
    (std::find(group.begin(), group.end(), h) != group.end() ? raised : rest).push_back(h);
  }
  // Within the group, owned windows stay above their owner: move the owner
  // below all its owned windows when the existing order had it otherwise.
  std::vector<WindowHandle> arranged;
  for (WindowHandle h : raised) {
    if (h != handle) arranged.push_back(h);
  }
  arranged.push_back(handle);
  arranged.insert(arranged.end(), rest.begin(), rest.end());
  order_ = std::move(arranged);
}

}  // namespace k58627::standin
