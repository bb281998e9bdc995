// k58627-standin.exe: the stand-in word processor and spreadsheet application
// as a local COM server.
//   k58627-standin.exe /regserver | /unregserver   registers both classes / removes them
//                                                  (and the servers waiting for an instance leave)
//   k58627-standin.exe word|excel [-Embedding]     serves one instance (COM adds -Embedding)
// Exit status: 0 done, 1 failure, 2 usage.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "automation/Utf8Path.h"
#include "win32/automation/SharedNames.h"
#include "win32/standin/ServerRegistration.h"
#include "win32/standin/StandInServer.h"

#include <shellapi.h>

namespace {

using k58627::win32::ServerClass;

std::vector<std::wstring> arguments() {
  int count = 0;
  LPWSTR* list = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> result;
  for (int i = 1; i < count; ++i) result.emplace_back(list[i]);
  LocalFree(list);
  return result;
}

bool isSwitch(const std::wstring& argument, const wchar_t* name) {
  if (argument.size() < 2 || (argument[0] != L'/' && argument[0] != L'-')) return false;
  return CompareStringOrdinal(argument.c_str() + 1, -1, name, -1, TRUE) == CSTR_EQUAL;
}

// A desktop folder of the process's own, removed when it leaves.
std::filesystem::path desktopFolder() {
  std::error_code ec;
  return std::filesystem::temp_directory_path(ec) / ("k58627-standin-" + std::to_string(GetCurrentProcessId()));
}

int serve(const ServerClass& served, bool startedByCom) {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  // Every object of the server gives a name the same identifier: a caller
  // resolves each name once, not once per object (a round trip each).
  k58627::win32::shared_names::shareInThisProcess();
  std::filesystem::path folder = desktopFolder();
  int status = 1;
  try {
    k58627::win32::StandInServer server(served, k58627::utf8FromPath(folder));
    status = server.run(startedByCom);
  } catch (...) {
    status = 1;
  }
  CoUninitialize();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return status;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  std::vector<std::wstring> args = arguments();
  if (args.size() == 1 && isSwitch(args[0], L"regserver"))
    return k58627::win32::registerServer(k58627::win32::thisExecutable()) ? 0 : 1;
  if (args.size() == 1 && isSwitch(args[0], L"unregserver")) {
    bool removed = k58627::win32::unregisterServer();
    k58627::win32::retireWaitingServers();
    return removed ? 0 : 1;
  }
  if (args.empty()) return 2;
  const ServerClass* served = k58627::win32::serverClassOfKind(args[0]);
  if (served == nullptr) return 2;
  bool startedByCom = false;
  for (size_t i = 1; i < args.size(); ++i) {
    if (isSwitch(args[i], L"Embedding") || isSwitch(args[i], L"Automation")) startedByCom = true;
    else
      return 2;
  }
  return serve(*served, startedByCom);
}
