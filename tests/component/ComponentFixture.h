#pragma once
// What the component's tests share: the built library's path, a stand-in
// desktop made the process's current platform in a fresh folder, the loaded
// library, and a dump of the registry for comparisons.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "automation/Platform.h"
#include "component/abi/ClassFactory.h"
#include "component/abi/Identifiers.h"
#include "component/abi/ModuleReference.h"
#include "standin/desktop/Desktop.h"
#include "standin/host/ComponentLibrary.h"
#include "support/StandInSession.h"

namespace k58627::testing {

inline std::string libraryFile() { return std::filesystem::canonical(K58627_LIBRARY_FILE).string(); }

// Every key of the registry below key, with its default value and the named
// values registration uses: "key|value name" -> data.
inline void dumpRegistry(Platform& registry, const std::string& key, std::map<std::string, std::string>& out) {
  for (const char* valueName : {"", "ThreadingModel", "Version", "Marque"}) {
    if (auto data = registry.QueryRegistryValue(key, valueName)) out[key + "|" + valueName] = *data;
  }
  if (!key.empty()) out[key + "|(key)"] = "";
  for (const std::string& sub : registry.RegEnumKeys(key)) {
    dumpRegistry(registry, key.empty() ? sub : key + "\\" + sub, out);
  }
}
inline std::map<std::string, std::string> dumpRegistry(Platform& registry) {
  std::map<std::string, std::string> out;
  dumpRegistry(registry, "", out);
  return out;
}

// A stand-in desktop made current, and the component library loaded.
class ComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop = standin::Desktop::create(scratch.path() + "/bureau");
    setCurrentPlatform(desktop);
    library = standin::ComponentLibrary::load(libraryFile());
    ASSERT_EQ(library->canUnloadNow(), com::kOk) << "an earlier test left an object of the library alive";
  }
  void TearDown() override {
    library.reset();
    setCurrentPlatform(nullptr);
  }

  // The class factory of Module, counted once for the test.
  com::ClassFactory* factory() {
    void* object = nullptr;
    EXPECT_EQ(library->getClassObject(com::kClsidModule, com::kIidClassFactory, &object), com::kOk);
    return static_cast<com::ClassFactory*>(object);
  }

  // A module made by the library's class factory (the factory released again).
  std::shared_ptr<socle::AbstractModule> createModule() {
    com::ClassFactory* f = factory();
    void* object = nullptr;
    EXPECT_EQ(f->CreateInstance(nullptr, com::kIidAbstractModule, &object), com::kOk);
    f->Release();
    std::unique_ptr<com::ModuleReference> reference(static_cast<com::ModuleReference*>(object));
    return reference ? *reference : nullptr;
  }

  TempFolder scratch;
  std::shared_ptr<standin::Desktop> desktop;
  std::shared_ptr<standin::ComponentLibrary> library;
};

}  // namespace k58627::testing
