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
//   "dialog TITLE", "hide", "prompt save", "prompt discard", "prompt cancel",
//   and "retire": a server that serves no instance yet leaves.
// - The trace of its automation calls and desktop actions, while a host
//   traces: "trace on", "trace off", and "trace take WINDOW", on which the
//   server sends the lines since the last take to that window (WM_COPYDATA,
//   UTF-8, one line each ended by a line feed) before it answers. A server
//   that starts while a window of class kTraceWindowClass exists traces from
//   its start.

#include <string>
#include <vector>

#include <windows.h>

namespace k58627::win32 {

inline constexpr const wchar_t* kServerItemPrefix = L"K58627.StandIn.";
inline constexpr const wchar_t* kControlWindowClass = L"K58627.StandIn.Control";
inline constexpr const wchar_t* kTraceWindowClass = L"K58627.StandIn.Trace";

// Sends one command to the server's control window; false when the server is
// gone or refused the command.
bool sendServerCommand(DWORD process, const std::string& command);

// Sends text to a window as WM_COPYDATA; false when it is gone or refused it.
bool sendText(HWND window, const std::string& text);

// Every stand-in server process, serving an instance or waiting for one.
std::vector<DWORD> everyServer();

// Sends "retire" to every server: those waiting for an instance leave (no
// class object of an unregistered server stays behind).
void retireWaitingServers();

}  // namespace k58627::win32
