#include "standin/host/CreateObject.h"

#include <cstdio>
#include <optional>

#include "automation/AutomationError.h"
#include "component/abi/ClassFactory.h"
#include "component/abi/Identifiers.h"
#include "standin/host/ComponentLibrary.h"

namespace k58627::standin {

namespace {

[[noreturn]] void cannotCreate(const std::string& progId, const std::string& problem) {
  throw AutomationError(errc::CannotCreateObject, progId,
                        standardDescription(errc::CannotCreateObject) + ": " + problem);
}

std::string hex(com::ResultCode code) {
  char text[11];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<uint32_t>(code));
  return text;
}

std::string required(Platform& registry, const std::string& progId, const std::string& key,
                     const std::string& valueName = "") {
  std::optional<std::string> value = registry.QueryRegistryValue(key, valueName);
  if (!value || value->empty()) cannotCreate(progId, "no registry entry " + key);
  return *value;
}

// Releases a factory pointer on every path.
struct FactoryReleaser {
  void operator()(com::ClassFactory* factory) const { factory->Release(); }
};

}  // namespace

RegisteredServer findRegisteredServer(Platform& registry, const std::string& progId) {
  RegisteredServer server;
  server.clsid = required(registry, progId, progId + "\\Clsid");
  const std::string classKey = "CLSID\\" + server.clsid;
  server.libraryPath = required(registry, progId, classKey + "\\InprocServer32");
  server.threadingModel = registry.QueryRegistryValue(classKey + "\\InprocServer32", "ThreadingModel").value_or("");
  return server;
}

DispatchPtr createObject(Platform& registry, const std::string& progId) {
  RegisteredServer server = findRegisteredServer(registry, progId);
  std::optional<com::Guid> clsid = com::parseGuid(server.clsid);
  if (!clsid) cannotCreate(progId, "malformed class identifier " + server.clsid);
  std::shared_ptr<ComponentLibrary> library;
  try {
    library = ComponentLibrary::load(server.libraryPath);
  } catch (const AutomationError& e) {
    throw e.withSource(progId);
  }

  void* object = nullptr;
  com::ResultCode result = library->getClassObject(*clsid, com::kIidClassFactory, &object);
  if (com::failed(result) || !object) cannotCreate(progId, "DllGetClassObject returned " + hex(result));
  std::unique_ptr<com::ClassFactory, FactoryReleaser> factory(static_cast<com::ClassFactory*>(object));

  object = nullptr;
  result = factory->CreateInstance(nullptr, com::kIidDispatch, &object);
  if (com::failed(result) || !object) cannotCreate(progId, "CreateInstance returned " + hex(result));
  std::unique_ptr<com::ObjectReference> reference(static_cast<com::ObjectReference*>(object));
  factory.reset();

  // The returned pointer releases the object first, then its hold on the library.
  Dispatch* served = reference->get();
  return DispatchPtr(served, [held = std::move(*reference), library = std::move(library)](Dispatch*) mutable {
    held.reset();
    library.reset();
  });
}

}  // namespace k58627::standin
