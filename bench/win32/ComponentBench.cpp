// K58627.dll under Wine, as a host uses it: making the module through the
// class factory (DllGetClassObject, CreateInstance, both released), and
// calls of members by name through IDispatch (GetIDsOfNames, then Invoke),
// the same calls that bench/CallByNameBench.cpp makes through Dispatch on
// Linux; the module's property through its dual interface's vtable; and what
// a heap allocation costs there.
//
//   wine k58627_component_bench.exe [Google Benchmark's options]

// The project's headers come before the system's: these name some constants as Windows macros do.
#include "component/abi/Identifiers.h"
#include "lists/ComplementInfo.h"
#include "module/Module.h"

#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <K58627.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "win32/automation/ComHolders.h"
#include "win32/automation/ServedDispatch.h"

namespace {

using k58627::win32::adopt;
using k58627::win32::ComPtr;
using k58627::win32::ComVariant;
using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);

GUID moduleClass() {
  GUID result;
  std::memcpy(&result, &k58627::com::kClsidModule, sizeof result);
  return result;
}

// The DLL loaded by its path (Wine shows the build's files on drive Z:), for the program's life.
GetClassObject classObjectEntry() {
  static const GetClassObject entry = [] {
    const std::string path = std::string("Z:") + K58627_COMPONENT_FILE;
    HMODULE module = LoadLibraryA(path.c_str());
    if (!module) return GetClassObject{};
    return reinterpret_cast<GetClassObject>(reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")));
  }();
  return entry;
}

ComPtr<IDispatch> newModule() {
  ComPtr<IClassFactory> factory;
  ComPtr<IDispatch> module;
  GetClassObject entry = classObjectEntry();
  if (entry && SUCCEEDED(entry(moduleClass(), IID_IClassFactory, &factory)))
    factory->CreateInstance(nullptr, IID_IDispatch, &module);
  return module;
}

void createAndRelease(benchmark::State& state) {
  GetClassObject entry = classObjectEntry();
  if (!entry) return state.SkipWithError("K58627.dll does not load");
  for (auto _ : state) {
    IClassFactory* factory = nullptr;
    IDispatch* module = nullptr;
    if (FAILED(entry(moduleClass(), IID_IClassFactory, reinterpret_cast<void**>(&factory))) ||
        FAILED(factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&module))))
      return state.SkipWithError("the class factory failed");
    module->Release();
    factory->Release();
  }
}

// One call by name: the name's identifier, then the call.
HRESULT callByName(IDispatch* object, const wchar_t* name, WORD flags, DISPPARAMS& params, VARIANT* result) {
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  const HRESULT found = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(found)) return found;
  return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, nullptr, nullptr);
}

void moduleProperty(benchmark::State& state) {
  ComPtr<IDispatch> module = newModule();
  if (!module) return state.SkipWithError("the module cannot be made");
  DISPPARAMS none{};
  for (auto _ : state) {
    ComVariant result;
    if (FAILED(callByName(module.Get(), L"ErreurGenerale", DISPATCH_PROPERTYGET, none, result.get())))
      return state.SkipWithError("the call failed");
    benchmark::DoNotOptimize(V_BOOL(result.get()));
  }
}

void complementItem(benchmark::State& state) {
  auto list = std::make_shared<k58627::ComplementInfo>();
  list->add("premier élément");
  ComPtr<IDispatch> served = adopt(k58627::win32::ServedDispatch::serve(list));
  for (auto _ : state) {
    VARIANT index;
    VariantInit(&index);
    V_VT(&index) = VT_I4;
    V_I4(&index) = 1;
    DISPPARAMS params{&index, nullptr, 1, 0};
    ComVariant result;
    if (FAILED(callByName(served.Get(), L"item", DISPATCH_METHOD, params, result.get())))
      return state.SkipWithError("the call failed");
    benchmark::DoNotOptimize(V_BSTR(result.get()));
  }
}

// The same call through the project's own Dispatch, built for Windows and run
// under Wine: what the bridge adds is the difference.
void modulePropertyThroughDispatch(benchmark::State& state) {
  auto module = std::make_shared<k58627::Module>(nullptr);  // ErreurGenerale asks nothing of the platform
  std::vector<k58627::Arg> none;
  for (auto _ : state) {
    benchmark::DoNotOptimize(module->invokeByName("ErreurGenerale", k58627::CallKind::Get, none));
  }
}

void complementItemThroughDispatch(benchmark::State& state) {
  auto list = std::make_shared<k58627::ComplementInfo>();
  list->add("premier élément");
  for (auto _ : state) {
    std::vector<k58627::Arg> index{k58627::Arg{k58627::Variant(int32_t(1)), nullptr, {}}};
    benchmark::DoNotOptimize(list->invokeByName("item", k58627::CallKind::Method, index));
  }
}

void modulePropertyThroughVtable(benchmark::State& state) {
  ComPtr<IDispatch> module = newModule();
  ComPtr<Socle_AbstractModule> dual;
  if (!module || FAILED(module->QueryInterface(__uuidof(Socle_AbstractModule), &dual)))
    return state.SkipWithError("the module has no dual interface");
  for (auto _ : state) {
    VARIANT_BOOL value = VARIANT_FALSE;
    if (FAILED(dual->get_ErreurGenerale(&value))) return state.SkipWithError("the call failed");
    benchmark::DoNotOptimize(value);
  }
}

// The heap under Wine, where each allocation costs several times what it
// costs with glibc: a copy of the item's text (which ComplementInfo.item no
// longer makes: it hands out the text it holds), and the BSTR handed to the
// caller and freed by it, which a call that returns text cannot do without.
void textCopy(benchmark::State& state) {
  const std::string item = "premier élément";
  for (auto _ : state) {
    std::string copy = item;
    benchmark::DoNotOptimize(copy.data());
  }
}

void bstrAllocationAndRelease(benchmark::State& state) {
  const std::wstring item = L"premier \u00e9l\u00e9ment";
  for (auto _ : state) {
    BSTR text = SysAllocStringLen(item.data(), static_cast<UINT>(item.size()));
    benchmark::DoNotOptimize(text);
    SysFreeString(text);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  benchmark::RegisterBenchmark("Component/DllGetClassObject+CreateInstance+Release", createAndRelease)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("CallByName/IDispatch/Module.ErreurGenerale", moduleProperty)
      ->Unit(benchmark::kNanosecond);
  benchmark::RegisterBenchmark("CallByName/IDispatch/ComplementInfo.item", complementItem)
      ->Unit(benchmark::kNanosecond);
  benchmark::RegisterBenchmark("CallByName/DispatchUnderWine/Module.ErreurGenerale", modulePropertyThroughDispatch)
      ->Unit(benchmark::kNanosecond);
  benchmark::RegisterBenchmark("CallByName/DispatchUnderWine/ComplementInfo.item", complementItemThroughDispatch)
      ->Unit(benchmark::kNanosecond);
  benchmark::RegisterBenchmark("CallByVtable/Module.get_ErreurGenerale", modulePropertyThroughVtable)
      ->Unit(benchmark::kNanosecond);
  benchmark::RegisterBenchmark("Allocation/TextCopy", textCopy)->Unit(benchmark::kNanosecond);
  benchmark::RegisterBenchmark("Allocation/SysAllocStringLen+SysFreeString", bstrAllocationAndRelease)
      ->Unit(benchmark::kNanosecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CoUninitialize();
  return 0;
}
