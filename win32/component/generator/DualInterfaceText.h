#pragma once
// The C++ source of the dual interfaces' vtables, written from the type
// library description at build time beside the IDL: one class per interface
// (the host's imported ones and the library's own), deriving from the
// interface of the header widl writes for the IDL and implementing each member
// by forwarding its arguments to the served object by name; and
// registerComponentDualInterfaces, which registers them for the classes that
// implement them (the default interface and the ones the class implements).

#include <string>

#include "component/typelib/TypeLibrary.h"

namespace k58627 {

// header: the widl header the source includes ("K58627.h").
// Failure: AutomationError kInvalidFileFormat for a parameter or result
// type that has no vtable form (an interface or a record by reference).
std::string dualInterfaceSource(const TypeLibrary& library, const std::string& header);

}  // namespace k58627
