#include "win32/automation/DualInterface.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "automation/AutomationError.h"
#include "automation/Text.h"
#include "win32/automation/ComError.h"
#include "win32/automation/ComHolders.h"
#include "win32/automation/RecordTypes.h"
#include "win32/automation/VariantBridge.h"

namespace k58627::win32 {

namespace {

std::vector<DualInterfaceType>& registered() {
  static std::vector<DualInterfaceType> types;
  return types;
}

constexpr size_t kArgumentsOnStack = 8;

[[noreturn]] void typeMismatch() { throw AutomationError::standard(errc::TypeMismatch); }

// The size of a result place of that type.
size_t placeSize(VARTYPE type) {
  switch (type) {
    case VT_BOOL:
    case VT_I2:
      return 2;
    case VT_I4:
      return 4;
    case VT_R8:
      return 8;
    case VT_VARIANT:
      return sizeof(VARIANT);
    default:
      return sizeof(void*);
  }
}

}  // namespace

void registerDualInterfaces(std::initializer_list<DualInterfaceType> types) { registered().assign(types); }

const DualInterfaceType* dualInterfaceType(std::string_view className, REFIID iid) {
  for (const DualInterfaceType& type : registered()) {
    if (*type.iid == iid && lowerText(type.className) == lowerText(className)) return &type;
  }
  return nullptr;
}

HRESULT DualInterface::forward(std::string_view member, WORD flags, std::initializer_list<VARIANT> arguments,
                               StoreResult store, void* place) noexcept {
  if (store && !place) return E_POINTER;
  for (const VARIANT& argument : arguments) {
    if ((V_VT(&argument) & VT_BYREF) && !V_BYREF(&argument)) return E_POINTER;
  }
  if (store) store(nullptr, place);
  return atComBoundary(
      nullptr, owner_.failureSource(),
      [&] {
        // rgvarg holds the positional arguments last first; the few a member
        // declares are laid out on the stack.
        VARIANT onStack[kArgumentsOnStack];
        std::vector<VARIANT> onHeap;
        VARIANT* reversed = onStack;
        if (arguments.size() > kArgumentsOnStack) {
          onHeap.resize(arguments.size());
          reversed = onHeap.data();
        }
        std::reverse_copy(arguments.begin(), arguments.end(), reversed);
        DISPPARAMS params{reversed, nullptr, static_cast<UINT>(arguments.size()), 0};
        Variant value;
        const HRESULT outcome = owner_.invokeMember(memberId(member), flags, params, value);
        if (SUCCEEDED(outcome) && store) store(&value, place);
        return outcome;
      },
      iid());
}

DISPID DualInterface::memberId(std::string_view member) {
  for (const auto& [name, id] : ids_) {
    if (name == member) return id;
  }
  const DISPID id = owner_.memberId(member);
  ids_.emplace_back(member, id);  // the names are the generated code's literals
  return id;
}

void storeResultAs(VARTYPE type, const Variant* value, void* place) {
  if (!value) {
    std::memset(place, 0, placeSize(type));
    return;
  }
  VARIANT target;
  VariantInit(&target);
  V_VT(&target) = type | VT_BYREF;
  V_BYREF(&target) = place;
  storeByReference(target, *value);
}

void storeInterfaceResult(const Variant* value, REFIID iid, void** place) {
  *place = nullptr;
  if (!value) return;
  if (!value->isObject()) typeMismatch();
  ComPtr<IDispatch> object;
  storeResultAs(VT_DISPATCH, value, object.ReleaseAndGetAddressOf());
  if (object && FAILED(object->QueryInterface(iid, place))) typeMismatch();
}

void storeRecordResult(const Variant* value, void* place, size_t size) {
  if (!value) {
    std::memset(place, 0, size);
    return;
  }
  if (value->kind() != Variant::Kind::Record) typeMismatch();
  const Record& record = value->toRecord();
  std::optional<RecordType> type = recordType(record.typeName);
  if (!type) throw AutomationError::standard(errc::UnsupportedType);
  ULONG recordSize = 0;
  type->info->GetSize(&recordSize);
  if (recordSize != size) typeMismatch();
  storeRecordFields(record, *type, place);
}

}  // namespace k58627::win32
