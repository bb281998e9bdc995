#pragma once
// The names in a folder, as the file system lists them.

#include <string>
#include <vector>

namespace k58627::standin {

// The entries of folder (a UTF-8 path), "." and ".." left out, in the order
// the file system gives them; empty when the folder cannot be listed.
std::vector<std::string> folderNames(const std::string& folder);

}  // namespace k58627::standin
