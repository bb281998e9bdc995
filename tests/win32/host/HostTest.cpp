// A host of K58627.dll on Windows, after `regsvr32` registered it: the
// registry holds exactly the registration's keys; the module is created by
// its ProgID through CoCreateInstance and driven through IDispatch as the
// training player drives it, with no word processor to attach; after
// `regsvr32 /u` the keys are gone.

#include "automation/AutomationError.h"
#include "automation/Call.h"
#include "component/abi/Identifiers.h"
#include "component/server/Registration.h"
#include "win32/component/LoadedComponent.h"
#include "win32/platform/Win32Platform.h"

#include <objbase.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "support/Failures.h"
#include "win32/ComApartment.h"
#include "win32/automation/ComHolders.h"
#include "win32/automation/RemoteDispatch.h"
#include "win32/automation/Utf16.h"

using namespace k58627;
using namespace k58627::win32;
using k58627::testing::failureRaisedBy;

namespace {

std::string clsidKey() { return "CLSID\\" + com::formatGuid(com::kClsidModule); }
std::string typeLibraryKey() { return "TypeLib\\" + com::formatGuid(com::kLibidK58627) + "\\1.0"; }
// The registry key of the library's file: the kind of Windows it is built for.
std::string typeLibraryFileKey() { return typeLibraryKey() + (sizeof(void*) == 8 ? "\\409\\win64" : "\\409\\win32"); }

std::vector<std::string> sorted(std::vector<std::string> names) {
  for (std::string& name : names) std::transform(name.begin(), name.end(), name.begin(), ::tolower);
  std::sort(names.begin(), names.end());
  return names;
}

std::string fullPath(const std::wstring& path) {
  wchar_t full[MAX_PATH];
  GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
  std::string text = toUtf8(full);
  std::transform(text.begin(), text.end(), text.begin(), ::tolower);
  return text;
}

TEST(Registered, TheRegistryHoldsExactlyTheRegistrationsKeys) {
  Win32Platform registry;
  const TypeLibrary library = k58627::testing::typeLibraryDescription();
  for (const std::string& key : component::registeredKeys(library)) EXPECT_TRUE(registry.RegKeyExists(key)) << key;

  EXPECT_EQ(registry.QueryRegistryValue(com::kProgIdModule, ""), com::kProgIdModule);
  EXPECT_EQ(registry.QueryRegistryValue(std::string(com::kProgIdModule) + "\\Clsid", ""),
            com::formatGuid(com::kClsidModule));
  EXPECT_EQ(sorted(registry.RegEnumKeys(com::kProgIdModule)), sorted({"Clsid"}));
  EXPECT_EQ(sorted(registry.RegEnumKeys(clsidKey())),
            sorted({"InprocServer32", "ProgID", "VERSION", "TypeLib", "Programmable"}));
  std::optional<std::string> server = registry.QueryRegistryValue(clsidKey() + "\\InprocServer32", "");
  ASSERT_TRUE(server);
  EXPECT_EQ(fullPath(toUtf16(*server)), fullPath(k58627::testing::componentFile()));
  EXPECT_EQ(registry.QueryRegistryValue(clsidKey() + "\\InprocServer32", "ThreadingModel"), "Apartment");
  EXPECT_EQ(registry.QueryRegistryValue(clsidKey() + "\\TypeLib", ""), com::formatGuid(com::kLibidK58627));

  const std::string marshaller = com::formatGuid(com::kClsidTypeLibraryMarshaler);
  for (const std::string& key : component::registeredKeys(library)) {
    if (key.rfind("Interface\\", 0) != 0) continue;
    EXPECT_EQ(registry.QueryRegistryValue(key + "\\ProxyStubClsid32", ""), marshaller) << key;
    EXPECT_EQ(registry.QueryRegistryValue(key + "\\TypeLib", ""), com::formatGuid(com::kLibidK58627)) << key;
  }
  EXPECT_EQ(registry.QueryRegistryValue(typeLibraryFileKey(), ""), server);

  // A 64-bit DLL's class is in the registry's 64-bit view only: a 32-bit
  // process could not load it. (A 32-bit system has one view.)
  if constexpr (sizeof(void*) == 8) {
    for (const auto& [view, present] : {std::pair{KEY_WOW64_64KEY, true}, std::pair{KEY_WOW64_32KEY, false}}) {
      HKEY key = nullptr;
      const LSTATUS status = RegOpenKeyExW(HKEY_CLASSES_ROOT, toUtf16(clsidKey()).c_str(), 0, KEY_READ | view, &key);
      EXPECT_EQ(status == ERROR_SUCCESS, present) << (view == KEY_WOW64_64KEY ? "64-bit view" : "32-bit view");
      if (key) RegCloseKey(key);
    }
  }
}

class Host : public ::testing::Test {
 protected:
  Auto module;
  void SetUp() override {
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(L"K58627.Module", &clsid), S_OK);
    ComPtr<IDispatch> created;
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&created)), S_OK);
    module = Auto(RemoteDispatch::of(created.Get()));
  }
};

TEST_F(Host, InitQuestionWithNoWordProcessorFailsWith429AndTheSourceChain) {
  wchar_t temporary[MAX_PATH];
  GetTempPathW(MAX_PATH, temporary);
  Variant application = Variant::nothing();
  Variant handle(int32_t(-1));
  AutomationError error = failureRaisedBy(
      [&] { module.call("initquestion", int32_t(701), toUtf8(temporary), byRef(application), byRef(handle)); });
  EXPECT_EQ(error.number(), errc::CannotCreateObject);
  EXPECT_EQ(error.source(), "DLL K58627 - CLASSE Module\n\r - SERVICE GetApplication - OBJET ");
  EXPECT_EQ(error.description(), "ActiveX component can't create object");
  EXPECT_TRUE(application.isNothing());
  EXPECT_EQ(handle.toInt32(), -1);

  EXPECT_FALSE(module.get("ErreurGenerale").toBool());
  EXPECT_EQ(failureRaisedBy([&] { module.get("BravoNuance"); }).number(), errc::ObjectVariableNotSet);
  EXPECT_EQ(failureRaisedBy([&] { module.get("CauseErreur"); }).number(), errc::ObjectVariableNotSet);
  EXPECT_EQ(failureRaisedBy([&] { module.call("Absent"); }).number(), errc::NoSuchMember);
  module.call("Fermer");
  module.call("QUITTER", byRef(application), byRef(handle));
  EXPECT_TRUE(application.isNothing());
}

TEST(Unregistered, NoKeyOfTheRegistrationIsLeft) {
  Win32Platform registry;
  const TypeLibrary library = k58627::testing::typeLibraryDescription();
  for (const std::string& key : component::registeredKeys(library)) EXPECT_FALSE(registry.RegKeyExists(key)) << key;
  EXPECT_FALSE(registry.RegKeyExists("TypeLib\\" + com::formatGuid(com::kLibidK58627)));
  // What others registered stays: the automation marshaller's class.
  EXPECT_TRUE(registry.RegKeyExists("CLSID\\" + com::formatGuid(com::kClsidTypeLibraryMarshaler)));
  CLSID clsid{};
  EXPECT_NE(CLSIDFromProgID(L"K58627.Module", &clsid), S_OK);
}

// A registry value read as the system keeps it, wide; nullopt when absent.
std::optional<std::wstring> wideValue(const std::string& key) {
  const std::wstring wideKey = toUtf16(key);
  DWORD size = 0;
  if (RegGetValueW(HKEY_CLASSES_ROOT, wideKey.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  std::wstring value(size / sizeof(wchar_t), L'\0');
  if (RegGetValueW(HKEY_CLASSES_ROOT, wideKey.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value.data(), &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  value.resize(wcsnlen(value.c_str(), value.size()));
  return value;
}

// A copy of the DLL in a folder whose name has accents and non-Latin letters,
// registered from there: every path in the registry is the one the system
// gives for the loaded file, character for character.
TEST(RegisteredFromAFolderWithAccents, EveryRegisteredPathIsTheSystemsOwn) {
  wchar_t temporary[MAX_PATH];
  GetTempPathW(MAX_PATH, temporary);
  const std::wstring folder = std::wstring(temporary) +
                              L"K58627 \u00c9l\u00e8ves \u041b\u0435\u0441\u044f \u8ab2\u7a0b " +
                              std::to_wstring(GetCurrentProcessId());
  const std::wstring copy = folder + L"\\K58627.dll";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  ASSERT_TRUE(CopyFileW(k58627::testing::componentFile().c_str(), copy.c_str(), FALSE));
  HMODULE module = LoadLibraryW(copy.c_str());
  ASSERT_TRUE(module);
  using Entry = HRESULT(STDAPICALLTYPE*)();
  auto entry = [&](const char* name) {
    return reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  };
  wchar_t loaded[MAX_PATH];
  const DWORD length = GetModuleFileNameW(module, loaded, MAX_PATH);
  const std::wstring path(loaded, length);
  const std::wstring loadedFolder = path.substr(0, path.rfind(L'\\'));

  EXPECT_EQ(entry("DllRegisterServer")(), S_OK);
  EXPECT_EQ(wideValue(typeLibraryKey() + "\\HELPDIR"), loadedFolder);
  EXPECT_EQ(wideValue(typeLibraryFileKey()), path);
  EXPECT_EQ(wideValue(clsidKey() + "\\InprocServer32"), path);
  EXPECT_NE(loadedFolder.find(L"\u00c9l\u00e8ves \u041b\u0435\u0441\u044f \u8ab2\u7a0b"), std::wstring::npos);
  ITypeLib* library = nullptr;
  EXPECT_EQ(LoadRegTypeLib(k58627::testing::systemGuid(com::kLibidK58627), 1, 0, 0x409, &library), S_OK)
      << "the system finds the library by its registered path";
  if (library) library->Release();

  EXPECT_EQ(entry("DllUnregisterServer")(), S_OK);
  EXPECT_FALSE(wideValue(clsidKey() + "\\InprocServer32"));
  FreeLibrary(module);
  DeleteFileW(copy.c_str());
  RemoveDirectoryW(folder.c_str());
}

}  // namespace
