#pragma once
// What the learner does in the stand-in word processor, written once for all
// the exercise tests. Insert > Object and Insert > Hyperlink go through the
// word processor's automation, as its dialogs do; a field code the application
// would never write itself (a blank missing) is put in through its document
// model.

#include <optional>
#include <stdexcept>
#include <string>

#include "automation/Call.h"
#include "standin/word/DocumentObject.h"
#include "standin/word/model/Document.h"

namespace k58627::testing {

using standin::word::DocumentObject;
using standin::word::Position;
using standin::word::Span;

// The span of the first occurrence of the text in the document's main text.
inline Span textSpan(const DocumentObject& document, const std::string& text) {
  const std::string all = document.model().text();
  const size_t at = all.find(text);
  if (at == std::string::npos) throw std::logic_error("no text " + text);
  auto codePoints = [](std::string_view utf8) {
    Position n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
  };
  const Position start = codePoints(std::string_view(all).substr(0, at));
  return Span{start, start + codePoints(text)};
}

inline Span bookmarkSpan(const DocumentObject& document, const std::string& name) {
  const auto* bookmark = document.model().findBookmark(name);
  if (!bookmark) throw std::logic_error("no bookmark " + name);
  return bookmark->span;
}

// The point of the document at that position, as a range.
inline Auto pointAt(const Auto& document, Position at) {
  return document.call("Range", int32_t(at), int32_t(at));
}
inline Auto bookmarkStart(const Auto& document, const std::string& bookmark) {
  const int32_t start = document.get("Bookmarks").get("Item", bookmark).get("Range").get("Start").toInt();
  return document.call("Range", start, start);
}

// Insert > Object > Create from file, embedded or linked, at the range.
inline void insertObjectFromFile(const Auto& document, const Auto& at, const std::string& file, bool link) {
  document.get("InlineShapes")
      .call("AddOLEObject", named("FileName", file), named("LinkToFile", link), named("Range", at.value()));
}
// Insert > Object > Create new, of that class, at the range.
inline void insertNewObject(const Auto& document, const Auto& at, const std::string& classType) {
  document.get("InlineShapes").call("AddOLEObject", named("ClassType", classType), named("Range", at.value()));
}
inline void insertChart(const Auto& document, const Auto& at) { insertNewObject(document, at, "MSGraph.Chart.8"); }

// Insert > Hyperlink on the anchor text: an outside address, a place of the
// document (its sub-address), or both.
inline void addHyperlink(const Auto& document, const Auto& anchor, const std::string& address,
                         const std::string& subAddress) {
  document.get("Hyperlinks")
      .call("Add", named("Anchor", anchor.value()), named("Address", address), named("SubAddress", subAddress));
}

// A field of exactly that code, with no visible text, at a point.
inline void insertFieldCode(DocumentObject& document, Position at, const std::string& code) {
  document.model().addField(Span{at, at}, code);
}

}  // namespace k58627::testing
