#pragma once
// What the model tests make and read: a document holding a text, and its
// pending revisions as kind, author and text in document order, printed
// readably when an expectation fails.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "standin/word/model/document/Document.h"

namespace k58627::standin::word::testing {

inline Document documentWithText(std::string_view text) {
  Document document;
  document.insertText(0, text);
  return document;
}

struct RevisionSeen {
  RevisionKind kind;
  std::string author;
  std::string text;
  bool operator==(const RevisionSeen&) const = default;
  friend void PrintTo(const RevisionSeen& r, std::ostream* out) {
    *out << (r.kind == RevisionKind::Insertion ? "insertion" : "deletion") << " by " << r.author << " of \"" << r.text
         << "\"";
  }
};

inline std::vector<RevisionSeen> revisionsOf(const Document& document) {
  std::vector<RevisionSeen> seen;
  for (const auto& r : document.revisions()) seen.push_back({r.kind, r.author, document.text(r.span)});
  return seen;
}

}  // namespace k58627::standin::word::testing
