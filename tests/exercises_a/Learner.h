#pragma once
// What the learner does in the stand-in word processor, written once for all
// the exercise tests: insert an object (a field), a hyperlink, and find the
// places the course files mark with bookmarks.

#include <optional>
#include <string>

#include "standin/word/DocumentObject.h"
#include "standin/word/model/Document.h"

namespace k58627::testing {

using standin::word::DocumentObject;
using standin::word::LinkSource;
using standin::word::Position;
using standin::word::Span;

// The field codes the learner's insertions produce.
inline constexpr const char* kEmbeddedWorksheet = " EMBED Excel.Sheet.8  ";
inline constexpr const char* kEmbeddedChart = " EMBED MSGraph.Chart.8 ";
// The code of a worksheet linked to a file.
inline std::string linkedWorksheetCode(const std::string& file) {
  return " LINK Excel.Sheet.8 \"" + file + "\" \"Feuil1!L1C1:L4C3\" \\a \\p ";
}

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

// An object with no visible text inserted at a point of the text (an
// insertion at a bookmark's start becomes part of the bookmark).
inline void insertObject(DocumentObject& document, Position at, const std::string& code,
                         std::optional<LinkSource> link = std::nullopt) {
  document.model().addField(Span{at, at}, code, {}, std::move(link));
}
inline void insertObjectAtBookmark(DocumentObject& document, const std::string& bookmark, const std::string& code,
                                   std::optional<LinkSource> link = std::nullopt) {
  insertObject(document, bookmarkSpan(document, bookmark).start, code, std::move(link));
}

// A hyperlink made on the anchor text: to an outside address, to a place of a
// document (sub-address), or both.
inline void addHyperlink(DocumentObject& document, Span anchor, const std::string& address,
                         const std::string& subAddress) {
  document.model().addHyperlink(anchor, address, subAddress);
}

}  // namespace k58627::testing
