// Win32Platform: the registry (advapi32), keys under HKEY_CLASSES_ROOT,
// values as strings (REG_SZ).

// The project's headers come before the system's: these name some constants as Windows macros do.
#include "win32/platform/Win32Platform.h"

#include <windows.h>

#include "automation/AutomationError.h"
#include "win32/automation/Utf16.h"

namespace k58627::win32 {

namespace {

[[noreturn]] void registryFailure(const std::string& key, LSTATUS status) {
  throw AutomationError(errc::PathFileAccess, "Registry",
                        "The registry refused key \"" + key + "\" (system error " + std::to_string(status) + ")");
}

// An open key, closed when it goes.
struct Key {
  HKEY handle = nullptr;
  ~Key() {
    if (handle) RegCloseKey(handle);
  }
};

}  // namespace

void Win32Platform::SetRegistryValue(const std::string& key, const std::string& valueName, const std::string& data) {
  Key opened;
  LSTATUS status = RegCreateKeyExW(HKEY_CLASSES_ROOT, toUtf16(key).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                   &opened.handle, nullptr);
  if (status != ERROR_SUCCESS) registryFailure(key, status);
  const std::wstring value = toUtf16(data);
  status = RegSetValueExW(opened.handle, valueName.empty() ? nullptr : toUtf16(valueName).c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  if (status != ERROR_SUCCESS) registryFailure(key, status);
}

std::optional<std::string> Win32Platform::QueryRegistryValue(const std::string& key, const std::string& valueName) {
  const std::wstring wideKey = toUtf16(key);
  const std::wstring name = toUtf16(valueName);
  const wchar_t* namePointer = valueName.empty() ? nullptr : name.c_str();
  DWORD size = 0;
  if (RegGetValueW(HKEY_CLASSES_ROOT, wideKey.c_str(), namePointer, RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
  size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
  if (RegGetValueW(HKEY_CLASSES_ROOT, wideKey.c_str(), namePointer, RRF_RT_REG_SZ, nullptr, value.data(), &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  value.resize(wcsnlen(value.c_str(), value.size()));
  return toUtf8(value);
}

bool Win32Platform::RegKeyExists(const std::string& key) {
  Key opened;
  return RegOpenKeyExW(HKEY_CLASSES_ROOT, toUtf16(key).c_str(), 0, KEY_READ, &opened.handle) == ERROR_SUCCESS;
}

std::vector<std::string> Win32Platform::RegEnumKeys(const std::string& key) {
  Key opened;
  std::vector<std::string> names;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, toUtf16(key).c_str(), 0, KEY_READ, &opened.handle) != ERROR_SUCCESS)
    return names;
  wchar_t name[256];
  for (DWORD index = 0;; ++index) {
    DWORD length = static_cast<DWORD>(std::size(name));
    if (RegEnumKeyExW(opened.handle, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.push_back(toUtf8(std::wstring_view(name, length)));
  }
  return names;
}

void Win32Platform::DeleteRegistryTree(const std::string& key) {
  const std::wstring wide = toUtf16(key);
  // RegDeleteTreeW empties the key; RegDeleteKeyW then removes the key itself.
  LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, wide.c_str());
  if (status == ERROR_FILE_NOT_FOUND) return;
  if (status != ERROR_SUCCESS) registryFailure(key, status);
  status = RegDeleteKeyW(HKEY_CLASSES_ROOT, wide.c_str());
  if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) registryFailure(key, status);
}

}  // namespace k58627::win32
