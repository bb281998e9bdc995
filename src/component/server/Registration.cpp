#include "component/server/Registration.h"

#include <cstdio>

#include "automation/Utf8Path.h"
#include "component/abi/Identifiers.h"
#include "component/abi/ResultCode.h"

namespace k58627::component {

namespace {

std::string typeLibraryKey(const TypeLibrary& library) { return "TypeLib\\" + com::formatGuid(library.uuid); }
std::string typeLibraryVersionKey(const TypeLibrary& library) {
  return typeLibraryKey(library) + "\\" + library.version.text();
}
std::string interfaceKey(const TypeInterface& i) { return "Interface\\" + com::formatGuid(i.uuid); }
std::string classKey(const TypeClass& c) { return "CLSID\\" + com::formatGuid(c.uuid); }

// The locale as the registry names it: hexadecimal without leading zeros ("409").
std::string lcidName(uint32_t lcid) {
  char text[9];
  std::snprintf(text, sizeof text, "%x", lcid);
  return text;
}

// The default interfaces of the classes, each once.
std::vector<const TypeInterface*> classInterfaces(const TypeLibrary& library) {
  std::vector<const TypeInterface*> result;
  for (const TypeClass& c : library.classes) {
    const TypeInterface* i = library.findInterface(c.defaultInterface);
    if (!i) continue;
    bool seen = false;
    for (const TypeInterface* known : result) seen = seen || known == i;
    if (!seen) result.push_back(i);
  }
  return result;
}

// Runs one registration step: a failure of any kind gives the step's code.
template <class Step>
com::ResultCode step(com::ResultCode onFailure, Step&& run) {
  try {
    run();
    return com::kOk;
  } catch (...) {
    return onFailure;
  }
}

std::vector<const TypeClass*> creatableClasses(const TypeLibrary& library) {
  std::vector<const TypeClass*> result;
  for (const TypeClass& c : library.classes) {
    if (c.instancing == Instancing::Creatable) result.push_back(&c);
  }
  return result;
}

}  // namespace

std::vector<std::string> registeredKeys(const TypeLibrary& library) {
  std::vector<std::string> keys{typeLibraryVersionKey(library)};
  for (const TypeInterface* i : classInterfaces(library)) keys.push_back(interfaceKey(*i));
  for (const TypeClass* c : creatableClasses(library)) {
    keys.push_back(library.progId(*c));
    keys.push_back(classKey(*c));
  }
  return keys;
}

void registerTypeLibrary(Platform& registry, const TypeLibrary& library, const std::string& libraryPath) {
  const std::string libid = com::formatGuid(library.uuid);
  const std::string version = typeLibraryVersionKey(library);
  registry.SetRegistryValue(version, "", library.helpString.empty() ? library.name : library.helpString);
  registry.SetRegistryValue(version + "\\FLAGS", "", "0");
  registry.SetRegistryValue(version + "\\HELPDIR", "", parentFolderOf(libraryPath));
  registry.SetRegistryValue(version + "\\" + lcidName(library.lcid) + "\\" + library.target, "", libraryPath);
  const std::string marshaller = com::formatGuid(com::kClsidTypeLibraryMarshaler);
  for (const TypeInterface* i : classInterfaces(library)) {
    const std::string key = interfaceKey(*i);
    registry.SetRegistryValue(key, "", i->name);
    registry.SetRegistryValue(key + "\\ProxyStubClsid", "", marshaller);
    registry.SetRegistryValue(key + "\\ProxyStubClsid32", "", marshaller);
    registry.SetRegistryValue(key + "\\TypeLib", "", libid);
    registry.SetRegistryValue(key + "\\TypeLib", "Version", library.version.text());
  }
}

void registerClasses(Platform& registry, const TypeLibrary& library, const std::string& libraryPath) {
  const std::string libid = com::formatGuid(library.uuid);
  for (const TypeClass* c : creatableClasses(library)) {
    const std::string progId = library.progId(*c);
    const std::string clsid = com::formatGuid(c->uuid);
    registry.SetRegistryValue(progId, "", progId);
    registry.SetRegistryValue(progId + "\\Clsid", "", clsid);
    const std::string key = classKey(*c);
    registry.SetRegistryValue(key, "", progId);
    registry.SetRegistryValue(key + "\\InprocServer32", "", libraryPath);
    registry.SetRegistryValue(key + "\\InprocServer32", "ThreadingModel", "Apartment");
    registry.SetRegistryValue(key + "\\ProgID", "", progId);
    registry.SetRegistryValue(key + "\\VERSION", "", library.version.text());
    registry.SetRegistryValue(key + "\\TypeLib", "", libid);
    registry.SetRegistryValue(key + "\\Programmable", "", "");
  }
}

void unregisterClasses(Platform& registry, const TypeLibrary& library) {
  for (const TypeClass* c : creatableClasses(library)) {
    registry.DeleteRegistryTree(library.progId(*c));
    registry.DeleteRegistryTree(classKey(*c));
  }
}

void unregisterTypeLibrary(Platform& registry, const TypeLibrary& library) {
  for (const TypeInterface* i : classInterfaces(library)) registry.DeleteRegistryTree(interfaceKey(*i));
  registry.DeleteRegistryTree(typeLibraryVersionKey(library));
  // The library's key goes too once no other version of it is registered.
  const std::string key = typeLibraryKey(library);
  if (registry.RegKeyExists(key) && registry.RegEnumKeys(key).empty() && !registry.QueryRegistryValue(key, "")) {
    registry.DeleteRegistryTree(key);
  }
}

com::ResultCode registerServer(Platform& registry, const TypeLibrary& library, const std::string& libraryPath) {
  com::ResultCode result = step(com::kSelfRegTypeLib, [&] { registerTypeLibrary(registry, library, libraryPath); });
  if (com::succeeded(result)) {
    result = step(com::kSelfRegClass, [&] { registerClasses(registry, library, libraryPath); });
  }
  if (com::failed(result)) {
    // Leave nothing half-written behind.
    step(result, [&] { unregisterClasses(registry, library); });
    step(result, [&] { unregisterTypeLibrary(registry, library); });
  }
  return result;
}

com::ResultCode unregisterServer(Platform& registry, const TypeLibrary& library) {
  com::ResultCode result = step(com::kSelfRegClass, [&] { unregisterClasses(registry, library); });
  com::ResultCode typeLibraryResult = step(com::kSelfRegTypeLib, [&] { unregisterTypeLibrary(registry, library); });
  return com::failed(result) ? result : typeLibraryResult;
}

}  // namespace k58627::component
