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
  TypeAttr attributes;
  if (FAILED(type->GetTypeInfo(&info)) || FAILED(info->GetTypeAttr(attributes.receive(info.Get())))) return fields;
  for (WORD i = 0; i < attributes->cVars; ++i) {
    VarDesc variable;
    if (FAILED(info->GetVarDesc(i, variable.receive(info.Get())))) continue;
    Bstr name;
    info->GetDocumentation(variable->memid, name.receive(), nullptr, nullptr, nullptr);
    fields.push_back(RecordField{name.utf8(), variable->elemdescVar.tdesc.vt, variable->oInst});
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
  Bstr name;
  if (!type || FAILED(type->GetName(name.receive()))) return;
  const std::string key = lowerText(name.utf8());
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
