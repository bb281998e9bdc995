#include "win32/standin/ServerRegistration.h"

#include <utility>
#include <vector>

#include "win32/standin/ServerClasses.h"

namespace k58627::win32 {

namespace {

bool setValue(HKEY classes, const std::wstring& key, const std::wstring& data) {
  HKEY handle = nullptr;
  if (RegCreateKeyExW(classes, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const auto bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
  const bool ok =
      RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()), bytes) == ERROR_SUCCESS;
  RegCloseKey(handle);
  return ok;
}

bool deleteTree(HKEY classes, const std::wstring& key) {
  const LSTATUS status = RegDeleteTreeW(classes, key.c_str());
  if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) return false;
  const LSTATUS removed = RegDeleteKeyW(classes, key.c_str());
  return removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND;
}

// The keys of one class with their default values.
std::vector<std::pair<std::wstring, std::wstring>> keysOf(const ServerClass& c, const std::wstring& exePath) {
  const std::wstring progId = c.progId;
  const std::wstring independent = c.independentId;
  const std::wstring clsid = std::wstring(L"CLSID\\") + c.clsidText;
  return {{progId, c.description},
          {progId + L"\\CLSID", c.clsidText},
          {independent, c.description},
          {independent + L"\\CLSID", c.clsidText},
          {independent + L"\\CurVer", progId},
          {clsid, c.description},
          {clsid + L"\\LocalServer32", L"\"" + exePath + L"\" " + c.kind},
          {clsid + L"\\ProgID", progId},
          {clsid + L"\\VersionIndependentProgID", independent}};
}

bool registerClass(HKEY classes, const ServerClass& c, const std::wstring& exePath) {
  for (const auto& [key, value] : keysOf(c, exePath))
    if (!setValue(classes, key, value)) return false;
  return true;
}

bool unregisterClass(HKEY classes, const ServerClass& c) {
  bool ok = deleteTree(classes, c.progId);
  ok = deleteTree(classes, c.independentId) && ok;
  return deleteTree(classes, std::wstring(L"CLSID\\") + c.clsidText) && ok;
}

}  // namespace

bool registerServer(const std::wstring& exePath, HKEY classes) {
  for (const ServerClass* c : kServerClasses) {
    if (!registerClass(classes, *c, exePath)) {
      unregisterServer(classes);
      return false;
    }
  }
  return true;
}

bool unregisterServer(HKEY classes) {
  bool ok = true;
  for (const ServerClass* c : kServerClasses) ok = unregisterClass(classes, *c) && ok;
  return ok;
}

}  // namespace k58627::win32
