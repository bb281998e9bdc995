#include "win32/automation/RecordTypes.h"

#include <map>
#include <mutex>

#include "automation/Text.h"

namespace k58627::win32 {

namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, ComPtr<IRecordInfo>> types;  // by lowered name
};

Registry& registry() {
  static Registry instance;
  return instance;
}

}  // namespace

void registerRecordType(const ComPtr<IRecordInfo>& type) {
  BSTR name = nullptr;
  if (!type || FAILED(type->GetName(&name))) return;
  const std::string key = lowerText(utf8Of(name));
  SysFreeString(name);
  std::lock_guard lock(registry().mutex);
  registry().types[key] = type;
}

void registerRecordTypes(ITypeLib* library) {
  const UINT count = library->GetTypeInfoCount();
  for (UINT i = 0; i < count; ++i) {
    TYPEKIND kind{};
    if (FAILED(library->GetTypeInfoType(i, &kind)) || kind != TKIND_RECORD) continue;
    ComPtr<ITypeInfo> info;
    ComPtr<IRecordInfo> record;
    if (SUCCEEDED(library->GetTypeInfo(i, &info)) && SUCCEEDED(GetRecordInfoFromTypeInfo(info.Get(), &record))) {
      registerRecordType(record);
    }
  }
}

ComPtr<IRecordInfo> recordType(std::string_view name) {
  std::lock_guard lock(registry().mutex);
  auto found = registry().types.find(lowerText(name));
  return found == registry().types.end() ? nullptr : found->second;
}

}  // namespace k58627::win32
