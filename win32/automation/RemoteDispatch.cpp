#include "win32/automation/RemoteDispatch.h"

#include <algorithm>
#include <map>

#include "automation/AutomationError.h"
#include "automation/Text.h"
#include "win32/automation/ComError.h"
#include "win32/automation/ServedDispatch.h"
#include "win32/automation/ServerNames.h"
#include "win32/automation/SharedNames.h"
#include "win32/automation/VariantBridge.h"

namespace k58627::win32 {

namespace {

// One RemoteDispatch per COM identity, so that "the very object" stays
// reference identity on this side too.
struct Identities {
  std::mutex mutex;
  std::map<IUnknown*, std::weak_ptr<RemoteDispatch>> byIdentity;
};

Identities& identities() {
  static Identities* instance = new Identities;  // never destroyed: objects may outlive statics
  return *instance;
}

// The objects of other processes used last, kept alive. A caller that walks
// from the application to the same sub-object again and again (as the
// module does) then finds its RemoteDispatch with the names already resolved,
// and the proxy is not released and made anew each time: each of those would
// cost a round trip to the server. Objects of this process are never kept:
// their lifetime stays exactly their callers'.
class RecentRemoteObjects {
 public:
  void keep(const std::shared_ptr<RemoteDispatch>& remote) {
    std::lock_guard lock(mutex_);
    auto found = std::find(kept_.begin(), kept_.end(), remote);
    if (found != kept_.end()) {
      std::rotate(kept_.begin(), found, found + 1);
      return;
    }
    if (kept_.size() == kCapacity) kept_.pop_back();
    kept_.insert(kept_.begin(), remote);
  }

 private:
  static constexpr size_t kCapacity = 64;
  std::mutex mutex_;
  std::vector<std::shared_ptr<RemoteDispatch>> kept_;  // the latest first
};

RecentRemoteObjects& recentRemoteObjects() {
  static RecentRemoteObjects* instance = new RecentRemoteObjects;  // never destroyed, as above
  return *instance;
}

// Only a proxy to another apartment answers IClientSecurity, and it answers
// without a call to the server.
bool isProxy(IDispatch* object) {
  ComPtr<IClientSecurity> security;
  return SUCCEEDED(object->QueryInterface(IID_PPV_ARGS(&security)));
}

// The VARIANTs of one call, cleared when the call is done.
struct VariantArray {
  explicit VariantArray(size_t size) : values(size) {
    for (VARIANT& v : values) VariantInit(&v);
  }
  ~VariantArray() {
    for (VARIANT& v : values) VariantClear(&v);
  }
  std::vector<VARIANT> values;
};

// Points argument at holder as a typed by-reference argument: VT_VARIANT for
// a value with no typed form (empty, missing, a record).
void referTo(VARIANT& argument, VARIANT& holder) {
  const VARTYPE type = V_VT(&holder);
  if (type == VT_EMPTY || type == VT_ERROR || type == VT_RECORD) {
    V_VT(&argument) = VT_VARIANT | VT_BYREF;
    V_VARIANTREF(&argument) = &holder;
  } else {
    V_VT(&argument) = type | VT_BYREF;
    V_BYREF(&argument) = &V_I4(&holder);  // every member of the value union starts there
  }
}

}  // namespace

DispatchPtr RemoteDispatch::of(IDispatch* object) {
  if (!object) return nullptr;
  if (DispatchPtr served = ServedDispatch::servedObject(object)) return served;
  ComPtr<IUnknown> identity;
  if (FAILED(object->QueryInterface(IID_PPV_ARGS(&identity)))) identity = object;
  std::shared_ptr<RemoteDispatch> remote;
  {
    std::lock_guard lock(identities().mutex);
    std::weak_ptr<RemoteDispatch>& entry = identities().byIdentity[identity.Get()];
    remote = entry.lock();
    if (!remote) {
      remote = std::make_shared<RemoteDispatch>(object, identity.Get());
      remote->remote_ = isProxy(object);
      if (remote->remote_) remote->server_ = ServerNames::of(object);
      entry = remote;
    }
  }
  if (remote->remote_) recentRemoteObjects().keep(remote);
  return remote;
}

RemoteDispatch::RemoteDispatch(ComPtr<IDispatch> object, IUnknown* identity)
    : object_(std::move(object)), identity_(identity) {}

RemoteDispatch::~RemoteDispatch() {
  {
    std::lock_guard lock(identities().mutex);
    auto found = identities().byIdentity.find(identity_.Get());
    if (found != identities().byIdentity.end() && found->second.expired()) identities().byIdentity.erase(found);
  }
}

DispId RemoteDispatch::idOfName(std::string_view name) {
  std::string key = lowerText(name);
  if (auto known = ids_.find(key); known != ids_.end()) return known->second;
  // A name that the server shares is known from any of its objects.
  const bool shared = sharesNames();
  if (shared) {
    if (auto id = server_->find(key)) return remember(std::move(key), name, *id);
  }
  const DispId id = resolve(name);
  if (shared) server_->learn(key, id);
  return remember(std::move(key), name, id);
}

bool RemoteDispatch::sharesNames() const { return server_ && server_->shares(object_.Get()); }

DispId RemoteDispatch::resolve(std::string_view name) const {
  Bstr wide(name);
  LPOLESTR names[] = {wide.get()};
  DISPID id = DISPID_UNKNOWN;
  HRESULT result = object_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(result)) throw errorOfResult(result, nullptr);
  return id;
}

DispId RemoteDispatch::remember(std::string key, std::string_view name, DispId id) {
  ids_[std::move(key)] = id;
  names_[id] = std::string(name);
  return id;
}

std::vector<DISPID> RemoteDispatch::namedArgumentIds(DispId member, const std::vector<Arg>& args) const {
  auto name = names_.find(member);
  if (name == names_.end()) throw AutomationError::standard(errc::NamedArgumentNotFound);
  std::vector<Bstr> texts;
  texts.emplace_back(name->second);
  for (const Arg& arg : args) {
    if (!arg.name.empty()) texts.emplace_back(arg.name);
  }
  std::vector<LPOLESTR> names;
  for (const Bstr& text : texts) names.push_back(text.get());
  std::vector<DISPID> ids(names.size(), DISPID_UNKNOWN);
  HRESULT result =
      object_->GetIDsOfNames(IID_NULL, names.data(), static_cast<UINT>(names.size()), LOCALE_USER_DEFAULT, ids.data());
  if (result == DISP_E_UNKNOWNNAME) throw AutomationError::standard(errc::NamedArgumentNotFound);
  if (FAILED(result)) throw errorOfResult(result, nullptr);
  return ids;
}

Variant RemoteDispatch::invoke(DispId id, CallKind kind, std::vector<Arg>& args) {
  // The assigned value of a put travels as the named argument DISPID_PROPERTYPUT.
  const bool put = kind == CallKind::Put && !args.empty();
  std::vector<DISPID> named;
  bool anyNamed = false;
  for (const Arg& arg : args) anyNamed = anyNamed || !arg.name.empty();
  if (anyNamed) named = namedArgumentIds(id, args);
  if (!named.empty()) named.erase(named.begin());  // the member's own identifier
  if (put) named.insert(named.begin(), DISPID_PROPERTYPUT);

  // rgvarg holds the named arguments first, then the positional ones in reverse order.
  const size_t count = args.size();
  VariantArray values(count), holders(count);
  std::vector<size_t> order;  // order[slot] = the index in args
  if (put) order.push_back(count - 1);
  for (size_t i = 0; i < count; ++i) {
    if (!args[i].name.empty()) order.push_back(i);
  }
  for (size_t i = count; i-- > 0;) {
    if (args[i].name.empty() && !(put && i == count - 1)) order.push_back(i);
  }
  for (size_t slot = 0; slot < count; ++slot) {
    const Arg& arg = args[order[slot]];
    if (arg.ref) {
      toComVariant(arg.value, &holders.values[slot]);
      referTo(values.values[slot], holders.values[slot]);
    } else {
      toComVariant(arg.value, &values.values[slot]);
    }
  }

  DISPPARAMS params{};
  params.rgvarg = values.values.data();
  params.cArgs = static_cast<UINT>(count);
  params.rgdispidNamedArgs = named.empty() ? nullptr : named.data();
  params.cNamedArgs = static_cast<UINT>(named.size());
  WORD flags = DISPATCH_METHOD | DISPATCH_PROPERTYGET;
  if (kind == CallKind::Put) {
    flags = put && args.back().value.isObject() ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
  }
  ComVariant result;
  EXCEPINFO exception{};
  UINT argumentError = 0;
  auto attempt = [&](DispId member) {
    return object_->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result.get(), &exception,
                           &argumentError);
  };
  HRESULT outcome = attempt(id);
  // A shared identifier that this object (or a server process new under the
  // same apartment) does not know: nothing ran, and the name is resolved on
  // the object itself, as it would have been without sharing.
  if (outcome == DISP_E_MEMBERNOTFOUND && shared_names::isShared(id) && sharesNames()) {
    if (auto name = names_.find(id); name != names_.end()) {
      const std::string member = name->second;
      const DispId own = resolve(member);
      remember(lowerText(member), member, own);
      outcome = attempt(own);
    }
  }
  // By-reference arguments take what the callee left in them, whatever the outcome.
  for (size_t slot = 0; slot < count; ++slot) {
    Arg& arg = args[order[slot]];
    if (arg.ref) arg.value = fromComVariant(holders.values[slot]);
  }
  if (FAILED(outcome)) throw errorOfResult(outcome, &exception);
  return fromComVariant(*result);
}

std::string RemoteDispatch::className() const {
  std::call_once(classNameOnce_, [this] {
    className_ = "Object";
    ComPtr<ITypeInfo> info;
    Bstr name;
    if (SUCCEEDED(object_->GetTypeInfo(0, LOCALE_USER_DEFAULT, &info)) && info &&
        SUCCEEDED(info->GetDocumentation(MEMBERID_NIL, name.receive(), nullptr, nullptr, nullptr)) && name.get()) {
      className_ = name.utf8();
    }
  });
  return className_;
}

}  // namespace k58627::win32
