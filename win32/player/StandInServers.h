#pragma once
// The stand-in servers as a host sees them from outside automation: which
// process serves an application it holds, the user's desktop actions sent to
// that process, and ending it as the system would (see ServerProtocol.h).

#include <string>
#include <vector>

#include <windows.h>
#include <oaidl.h>

#include "win32/standin/ServerProtocol.h"

namespace k58627::win32 {

// The process that serves the application; 0 when no stand-in server does.
DWORD serverProcessOf(IDispatch* application);
// Every process of a stand-in server with an application registered.
std::vector<DWORD> runningServers();
// Ends the server at once, as when it is killed, and waits until it is gone.
void killServer(DWORD process);

// The processes started on our behalf (COM starts the stand-in servers, which
// start others ahead) inherit the standard handles, and one still running
// would hold our output open after we leave: from now on they get NUL. Our
// own streams keep the originals, which the C runtime took at start.
void keepStandardHandlesFromChildren();

}  // namespace k58627::win32
