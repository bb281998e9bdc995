#include "win32/standin/ServerRegistration.h"

#include <windows.h>

#include "win32/standin/ServerClasses.h"

namespace k58627::win32 {

namespace {

bool setValue(const std::wstring& key, const std::wstring& data) {
  HKEY handle = nullptr;
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr) !=
      ERROR_SUCCESS) {
    return false;
  }
  const auto bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
  const bool ok = RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()), bytes) ==
                  ERROR_SUCCESS;
  RegCloseKey(handle);
  return ok;
}

bool deleteTree(const std::wstring& key) {
  const LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
  if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) return false;
  const LSTATUS removed = RegDeleteKeyW(HKEY_CLASSES_ROOT, key.c_str());
  return removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND;
}

bool registerClass(const ServerClass& c, const std::wstring& exePath) {
  const std::wstring clsidKey = std::wstring(L"CLSID\\") + c.clsidText;
  return setValue(c.progId, c.description) && setValue(std::wstring(c.progId) + L"\\CLSID", c.clsidText) &&
         setValue(c.independentId, c.description) &&
         setValue(std::wstring(c.independentId) + L"\\CLSID", c.clsidText) &&
         setValue(std::wstring(c.independentId) + L"\\CurVer", c.progId) && setValue(clsidKey, c.description) &&
         setValue(clsidKey + L"\\LocalServer32", L"\"" + exePath + L"\" " + c.kind) &&
         setValue(clsidKey + L"\\ProgID", c.progId) &&
         setValue(clsidKey + L"\\VersionIndependentProgID", c.independentId);
}

bool unregisterClass(const ServerClass& c) {
  bool ok = deleteTree(c.progId);
  ok = deleteTree(c.independentId) && ok;
  return deleteTree(std::wstring(L"CLSID\\") + c.clsidText) && ok;
}

}  // namespace

bool registerServer(const std::wstring& exePath) {
  for (const ServerClass* c : kServerClasses) {
    if (!registerClass(*c, exePath)) {
      unregisterServer();
      return false;
    }
  }
  return true;
}

bool unregisterServer() {
  bool ok = true;
  for (const ServerClass* c : kServerClasses) ok = unregisterClass(*c) && ok;
  return ok;
}

}  // namespace k58627::win32
