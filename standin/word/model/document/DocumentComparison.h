#pragma once
// Comparing two texts word by word, as the application compares two copies of
// a document: the differences between them become tracked revisions.

#include <string>
#include <string_view>

#include "standin/word/model/document/Document.h"

namespace k58627::standin::word {

// Makes target's text read as revisedText through tracked edits by author:
// what revisedText adds becomes insertions, what it lacks deletions (which stay
// in the text, pending). The texts are compared as sequences of words, so that
// a changed word is deleted and inserted whole, never in pieces. A word is a
// run of letters and digits or one other sign, with the blanks that follow it;
// each paragraph mark is a word of its own. Pending revisions already in
// target stay, and the edits follow the model's rules for tracked edits.
void trackDifferences(Document& target, std::string_view revisedText, const std::string& author);

}  // namespace k58627::standin::word
