#pragma once
// Frames pages. A frames page is a document whose frames each hold a document
// of their own; its window shows one pane per frame. "Frameset" describes the
// page (ChildFramesetCount, ChildFramesetItem) or one of its frames (FrameName,
// Delete).
//
// Pane.NewFrameset makes a new frames page of the page the pane shows: that
// page becomes its first frame and stays open in Documents under its own name.
// Pane.TOCInFrameset adds a table-of-contents frame before the pane's frame.

#include <memory>
#include <optional>
#include <string>

#include "standin/word/DocumentObject.h"

namespace k58627::standin::word {

class PaneObject;

class FramesetObject : public AppObject {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  // The frames page itself (frame empty) or its frame at that slot.
  FramesetObject(DocumentLink page, std::optional<std::size_t> frame);
  std::string className() const override { return "Frameset"; }

 protected:
  const MemberTable& members() const override { return memberTable(); }

 private:
  DocumentLink page_;
  std::optional<std::size_t> frame_;
};

// The frames page operations behind Pane.NewFrameset, Pane.TOCInFrameset and Frameset.Delete.
void makeFramesPage(PaneObject& pane);
void addTableOfContentsFrame(PaneObject& pane);
void deleteFrame(DocumentObject& page, std::size_t frame);
// Gives an opened frames page's frames their document objects.
void attachFrameDocuments(DocumentObject& page);
// The frameset of a document: its own when it is a frames page, its frame's
// when it is the document of a frame; 5892 otherwise.
std::shared_ptr<FramesetObject> framesetOf(DocumentObject& document);

}  // namespace k58627::standin::word
