#pragma once
// Temporary folders of the player (a stage's desktop, a session's working
// folder): made fresh under the system's temporary folder, removed whole.

#include <string>
#include <string_view>

namespace k58627::player {

// A new, empty folder "<temp>/<prefix>-XXXXXX" that did not exist before
// (UTF-8, no trailing separator). Throws ScriptError when none can be made.
std::string makeTemporaryFolder(std::string_view prefix);

// Six random letters and digits for a name that no file has yet. One generator
// per thread, seeded once from the system's random source: a std::random_device
// made per name costs more than the rest of the name (its set-up asks the
// processor for its features, which a virtual machine's host answers).
std::string randomNameSuffix();

// Removes the folder and everything in it, read-only files included. Never fails.
void removeFolderTree(const std::string& folder);

}  // namespace k58627::player
