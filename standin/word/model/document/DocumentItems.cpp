// Fields, form fields and hyperlinks: adding them at a span and changing them.
#include <algorithm>
#include <iterator>
#include <map>

#include "standin/word/model/ModelError.h"
#include "standin/word/model/document/Document.h"
#include "standin/word/model/document/DocumentEditor.h"
#include "standin/word/model/document/FieldCode.h"
#include "standin/word/model/text/JsonReading.h"
#include "standin/word/model/text/Utf8.h"

namespace k58627::standin::word {
namespace {

const std::u32string kNewTextFormField(5, U'\u2002');
const std::u32string kPlaceholder(1, kObjectPlaceholder);

std::string checkedText(std::string_view text, const char* what) {
  if (!isValidUtf8(text)) throw ModelError(std::string(what) + " is not valid UTF-8");
  return std::string(text);
}

// An object's content is kept as a JSON object's text, written into the file as it is.
void checkObjectContent(const std::string& content) {
  if (!json::parse(content).is_object()) throw ModelError("the object's content is not a JSON object");
}

template <typename Item>
Item& itemById(std::vector<Item>& items, ItemId id, const char* what) {
  const auto found = std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.id == id; });
  if (found == items.end()) throw ModelError(std::string("no ") + what + " " + std::to_string(id) + " in the document");
  return *found;
}

template <typename Item>
const Item& itemById(const std::vector<Item>& items, ItemId id, const char* what) {
  return itemById(const_cast<std::vector<Item>&>(items), id, what);
}

void requireKind(const FormField& field, FormFieldKind kind, const char* what) {
  if (field.kind != kind) throw ModelError(std::string("the form field is not ") + what);
}

}  // namespace

// ---- fields

const Field& Document::addField(Span span, std::string_view code, std::string_view result,
                                std::optional<LinkSource> link, std::optional<std::string> objectContent) {
  DocumentEditor editor(*this);
  editor.checkSpan(span);
  Field field{0, checkedText(code, "the field code"), {}, std::move(link), std::move(objectContent)};
  if (field.objectContent) checkObjectContent(*field.objectContent);
  if (field.link) {
    checkedText(field.link->name, "the link's source name");
    checkedText(field.link->path, "the link's source path");
  }
  const std::u32string shown = result.empty() ? kPlaceholder : decodeUtf8(result);
  field.span = editor.replaceRaw(span, shown);
  field.id = editor.newId();
  fields_.push_back(std::move(field));
  const ItemId id = fields_.back().id;
  editor.sortItems();
  linkFieldHyperlink(id);
  return itemById(fields_, id, "field");
}

void Document::setFieldCode(ItemId id, std::string_view code) {
  itemById(fields_, id, "field").code = checkedText(code, "the field code");
  linkFieldHyperlink(id);
  DocumentEditor(*this).changed();
}

void Document::linkFieldHyperlink(ItemId fieldId) {
  const Field& field = itemById(fields_, fieldId, "field");
  const std::optional<HyperlinkTarget> target = hyperlinkTargetOfCode(field.code);
  const Span span = field.span;
  const bool hadLink = std::erase_if(hyperlinks_, [&](const Hyperlink& h) {
                         return h.field == fieldId || (target && h.span.start < span.end && span.start < h.span.end);
                       }) > 0;
  if (!target && !hadLink) return;
  DocumentEditor editor(*this);
  if (target) hyperlinks_.push_back({editor.newId(), target->address, target->subAddress, span, fieldId});
  editor.sortItems();
  editor.changed();
}

// The links stay disjoint (restored ones are, and each new one replaces
// those it overlaps), so that they are kept by start and the ones a field's
// span overlaps are found by one search.
void Document::linkAllFieldHyperlinks() {
  std::map<Position, Hyperlink> links;
  for (auto& h : hyperlinks_) links.emplace(h.span.start, std::move(h));
  DocumentEditor editor(*this);
  bool linked = false;
  for (const Field& field : fields_) {
    const std::optional<HyperlinkTarget> target = hyperlinkTargetOfCode(field.code);
    if (!target) continue;
    const Span span = field.span;
    auto at = links.lower_bound(span.start);
    if (at != links.begin() && std::prev(at)->second.span.end > span.start) --at;
    while (at != links.end() && at->first < span.end) at = links.erase(at);
    links.emplace(span.start, Hyperlink{editor.newId(), target->address, target->subAddress, span, field.id});
    linked = true;
  }
  hyperlinks_.clear();
  for (auto& [start, h] : links) hyperlinks_.push_back(std::move(h));
  if (!linked) return;
  editor.sortItems();
  editor.changed();
}

void Document::setFieldLink(ItemId id, std::optional<LinkSource> link) {
  if (link) {
    checkedText(link->name, "the link's source name");
    checkedText(link->path, "the link's source path");
  }
  itemById(fields_, id, "field").link = std::move(link);
  DocumentEditor(*this).changed();
}

void Document::deleteField(ItemId id) { DocumentEditor(*this).deleteRaw(itemById(fields_, id, "field").span); }

// ---- form fields

const FormField& Document::addFormField(Span span, FormFieldKind kind) {
  DocumentEditor editor(*this);
  editor.checkSpan(span);
  if (kind != FormFieldKind::Text && kind != FormFieldKind::CheckBox && kind != FormFieldKind::DropDown) {
    throw ModelError("unknown form field kind " + std::to_string(static_cast<int>(kind)));
  }
  FormField field;
  field.kind = kind;
  field.span = editor.replaceRaw(span, kind == FormFieldKind::Text ? kNewTextFormField : kPlaceholder);
  field.id = editor.newId();
  formFields_.push_back(std::move(field));
  const ItemId id = formFields_.back().id;
  editor.sortItems();
  return itemById(formFields_, id, "form field");
}

void Document::setFormFieldName(ItemId id, std::string_view name) {
  itemById(formFields_, id, "form field").name = checkedText(name, "the form field name");
  DocumentEditor(*this).changed();
}

void Document::setCheckBox(ItemId id, bool checked) {
  auto& field = itemById(formFields_, id, "form field");
  requireKind(field, FormFieldKind::CheckBox, "a check box");
  field.checked = checked;
  DocumentEditor(*this).changed();
}

void Document::addDropDownEntry(ItemId id, std::string_view entry) {
  auto& field = itemById(formFields_, id, "form field");
  requireKind(field, FormFieldKind::DropDown, "a drop-down list");
  field.entries.push_back(checkedText(entry, "the list entry"));
  DocumentEditor(*this).changed();
}

void Document::removeDropDownEntry(ItemId id, std::size_t index) {
  auto& field = itemById(formFields_, id, "form field");
  requireKind(field, FormFieldKind::DropDown, "a drop-down list");
  if (index >= field.entries.size()) throw ModelError("the list has no entry " + std::to_string(index));
  field.entries.erase(field.entries.begin() + static_cast<std::ptrdiff_t>(index));
  const auto selected = static_cast<std::size_t>(field.selectedEntry);
  if (selected > 0 && (selected > index || selected >= field.entries.size())) --field.selectedEntry;
  DocumentEditor(*this).changed();
}

void Document::selectDropDownEntry(ItemId id, std::size_t index) {
  auto& field = itemById(formFields_, id, "form field");
  requireKind(field, FormFieldKind::DropDown, "a drop-down list");
  if (index >= field.entries.size()) throw ModelError("the list has no entry " + std::to_string(index));
  field.selectedEntry = static_cast<int>(index);
  DocumentEditor(*this).changed();
}

void Document::setFormFieldText(ItemId id, std::string_view text) {
  const auto& field = itemById(formFields_, id, "form field");
  requireKind(field, FormFieldKind::Text, "a text field");
  const std::u32string newText = text.empty() ? kNewTextFormField : decodeUtf8(text);
  DocumentEditor(*this).replaceRaw(field.span, newText, id);
}

std::string Document::formFieldResult(ItemId id) const {
  const auto& field = itemById(formFields_, id, "form field");
  switch (field.kind) {
    case FormFieldKind::CheckBox:
      return field.checked ? "1" : "0";
    case FormFieldKind::DropDown:
      return field.entries.empty() ? std::string() : field.entries[static_cast<std::size_t>(field.selectedEntry)];
    case FormFieldKind::Text:
      break;
  }
  return text(field.span);
}

void Document::deleteFormField(ItemId id) {
  DocumentEditor(*this).deleteRaw(itemById(formFields_, id, "form field").span);
}

// ---- hyperlinks

const Hyperlink& Document::addHyperlink(Span anchor, std::string_view address, std::string_view subAddress) {
  DocumentEditor editor(*this);
  editor.checkSpan(anchor);
  Hyperlink link{0, checkedText(address, "the address"), checkedText(subAddress, "the sub-address"), anchor};
  if (anchor.empty()) {
    if (address.empty() && subAddress.empty()) throw ModelError("a hyperlink needs an address or a sub-address");
    const std::u32string shown = decodeUtf8(address.empty() ? subAddress : address);
    editor.insertRaw(anchor.start, shown);
    link.span = {anchor.start, anchor.start + static_cast<Position>(shown.size())};
  }
  std::erase_if(hyperlinks_, [&](const Hyperlink& h) {  // a new link replaces those it overlaps
    return h.span.start < link.span.end && link.span.start < h.span.end;
  });
  link.id = editor.newId();
  hyperlinks_.push_back(std::move(link));
  const ItemId id = hyperlinks_.back().id;
  editor.sortItems();
  editor.changed();
  return itemById(hyperlinks_, id, "hyperlink");
}

void Document::setHyperlinkAddress(ItemId id, std::string_view address) {
  Hyperlink& link = itemById(hyperlinks_, id, "hyperlink");
  link.address = checkedText(address, "the address");
  if (link.field != 0) itemById(fields_, link.field, "field").code = hyperlinkFieldCode(link.address, link.subAddress);
  DocumentEditor(*this).changed();
}

void Document::setHyperlinkSubAddress(ItemId id, std::string_view subAddress) {
  Hyperlink& link = itemById(hyperlinks_, id, "hyperlink");
  link.subAddress = checkedText(subAddress, "the sub-address");
  if (link.field != 0) itemById(fields_, link.field, "field").code = hyperlinkFieldCode(link.address, link.subAddress);
  DocumentEditor(*this).changed();
}

void Document::deleteHyperlink(ItemId id) {
  const ItemId field = itemById(hyperlinks_, id, "hyperlink").field;
  std::erase_if(hyperlinks_, [&](const Hyperlink& h) { return h.id == id; });
  if (field != 0) std::erase_if(fields_, [&](const Field& f) { return f.id == field; });
  DocumentEditor editor(*this);
  editor.sortItems();
  editor.changed();
}

}  // namespace k58627::standin::word
