#pragma once
// Finding files without regard to case on a case-sensitive file system, the
// way the original platform finds them.

#include <string>

namespace k58627::standin {

// The path itself when it names an existing file or folder; otherwise, folder
// by folder, the existing entry whose name equals the component once both are
// lowered (the first in name order when several do). From the first component
// that matches nothing on, the rest is kept as written.
std::string resolveIgnoringCase(const std::string& path);

}  // namespace k58627::standin
