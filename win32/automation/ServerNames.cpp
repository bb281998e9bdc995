#include "win32/automation/ServerNames.h"

#include <objbase.h>

#include <cstring>
#include <map>

#include "win32/automation/ComHolders.h"
#include "win32/automation/SharedNames.h"

namespace k58627::win32 {

namespace {

// The start of a standard OBJREF: signature, flags, interface, then the
// STDOBJREF's flags, public references and the exporting apartment's OXID.
constexpr uint32_t kObjrefSignature = 0x574F454D;  // "MEOW"
constexpr uint32_t kObjrefStandard = 1;
constexpr size_t kOxidOffset = 32;

// The OXID of the apartment serving a proxy, read from its marshal data.
// Marshalled table-weak, a proxy's data carries no reference, and the
// standard marshaler writes it from what the proxy knows: no call to the
// server, and nothing to release.
std::optional<uint64_t> apartmentOf(IDispatch* proxy) {
  ComPtr<IStream> stream;
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) ||
      FAILED(CoMarshalInterface(stream.Get(), IID_IDispatch, proxy, MSHCTX_LOCAL, nullptr, MSHLFLAGS_TABLEWEAK))) {
    return std::nullopt;
  }
  HGLOBAL memory = nullptr;
  if (FAILED(GetHGlobalFromStream(stream.Get(), &memory))) return std::nullopt;
  std::optional<uint64_t> oxid;
  const auto* bytes = static_cast<const unsigned char*>(GlobalLock(memory));
  if (bytes && GlobalSize(memory) >= kOxidOffset + sizeof(uint64_t)) {
    uint32_t signature = 0, flags = 0;
    uint64_t value = 0;
    std::memcpy(&signature, bytes, sizeof signature);
    std::memcpy(&flags, bytes + sizeof signature, sizeof flags);
    std::memcpy(&value, bytes + kOxidOffset, sizeof value);
    if (signature == kObjrefSignature && flags == kObjrefStandard) oxid = value;
  }
  if (bytes) GlobalUnlock(memory);
  return oxid;
}

struct Apartments {
  std::mutex mutex;
  std::map<uint64_t, std::shared_ptr<ServerNames>> byOxid;
};

Apartments& apartments() {
  static Apartments* instance = new Apartments;  // never destroyed: objects may outlive statics
  return *instance;
}

}  // namespace

std::shared_ptr<ServerNames> ServerNames::of(IDispatch* proxy) {
  const std::optional<uint64_t> oxid = apartmentOf(proxy);
  if (!oxid) return nullptr;
  std::lock_guard lock(apartments().mutex);
  std::shared_ptr<ServerNames>& names = apartments().byOxid[*oxid];
  if (!names) names = std::make_shared<ServerNames>();
  return names;
}

// The question is a call to the server: no lock is held across it, since the
// apartment may serve calls of its own while it waits.
bool ServerNames::shares(IDispatch* object) {
  {
    std::lock_guard lock(mutex_);
    if (shares_) return *shares_;
  }
  std::wstring announcement(shared_names::kAnnouncement);
  LPOLESTR names[] = {announcement.data()};
  DISPID id = DISPID_UNKNOWN;
  const HRESULT result = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  const bool answered = SUCCEEDED(result) || result == DISP_E_UNKNOWNNAME || result == DISP_E_MEMBERNOTFOUND;
  const bool sharing = SUCCEEDED(result) && id == shared_names::kAnnouncementId;
  std::lock_guard lock(mutex_);
  if (answered) shares_ = sharing;
  return sharing;
}

std::optional<DispId> ServerNames::find(const std::string& lowered) {
  std::lock_guard lock(mutex_);
  auto found = ids_.find(lowered);
  if (found == ids_.end()) return std::nullopt;
  return found->second;
}

void ServerNames::learn(const std::string& lowered, DispId id) {
  if (!shared_names::isShared(id)) return;
  std::lock_guard lock(mutex_);
  ids_.emplace(lowered, id);
}

}  // namespace k58627::win32
