#include "win32/automation/VariantBridge.h"

#include <cstring>
#include <limits>

#include "automation/AutomationError.h"
#include "win32/automation/ComError.h"
#include "win32/automation/ComHolders.h"
#include "win32/automation/RecordTypes.h"
#include "win32/automation/RemoteDispatch.h"
#include "win32/automation/ServedDispatch.h"

namespace k58627::win32 {

namespace {

[[noreturn]] void unsupported() { throw AutomationError::standard(errc::UnsupportedType); }

void check(HRESULT result) {
  if (FAILED(result)) throw errorOfResult(result, nullptr);
}

void objectToComVariant(const DispatchPtr& object, VARIANT* target) {
  V_VT(target) = VT_DISPATCH;
  V_DISPATCH(target) = nullptr;
  if (!object) return;
  if (auto* remote = dynamic_cast<RemoteDispatch*>(object.get())) {
    V_DISPATCH(target) = remote->comObject();
    V_DISPATCH(target)->AddRef();
  } else {
    V_DISPATCH(target) = ServedDispatch::serve(object);
  }
}

void recordToComVariant(const Record& record, VARIANT* target) {
  std::optional<RecordType> type = recordType(record.typeName);
  if (!type) unsupported();
  void* data = type->info->RecordCreate();
  if (!data) throw AutomationError::standard(errc::OutOfMemory);
  try {
    storeRecordFields(record, *type, data);
  } catch (...) {
    type->info->RecordDestroy(data);
    throw;
  }
  V_VT(target) = VT_RECORD;
  V_RECORDINFO(target) = type->info.Detach();
  V_RECORD(target) = data;
}

Variant recordFromComVariant(const VARIANT& value) {
  IRecordInfo* info = V_RECORDINFO(&value);
  if (!info || !V_RECORD(&value)) unsupported();
  Bstr typeName;
  check(info->GetName(typeName.receive()));
  Record record;
  record.typeName = typeName.utf8();
  // Read in place like the fields are written (registered types only).
  std::optional<RecordType> type = recordType(record.typeName);
  if (!type) unsupported();
  for (const RecordField& field : type->fields) {
    VARIANT place;
    V_VT(&place) = field.type | VT_BYREF;
    V_BYREF(&place) = static_cast<BYTE*>(V_RECORD(&value)) + field.offset;
    record.fields.emplace_back(field.name, fromComVariant(place));
  }
  return Variant(std::move(record));
}

Variant objectFromComVariant(IUnknown* object) {
  if (!object) return Variant::nothing();
  ComPtr<IDispatch> dispatch;
  if (FAILED(object->QueryInterface(IID_PPV_ARGS(&dispatch)))) unsupported();
  return Variant(RemoteDispatch::of(dispatch.Get()));
}

// An integer of any width, as the smallest kind that holds it.
Variant integer(long long value) {
  if (value >= std::numeric_limits<int16_t>::min() && value <= std::numeric_limits<int16_t>::max())
    return Variant(static_cast<int16_t>(value));
  if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
    return Variant(static_cast<int32_t>(value));
  return Variant(static_cast<double>(value));
}

Variant asDouble(const VARIANT& value) {
  ComVariant converted;
  check(VariantChangeType(converted.get(), const_cast<VARIANT*>(&value), 0, VT_R8));
  return Variant(V_R8(converted.get()));
}

}  // namespace

void toComVariant(const Variant& value, VARIANT* target) {
  V_VT(target) = VT_EMPTY;  // all VariantInit does, without the call into the system
  switch (value.kind()) {
    case Variant::Kind::Empty:
      return;
    case Variant::Kind::Missing:
      V_VT(target) = VT_ERROR;
      V_ERROR(target) = DISP_E_PARAMNOTFOUND;
      return;
    case Variant::Kind::Boolean:
      V_VT(target) = VT_BOOL;
      V_BOOL(target) = value.toBool() ? VARIANT_TRUE : VARIANT_FALSE;
      return;
    case Variant::Kind::Int16:
      V_VT(target) = VT_I2;
      V_I2(target) = value.toInt16();
      return;
    case Variant::Kind::Int32:
      V_VT(target) = VT_I4;
      V_I4(target) = value.toInt32();
      return;
    case Variant::Kind::Double:
      V_VT(target) = VT_R8;
      V_R8(target) = value.toDouble();
      return;
    case Variant::Kind::String:
      V_BSTR(target) = Bstr(value.text()).release();
      V_VT(target) = VT_BSTR;
      return;
    case Variant::Kind::Object:
      return objectToComVariant(value.toObject(), target);
    case Variant::Kind::Record:
      return recordToComVariant(value.toRecord(), target);
  }
}

Variant fromComVariant(const VARIANT& value) {
  const VARTYPE type = V_VT(&value);
  // Arrays and vectors have no form here; a record by reference is laid out as one by value.
  if (type & (VT_ARRAY | VT_VECTOR | VT_RESERVED)) unsupported();
  if ((type & ~VT_BYREF) == VT_RECORD) return recordFromComVariant(value);
  if (type & VT_BYREF) {
    if (!V_BYREF(&value)) unsupported();
    if (type == (VT_VARIANT | VT_BYREF)) {
      const VARIANT& referred = *V_VARIANTREF(&value);
      if (V_VT(&referred) == (VT_VARIANT | VT_BYREF)) unsupported();  // a variant refers to a value, not to another one
      return fromComVariant(referred);
    }
    ComVariant referred;
    check(VariantCopyInd(referred.get(), const_cast<VARIANT*>(&value)));
    return fromComVariant(*referred);
  }
  switch (V_VT(&value)) {
    case VT_EMPTY:
    case VT_NULL:
      return Variant();
    case VT_ERROR:
      if (V_ERROR(&value) == DISP_E_PARAMNOTFOUND) return Variant::missing();
      unsupported();
    case VT_BOOL:
      return Variant(V_BOOL(&value) != VARIANT_FALSE);
    case VT_I2:
      return Variant(static_cast<int16_t>(V_I2(&value)));
    case VT_I4:
      return Variant(static_cast<int32_t>(V_I4(&value)));
    case VT_I1:
      return integer(V_I1(&value));
    case VT_UI1:
      return integer(V_UI1(&value));
    case VT_UI2:
      return integer(V_UI2(&value));
    case VT_UI4:
      return integer(V_UI4(&value));
    case VT_INT:
      return integer(V_INT(&value));
    case VT_UINT:
      return integer(V_UINT(&value));
    case VT_I8:
      return integer(V_I8(&value));
    case VT_R8:
      return Variant(V_R8(&value));
    case VT_R4:
    case VT_CY:
    case VT_DATE:
    case VT_DECIMAL:
      return asDouble(value);
    case VT_BSTR:
      return Variant(utf8Of(V_BSTR(&value)));
    case VT_DISPATCH:
      return objectFromComVariant(V_DISPATCH(&value));
    case VT_UNKNOWN:
      return objectFromComVariant(V_UNKNOWN(&value));
    case VT_RECORD:
      return recordFromComVariant(value);
    default:
      unsupported();
  }
}

void storeRecordFields(const Record& record, const RecordType& type, void* data) {
  // Each field is stored in place, at its offset and in its type: Wine's
  // IRecordInfo::PutField fails (DISP_E_BADVARTYPE) for every value.
  for (const auto& [name, value] : record.fields) {
    const RecordField* field = type.field(name);
    if (!field) unsupported();
    VARIANT place;
    V_VT(&place) = field->type | VT_BYREF;
    V_BYREF(&place) = static_cast<BYTE*>(data) + field->offset;
    storeByReference(place, value);
  }
}

void storeByReference(const VARIANT& target, const Variant& value) {
  if (!V_BYREF(&target)) unsupported();
  if (V_VT(&target) == (VT_VARIANT | VT_BYREF)) {
    ComVariant fresh;
    toComVariant(value, fresh.get());
    VariantClear(V_VARIANTREF(&target));
    fresh.releaseInto(V_VARIANTREF(&target));
    return;
  }
  const VARTYPE type = V_VT(&target) & ~VT_BYREF;
  ComVariant fresh;
  toComVariant(value, fresh.get());
  if (V_VT(fresh.get()) != type) check(VariantChangeType(fresh.get(), fresh.get(), 0, type));
  // What the argument held before goes: the old string freed, the old object released.
  VARIANT old;
  VariantInit(&old);
  V_VT(&old) = type;
  size_t size = 0;
  switch (type) {
    case VT_I1:
    case VT_UI1:
      size = 1;
      break;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
      size = 2;
      break;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR:
      size = 4;
      break;
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_I8:
      size = 8;
      break;
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_UNKNOWN:
      size = sizeof(void*);
      break;
    default:
      unsupported();
  }
  // Every member of VARIANT's value union starts at the same address.
  std::memcpy(&V_I4(&old), V_BYREF(&target), size);
  VariantClear(&old);
  std::memcpy(V_BYREF(&target), &V_I4(fresh.get()), size);
  V_VT(fresh.get()) = VT_EMPTY;  // its value now belongs to the argument
}

}  // namespace k58627::win32
