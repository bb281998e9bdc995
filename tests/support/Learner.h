#pragma once
// What the learner does in the stand-in word processor, written once for all
// the exercise tests. The Learner acts through automation only, placing edits
// by the text they go before or after. Insert > Object and Insert > Hyperlink
// go through the word processor's automation, as its dialogs do; a field code
// the application would never write itself (a blank missing) is put in
// through its document model.

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "automation/Call.h"
#include "standin/word/DocumentObject.h"
#include "standin/word/model/document/Document.h"
#include "support/CodePoints.h"

namespace k58627::testing {

// The kinds of form field (wdFieldFormTextInput, wdFieldFormCheckBox, wdFieldFormDropDown).
inline constexpr int32_t kTexte = 70;
inline constexpr int32_t kCase = 71;
inline constexpr int32_t kListe = 83;

// The position (in code points) of the given occurrence of passage in the
// document's text; fails the test when it does not occur.
inline int32_t positionOf(const Auto& document, const std::string& passage, int occurrence = 1) {
  const std::string text = document.call("Range").get("Text").str();
  size_t at = std::string::npos;
  for (size_t from = 0; occurrence > 0; --occurrence, from = at + 1) {
    at = text.find(passage, from);
    if (at == std::string::npos) {
      ADD_FAILURE() << "\"" << passage << "\" is not in the document's text: " << text;
      return 0;
    }
  }
  return codePoints(text.substr(0, at));
}

// What a learner does in the word processor.
class Learner {
 public:
  explicit Learner(Auto word) : word_(std::move(word)) {}

  void signsAs(const std::string& author) const { word_.put("UserName", author); }
  void tracksChanges(const Auto& document, bool on) const { document.put("TrackRevisions", on); }
  void insertBefore(const Auto& document, const std::string& passage, const std::string& text,
                    int occurrence = 1) const {
    const int32_t at = positionOf(document, passage, occurrence);
    document.call("Range", at, at).call("InsertBefore", text);
  }
  void insertAfter(const Auto& document, const std::string& passage, const std::string& text,
                   int occurrence = 1) const {
    const int32_t at = positionOf(document, passage, occurrence) + codePoints(passage);
    document.call("Range", at, at).call("InsertBefore", text);
  }
  void erase(const Auto& document, const std::string& passage) const {
    const int32_t at = positionOf(document, passage);
    document.call("Range", at, at + codePoints(passage)).call("Delete");
  }
  // A form field of that kind at the bookmark; returns it.
  Auto addFieldAt(const Auto& document, const std::string& bookmark, int32_t kind) const {
    return document.get("FormFields").call("Add", document.get("Bookmarks").get("Item", bookmark).get("Range"), kind);
  }
  Auto addFieldBefore(const Auto& document, const std::string& passage, int32_t kind) const {
    const int32_t at = positionOf(document, passage);
    return document.get("FormFields").call("Add", document.call("Range", at, at), kind);
  }
  void addEntries(const Auto& dropDown, std::initializer_list<const char*> entries) const {
    for (const char* entry : entries) dropDown.get("DropDown").get("ListEntries").call("Add", entry);
  }

 private:
  Auto word_;
};

using standin::word::DocumentObject;
using standin::word::Position;
using standin::word::Span;

// The span of the first occurrence of the text in the document's main text.
inline Span textSpan(const DocumentObject& document, const std::string& text) {
  const std::string all = document.model().text();
  const size_t at = all.find(text);
  if (at == std::string::npos) throw std::logic_error("no text " + text);
  const Position start = codePoints(std::string_view(all).substr(0, at));
  return Span{start, start + codePoints(text)};
}

inline Span bookmarkSpan(const DocumentObject& document, const std::string& name) {
  const auto* bookmark = document.model().findBookmark(name);
  if (!bookmark) throw std::logic_error("no bookmark " + name);
  return bookmark->span;
}

// The point of the document at that position, as a range.
inline Auto pointAt(const Auto& document, Position at) { return document.call("Range", int32_t(at), int32_t(at)); }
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
