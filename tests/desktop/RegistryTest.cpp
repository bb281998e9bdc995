// The registry: keys and values, case, deletion, and persistence across desktops.
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "DesktopFixture.h"

namespace k58627::standin::testing {
namespace {

using RegistryTest = DesktopTest;

constexpr const char* kClsid = "CLSID\\{8E1F6A2C-58627-4D0B-9C11-0000000000A1}";

TEST_F(RegistryTest, ValuesLiveUnderKeysWhoseNamesIgnoreCase) {
  desktop_->SetRegistryValue(std::string(kClsid) + "\\InprocServer32", "", "/opt/libK58627.so");
  desktop_->SetRegistryValue(std::string(kClsid) + "\\InprocServer32", "ThreadingModel", "Apartment");
  desktop_->SetRegistryValue("K58627.Module\\CLSID", "", "{x}");

  EXPECT_EQ(desktop_->QueryRegistryValue("clsid\\{8e1f6a2c-58627-4d0b-9c11-0000000000a1}\\inprocserver32", ""),
            "/opt/libK58627.so");
  EXPECT_EQ(desktop_->QueryRegistryValue(std::string(kClsid) + "\\InprocServer32", "threadingmodel"), "Apartment");
  EXPECT_EQ(desktop_->QueryRegistryValue(kClsid, ""), std::nullopt);  // a key made on the way has no value
  EXPECT_EQ(desktop_->QueryRegistryValue("Nowhere", ""), std::nullopt);
  EXPECT_TRUE(desktop_->RegKeyExists("\\clsid\\"));
  EXPECT_EQ(desktop_->RegEnumKeys(""), (std::vector<std::string>{"CLSID", "K58627.Module"}));
  EXPECT_EQ(desktop_->RegEnumKeys("Nowhere"), std::vector<std::string>{});

  desktop_->DeleteRegistryTree("clsid");
  EXPECT_FALSE(desktop_->RegKeyExists(kClsid));
  EXPECT_FALSE(desktop_->RegKeyExists("CLSID"));
  EXPECT_TRUE(desktop_->RegKeyExists("K58627.Module\\CLSID"));
  desktop_->DeleteRegistryTree("Nowhere\\Else");  // no effect
  desktop_->DeleteRegistryTree("");               // the root stays
  EXPECT_TRUE(desktop_->RegKeyExists("K58627.Module"));
}

TEST_F(RegistryTest, ADesktopOnTheSameRootFindsTheRegistryAgain) {
  desktop_->SetRegistryValue("K58627.Module\\CLSID", "", "{x}");
  desktop_->SetRegistryValue("Software\\Tavo", "Modèles", "C:\\Modèles");
  desktop_->SetRegistryValue("Gone\\Sub", "v", "1");
  desktop_->DeleteRegistryTree("Gone");
  desktop_.reset();

  auto again = Desktop::create(root_ + "/desktop");
  EXPECT_EQ(again->QueryRegistryValue("k58627.module\\clsid", ""), "{x}");
  EXPECT_EQ(again->QueryRegistryValue("SOFTWARE\\TAVO", "MODÈLES"), "C:\\Modèles");
  EXPECT_EQ(again->RegEnumKeys(""), (std::vector<std::string>{"K58627.Module", "Software"}));
  EXPECT_FALSE(again->RegKeyExists("Gone"));

  // Another root has a registry of its own.
  auto elsewhere = Desktop::create(root_ + "/other");
  EXPECT_FALSE(elsewhere->RegKeyExists("K58627.Module"));
}

// The registry file's content as another desktop on the same root finds it.
std::optional<std::string> storedValue(const std::string& root, const std::string& key) {
  return Desktop::create(root)->QueryRegistryValue(key, "");
}

TEST_F(RegistryTest, OneUpdateWritesItsChangesOnceAtItsEndAlsoWhenItFails) {
  const std::string root = root_ + "/desktop";
  desktop_->asOneRegistryUpdate([&] {
    desktop_->SetRegistryValue("A", "", "1");
    desktop_->asOneRegistryUpdate([&] { desktop_->SetRegistryValue("B", "", "2"); });
    EXPECT_EQ(storedValue(root, "B"), std::nullopt) << "written before the outermost update ended";
    EXPECT_EQ(desktop_->QueryRegistryValue("B", ""), "2");
  });
  EXPECT_EQ(storedValue(root, "A"), "1");
  EXPECT_EQ(storedValue(root, "B"), "2");

  EXPECT_THROW(desktop_->asOneRegistryUpdate([&] {
    desktop_->SetRegistryValue("C", "", "3");
    throw AutomationError(5, "", "");
  }),
               AutomationError);
  EXPECT_EQ(storedValue(root, "C"), "3");
  desktop_->SetRegistryValue("D", "", "4");  // outside an update: at once
  EXPECT_EQ(storedValue(root, "D"), "4");
}

TEST_F(RegistryTest, AMalformedRegistryFileMakesTheDesktopFailAndIsLeftAsItWas) {
  desktop_.reset();
  const std::string file = root_ + "/desktop/registry.json";
  std::ofstream(file) << "{ not json";
  try {
    Desktop::create(root_ + "/desktop");
    ADD_FAILURE() << "no failure";
  } catch (const AutomationError& error) {
    EXPECT_EQ(error.number(), 75);
    EXPECT_NE(error.description().find(file), std::string::npos) << error.description();
  }
  EXPECT_EQ(readFile("desktop/registry.json"), "{ not json");
}

}  // namespace
}  // namespace k58627::standin::testing
