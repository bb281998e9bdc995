// Calls from this process into the stand-in word processor served by
// k58627-standin.exe, under Wine: Wine's own round trip (a method of the
// server that does nothing, IDispatch::GetTypeInfoCount) beside the calls the
// module makes (a property by name, a walk to a sub-object and its property)
// and a call by name as a late-binding host makes it (GetIDsOfNames, then
// Invoke). What a call costs above the round trip is the bridge's share.
//
//   bash scripts/wine.sh k58627_cross_process_bench.exe [Google Benchmark's options]
//
// The program registers the built server for its run and removes the
// registration at the end, as the server's tests do.

#include <string>

#include <benchmark/benchmark.h>

#include "automation/Call.h"
#include "win32/automation/RemoteDispatch.h"
#include "win32/automation/Utf16.h"
#include "win32/player/StandInServers.h"
#include "win32/standin/ServerClasses.h"
#include "win32/standin/ServerRegistration.h"

namespace {

using namespace k58627;
using namespace k58627::win32;

// The word processor of the run: one server process for every benchmark.
struct Word {
  IDispatch* com = nullptr;
  DispatchPtr bridged;
  DWORD process = 0;
};

Word& word() {
  static Word instance;
  return instance;
}

bool startWord() {
  if (FAILED(CoCreateInstance(kWordClass.clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                              reinterpret_cast<void**>(&word().com)))) {
    return false;
  }
  word().bridged = RemoteDispatch::of(word().com);
  word().process = serverProcessOf(word().com);
  return true;
}

void stopWord() {
  word().bridged.reset();
  if (word().com) word().com->Release();
  word().com = nullptr;
  killServer(word().process);
}

void noOpRoundTrip(benchmark::State& state) {
  for (auto _ : state) {
    UINT count = 1;
    if (FAILED(word().com->GetTypeInfoCount(&count))) return state.SkipWithError("the call failed");
    benchmark::DoNotOptimize(count);
  }
}

void propertyByNameAsALateBindingHost(benchmark::State& state) {
  for (auto _ : state) {
    DISPID id = DISPID_UNKNOWN;
    wchar_t name[] = L"Visible";
    LPOLESTR names[] = {name};
    VARIANT result;
    VariantInit(&result);
    DISPPARAMS none{};
    if (FAILED(word().com->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)) ||
        FAILED(word().com->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result, nullptr,
                                  nullptr))) {
      return state.SkipWithError("the call failed");
    }
    VariantClear(&result);
  }
}

void propertyAsTheModuleCallsIt(benchmark::State& state) {
  Auto application(word().bridged);
  for (auto _ : state) benchmark::DoNotOptimize(application.get("Visible").toBool());
}

void subObjectPropertyAsTheModuleCallsIt(benchmark::State& state) {
  Auto application(word().bridged);
  for (auto _ : state) benchmark::DoNotOptimize(application.get("Documents").get("Count").toInt());
}

BENCHMARK(noOpRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(propertyByNameAsALateBindingHost)->Unit(benchmark::kMicrosecond);
BENCHMARK(propertyAsTheModuleCallsIt)->Unit(benchmark::kMicrosecond);
BENCHMARK(subObjectPropertyAsTheModuleCallsIt)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  keepStandardHandlesFromChildren();
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  int status = 1;
  if (registerServer(toUtf16(K58627_STANDIN_EXE))) {
    if (startWord()) {
      benchmark::RunSpecifiedBenchmarks();
      status = 0;
    }
    stopWord();
    unregisterServer();
    retireWaitingServers();
  }
  benchmark::Shutdown();
  CoUninitialize();
  return status;
}
