#pragma once
// The library's count of live objects and of server locks, which decides
// whether the library may be unloaded. Every object the library hands to a
// host is counted from its creation to its last release: class factories,
// modules, and the complement lists a module hands out.
// All calls arrive on the host's thread (apartment model); the counts are
// atomic all the same so that a wrong caller cannot corrupt them.

#include <cstdint>
#include <memory>
#include <utility>

namespace k58627::component {

void objectCreated();
void objectReleased();
int32_t liveObjects();

void lockTaken();
void lockReleased();  // no effect when no lock is held
int32_t locksHeld();

// True when no object is alive and no lock is held.
bool canUnload();

// The same object, counted as alive until the last copy of the returned
// pointer is gone (null stays null, uncounted).
template <class T>
std::shared_ptr<T> counted(std::shared_ptr<T> object) {
  if (!object) return object;
  struct Release {
    std::shared_ptr<T> kept;
    void operator()(T*) {
      kept.reset();
      objectReleased();
    }
  };
  T* raw = object.get();
  objectCreated();
  return std::shared_ptr<T>(raw, Release{std::move(object)});
}

}  // namespace k58627::component
