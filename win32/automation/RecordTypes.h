#pragma once
// The record types (user-defined types such as Fichier) that values can
// carry across COM, by name: a record crosses as VT_RECORD with the
// IRecordInfo of its type, which comes from a type library. The component
// registers the records of its own library when it loads.

#include <oaidl.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win32/automation/ComHolders.h"

namespace k58627::win32 {

// One field of a record type: its type and where it lies in the record's data.
struct RecordField {
  std::string name;
  VARTYPE type = VT_EMPTY;
  ULONG offset = 0;
};

struct RecordType {
  ComPtr<IRecordInfo> info;
  std::vector<RecordField> fields;  // in declaration order

  // The field of that name (case ignored); null when there is none.
  const RecordField* field(std::string_view name) const;
};

// Registers (or replaces) the type under its own name (IRecordInfo::GetName).
void registerRecordType(const ComPtr<IRecordInfo>& type);
// Registers every record of the type library.
void registerRecordTypes(ITypeLib* library);
// The type of that name (case ignored); nullopt when none is registered.
std::optional<RecordType> recordType(std::string_view name);

}  // namespace k58627::win32
