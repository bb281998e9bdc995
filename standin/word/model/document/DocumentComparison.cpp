#include "standin/word/model/document/DocumentComparison.h"

#include <dtl/dtl.hpp>

#include <vector>

#include "standin/word/model/text/Utf8.h"

namespace k58627::standin::word {

namespace {

bool isBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u2002'; }

bool isParagraphMark(char32_t c) { return c == U'\r' || c == U'\n'; }

// Letters and digits of any script; ASCII signs, blanks, paragraph marks and
// the object placeholder are not.
bool isWordCharacter(char32_t c) {
  if (c < 0x80) return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
  return !isBlank(c) && c != kObjectPlaceholder && !(c >= 0x2000 && c <= 0x206F);  // general punctuation
}

std::vector<std::u32string> wordsOf(const std::u32string& text) {
  std::vector<std::u32string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    if (isWordCharacter(text[i])) {
      while (i < text.size() && isWordCharacter(text[i])) ++i;
    } else {
      ++i;  // one sign, blank or paragraph mark
    }
    if (!isParagraphMark(text[start])) {
      while (i < text.size() && isBlank(text[i])) ++i;
    }
    words.push_back(text.substr(start, i - start));
  }
  return words;
}

// Consecutive differences: target's words [start, start + deleted) give way to
// inserted.
struct Change {
  Position start = 0;
  Position deleted = 0;
  std::u32string inserted;
};

std::vector<Change> changesBetween(const std::vector<std::u32string>& original,
                                   const std::vector<std::u32string>& revised) {
  dtl::Diff<std::u32string, std::vector<std::u32string>> diff(original, revised);
  diff.compose();
  std::vector<Change> changes;
  Position at = 0;
  bool open = false;
  for (const auto& [word, info] : diff.getSes().getSequence()) {
    if (info.type == dtl::SES_COMMON) {
      open = false;
      at += static_cast<Position>(word.size());
      continue;
    }
    if (!open) changes.push_back({at, 0, {}});
    open = true;
    if (info.type == dtl::SES_DELETE) {
      changes.back().deleted += static_cast<Position>(word.size());
      at += static_cast<Position>(word.size());
    } else {
      changes.back().inserted += word;
    }
  }
  return changes;
}

}  // namespace

void trackDifferences(Document& target, std::string_view revisedText, const std::string& author) {
  const std::u32string original = decodeUtf8(target.text());
  const std::vector<Change> changes = changesBetween(wordsOf(original), wordsOf(decodeUtf8(revisedText)));
  // From the end backwards, so that the positions of the changes before stay put.
  for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
    if (!change->inserted.empty()) {
      target.insertText(change->start + change->deleted, encodeUtf8(change->inserted), author);
    }
    if (change->deleted > 0) target.deleteText({change->start, change->start + change->deleted}, author);
  }
}

}  // namespace k58627::standin::word
