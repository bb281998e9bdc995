#pragma once
// ComponentLibrary: an in-process component's library file loaded into the
// host's process (dlopen), with its four entry points.
//
// The library stays loaded while the ComponentLibrary lives. When it goes,
// the library is unloaded only if it answers DllCanUnloadNow with kOk;
// otherwise objects of the library are still alive (a complement list the
// host kept, a factory lock) and unloading would pull their code away, so the
// library stays loaded for the rest of the process.

#include <memory>
#include <string>

#include "component/abi/EntryPoints.h"

namespace k58627::standin {

class ComponentLibrary {
 public:
  // Loads the file and finds its four entry points. Failure: AutomationError
  // 429 whose description names the file and the problem.
  static std::shared_ptr<ComponentLibrary> load(const std::string& path);
  ~ComponentLibrary();
  ComponentLibrary(const ComponentLibrary&) = delete;
  ComponentLibrary& operator=(const ComponentLibrary&) = delete;

  const std::string& path() const { return path_; }

  com::ResultCode canUnloadNow() const { return canUnloadNow_(); }
  com::ResultCode getClassObject(const com::Guid& clsid, const com::Guid& iid, void** object) const {
    return getClassObject_(&clsid, &iid, object);
  }
  com::ResultCode registerServer() const { return registerServer_(); }
  com::ResultCode unregisterServer() const { return unregisterServer_(); }

 private:
  ComponentLibrary(std::string path, void* handle) : path_(std::move(path)), handle_(handle) {}
  [[noreturn]] static void fail(const std::string& path, const std::string& problem);

  std::string path_;
  void* handle_;
  com::DllCanUnloadNowFunction canUnloadNow_ = nullptr;
  com::DllGetClassObjectFunction getClassObject_ = nullptr;
  com::DllRegisterServerFunction registerServer_ = nullptr;
  com::DllUnregisterServerFunction unregisterServer_ = nullptr;
};

}  // namespace k58627::standin
