#pragma once
// Where the player finds its component library, the course files and the
// example sessions. An installed player (bin/k58627 beside lib/k58627/ and
// share/k58627/) finds them relative to its own location, so that the
// installed tree can live under any prefix; a player run from its build
// folder, which has the library there but no course beside it, uses the
// build's own paths.

#include <string>

namespace k58627::player {

struct InstallLayout {
  std::string libraryFile;     // the component library, libK58627.so
  std::string courseFolder;    // the chapter's delivered files
  std::string examplesFolder;  // the example sessions
  std::string documentation;   // the folder with the README and docs/ (share/doc/k58627 when installed)
};

// The folder of the running executable; "" when the system cannot tell.
std::string executableFolder();

// The layout beside the executable in executableFolder when its component
// library and its course folder are there, else the build's.
InstallLayout findInstallLayout(const std::string& executableFolder);

}  // namespace k58627::player
