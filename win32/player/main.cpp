// k58627.exe: the command-line host on Windows. Arguments arrive as UTF-16 and
// are passed on as UTF-8; output is written as bytes (no carriage returns
// added), as on Linux.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "player/CommandLine.h"
#include "win32/automation/Utf16.h"
#include "win32/player/StandInServers.h"
#include "win32/player/WindowsHost.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

namespace {

std::vector<std::string> utf8Arguments() {
  int count = 0;
  LPWSTR* list = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(k58627::win32::toUtf8(list[i]));
  LocalFree(list);
  return args;
}

}  // namespace

int main() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  k58627::win32::keepStandardHandlesFromChildren();
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
    std::cerr << "k58627: COM cannot be initialised\n";
    return 2;
  }
  int status = 2;
  try {
    status = k58627::player::runCommandLine(utf8Arguments(), k58627::win32::windowsHostSetup(), std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "k58627: " << e.what() << "\n";
  }
  std::cout.flush();
  CoUninitialize();
  return status;
}
