#include "win32/standin/ServerProtocol.h"

namespace k58627::win32 {

bool sendText(HWND window, const std::string& text) {
  if (window == nullptr) return false;
  COPYDATASTRUCT data{};
  data.cbData = static_cast<DWORD>(text.size());
  data.lpData = const_cast<char*>(text.data());
  return SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)) == TRUE;
}

bool sendServerCommand(DWORD process, const std::string& command) {
  return sendText(FindWindowExW(HWND_MESSAGE, nullptr, kControlWindowClass, std::to_wstring(process).c_str()), command);
}

std::vector<DWORD> everyServer() {
  std::vector<DWORD> processes;
  for (HWND control = FindWindowExW(HWND_MESSAGE, nullptr, kControlWindowClass, nullptr); control != nullptr;
       control = FindWindowExW(HWND_MESSAGE, control, kControlWindowClass, nullptr)) {
    DWORD process = 0;
    GetWindowThreadProcessId(control, &process);
    if (process != 0) processes.push_back(process);
  }
  return processes;
}

void retireWaitingServers() {
  for (DWORD process : everyServer()) sendServerCommand(process, "retire");
}

}  // namespace k58627::win32
