// The project's headers come before the system's: these name some constants as Windows macros do.
#include "automation/Platform.h"
#include "win32/platform/Win32Platform.h"

#include "win32/component/OwnModule.h"

#include <oleauto.h>

#include <memory>
#include <mutex>
#include <string_view>

#include "automation/AutomationError.h"
#include "component/typelib/TypeLibraryText.h"
#include "win32/automation/ComHolders.h"
#include "win32/automation/RecordTypes.h"
#include "win32/automation/TypeInformation.h"
#include "win32/automation/Utf16.h"
#include "win32/component/DualInterfaces.h"

namespace k58627::component {

namespace {
HMODULE module = nullptr;
}  // namespace

HMODULE ownModule() { return module; }
void setOwnModule(HMODULE handle) { module = handle; }

std::string ownPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) return win32::toUtf8(std::wstring_view(path.data(), length));
    path.resize(path.size() * 2);
  }
}

TypeLibrary ownTypeLibraryDescription() {
  HRSRC found = FindResourceW(module, L"K58627_TYPELIB_TEXT", MAKEINTRESOURCEW(10));  // RT_RCDATA
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) throw AutomationError(kInvalidFileFormat, "K58627", "K58627.dll carries no type library description");
  TypeLibrary library =
      parseTypeLibrary(std::string_view(static_cast<const char*>(data), SizeofResource(module, found)), "K58627.dll");
#ifdef _WIN64
  // The description names the 32-bit target; the 64-bit build's library is
  // compiled and registered for its own.
  library.target = "win64";
#endif
  return library;
}

void prepareProcess() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (!currentPlatform()) setCurrentPlatform(std::make_shared<win32::Win32Platform>());
    win32::registerComponentDualInterfaces();
    win32::ComPtr<ITypeLib> library;
    if (SUCCEEDED(LoadTypeLibEx(win32::toUtf16(ownPath()).c_str(), REGKIND_NONE, &library))) {
      win32::registerRecordTypes(library.Get());
      win32::registerServedTypeLibrary(library.Get());
    }
  });
}

}  // namespace k58627::component
