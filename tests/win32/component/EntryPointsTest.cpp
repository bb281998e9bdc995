// K58627.dll as a host loads it: exactly four exports, only system DLLs
// imported, the class factory, the served module's reference counts that
// decide DllCanUnloadNow, and the version information.

#include "component/abi/Identifiers.h"
#include "win32/component/LoadedComponent.h"

#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "win32/ComApartment.h"
#include "win32/automation/ComHolders.h"
#include "win32/automation/Utf16.h"

using namespace k58627;
using namespace k58627::win32;
using k58627::testing::LoadedComponent;
using k58627::testing::systemGuid;

namespace {

// The image's data directory entry, as the loader mapped it.
template <class T>
const T* directory(HMODULE module, int entry) {
  auto* base = reinterpret_cast<const BYTE*>(module);
  auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& data = nt->OptionalHeader.DataDirectory[entry];
  return data.VirtualAddress ? reinterpret_cast<const T*>(base + data.VirtualAddress) : nullptr;
}

std::vector<std::string> exportedNames(HMODULE module) {
  auto* exports = directory<IMAGE_EXPORT_DIRECTORY>(module, IMAGE_DIRECTORY_ENTRY_EXPORT);
  std::vector<std::string> names;
  if (!exports) return names;
  auto* base = reinterpret_cast<const char*>(module);
  auto* nameTable = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
  for (DWORD i = 0; i < exports->NumberOfNames; ++i) names.emplace_back(base + nameTable[i]);
  return names;
}

std::vector<std::string> importedLibraries(HMODULE module) {
  auto* imports = directory<IMAGE_IMPORT_DESCRIPTOR>(module, IMAGE_DIRECTORY_ENTRY_IMPORT);
  std::vector<std::string> names;
  auto* base = reinterpret_cast<const char*>(module);
  for (; imports && imports->Name; ++imports) {
    std::string name = base + imports->Name;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    names.push_back(name);
  }
  return names;
}

class Component : public ::testing::Test {
 protected:
  LoadedComponent component;
  LoadedComponent::GetClassObject getClassObject =
      component.entry<LoadedComponent::GetClassObject>("DllGetClassObject");
  LoadedComponent::CanUnloadNow canUnloadNow = component.entry<LoadedComponent::CanUnloadNow>("DllCanUnloadNow");

  ComPtr<IClassFactory> factory() {
    ComPtr<IClassFactory> result;
    EXPECT_EQ(getClassObject(systemGuid(com::kClsidModule), IID_IClassFactory, &result), S_OK);
    return result;
  }
};

// A 32-bit build makes a PE32 image for i386, a 64-bit one a PE32+ image for x86_64.
TEST_F(Component, IsAnImageOfTheProcesssOwnKind) {
  ASSERT_TRUE(component.module);
  auto* base = reinterpret_cast<const BYTE*>(component.module);
  auto* nt =
      reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
  constexpr bool wide = sizeof(void*) == 8;
  EXPECT_EQ(nt->FileHeader.Machine, wide ? IMAGE_FILE_MACHINE_AMD64 : IMAGE_FILE_MACHINE_I386);
  EXPECT_EQ(nt->OptionalHeader.Magic, wide ? IMAGE_NT_OPTIONAL_HDR64_MAGIC : IMAGE_NT_OPTIONAL_HDR32_MAGIC);
}

TEST_F(Component, ExportsExactlyTheFourEntryPointsAndImportsOnlySystemLibraries) {
  ASSERT_TRUE(component.module);
  std::vector<std::string> names = exportedNames(component.module);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                             "DllUnregisterServer"}));
  const std::vector<std::string> system = {"kernel32.dll", "msvcrt.dll",   "user32.dll",  "advapi32.dll",
                                           "ole32.dll",    "oleaut32.dll", "imagehlp.dll"};
  for (const std::string& name : importedLibraries(component.module)) {
    EXPECT_NE(std::find(system.begin(), system.end(), name), system.end()) << name;
  }
}

TEST_F(Component, TheClassFactoryServesOnlyTheModulesClass) {
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(getClassObject(systemGuid(com::kClsidTypeLibraryMarshaler), IID_IClassFactory, &object),
            CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(getClassObject(systemGuid(com::kClsidModule), IID_IDispatch, &object), E_NOINTERFACE);
  EXPECT_EQ(getClassObject(systemGuid(com::kClsidModule), IID_IClassFactory, nullptr), E_POINTER);

  ComPtr<IClassFactory> made = factory();
  ASSERT_TRUE(made);
  ComPtr<IUnknown> outer;
  EXPECT_EQ(made->CreateInstance(made.Get(), IID_IUnknown, &object), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(made->CreateInstance(nullptr, IID_IClassFactory, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
}

TEST_F(Component, UnloadsOnlyOnceEveryObjectAndLockIsGone) {
  EXPECT_EQ(canUnloadNow(), S_OK);
  ComPtr<IClassFactory> made = factory();
  EXPECT_EQ(canUnloadNow(), S_FALSE) << "a factory is alive";
  ComPtr<IDispatch> module;
  ASSERT_EQ(made->CreateInstance(nullptr, IID_IDispatch, &module), S_OK);
  made->LockServer(TRUE);
  made.Reset();
  EXPECT_EQ(canUnloadNow(), S_FALSE) << "a module is alive and a lock held";
  module.Reset();
  EXPECT_EQ(canUnloadNow(), S_FALSE) << "a lock is held";
  factory()->LockServer(FALSE);
  EXPECT_EQ(canUnloadNow(), S_OK);
}

TEST_F(Component, TheServedModuleAnswersByNameInAnyCase) {
  ComPtr<IDispatch> module;
  ASSERT_EQ(factory()->CreateInstance(nullptr, IID_IDispatch, &module), S_OK);
  LPOLESTR names[] = {const_cast<LPOLESTR>(L"erreurgenerale")};
  DISPID id = DISPID_UNKNOWN;
  ASSERT_EQ(module->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
  DISPPARAMS none{};
  ComVariant result;
  ASSERT_EQ(module->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, result.get(), nullptr, nullptr), S_OK);
  EXPECT_EQ(V_VT(result.get()), VT_BOOL);
  EXPECT_EQ(V_BOOL(result.get()), VARIANT_FALSE);
  ComPtr<ISupportErrorInfo> errors;
  EXPECT_EQ(module.As(&errors), S_OK);
}

TEST(ComponentFile, CarriesTheVersionInformation) {
  const std::wstring& file = k58627::testing::componentFile();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<BYTE> data(size);
  ASSERT_TRUE(GetFileVersionInfoW(file.c_str(), 0, size, data.data()));
  auto text = [&](const wchar_t* name) -> std::string {
    void* value = nullptr;
    UINT length = 0;
    std::wstring query = std::wstring(L"\\StringFileInfo\\040C04B0\\") + name;
    if (!VerQueryValueW(data.data(), query.c_str(), &value, &length)) return "<absent>";
    return length ? toUtf8(static_cast<const wchar_t*>(value)) : "";
  };
  EXPECT_EQ(text(L"OriginalFilename"), "K58627.dll");
  EXPECT_EQ(text(L"OLESelfRegister"), "");
  EXPECT_EQ(text(L"CompanyName"), "Tavo Cursia");
  EXPECT_EQ(text(L"FileVersion"), "1.00");
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
}

}  // namespace
