#include "win32/automation/RecordTypes.h"

#include <map>
#include <mutex>

#include "automation/Text.h"

namespace k58627::win32 {

namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, RecordType> types;  // by lowered name
};

Registry& registry() {
  static Registry instance;
  return instance;
}

// The fields of the record as its type information describes them.
std::vector<RecordField> fieldsOf(IRecordInfo* type) {
  std::vector<RecordField> fields;
  ComPtr<ITypeInfo> info;
  TYPEATTR* attributes = nullptr;
  if (FAILED(type->GetTypeInfo(&info)) || FAILED(info->GetTypeAttr(&attributes))) return fields;
  const WORD count = attributes->cVars;
  info->ReleaseTypeAttr(attributes);
  for (WORD i = 0; i < count; ++i) {
    VARDESC* variable = nullptr;
    if (FAILED(info->GetVarDesc(i, &variable))) continue;
    BSTR name = nullptr;
    info->GetDocumentation(variable->memid, &name, nullptr, nullptr, nullptr);
    fields.push_back(RecordField{takeUtf8Of(name), variable->elemdescVar.tdesc.vt, variable->oInst});
    info->ReleaseVarDesc(variable);
  }
  return fields;
}

}  // namespace

const RecordField* RecordType::field(std::string_view name) const {
  for (const RecordField& f : fields) {
    if (equalsIgnoringCase(f.name, name)) return &f;
  }
  return nullptr;
}

void registerRecordType(const ComPtr<IRecordInfo>& type) {
  BSTR name = nullptr;
  if (!type || FAILED(type->GetName(&name))) return;
  const std::string key = lowerText(takeUtf8Of(name));
  RecordType registered{type, fieldsOf(type.Get())};
  std::lock_guard lock(registry().mutex);
  registry().types[key] = std::move(registered);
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

std::optional<RecordType> recordType(std::string_view name) {
  std::lock_guard lock(registry().mutex);
  auto found = registry().types.find(lowerText(name));
  if (found == registry().types.end()) return std::nullopt;
  return found->second;
}

}  // namespace k58627::win32
