// The four entry points of libK58627.so. Nothing else leaves the library:
// exports.map hides every other symbol.

#include "component/abi/EntryPoints.h"

#include <dlfcn.h>

#include <filesystem>
#include <optional>
#include <string>

#include "automation/AutomationError.h"
#include "automation/Platform.h"
#include "component/abi/Identifiers.h"
#include "component/library/CreeModule.h"
#include "component/library/EmbeddedTypeLibrary.h"
#include "component/server/ModuleClassFactory.h"
#include "component/server/ObjectCount.h"
#include "component/server/Registration.h"
#include "component/typelib/TypeLibraryText.h"

namespace {

using namespace k58627;

// The absolute path of this library's file, as the registration records it.
// dladdr is the platform's way for a library to find its own file.
std::optional<std::string> libraryPath() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<const void*>(&DllRegisterServer), &info) || !info.dli_fname) return std::nullopt;
  std::error_code error;
  std::filesystem::path path = std::filesystem::canonical(info.dli_fname, error);
  if (error) return std::nullopt;
  return path.string();
}

std::optional<TypeLibrary> ownTypeLibrary() {
  try {
    return parseTypeLibrary(component::embeddedTypeLibraryText(), "libK58627.so");
  } catch (const AutomationError&) {
    return std::nullopt;
  }
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) com::ResultCode DllCanUnloadNow() {
  return component::canUnload() ? com::kOk : com::kFalse;
}

__attribute__((visibility("default"))) com::ResultCode DllGetClassObject(const com::Guid* clsid, const com::Guid* iid,
                                                                         void** object) {
  if (!object) return com::kInvalidPointer;
  *object = nullptr;
  if (!clsid || !iid) return com::kInvalidPointer;
  if (*clsid != com::kClsidModule) return com::kClassNotAvailable;
  if (*iid != com::kIidClassFactory && *iid != com::kIidUnknown) return com::kNoInterface;
  try {
    *object = component::newModuleClassFactory(&component::CreeModule);
    return com::kOk;
  } catch (...) {
    return com::kOutOfMemory;
  }
}

__attribute__((visibility("default"))) com::ResultCode DllRegisterServer() {
  std::shared_ptr<Platform> platform = currentPlatform();
  if (!platform) return com::kUnexpected;
  std::optional<std::string> path = libraryPath();
  std::optional<TypeLibrary> library = ownTypeLibrary();
  if (!path || !library) return com::kSelfRegTypeLib;
  return component::registerServer(*platform, *library, *path);
}

__attribute__((visibility("default"))) com::ResultCode DllUnregisterServer() {
  std::shared_ptr<Platform> platform = currentPlatform();
  if (!platform) return com::kUnexpected;
  std::optional<TypeLibrary> library = ownTypeLibrary();
  if (!library) return com::kSelfRegTypeLib;
  return component::unregisterServer(*platform, *library);
}

}  // extern "C"
