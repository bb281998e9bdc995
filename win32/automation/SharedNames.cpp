#include "win32/automation/SharedNames.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "automation/AutomationError.h"
#include "automation/Text.h"

namespace k58627::win32::shared_names {

namespace {

constexpr DISPID kRangeBase = 0x20000000;
constexpr uint32_t kRangeMask = 0x0FFFFFFF;

std::atomic<bool> sharing{false};

// The names this process gave shared identifiers, by identifier.
struct GivenNames {
  std::mutex mutex;
  std::unordered_map<DISPID, std::string> byId;
};

GivenNames& given() {
  static GivenNames* instance = new GivenNames;  // never destroyed: calls may arrive while statics go
  return *instance;
}

// FNV-1a of the lowered name, folded into the range.
DISPID sharedIdOf(const std::string& lowered) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : lowered) hash = (hash ^ c) * 16777619u;
  return kRangeBase | static_cast<DISPID>(hash & kRangeMask);
}

}  // namespace

bool isShared(DISPID id) { return id >= kRangeBase && id < kAnnouncementId; }

void shareInThisProcess() { sharing = true; }
bool sharedInThisProcess() { return sharing; }

DISPID identifierFor(std::string_view name, DISPID own) {
  std::string lowered = lowerText(name);
  const DISPID id = sharedIdOf(lowered);
  if (!isShared(id)) return own;
  std::lock_guard lock(given().mutex);
  auto [entry, added] = given().byId.try_emplace(id, std::move(lowered));
  if (!added && entry->second != lowerText(name)) return own;  // another name holds it
  return id;
}

std::optional<DispId> ownIdentifier(Dispatch& object, DISPID shared) {
  std::string name;
  {
    std::lock_guard lock(given().mutex);
    auto found = given().byId.find(shared);
    if (found == given().byId.end()) return std::nullopt;
    name = found->second;
  }
  try {
    return object.idOfName(name);
  } catch (const AutomationError& error) {
    if (error.number() != errc::NoSuchMember) throw;  // an ended server's 462 stays what it is
    return std::nullopt;
  }
}

}  // namespace k58627::win32::shared_names
