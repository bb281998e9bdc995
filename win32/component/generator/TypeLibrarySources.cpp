// Writes the sources of K58627.dll's type library, version resource and dual
// interfaces' vtables from the type library description, at build time:
//
//   k58627_typelib_sources DESCRIPTION IDL_FILE VERSION_RC_FILE ORIGINAL_FILENAME VTABLE_CPP_FILE IDL_HEADER
//
// IDL_HEADER: the name of the header widl writes from IDL_FILE, which the vtables' source includes.
//
// Exit status 0 on success, 1 with a message on stderr otherwise.

#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "component/typelib/IdlText.h"
#include "component/typelib/TypeLibraryText.h"
#include "win32/component/generator/DualInterfaceText.h"

namespace {

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::cerr << "usage: k58627_typelib_sources DESCRIPTION IDL_FILE VERSION_RC_FILE ORIGINAL_FILENAME"
                 " VTABLE_CPP_FILE IDL_HEADER\n";
    return 1;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
    std::ostringstream text;
    text << in.rdbuf();
    const k58627::TypeLibrary library = k58627::parseTypeLibrary(text.str(), argv[1]);
    writeFile(argv[2], k58627::idlText(library));
    writeFile(argv[3], k58627::versionResourceText(library.versionInformation, argv[4]));
    writeFile(argv[5], k58627::dualInterfaceSource(library, argv[6]));
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "k58627_typelib_sources: " << e.what() << "\n";
    return 1;
  }
}
