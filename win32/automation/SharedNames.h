#pragma once
// SharedNames: member names that keep one dispatch identifier across every
// object of a server, so that a caller resolves each name once per server
// instead of once per object (each resolution is a round trip to the server's
// process).
//
// A server that shares names answers GetIDsOfNames for kAnnouncement with
// kAnnouncementId. Every identifier it then gives in the shared range stands
// for the same name on each of its objects: derived from the lowered name
// alone, so that any process sharing names gives the same one. An object that
// lacks the member answers DISP_E_MEMBERNOTFOUND before anything runs; so does
// a server that has not yet resolved the name itself. A name whose identifier
// another name holds in the process keeps the object's own identifier,
// outside the range.

#include <oaidl.h>

#include <optional>
#include <string>
#include <string_view>

#include "automation/Dispatch.h"

namespace k58627::win32::shared_names {

// Not a member name any automation object can have (a dot cannot be in one).
inline constexpr const wchar_t* kAnnouncement = L"K58627.SharedNames";
inline constexpr DISPID kAnnouncementId = 0x2FFFFFFF;

// Whether an identifier is in the shared range (the announcement's excepted).
bool isShared(DISPID id);

// The serving side: whether this process's served objects share names.
void shareInThisProcess();
bool sharedInThisProcess();

// The identifier a served object gives for a member of that name, whose own
// identifier is own: the shared one, unless another name holds it.
DISPID identifierFor(std::string_view name, DISPID own);

// The object's own identifier for a shared one; nullopt when the object lacks
// that member or the identifier names nothing this process gave out. Any
// other failure of the object's resolution (an ended server's 462) is thrown.
std::optional<DispId> ownIdentifier(Dispatch& object, DISPID shared);

}  // namespace k58627::win32::shared_names
