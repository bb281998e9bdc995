#include "win32/player/WindowsHost.h"

#include "win32/platform/Win32Platform.h"

#include "player/ScriptError.h"
#include "win32/automation/RemoteDispatch.h"
#include "win32/player/ComStage.h"
#include "win32/player/DispatchModule.h"

#include <windows.h>

namespace k58627::win32 {

namespace {

constexpr const wchar_t* kModuleProgId = L"K58627.Module";

std::shared_ptr<socle::AbstractModule> moduleByCoCreateInstance(player::Stage&) {
  CLSID clsid{};
  HRESULT result = CLSIDFromProgID(kModuleProgId, &clsid);
  ComPtr<IDispatch> module;
  if (SUCCEEDED(result)) result = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&module));
  if (FAILED(result)) {
    throw player::ScriptError("cannot create K58627.Module (is K58627.dll registered?): HRESULT " +
                              std::to_string(static_cast<int32_t>(result)));
  }
  return moduleOverDispatch(RemoteDispatch::of(module.Get()));
}

}  // namespace

player::HostSetup windowsHostSetup() {
  player::HostSetup setup;
  std::shared_ptr<Platform> platform = std::make_shared<Win32Platform>();
  setup.makeStage = [platform] { return std::make_unique<ComStage>(platform); };
  setup.makeModule = moduleByCoCreateInstance;
  setup.courseFolder = K58627_COURSE_DIR;
  setup.examplesFolder = K58627_EXAMPLES_DIR;
  return setup;
}

}  // namespace k58627::win32
