#pragma once
// Registration of the stand-in server as the local server of both classes:
//   <ProgID>\CLSID, <independent ProgID>\CLSID and \CurVer,
//   CLSID\{...}\LocalServer32 ("<exe>" <kind>), \ProgID, \VersionIndependentProgID,
// all under the classes root (HKEY_CLASSES_ROOT; tests give a key of their
// own). Unregistration removes exactly those keys.

#include <string>

#include <windows.h>

namespace k58627::win32 {

// Writes every key for the executable at exePath. On a failure part way, what
// was written is removed again. Returns false on failure.
bool registerServer(const std::wstring& exePath, HKEY classes = HKEY_CLASSES_ROOT);

// Removes every key registerServer writes (those absent are no failure).
bool unregisterServer(HKEY classes = HKEY_CLASSES_ROOT);

}  // namespace k58627::win32
