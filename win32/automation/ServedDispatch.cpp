#include "win32/automation/ServedDispatch.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string_view>

#include "automation/AutomationError.h"
#include "automation/ScopeExit.h"
#include "automation/Text.h"
#include "win32/automation/ComError.h"
#include "win32/automation/DispatchContract.h"
#include "win32/automation/DualInterface.h"
#include "win32/automation/SharedNames.h"
#include "win32/automation/TypeInformation.h"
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

CallKind callKindOf(WORD flags) {
  if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) return CallKind::Put;
  return (flags & DISPATCH_METHOD) ? CallKind::Method : CallKind::Get;
}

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
  *object = nullptr;
  return atComBoundaryQuietly([&] {
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
      *object = static_cast<IDispatch*>(this);
    } else if (iid == IID_ISupportErrorInfo) {
      *object = static_cast<ISupportErrorInfo*>(this);
    } else if (void* dual = dualInterface(iid)) {
      *object = dual;
    } else {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  });
}

void* ServedDispatch::dualInterface(REFIID iid) {
  const DualInterfaceType* type = dualInterfaceType(object_->className(), iid);
  if (!type) return nullptr;
  std::lock_guard lock(served().mutex);
  for (auto& [known, dual] : duals_) {
    if (known == iid) return dual->pointer();
  }
  duals_.emplace_back(iid, type->make(*this));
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

ITypeInfo* ServedDispatch::typeInfo() {
  std::call_once(typeInfoFound_, [this] { typeInfo_ = offeredTypeInfo(*object_); });
  return typeInfo_.Get();
}

const std::vector<DeclaredMember>& ServedDispatch::declared() {
  std::call_once(declaredFound_, [this] { declared_ = declaredMembers(object_->className()); });
  return declared_;
}

std::string_view ServedDispatch::namedArgumentName(const void* self, DISPID id) {
  const auto& names = static_cast<const ServedDispatch*>(self)->namedArguments_;
  const size_t index = static_cast<size_t>(id - kNamedArgumentBase);
  return id >= kNamedArgumentBase && index < names.size() ? std::string_view(names[index]) : std::string_view();
}

HRESULT ServedDispatch::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return atComBoundary(
      nullptr, failureSource(),
      [&] {
        *count = typeInfo() ? 1 : 0;
        return S_OK;
      },
      IID_IDispatch);
}

HRESULT ServedDispatch::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  return atComBoundary(
      nullptr, failureSource(),
      [&] {
        ITypeInfo* offered = index == 0 ? typeInfo() : nullptr;
        if (!offered) return DISP_E_BADINDEX;
        offered->AddRef();
        *info = offered;
        return S_OK;
      },
      IID_IDispatch);
}

DISPID ServedDispatch::namedArgumentId(std::string_view name) {
  std::string key = lowerText(name);
  for (size_t i = 0; i < namedArguments_.size(); ++i) {
    if (namedArguments_[i] == key) return kNamedArgumentBase + static_cast<DISPID>(i);
  }
  namedArguments_.push_back(std::move(key));
  return kNamedArgumentBase + static_cast<DISPID>(namedArguments_.size() - 1);
}

// The names given are strings ended by a null character, not BSTRs.
HRESULT ServedDispatch::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (!names || !ids) return E_POINTER;
  return atComBoundary(
      nullptr, failureSource(),
      [&] {
        if (count == 0) return S_OK;
        const bool sharing = shared_names::sharedInThisProcess();
        if (sharing && count == 1 && names[0] && std::wstring_view(names[0]) == shared_names::kAnnouncement) {
          ids[0] = shared_names::kAnnouncementId;
          return S_OK;
        }
        DISPID own = DISPID_UNKNOWN;
        try {
          const ShortUtf8 name(names[0]);
          own = object_->idOfName(name.view());
          ids[0] = sharing ? shared_names::identifierFor(name.view(), own) : own;
        } catch (const AutomationError& error) {
          for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
          // Only an unknown name is DISP_E_UNKNOWNNAME (438); any other failure
          // keeps its number (an ended server answers 462 even to a name).
          return error.number() == errc::NoSuchMember ? DISP_E_UNKNOWNNAME : resultOf(error);
        }
        HRESULT outcome = S_OK;
        for (UINT i = 1; i < count; ++i) {
          const ShortUtf8 name(names[i]);
          if (object_->hasParameter(own, name.view())) {
            ids[i] = namedArgumentId(name.view());
          } else {
            ids[i] = DISPID_UNKNOWN;
            outcome = DISP_E_UNKNOWNNAME;
          }
        }
        return outcome;
      },
      IID_IDispatch);
}

HRESULT ServedDispatch::Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                               EXCEPINFO* exception, UINT* argumentError) {
  if (result) V_VT(result) = VT_EMPTY;  // VariantInit's whole work, without the call into the system
  if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  return atComBoundary(
      exception, failureSource(), [&] { return checkedInvoke(id, flags, params, result, argumentError); },
      IID_IDispatch);
}

HRESULT ServedDispatch::checkedInvoke(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, UINT* argumentError) {
  DISPID member = id;
  if (shared_names::sharedInThisProcess() && shared_names::isShared(id)) {
    const auto own = shared_names::ownIdentifier(*object_, id);
    if (!own) return DISP_E_MEMBERNOTFOUND;  // nothing ran: the caller may resolve the name on this object
    member = *own;
  }
  if (!object_->answers(member, callKindOf(flags))) return DISP_E_MEMBERNOTFOUND;
  const DISPPARAMS none{};
  const HRESULT checked = checkCall(member, flags, params ? *params : none, argumentError);
  if (FAILED(checked)) return checked;
  if (!params || (params->cArgs == 0 && params->cNamedArgs == 0)) {  // the result made where it is kept
    const Variant value = callWithoutArguments(member, flags);
    if (result) toComVariant(value, result);
    return S_OK;
  }
  Variant value;
  const HRESULT outcome = call(member, flags, *params, value);
  if (SUCCEEDED(outcome) && result) toComVariant(value, result);
  return outcome;
}

HRESULT ServedDispatch::checkCall(DISPID id, WORD flags, const DISPPARAMS& params, UINT* argumentError) {
  if (params.cNamedArgs > params.cArgs || (params.cNamedArgs > 0 && !params.rgdispidNamedArgs) ||
      (params.cArgs > 0 && !params.rgvarg))
    return E_INVALIDARG;
  const HRESULT forms = checkArgumentForms(params, argumentError);
  if (FAILED(forms)) return forms;
  return checkDeclaredCall(declared(), id, flags, params, &ServedDispatch::namedArgumentName, this, argumentError);
}

Variant ServedDispatch::callWithoutArguments(DISPID id, WORD flags) {
  std::vector<Arg> none;
  return object_->invokeById(id, callKindOf(flags), none);
}

bool ServedDispatch::takeSpareFrame() {
  const DWORD thread = GetCurrentThreadId();
  DWORD owner = spareFrameThread_.load(std::memory_order_relaxed);
  if (owner == 0 && spareFrameThread_.compare_exchange_strong(owner, thread, std::memory_order_relaxed))
    owner = thread;  // the first call that needs the frame: one locked instruction in the object's life
  if (owner != thread || spareFrameTaken_) return false;
  spareFrameTaken_ = true;
  return true;
}

// The frame a call fills: the object's spare one when it is free, else one of
// the call's own. The spare one is handed back emptied (its storage kept).
class ServedDispatch::FrameLease {
 public:
  explicit FrameLease(ServedDispatch& owner) : owner_(owner), spare_(owner.takeSpareFrame()) {}
  FrameLease(const FrameLease&) = delete;
  FrameLease& operator=(const FrameLease&) = delete;
  ~FrameLease() {
    if (!spare_) return;
    CallFrame& frame = owner_.spareFrame_;
    frame.args.clear();
    frame.targets.clear();
    frame.values.clear();
    owner_.spareFrameTaken_ = false;
  }

  CallFrame& frame() { return spare_ ? owner_.spareFrame_ : own_; }

 private:
  ServedDispatch& owner_;
  const bool spare_;
  CallFrame own_;
};

HRESULT ServedDispatch::call(DISPID id, WORD flags, const DISPPARAMS& params, Variant& value) {
  const UINT count = params.cArgs;
  const UINT namedCount = params.cNamedArgs;
  if (namedCount > count || (namedCount > 0 && !params.rgdispidNamedArgs) || (count > 0 && !params.rgvarg))
    return E_INVALIDARG;
  if (count == 0) {  // a property read: no arguments to convert, nothing to write back
    value = callWithoutArguments(id, flags);
    return S_OK;
  }

  FrameLease lease(*this);
  CallFrame& frame = lease.frame();
  // rgvarg: the named arguments first, then the positional ones in reverse order.
  frame.args.reserve(count);
  // The by-reference arguments' variables, sized once: the arguments point into it.
  frame.values.resize(static_cast<size_t>(std::count_if(params.rgvarg, params.rgvarg + count,
                                                        [](const VARIANT& v) { return (V_VT(&v) & VT_BYREF) != 0; })));
  auto take = [&](const VARIANT& given, std::string name) {
    Arg& arg = frame.args.emplace_back(fromComVariant(given), nullptr, std::move(name));
    if (V_VT(&given) & VT_BYREF) {
      Variant& variable = frame.values[frame.targets.size()];
      variable = arg.value;
      arg.ref = &variable;
      frame.targets.push_back(&given);
    }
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

  const ScopeExit writeBack([&] {
    for (size_t i = 0; i < frame.targets.size(); ++i) storeByReference(*frame.targets[i], frame.values[i]);
  });
  value = object_->invokeById(id, callKindOf(flags), frame.args);
  return S_OK;
}

HRESULT ServedDispatch::InterfaceSupportsErrorInfo(REFIID iid) {
  return atComBoundaryQuietly(
      [&] { return iid == IID_IDispatch || dualInterfaceType(object_->className(), iid) ? S_OK : S_FALSE; });
}

}  // namespace k58627::win32
