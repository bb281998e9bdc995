#include "win32/player/StandInServers.h"

#include <string_view>

#include "win32/automation/ComHolders.h"
#include "win32/standin/ServerProtocol.h"

namespace k58627::win32 {

namespace {

constexpr DWORD kKillWaitMilliseconds = 5000;

// Calls visit(process, object) for every server item of the running object
// table until it answers true.
template <class Visit>
void forEachServer(Visit visit) {
  ComPtr<IRunningObjectTable> table;
  ComPtr<IEnumMoniker> monikers;
  ComPtr<IBindCtx> context;
  if (FAILED(GetRunningObjectTable(0, &table)) || FAILED(table->EnumRunning(&monikers)) ||
      FAILED(CreateBindCtx(0, &context))) {
    return;
  }
  const std::wstring_view prefix = kServerItemPrefix;
  for (;;) {
    ComPtr<IMoniker> moniker;
    if (monikers->Next(1, &moniker, nullptr) != S_OK) return;
    LPOLESTR name = nullptr;
    if (FAILED(moniker->GetDisplayName(context.Get(), nullptr, &name))) continue;
    std::wstring_view text(name);
    size_t at = text.find(prefix);
    DWORD process = at == std::wstring_view::npos ? 0 : std::wcstoul(name + at + prefix.size(), nullptr, 10);
    CoTaskMemFree(name);
    if (process == 0) continue;
    ComPtr<IUnknown> object;
    if (FAILED(table->GetObject(moniker.Get(), &object))) continue;
    if (visit(process, object.Get())) return;
  }
}

}  // namespace

// COM identity: the same object gives the same IUnknown in one apartment.
DWORD serverProcessOf(IDispatch* application) {
  if (application == nullptr) return 0;
  ComPtr<IUnknown> wanted;
  if (FAILED(application->QueryInterface(IID_PPV_ARGS(&wanted)))) return 0;
  DWORD found = 0;
  forEachServer([&](DWORD process, IUnknown* object) {
    ComPtr<IUnknown> identity;
    if (SUCCEEDED(object->QueryInterface(IID_PPV_ARGS(&identity))) && identity == wanted) {
      found = process;
      return true;
    }
    return false;
  });
  return found;
}

std::vector<DWORD> runningServers() {
  std::vector<DWORD> processes;
  forEachServer([&](DWORD process, IUnknown*) {
    processes.push_back(process);
    return false;
  });
  return processes;
}

void killServer(DWORD process) {
  HANDLE handle = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, process);
  if (handle == nullptr) return;
  if (TerminateProcess(handle, 1)) WaitForSingleObject(handle, kKillWaitMilliseconds);
  CloseHandle(handle);
}

void keepStandardHandlesFromChildren() {
  for (DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    if (nul != INVALID_HANDLE_VALUE) SetStdHandle(which, nul);
  }
}

}  // namespace k58627::win32
