#pragma once
// Reading the type library that a component carries in its library file,
// without loading the library: the text description held in the file's
// section ".typelib".

#include <string>

#include "component/typelib/TypeLibrary.h"

namespace k58627 {

// The section of a component's file that holds its type library.
inline constexpr const char* kTypeLibrarySection = ".typelib";

// Failure: AutomationError 53 for a missing file, 321 for a file that is no
// ELF file, carries no type library or holds a malformed one; the
// description names the file and the problem.
TypeLibrary readTypeLibraryFile(const std::string& libraryPath);

}  // namespace k58627
