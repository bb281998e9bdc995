// Places the type library description (K58627_TYPELIB_FILE, given by the
// build) into the section ".typelib" of the library file, where hosts read it
// without loading the library, and marks its bounds for the library itself.

#include "component/library/EmbeddedTypeLibrary.h"

#ifndef K58627_TYPELIB_FILE
#error "K58627_TYPELIB_FILE must name the type library description"
#endif

// "a": the section is loaded with the library, so that it can read its own copy.
__asm__(
    ".pushsection .typelib, \"a\", @progbits\n"
    ".globl k58627_typelib_begin\n"
    ".hidden k58627_typelib_begin\n"
    "k58627_typelib_begin:\n"
    ".incbin \"" K58627_TYPELIB_FILE
    "\"\n"
    ".globl k58627_typelib_end\n"
    ".hidden k58627_typelib_end\n"
    "k58627_typelib_end:\n"
    ".popsection\n");

extern "C" const char k58627_typelib_begin[];
extern "C" const char k58627_typelib_end[];

namespace k58627::component {

std::string_view embeddedTypeLibraryText() {
  return std::string_view(k58627_typelib_begin, static_cast<size_t>(k58627_typelib_end - k58627_typelib_begin));
}

}  // namespace k58627::component
