// Registration of the loaded library in the stand-in desktop's registry.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ComponentFixture.h"
#include "automation/AutomationError.h"
#include "component/abi/ResultCode.h"

using namespace k58627;
using k58627::testing::dumpRegistry;
using k58627::testing::libraryFile;

namespace {

using Registration = k58627::testing::ComponentTest;

const std::string kClsid = "CLSID\\{0BCBDFAC-5711-4E20-9F90-3BF9DBEB718B}";
const std::string kTypeLib = "TypeLib\\{95B2D35C-7987-4C4E-9875-FE5CA4B621F9}";
const std::string kMarshaller = "{00020424-0000-0000-C000-000000000046}";

// The default interfaces of the public classes, with their identifiers.
const std::vector<std::pair<std::string, std::string>> kInterfaces = {
    {"_Module", "{B0AE1BA1-22DF-43B0-AFC2-0851B86D8D00}"},
    {"_ComplementInfo", "{260F1877-2BC4-4DD2-B567-E8C72366A2FC}"},
    {"_FichiersDeTravail", "{539A19BE-C942-4845-826B-28ED685536E0}"},
    {"_Question0701", "{BDBB1EA5-361F-450D-AF99-06B5B47B0F43}"},
    {"_Question0706", "{427D4A42-A77B-4FBE-9E1C-41364245D4B3}"},
    {"_Question0707", "{798E6AE0-8C14-4B2E-8C14-AC617F5B58E9}"},
    {"_Question0709", "{27C1F208-48AC-4507-A6F3-4DF34FA8FE19}"},
    {"_Question0710", "{22C8B15C-7D44-46F3-8917-F0A58964A336}"},
};

// Keys that belong to others and must outlive our unregistration.
void writeForeignKeys(Platform& registry) {
  registry.SetRegistryValue("CLSID\\{11111111-2222-3333-4444-555555555555}\\InprocServer32", "", "/opt/autre.so");
  registry.SetRegistryValue("Interface\\{B89DEBFE-53AC-11D3-9C0A-004033A65846}", "", "AbstractModule");  // the host's
  registry.SetRegistryValue("TypeLib\\{B89DEBFB-53AC-11D3-9C0A-004033A65846}\\1.0", "", "Socle");
  registry.SetRegistryValue("K58627.Autre\\Clsid", "", "{11111111-2222-3333-4444-555555555555}");
  registry.SetRegistryValue("Word.application.11", "Marque", "garder");
}

}  // namespace

TEST_F(Registration, WritesTheClassTheTypeLibraryAndTheInterfaces) {
  ASSERT_EQ(library->registerServer(), com::kOk);
  const std::string path = libraryFile();
  struct Value {
    std::string key;
    std::string name;
    std::string data;
  };
  std::vector<Value> expected = {
      {"K58627.Module", "", "K58627.Module"},
      {"K58627.Module\\Clsid", "", "{0BCBDFAC-5711-4E20-9F90-3BF9DBEB718B}"},
      {kClsid, "", "K58627.Module"},
      {kClsid + "\\InprocServer32", "", path},
      {kClsid + "\\InprocServer32", "ThreadingModel", "Apartment"},
      {kClsid + "\\ProgID", "", "K58627.Module"},
      {kClsid + "\\VERSION", "", "1.0"},
      {kClsid + "\\TypeLib", "", "{95B2D35C-7987-4C4E-9875-FE5CA4B621F9}"},
      {kClsid + "\\Programmable", "", ""},
      {kTypeLib + "\\1.0", "", "Tavo Cursia Commun - Dll Interactive K58627"},
      {kTypeLib + "\\1.0\\FLAGS", "", "0"},
      {kTypeLib + "\\1.0\\HELPDIR", "", std::filesystem::path(path).parent_path().string()},
      {kTypeLib + "\\1.0\\409\\win32", "", path},
  };
  for (const auto& [name, iid] : kInterfaces) {
    const std::string key = "Interface\\" + iid;
    expected.push_back({key, "", name});
    expected.push_back({key + "\\ProxyStubClsid", "", kMarshaller});
    expected.push_back({key + "\\ProxyStubClsid32", "", kMarshaller});
    expected.push_back({key + "\\TypeLib", "", "{95B2D35C-7987-4C4E-9875-FE5CA4B621F9}"});
    expected.push_back({key + "\\TypeLib", "Version", "1.0"});
  }
  for (const Value& v : expected) {
    EXPECT_EQ(desktop->QueryRegistryValue(v.key, v.name), v.data) << v.key << " " << v.name;
  }
  // Nothing else: every key written is one of those above.
  size_t keys = 0;
  for (const auto& [entry, data] : dumpRegistry(*desktop)) keys += entry.ends_with("|(key)");
  EXPECT_EQ(keys, 3u /* CLSID, TypeLib, Interface */ + 2 + 6 + 1 + 5 + kInterfaces.size() * 4);
}

TEST_F(Registration, RegisteringAgainChangesNothing) {
  ASSERT_EQ(library->registerServer(), com::kOk);
  const auto once = dumpRegistry(*desktop);
  ASSERT_EQ(library->registerServer(), com::kOk);
  EXPECT_EQ(dumpRegistry(*desktop), once);
}

TEST_F(Registration, UnregisteringRemovesEveryKeyOfOursAndLeavesTheOthers) {
  writeForeignKeys(*desktop);
  const auto before = dumpRegistry(*desktop);
  ASSERT_EQ(library->registerServer(), com::kOk);
  ASSERT_EQ(library->unregisterServer(), com::kOk);
  EXPECT_EQ(dumpRegistry(*desktop), before);
  ASSERT_EQ(library->unregisterServer(), com::kOk) << "unregistering twice is harmless";
  EXPECT_EQ(dumpRegistry(*desktop), before);
}

TEST_F(Registration, UnregisteringKeepsAnotherVersionOfTheTypeLibrary) {
  desktop->SetRegistryValue(kTypeLib + "\\2.0\\409\\win32", "", "/opt/K58627-2.so");
  ASSERT_EQ(library->registerServer(), com::kOk);
  ASSERT_EQ(library->unregisterServer(), com::kOk);
  EXPECT_FALSE(desktop->RegKeyExists(kTypeLib + "\\1.0"));
  EXPECT_EQ(desktop->QueryRegistryValue(kTypeLib + "\\2.0\\409\\win32", ""), "/opt/K58627-2.so");
  EXPECT_FALSE(desktop->RegKeyExists("K58627.Module"));
  EXPECT_FALSE(desktop->RegKeyExists(kClsid));
}

TEST_F(Registration, WithoutACurrentPlatformNothingIsWritten) {
  setCurrentPlatform(nullptr);
  EXPECT_EQ(library->registerServer(), com::kUnexpected);
  EXPECT_EQ(library->unregisterServer(), com::kUnexpected);
  EXPECT_TRUE(desktop->RegEnumKeys("").empty());
}

namespace {

// A platform whose registry is the desktop's, except that writing under one
// key fails as a registry that refuses the write does.
class RefusingRegistry : public Platform {
 public:
  RefusingRegistry(std::shared_ptr<standin::Desktop> desktop, std::string refused)
      : desktop_(std::move(desktop)), refused_(std::move(refused)) {}

  void SetRegistryValue(const std::string& key, const std::string& valueName, const std::string& data) override {
    if (key.starts_with(refused_)) throw AutomationError(errc::PathFileAccess, "", "Accès refusé: " + key);
    desktop_->SetRegistryValue(key, valueName, data);
  }
  std::optional<std::string> QueryRegistryValue(const std::string& key, const std::string& valueName) override {
    return desktop_->QueryRegistryValue(key, valueName);
  }
  bool RegKeyExists(const std::string& key) override { return desktop_->RegKeyExists(key); }
  std::vector<std::string> RegEnumKeys(const std::string& key) override { return desktop_->RegEnumKeys(key); }
  void DeleteRegistryTree(const std::string& key) override { desktop_->DeleteRegistryTree(key); }

  // Nothing else is used by registration.
  WindowHandle FindWindowA(const std::optional<std::string>&, const std::optional<std::string>&) override { return 0; }
  WindowHandle FindWindowExA(WindowHandle, WindowHandle, const std::optional<std::string>&,
                             const std::optional<std::string>&) override {
    return 0;
  }
  WindowHandle GetWindow(WindowHandle, uint32_t) override { return 0; }
  int32_t GetWindowTextA(WindowHandle, std::string&, int32_t) override { return 0; }
  int32_t GetWindowLongA(WindowHandle, int32_t) override { return 0; }
  WindowHandle GetParent(WindowHandle) override { return 0; }
  int32_t GetClassNameA(WindowHandle, std::string&, int32_t) override { return 0; }
  int32_t IsWindowVisible(WindowHandle) override { return 0; }
  int32_t IsIconic(WindowHandle) override { return 0; }
  int32_t ShowWindow(WindowHandle, int32_t) override { return 0; }
  int32_t SetForegroundWindow(WindowHandle) override { return 0; }
  int32_t SendMessageA(WindowHandle, uint32_t, int32_t, int32_t) override { return 0; }
  int32_t LockWindowUpdate(WindowHandle) override { return 0; }
  void SendKeys(const std::string&, bool) override {}
  DispatchPtr CreateObject(const std::string&) override { throw AutomationError::standard(errc::CannotCreateObject); }
  void Name(const std::string&, const std::string&) override {}
  int32_t MakeSureDirectoryPathExists(const std::string&) override { return 0; }
  void Sleep(uint32_t) override {}

 private:
  int32_t runningObject(const std::string&, DispatchPtr&) override { return errc::CannotCreateObject; }
  int32_t setAttributes(const std::string&, int32_t) override { return 0; }
  int32_t deleteFile(const std::string&) override { return 0; }

  std::shared_ptr<standin::Desktop> desktop_;
  std::string refused_;
};

}  // namespace

TEST_F(Registration, AFailedRegistrationLeavesNothingHalfWritten) {
  writeForeignKeys(*desktop);
  const auto before = dumpRegistry(*desktop);
  struct Case {
    std::string refused;
    com::ResultCode expected;
  };
  for (const Case& c :
       {Case{"Interface\\{539A19BE", com::kSelfRegTypeLib}, Case{kClsid + "\\ProgID", com::kSelfRegClass}}) {
    setCurrentPlatform(std::make_shared<RefusingRegistry>(desktop, c.refused));
    EXPECT_EQ(library->registerServer(), c.expected) << c.refused;
    EXPECT_EQ(dumpRegistry(*desktop), before) << c.refused;
  }
}
