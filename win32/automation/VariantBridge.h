#pragma once
// Variant <-> VARIANT, the values of every call that crosses COM.
//
//   Empty        <-> VT_EMPTY (VT_NULL arrives as Empty)
//   Missing      <-> VT_ERROR DISP_E_PARAMNOTFOUND (an omitted argument)
//   Boolean      <-> VT_BOOL, true as VARIANT_TRUE (-1)
//   Int16, Int32 <-> VT_I2, VT_I4 (other integers arrive as the smallest that holds them, else Double)
//   Double       <-> VT_R8 (VT_R4, VT_CY, VT_DATE, VT_DECIMAL arrive as Double)
//   String       <-> VT_BSTR (UTF-8 <-> UTF-16)
//   Object       <-> VT_DISPATCH: an object this module serves comes back as the very
//                    Dispatch it serves; any other COM object arrives as a RemoteDispatch;
//                    a Dispatch of ours leaves as its ServedDispatch. Nothing: a null VT_DISPATCH.
//   Record       <-> VT_RECORD with the IRecordInfo registered for its type name (RecordTypes)
// A VT_BYREF value arrives as the value it refers to.
//
// Failure: AutomationError 458 for a value with no form on the other side
// (arrays, a record of an unregistered type or without its record
// information, an object with no IDispatch, a by-reference variant without
// a variable, a variant by reference that refers to another one).

#include <oaidl.h>

#include "automation/Variant.h"
#include "win32/automation/RecordTypes.h"

namespace k58627::win32 {

// *target receives a new value that the caller owns (VariantClear); on
// failure it is left VT_EMPTY.
void toComVariant(const Variant& value, VARIANT* target);

Variant fromComVariant(const VARIANT& value);

// Stores value into the by-reference argument target (VT_BYREF), converted
// to the type it refers to (error 13 when it does not convert), releasing
// what the argument held before.
void storeByReference(const VARIANT& target, const Variant& value);

// Stores the record's fields into data, a record of that type (the strings
// it held before freed): in place, at each field's offset.
void storeRecordFields(const Record& record, const RecordType& type, void* data);

}  // namespace k58627::win32
