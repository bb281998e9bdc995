#pragma once
// The stand-in applications' object model: every class their automation
// objects belong to, with its member table, read without creating an object.
// The player checks a script's names against it and prints it as a reference.

#include <string_view>
#include <vector>

#include "automation/DispatchObject.h"

namespace k58627::standin {

struct ObjectClass {
  std::string_view application;  // "Word" or "Excel"
  std::string_view name;         // the class as the application names it: "Document", "FormField"
  const MemberTable& (*members)();
};

// Every class, the word processor's first, each application's Application first.
const std::vector<ObjectClass>& objectModel();

}  // namespace k58627::standin
