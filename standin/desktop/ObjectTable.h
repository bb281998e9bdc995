#pragma once
// ObjectTable: the classes the desktop can start by name and the objects that
// run for a class name, the way the system's class registration and running
// object table serve GetObject and CreateObject. Class names ignore case.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/Dispatch.h"

namespace k58627::standin {

// Makes a new instance of a class (a new application with its own windows).
using ClassFactory = std::function<DispatchPtr()>;

class ObjectTable {
 public:
  // Registers or replaces the factory of the class.
  void registerClass(std::string_view className, ClassFactory factory);
  // The factory, or nullptr when the class is unknown.
  const ClassFactory* factory(std::string_view className) const;

  // Adds the object to the class's running list (once: registering the same
  // object again has no effect).
  void registerRunning(std::string_view className, DispatchPtr object);
  void revokeRunning(std::string_view className, const DispatchPtr& object);
  // The objects registered for the class, earliest first.
  std::vector<DispatchPtr> running(std::string_view className) const;

 private:
  struct Factory {
    std::string lowerName;
    ClassFactory make;
  };
  struct Running {
    std::string lowerName;
    DispatchPtr object;
  };
  std::vector<Factory> factories_;
  std::vector<Running> running_;
};

}  // namespace k58627::standin
