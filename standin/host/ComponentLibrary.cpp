#include "standin/host/ComponentLibrary.h"

#include <dlfcn.h>

#include "automation/AutomationError.h"

namespace k58627::standin {

namespace {
template <class Function>
Function entryPoint(void* handle, const char* name) {
  return reinterpret_cast<Function>(dlsym(handle, name));
}
}  // namespace

void ComponentLibrary::fail(const std::string& path, const std::string& problem) {
  throw AutomationError(errc::CannotCreateObject, "K58627",
                        standardDescription(errc::CannotCreateObject) + ": " + path + ": " + problem);
}

std::shared_ptr<ComponentLibrary> ComponentLibrary::load(const std::string& path) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = dlerror();
    fail(path, reason ? reason : "cannot be loaded");
  }
  std::shared_ptr<ComponentLibrary> library(new ComponentLibrary(path, handle));
  library->canUnloadNow_ = entryPoint<com::DllCanUnloadNowFunction>(handle, "DllCanUnloadNow");
  library->getClassObject_ = entryPoint<com::DllGetClassObjectFunction>(handle, "DllGetClassObject");
  library->registerServer_ = entryPoint<com::DllRegisterServerFunction>(handle, "DllRegisterServer");
  library->unregisterServer_ = entryPoint<com::DllUnregisterServerFunction>(handle, "DllUnregisterServer");
  if (!library->canUnloadNow_ || !library->getClassObject_ || !library->registerServer_ ||
      !library->unregisterServer_) {
    fail(path, "not an in-process component (an entry point is missing)");
  }
  return library;
}

ComponentLibrary::~ComponentLibrary() {
  if (!canUnloadNow_ || canUnloadNow_() == com::kOk) dlclose(handle_);
}

}  // namespace k58627::standin
