#pragma once
// The record types (user-defined types such as Fichier) that values can
// carry across COM, by name: a record crosses as VT_RECORD with the
// IRecordInfo of its type, which comes from a type library. The component
// registers the records of its own library when it loads.

#include <oaidl.h>

#include <string>
#include <string_view>

#include "win32/automation/ComHolders.h"

namespace k58627::win32 {

// Registers (or replaces) the type under its own name (IRecordInfo::GetName).
void registerRecordType(const ComPtr<IRecordInfo>& type);
// Registers every record of the type library.
void registerRecordTypes(ITypeLib* library);
// The type of that name (case ignored); null when none is registered.
ComPtr<IRecordInfo> recordType(std::string_view name);

}  // namespace k58627::win32
