#pragma once
// LearnerDocuments: whether every file left in a folder is a complete document
// or workbook that the stand-in's own readers accept.

#include <string>
#include <vector>

namespace k58627::testing {

// One line per file that is not a readable document, template, web page or
// workbook ("unreadable Réponses.doc: ..."), for every file under the folder.
// A missing folder holds nothing.
std::vector<std::string> unreadableDocuments(const std::string& folder);

}  // namespace k58627::testing
