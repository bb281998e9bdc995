#pragma once
// SelectionObject: the insertion point or selected text of the active document
// (class "Selection"). Each document keeps its own selection; the object
// always works on the document that is active when it is called.

#include <memory>
#include <string>

#include "standin/word/ApplicationParts.h"
#include "standin/word/DocumentObject.h"

namespace k58627::standin::word {

class SelectionObject : public ApplicationPart {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  using ApplicationPart::ApplicationPart;
  std::string className() const override { return "Selection"; }

 protected:
  const MemberTable& members() const override { return memberTable(); }
};

// The start of the line that holds the position: just after the previous
// paragraph mark or line break ("\r", "\v", "\n"), or the story's start.
Position lineStart(const std::string& text, Position position);
// The end of that line: the next paragraph mark or line break, or the story's end.
Position lineEnd(const std::string& text, Position position);

}  // namespace k58627::standin::word
