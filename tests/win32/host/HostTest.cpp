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
  EXPECT_EQ(registry.QueryRegistryValue("TypeLib\\" + com::formatGuid(com::kLibidK58627) + "\\1.0\\409\\win32", ""),
            server);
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

}  // namespace
