#pragma once
// What a host needs to know of the stand-in servers besides COM: how each
// announces itself and how a user's desktop actions reach it.
//
// - Each server registers its application in the running object table twice:
//   for its class (GetObject) and under the item moniker
//   "!K58627.StandIn.<process id>", so that a host can tell which process
//   serves an application it holds.
// - Each has a message-only control window of class kControlWindowClass whose
//   caption is its process identifier in decimal; WM_COPYDATA with one UTF-8
//   command acts as the user would, outside automation (never refused):
//   "dialog TITLE", "hide", "prompt save", "prompt discard", "prompt cancel".

namespace k58627::win32 {

inline constexpr const wchar_t* kServerItemPrefix = L"K58627.StandIn.";
inline constexpr const wchar_t* kControlWindowClass = L"K58627.StandIn.Control";

}  // namespace k58627::win32
