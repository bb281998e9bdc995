#pragma once
// The names in a folder, as the file system lists them. On Linux the names of
// the folders looked at last are kept and kept current by the kernel's
// notifications of what changes in them, whoever changes it (FolderNames.cpp).

#include <functional>
#include <string>

namespace k58627::standin {

// Calls visit with every entry of folder (a UTF-8 path; "." and ".." left out),
// in no particular order. False, without a call, when nothing is at the path
// (or only a dangling link); a file, or a folder that cannot be listed, has
// no entries.
bool visitFolderNames(const std::string& folder, const std::function<void(const std::string&)>& visit);

}  // namespace k58627::standin
