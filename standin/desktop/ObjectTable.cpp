/*
 * Keeps two lists searched by lowered class name: factories, at most one entry per class, and
 * running objects, where a class may have several and an object may stand under several names.
 * Names are lowered both on registration and on lookup, so the two match whatever case the caller
 * uses.
 */
#include "standin/desktop/ObjectTable.h"

#include <algorithm>

#include "automation/Text.h"

namespace k58627::standin {

void ObjectTable::registerClass(std::string_view className, ClassFactory factory) {
  std::string lowerName = lowerText(className);
  for (Factory& entry : factories_) {
    if (entry.lowerName == lowerName) {
      entry.make = std::move(factory);
      return;
    }
  }
  factories_.push_back({std::move(lowerName), std::move(factory)});
}

// The pointer leads into factories_, so use it before the next registerClass, which may move or
// replace the entry. A class registered with an empty factory counts as unknown.
const ClassFactory* ObjectTable::factory(std::string_view className) const {
  std::string lowerName = lowerText(className);
  for (const Factory& entry : factories_) {
    if (entry.lowerName == lowerName && entry.make) return &entry.make;
  }
  return nullptr;
}

void ObjectTable::registerRunning(std::string_view className, DispatchPtr object) {
  if (!object) return;
  std::string lowerName = lowerText(className);
  for (const Running& entry : running_) {
    if (entry.lowerName == lowerName && entry.object == object) return;
  }
  running_.push_back({std::move(lowerName), std::move(object)});
}

void ObjectTable::revokeRunning(std::string_view className, const DispatchPtr& object) {
  std::string lowerName = lowerText(className);
  std::erase_if(running_, [&](const Running& entry) { return entry.lowerName == lowerName && entry.object == object; });
}

std::vector<DispatchPtr> ObjectTable::running(std::string_view className) const {
  std::string lowerName = lowerText(className);
  std::vector<DispatchPtr> found;
  for (const Running& entry : running_) {
    if (entry.lowerName == lowerName) found.push_back(entry.object);
  }
  return found;
}

}  // namespace k58627::standin
