#pragma once
// Temporary folders of the player (a stage's desktop, a session's working
// folder): made fresh under the system's temporary folder, removed whole.

#include <string>
#include <string_view>

namespace k58627::player {

// A new, empty folder "<temp>/<prefix>-XXXXXX" that did not exist before
// (UTF-8, no trailing separator). Throws ScriptError when none can be made.
std::string makeTemporaryFolder(std::string_view prefix);

// Removes the folder and everything in it, read-only files included. Never fails.
void removeFolderTree(const std::string& folder);

}  // namespace k58627::player
