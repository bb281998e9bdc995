#pragma once
// K58627.dll loaded by its path as a host loads an in-process server, with
// its entry points; and its type library description read from the sources.

#include "component/typelib/TypeLibrary.h"
#include "component/typelib/TypeLibraryText.h"

#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace k58627::testing {

// The build's files, as Wine shows them (drive Z: is the file system's root).
inline std::wstring buildFile(const char* path) {
  std::string text = std::string("Z:") + path;
  return std::wstring(text.begin(), text.end());
}

inline const std::wstring& componentFile() {
  static const std::wstring file = buildFile(K58627_COMPONENT_FILE);
  return file;
}

inline TypeLibrary typeLibraryDescription() {
  std::ifstream in(std::string("Z:") + K58627_SOURCE_DIR + "/src/component/library/K58627.typelib");
  std::ostringstream text;
  text << in.rdbuf();
  return parseTypeLibrary(text.str(), "K58627.typelib");
}

// The project's identifier as the system's GUID.
inline GUID systemGuid(const com::Guid& guid) {
  GUID result;
  std::memcpy(&result, &guid, sizeof result);
  return result;
}

class LoadedComponent {
 public:
  using CanUnloadNow = HRESULT(STDAPICALLTYPE*)();
  using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
  using RegisterServer = HRESULT(STDAPICALLTYPE*)();

  LoadedComponent() : module(LoadLibraryW(componentFile().c_str())) {}
  ~LoadedComponent() {
    if (module) FreeLibrary(module);
  }
  LoadedComponent(const LoadedComponent&) = delete;
  LoadedComponent& operator=(const LoadedComponent&) = delete;

  template <class F>
  F entry(const char* name) const {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  }

  HMODULE module;
};

}  // namespace k58627::testing
