// The stand-in server's registration: every key of both classes under a
// classes root of the test's own, and nothing left after unregistration.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "win32/standin/ServerRegistration.h"

namespace k58627::win32 {
namespace {

constexpr const wchar_t* kTestRoot = L"Software\\K58627 tests\\Classes";
constexpr const wchar_t* kExe = L"C:\\stand-in\\k58627-standin.exe";

class ServerRegistrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, kTestRoot);
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kTestRoot, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &root_, nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override {
    RegCloseKey(root_);
    RegDeleteTreeW(HKEY_CURRENT_USER, kTestRoot);
  }

  // The default value of the key, or "<absent>".
  std::wstring value(const std::wstring& key) const {
    wchar_t data[512] = {};
    DWORD size = sizeof data;
    if (RegGetValueW(root_, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS)
      return L"<absent>";
    return data;
  }

  HKEY root_ = nullptr;
};

struct ExpectedKey {
  const wchar_t* key;
  const wchar_t* value;
};

const std::vector<ExpectedKey> kExpectedKeys = {
    {L"Word.Application.11\\CLSID", L"{000209FF-0000-0000-C000-000000000046}"},
    {L"Word.Application\\CLSID", L"{000209FF-0000-0000-C000-000000000046}"},
    {L"Word.Application\\CurVer", L"Word.Application.11"},
    {L"CLSID\\{000209FF-0000-0000-C000-000000000046}\\LocalServer32", L"\"C:\\stand-in\\k58627-standin.exe\" word"},
    {L"CLSID\\{000209FF-0000-0000-C000-000000000046}\\ProgID", L"Word.Application.11"},
    {L"CLSID\\{000209FF-0000-0000-C000-000000000046}\\VersionIndependentProgID", L"Word.Application"},
    {L"Excel.Application.11\\CLSID", L"{00024500-0000-0000-C000-000000000046}"},
    {L"Excel.Application\\CurVer", L"Excel.Application.11"},
    {L"CLSID\\{00024500-0000-0000-C000-000000000046}\\LocalServer32", L"\"C:\\stand-in\\k58627-standin.exe\" excel"},
    {L"CLSID\\{00024500-0000-0000-C000-000000000046}\\ProgID", L"Excel.Application.11"},
};

TEST_F(ServerRegistrationTest, RegistersBothClassesAsLocalServersOfTheExecutable) {
  ASSERT_TRUE(registerServer(kExe, root_));
  for (const auto& expected : kExpectedKeys) EXPECT_EQ(value(expected.key), expected.value) << expected.key;
}

TEST_F(ServerRegistrationTest, UnregistrationRemovesEveryKeyAndLeavesOthersAlone) {
  ASSERT_EQ(RegSetKeyValueW(root_, L"Other.Application", nullptr, REG_SZ, L"x", 4), ERROR_SUCCESS);
  ASSERT_TRUE(registerServer(kExe, root_));
  ASSERT_TRUE(unregisterServer(root_));
  for (const auto& expected : kExpectedKeys) EXPECT_EQ(value(expected.key), L"<absent>") << expected.key;
  HKEY clsid = nullptr;
  EXPECT_NE(RegOpenKeyExW(root_, L"CLSID\\{000209FF-0000-0000-C000-000000000046}", 0, KEY_READ, &clsid), ERROR_SUCCESS);
  EXPECT_EQ(value(L"Other.Application"), L"x");
}

TEST_F(ServerRegistrationTest, UnregisteringWhatIsNotRegisteredIsNoFailure) { EXPECT_TRUE(unregisterServer(root_)); }

}  // namespace
}  // namespace k58627::win32
