#include "component/typelib/TypeLibraryFile.h"

#include "automation/AutomationError.h"
#include "component/typelib/ElfFile.h"
#include "component/typelib/TypeLibraryText.h"

namespace k58627 {

TypeLibrary readTypeLibraryFile(const std::string& libraryPath) {
  std::optional<std::string> text = ElfFile::read(libraryPath).section(kTypeLibrarySection);
  if (!text) {
    throw AutomationError(kInvalidFileFormat, "K58627", libraryPath + ": no type library in the file");
  }
  return parseTypeLibrary(*text, libraryPath);
}

}  // namespace k58627
