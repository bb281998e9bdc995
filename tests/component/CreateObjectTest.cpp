// The host's way to the module: from the programmatic identifier, through
// the registry, to the loaded library's class factory.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "ComponentFixture.h"
#include "automation/AutomationError.h"
#include "automation/Call.h"
#include "component/abi/ResultCode.h"
#include "host/AbstractModule.h"
#include "standin/host/CreateObject.h"
#include "support/Failures.h"

using namespace k58627;
using k58627::testing::failureOf;
using k58627::testing::libraryFile;

namespace {

using CreateObject = k58627::testing::ComponentTest;

}  // namespace

TEST_F(CreateObject, FindsTheRegisteredLibraryAndCreatesTheModule) {
  ASSERT_EQ(library->registerServer(), com::kOk);
  const standin::RegisteredServer server = standin::findRegisteredServer(*desktop, "K58627.Module");
  EXPECT_EQ(server.clsid, "{0BCBDFAC-5711-4E20-9F90-3BF9DBEB718B}");
  EXPECT_EQ(server.libraryPath, libraryFile());
  EXPECT_EQ(server.threadingModel, "Apartment");

  DispatchPtr object = standin::createObject(*desktop, "k58627.module");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->className(), "Module");
  EXPECT_EQ(Auto(object).get("ErreurGenerale").toBool(), false) << "its members answer by name";
  std::shared_ptr<socle::AbstractModule> module = std::dynamic_pointer_cast<socle::AbstractModule>(object);
  ASSERT_NE(module, nullptr) << "a host narrows it to its interface";
  EXPECT_FALSE(module->ErreurGenerale());
  object.reset();
  EXPECT_EQ(library->canUnloadNow(), com::kFalse);
  module.reset();
  EXPECT_EQ(library->canUnloadNow(), com::kOk);
}

TEST_F(CreateObject, FailsWith429NamingWhatIsMissing) {
  struct Case {
    std::string what;
    std::function<void()> arrange;
    std::string description;
  };
  const std::string clsid = "CLSID\\{0BCBDFAC-5711-4E20-9F90-3BF9DBEB718B}";
  const std::string missing = scratch.path() + "/absent.so";
  const std::string automation = std::filesystem::canonical(K58627_AUTOMATION_LIBRARY_FILE).string();
  const std::vector<Case> cases = {
      {"not registered", [] {}, "no registry entry K58627.Module\\Clsid"},
      {"no server",
       [&] { desktop->SetRegistryValue("K58627.Module\\Clsid", "", "{0BCBDFAC-5711-4E20-9F90-3BF9DBEB718B}"); },
       "no registry entry " + clsid + "\\InprocServer32"},
      {"a missing file", [&] { desktop->SetRegistryValue(clsid + "\\InprocServer32", "", missing); }, missing + ": "},
      {"no component", [&] { desktop->SetRegistryValue(clsid + "\\InprocServer32", "", automation); },
       automation + ": not an in-process component (an entry point is missing)"},
      {"another class",
       [&] {
         desktop->SetRegistryValue(clsid + "\\InprocServer32", "", libraryFile());
         desktop->SetRegistryValue("K58627.Module\\Clsid", "", "{599A322F-E9C4-48C1-B527-04AD505420F2}");
         desktop->SetRegistryValue("CLSID\\{599A322F-E9C4-48C1-B527-04AD505420F2}\\InprocServer32", "", libraryFile());
       },
       "DllGetClassObject returned 0x80040111"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    std::optional<AutomationError> failure = failureOf([&] { standin::createObject(*desktop, "K58627.Module"); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->number(), errc::CannotCreateObject);
    EXPECT_EQ(failure->source(), "K58627.Module");
    const std::string prefix = "ActiveX component can't create object: ";
    EXPECT_EQ(failure->description().substr(0, prefix.size() + c.description.size()), prefix + c.description);
  }
  EXPECT_EQ(library->canUnloadNow(), com::kOk);
}

TEST(ComponentLibraryUnloading, UnloadsWhenFreeAndStaysLoadedWhileALockIsHeld) {
  const std::string path = libraryFile();
  auto loaded = [&] {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
  };
  standin::ComponentLibrary::load(path).reset();
  EXPECT_FALSE(loaded()) << "nothing of the library was alive";

  std::shared_ptr<standin::ComponentLibrary> library = standin::ComponentLibrary::load(path);
  void* object = nullptr;
  ASSERT_EQ(library->getClassObject(com::kClsidModule, com::kIidClassFactory, &object), com::kOk);
  auto* factory = static_cast<com::ClassFactory*>(object);
  factory->LockServer(1);
  factory->Release();
  library.reset();
  void* kept = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(kept, nullptr) << "the library was unloaded under a lock";

  // Release the lock, then this handle and the one the helper kept.
  auto getClassObject = reinterpret_cast<com::DllGetClassObjectFunction>(dlsym(kept, "DllGetClassObject"));
  ASSERT_EQ(getClassObject(&com::kClsidModule, &com::kIidClassFactory, &object), com::kOk);
  factory = static_cast<com::ClassFactory*>(object);
  factory->LockServer(0);
  factory->Release();
  dlclose(kept);
  dlclose(kept);
  EXPECT_FALSE(loaded());
}
