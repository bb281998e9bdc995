// Replacing a document's whole content at once, as read from a file: every rule
// that edits keep is checked here, and the content is taken only when all hold.
#include <algorithm>
#include <map>

#include "automation/Text.h"
#include "standin/word/model/ModelError.h"
#include "standin/word/model/document/Document.h"
#include "standin/word/model/document/DocumentEditor.h"
#include "standin/word/model/text/Utf8.h"

namespace k58627::standin::word {
namespace {

// An item as errors name it, with its span.
struct Placed {
  std::string label;  // for example: bookmarks[1] ("t01")
  Span span;
};

std::string labelOf(const char* list, std::size_t index, const std::string& name = {}) {
  std::string label = std::string(list) + "[" + std::to_string(index) + "]";
  if (!name.empty()) label += " (\"" + name + "\")";
  return label;
}

void checkItemSpan(const Placed& item, Position length, bool mayBeEmpty) {
  const Span s = item.span;
  if (s.start < 0) throw ModelError(item.label + ": start " + std::to_string(s.start) + " is negative");
  if (s.end < s.start) {
    throw ModelError(item.label + ": end " + std::to_string(s.end) + " is before start " + std::to_string(s.start));
  }
  if (s.end > length) {
    throw ModelError(item.label + ": end " + std::to_string(s.end) + " is after the end of the text (" +
                     std::to_string(length) + ")");
  }
  if (!mayBeEmpty && s.empty()) throw ModelError(item.label + ": it covers no text; it needs at least one character");
}

std::vector<Placed> inOrder(std::vector<Placed> items) {
  std::stable_sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) {
    return a.span.start != b.span.start ? a.span.start < b.span.start : a.span.end > b.span.end;
  });
  return items;
}

// Items that may nest but never overlap partly.
void checkNested(const std::vector<Placed>& items) {
  std::vector<const Placed*> open;
  const auto sorted = inOrder(items);
  for (const auto& item : sorted) {
    while (!open.empty() && open.back()->span.end <= item.span.start) open.pop_back();
    if (!open.empty() && item.span.end > open.back()->span.end) {
      throw ModelError(item.label + " overlaps " + open.back()->label + " without lying inside it");
    }
    open.push_back(&item);
  }
}

// Items that never overlap.
void checkDisjoint(const std::vector<Placed>& items) {
  const auto sorted = inOrder(items);
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    if (sorted[i].span.start < sorted[i - 1].span.end) {
      throw ModelError(sorted[i].label + " overlaps " + sorted[i - 1].label);
    }
  }
}

void checkBookmarkNames(const std::vector<Bookmark>& bookmarks) {
  std::map<std::string, std::size_t> seen;
  for (std::size_t i = 0; i < bookmarks.size(); ++i) {
    const auto& name = bookmarks[i].name;
    if (name.empty()) throw ModelError(labelOf("bookmarks", i) + ": the name is empty");
    if (!isValidUtf8(name)) throw ModelError(labelOf("bookmarks", i) + ": the name is not valid UTF-8");
    const auto [at, added] = seen.emplace(lowerText(name), i);
    if (!added) {
      throw ModelError(labelOf("bookmarks", i, name) + ": the name is already used by " +
                       labelOf("bookmarks", at->second, bookmarks[at->second].name));
    }
  }
}

void checkFormFieldData(const std::vector<FormField>& formFields) {
  for (std::size_t i = 0; i < formFields.size(); ++i) {
    const auto& f = formFields[i];
    const auto label = labelOf("formFields", i, f.name);
    if (f.kind != FormFieldKind::Text && f.kind != FormFieldKind::CheckBox && f.kind != FormFieldKind::DropDown) {
      throw ModelError(label + ": unknown kind " + std::to_string(static_cast<int>(f.kind)));
    }
    const auto entries = static_cast<int>(f.entries.size());
    if (f.selectedEntry < 0 || (entries > 0 ? f.selectedEntry >= entries : f.selectedEntry != 0)) {
      throw ModelError(label + ": selected entry " + std::to_string(f.selectedEntry) + " is not in its list of " +
                       std::to_string(entries));
    }
  }
}

template <typename Item>
void giveIds(std::vector<Item>& items, DocumentEditor& editor) {
  for (auto& item : items) item.id = editor.newId();
}

}  // namespace

void Document::restoreContent(std::string_view text, std::vector<Bookmark> bookmarks, std::vector<Field> fields,
                              std::vector<FormField> formFields, std::vector<Hyperlink> hyperlinks,
                              std::vector<Revision> revisions) {
  std::u32string story = decodeUtf8(text);
  const auto length = static_cast<Position>(story.size());

  std::vector<Placed> placedBookmarks, fieldLike, placedLinks, placedRevisions;
  for (std::size_t i = 0; i < bookmarks.size(); ++i) {
    placedBookmarks.push_back({labelOf("bookmarks", i, bookmarks[i].name), bookmarks[i].span});
  }
  for (std::size_t i = 0; i < fields.size(); ++i) fieldLike.push_back({labelOf("fields", i), fields[i].span});
  for (std::size_t i = 0; i < formFields.size(); ++i) {
    fieldLike.push_back({labelOf("formFields", i, formFields[i].name), formFields[i].span});
  }
  for (std::size_t i = 0; i < hyperlinks.size(); ++i)
    placedLinks.push_back({labelOf("hyperlinks", i), hyperlinks[i].span});
  for (std::size_t i = 0; i < revisions.size(); ++i) {
    placedRevisions.push_back({labelOf("revisions", i), revisions[i].span});
  }
  for (const auto& b : placedBookmarks) checkItemSpan(b, length, true);
  for (const auto* list : {&fieldLike, &placedLinks, &placedRevisions}) {
    for (const auto& item : *list) checkItemSpan(item, length, false);
  }
  checkBookmarkNames(bookmarks);
  checkFormFieldData(formFields);
  checkNested(fieldLike);
  checkDisjoint(placedLinks);
  checkDisjoint(placedRevisions);

  DocumentEditor editor(*this);
  story_ = std::move(story);
  bookmarks_ = std::move(bookmarks);
  fields_ = std::move(fields);
  formFields_ = std::move(formFields);
  hyperlinks_ = std::move(hyperlinks);
  revisions_ = std::move(revisions);
  giveIds(bookmarks_, editor);
  giveIds(fields_, editor);
  giveIds(formFields_, editor);
  giveIds(hyperlinks_, editor);
  giveIds(revisions_, editor);
  editor.sortItems();
  linkAllFieldHyperlinks();
}

}  // namespace k58627::standin::word
