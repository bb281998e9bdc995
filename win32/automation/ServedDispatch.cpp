#include "win32/automation/ServedDispatch.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "automation/AutomationError.h"
#include "automation/Text.h"
#include "win32/automation/ComError.h"
#include "win32/automation/DualInterface.h"
#include "win32/automation/SharedNames.h"
#include "win32/automation/Utf16.h"
#include "win32/automation/VariantBridge.h"

namespace k58627::win32 {

namespace {

constexpr DISPID kNamedArgumentBase = 0x40000000;

struct Served {
  std::mutex mutex;
  std::map<const Dispatch*, ServedDispatch*> byObject;
  std::map<const IDispatch*, DispatchPtr> objects;  // by the IDispatch that serves each
};

Served& served() {
  static Served* instance = new Served;  // never destroyed: clients may release after exit begins
  return *instance;
}

// A name given to GetIDsOfNames: a string ended by a null character, not a BSTR.
std::string nameOf(const OLECHAR* name) { return name ? toUtf8(std::wstring_view(name)) : std::string(); }

// The by-reference arguments of one incoming call and the variables their
// values travel in while the Dispatch runs.
struct References {
  std::vector<const VARIANT*> targets;
  std::vector<Variant> values;
};

}  // namespace

IDispatch* ServedDispatch::serve(const DispatchPtr& object) {
  if (!object) return nullptr;
  std::lock_guard lock(served().mutex);
  ServedDispatch*& entry = served().byObject[object.get()];
  if (!entry) {
    entry = new ServedDispatch(object);
    served().objects[static_cast<IDispatch*>(entry)] = object;
  }
  ++entry->references_;
  return static_cast<IDispatch*>(entry);
}

DispatchPtr ServedDispatch::servedObject(IDispatch* object) {
  std::lock_guard lock(served().mutex);
  auto found = served().objects.find(object);
  return found == served().objects.end() ? nullptr : found->second;
}

long ServedDispatch::liveObjects() {
  std::lock_guard lock(served().mutex);
  return static_cast<long>(served().byObject.size());
}

ServedDispatch::ServedDispatch(DispatchPtr object) : object_(std::move(object)) {}
ServedDispatch::~ServedDispatch() = default;

HRESULT ServedDispatch::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IDispatch) {
    *object = static_cast<IDispatch*>(this);
  } else if (iid == IID_ISupportErrorInfo) {
    *object = static_cast<ISupportErrorInfo*>(this);
  } else if (void* dual = dualInterface(iid)) {
    *object = dual;
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

void* ServedDispatch::dualInterface(REFIID iid) {
  const DualInterfaceType* type = dualInterfaceType(object_->className(), iid);
  if (!type) return nullptr;
  std::lock_guard lock(served().mutex);
  for (auto& [known, dual] : duals_) {
    if (known == iid) return dual->pointer();
  }
  try {
    duals_.emplace_back(iid, type->make(*this));
  } catch (...) {
    return nullptr;  // out of memory: the interface is not served
  }
  return duals_.back().second->pointer();
}

ULONG ServedDispatch::AddRef() {
  std::lock_guard lock(served().mutex);
  return ++references_;
}

ULONG ServedDispatch::Release() {
  DispatchPtr last;  // the object goes after the lock is released: its destructor may serve or release others
  ULONG left = 0;
  {
    std::lock_guard lock(served().mutex);
    left = --references_;
    if (left == 0) {
      served().byObject.erase(object_.get());
      last = std::move(served().objects[static_cast<IDispatch*>(this)]);
      served().objects.erase(static_cast<IDispatch*>(this));
    }
  }
  if (left == 0) delete this;
  return left;
}

HRESULT ServedDispatch::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT ServedDispatch::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  return DISP_E_BADINDEX;
}

DISPID ServedDispatch::namedArgumentId(const std::string& name) {
  const std::string key = lowerText(name);
  for (size_t i = 0; i < namedArguments_.size(); ++i) {
    if (namedArguments_[i] == key) return kNamedArgumentBase + static_cast<DISPID>(i);
  }
  namedArguments_.push_back(key);
  return kNamedArgumentBase + static_cast<DISPID>(namedArguments_.size() - 1);
}

HRESULT ServedDispatch::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (!names || !ids) return E_POINTER;
  return atComBoundary(nullptr, object_->className(), [&] {
    if (count == 0) return S_OK;
    const bool sharing = shared_names::sharedInThisProcess();
    if (sharing && count == 1 && names[0] && std::wstring_view(names[0]) == shared_names::kAnnouncement) {
      ids[0] = shared_names::kAnnouncementId;
      return S_OK;
    }
    try {
      const std::string name = nameOf(names[0]);
      ids[0] = object_->idOfName(name);
      if (sharing) ids[0] = shared_names::identifierFor(name, ids[0]);
    } catch (const AutomationError&) {
      for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
      return DISP_E_UNKNOWNNAME;
    }
    for (UINT i = 1; i < count; ++i) ids[i] = namedArgumentId(nameOf(names[i]));
    return S_OK;
  });
}

HRESULT ServedDispatch::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                               EXCEPINFO* exception, UINT*) {
  if (result) VariantInit(result);
  static const DISPPARAMS kNoArguments{};
  return atComBoundary(exception, object_->className(), [&] {
    DISPID member = id;
    if (shared_names::sharedInThisProcess() && shared_names::isShared(id)) {
      const auto own = shared_names::ownIdentifier(*object_, id);
      if (!own) return DISP_E_MEMBERNOTFOUND;  // nothing ran: the caller may resolve the name on this object
      member = *own;
    }
    Variant value;
    const HRESULT outcome = call(member, flags, params ? *params : kNoArguments, value);
    if (SUCCEEDED(outcome) && result) toComVariant(value, result);
    return outcome;
  });
}

HRESULT ServedDispatch::call(DISPID id, WORD flags, const DISPPARAMS& params, Variant& value) {
  const CallKind kind = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) ? CallKind::Put
                        : (flags & DISPATCH_METHOD)                                ? CallKind::Method
                                                                                   : CallKind::Get;
  const UINT count = params.cArgs;
  const UINT namedCount = params.cNamedArgs;
  if (namedCount > count || (namedCount > 0 && !params.rgdispidNamedArgs) || (count > 0 && !params.rgvarg))
    return E_INVALIDARG;

  // rgvarg: the named arguments first, then the positional ones in reverse order.
  std::vector<Arg> args;
  args.reserve(count);
  References references;
  // The by-reference arguments' variables, sized once: the arguments point into it.
  references.values.resize(static_cast<size_t>(
      std::count_if(params.rgvarg, params.rgvarg + count, [](const VARIANT& v) { return (V_VT(&v) & VT_BYREF) != 0; })));
  auto take = [&](const VARIANT& value, std::string name) {
    Arg arg{fromComVariant(value), nullptr, std::move(name)};
    if (V_VT(&value) & VT_BYREF) {
      references.values[references.targets.size()] = arg.value;
      arg.ref = &references.values[references.targets.size()];
      references.targets.push_back(&value);
    }
    args.push_back(std::move(arg));
  };
  for (UINT i = count; i-- > namedCount;) take(params.rgvarg[i], {});
  const VARIANT* assigned = nullptr;
  for (UINT i = 0; i < namedCount; ++i) {
    const DISPID named = params.rgdispidNamedArgs[i];
    if (named == DISPID_PROPERTYPUT) {
      assigned = &params.rgvarg[i];
      continue;
    }
    const size_t index = static_cast<size_t>(named - kNamedArgumentBase);
    if (named < kNamedArgumentBase || index >= namedArguments_.size()) return DISP_E_PARAMNOTFOUND;
    take(params.rgvarg[i], namedArguments_[index]);
  }
  if (assigned) take(*assigned, {});  // the value a put assigns comes last

  auto writeBack = [&] {
    for (size_t i = 0; i < references.targets.size(); ++i) storeByReference(*references.targets[i], references.values[i]);
  };
  try {
    value = object_->invokeById(id, kind, args);
  } catch (...) {
    writeBack();
    throw;
  }
  writeBack();
  return S_OK;
}

HRESULT ServedDispatch::InterfaceSupportsErrorInfo(REFIID iid) {
  return iid == IID_IDispatch || dualInterfaceType(object_->className(), iid) ? S_OK : S_FALSE;
}

}  // namespace k58627::win32
