#include "standin/word/model/document/Document.h"

#include <algorithm>

#include "automation/Text.h"
#include "standin/word/model/ModelError.h"
#include "standin/word/model/document/DocumentEditor.h"
#include "standin/word/model/text/Utf8.h"

namespace k58627::standin::word {
namespace {

std::vector<Frame> copyFrames(const std::vector<Frame>& frames) {
  std::vector<Frame> copies;
  for (const auto& frame : frames) {
    copies.push_back(
        {frame.name, frame.tableOfContents, std::make_shared<Document>(frame.document ? *frame.document : Document{})});
  }
  return copies;
}

}  // namespace

Document::Document(const Document& other)
    : story_(other.story_),
      bookmarks_(other.bookmarks_),
      fields_(other.fields_),
      formFields_(other.formFields_),
      hyperlinks_(other.hyperlinks_),
      revisions_(other.revisions_),
      protection_(other.protection_),
      protectionPassword_(other.protectionPassword_),
      openPassword_(other.openPassword_),
      writePassword_(other.writePassword_),
      properties_(other.properties_),
      framesPage_(other.framesPage_),
      frames_(copyFrames(other.frames_)),
      nextId_(other.nextId_),
      changeCount_(other.changeCount_) {}

Document& Document::operator=(const Document& other) {
  if (this != &other) {
    Document copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Document::~Document() = default;

// ---- text

const std::string& Document::storyText() const {
  if (storyTextAt_ != layoutVersion_) {
    storyText_ = encodeUtf8(story_);
    storyTextAt_ = layoutVersion_;
  }
  return storyText_;
}

std::string Document::text() const { return storyText(); }

std::string Document::text(Span span) const {
  checkSpanIn(*this, span);
  if (span.start == 0 && span.end == length()) return storyText();
  return encodeUtf8(std::u32string_view(story_).substr(static_cast<std::size_t>(span.start),
                                                       static_cast<std::size_t>(span.length())));
}

Position Document::length() const { return static_cast<Position>(story_.size()); }

Span Document::insertText(Position position, std::string_view text, const std::optional<std::string>& trackedBy) {
  DocumentEditor editor(*this);
  editor.checkPosition(position);
  const std::u32string codePoints = decodeUtf8(text);
  if (trackedBy) {
    editor.insertTracked(position, codePoints, *trackedBy);
  } else {
    editor.insertRaw(position, codePoints);
  }
  return {position, position + static_cast<Position>(codePoints.size())};
}

void Document::deleteText(Span span, const std::optional<std::string>& trackedBy) {
  DocumentEditor editor(*this);
  editor.checkSpan(span);
  if (trackedBy) {
    editor.deleteTracked(span, *trackedBy);
  } else {
    editor.deleteRaw(span);
  }
}

Span Document::replaceText(Span span, std::string_view text, const std::optional<std::string>& trackedBy) {
  DocumentEditor editor(*this);
  editor.checkSpan(span);
  const std::u32string codePoints = decodeUtf8(text);
  if (!trackedBy) return editor.replaceRaw(span, codePoints);
  const auto receivers = editor.bookmarksReceiving(span);
  const Position at = editor.deleteTracked(span, *trackedBy);
  editor.insertTracked(at, codePoints, *trackedBy);
  const Span inserted{at, at + static_cast<Position>(codePoints.size())};
  editor.growBookmarks(receivers, inserted);
  return inserted;
}

std::optional<std::string> Document::trackingAuthor(const std::string& userName) const {
  if (properties_.trackRevisions) return userName;
  return std::nullopt;
}

// ---- bookmarks

const Bookmark* Document::findBookmark(std::string_view name) const {
  return lookups_.bookmarkNames.find(bookmarks_, name, layoutVersion_);
}

const std::vector<ItemId>& Document::bookmarkIdsByName() const {
  return lookups_.bookmarkNames.byName(bookmarks_, layoutVersion_);
}

const Bookmark& Document::addBookmark(std::string_view name, Span span) {
  DocumentEditor editor(*this);
  editor.checkSpan(span);
  if (name.empty()) throw ModelError("a bookmark needs a name");
  if (!isValidUtf8(name)) throw ModelError("the bookmark name is not valid UTF-8");
  deleteBookmark(name);
  const ItemId id = editor.newId();
  bookmarks_.push_back({id, std::string(name), span});
  editor.sortItems();
  editor.changed();
  return *find<Bookmark>(id);
}

bool Document::deleteBookmark(std::string_view name) {
  const auto removed = std::erase_if(bookmarks_, [&](const Bookmark& b) { return equalsIgnoringCase(b.name, name); });
  if (removed > 0) DocumentEditor(*this).changed();
  return removed > 0;
}

// ---- lookups and queries

template <>
const std::vector<Bookmark>& Document::items<Bookmark>() const {
  return bookmarks_;
}
template <>
const std::vector<Field>& Document::items<Field>() const {
  return fields_;
}
template <>
const std::vector<FormField>& Document::items<FormField>() const {
  return formFields_;
}
template <>
const std::vector<Hyperlink>& Document::items<Hyperlink>() const {
  return hyperlinks_;
}
template <>
const std::vector<Revision>& Document::items<Revision>() const {
  return revisions_;
}

template <>
const ItemIndex<Bookmark>& Document::lookup<Bookmark>() const {
  return lookups_.bookmarks;
}
template <>
const ItemIndex<Field>& Document::lookup<Field>() const {
  return lookups_.fields;
}
template <>
const ItemIndex<FormField>& Document::lookup<FormField>() const {
  return lookups_.formFields;
}
template <>
const ItemIndex<Hyperlink>& Document::lookup<Hyperlink>() const {
  return lookups_.hyperlinks;
}
template <>
const ItemIndex<Revision>& Document::lookup<Revision>() const {
  return lookups_.revisions;
}

template <class Item>
const Item* Document::find(ItemId id) const {
  return lookup<Item>().find(items<Item>(), id, layoutVersion_);
}

template <class Item>
const std::vector<ItemId>& Document::idsWithin(Span span) const {
  return lookup<Item>().within(items<Item>(), span, layoutVersion_);
}

template const Bookmark* Document::find<Bookmark>(ItemId) const;
template const Field* Document::find<Field>(ItemId) const;
template const FormField* Document::find<FormField>(ItemId) const;
template const Hyperlink* Document::find<Hyperlink>(ItemId) const;
template const Revision* Document::find<Revision>(ItemId) const;
template const std::vector<ItemId>& Document::idsWithin<Bookmark>(Span) const;
template const std::vector<ItemId>& Document::idsWithin<Field>(Span) const;
template const std::vector<ItemId>& Document::idsWithin<FormField>(Span) const;
template const std::vector<ItemId>& Document::idsWithin<Hyperlink>(Span) const;
template const std::vector<ItemId>& Document::idsWithin<Revision>(Span) const;

namespace {

template <class Item>
std::vector<const Item*> itemsOf(const Document& document, Span span) {
  std::vector<const Item*> result;
  for (ItemId id : document.idsWithin<Item>(span)) result.push_back(document.find<Item>(id));
  return result;
}

}  // namespace

const Field* Document::findField(ItemId id) const { return find<Field>(id); }
std::vector<const Field*> Document::fieldsIn(Span span) const { return itemsOf<Field>(*this, span); }
const FormField* Document::findFormField(ItemId id) const { return find<FormField>(id); }
std::vector<const FormField*> Document::formFieldsIn(Span span) const { return itemsOf<FormField>(*this, span); }
const Hyperlink* Document::findHyperlink(ItemId id) const { return find<Hyperlink>(id); }
std::vector<const Hyperlink*> Document::hyperlinksIn(Span span) const { return itemsOf<Hyperlink>(*this, span); }
const Revision* Document::findRevision(ItemId id) const { return find<Revision>(id); }
std::vector<const Revision*> Document::revisionsIn(Span span) const { return itemsOf<Revision>(*this, span); }

// ---- revisions

void Document::acceptRevision(ItemId id) { DocumentEditor(*this).accept(id); }
void Document::rejectRevision(ItemId id) { DocumentEditor(*this).reject(id); }

void Document::acceptAllRevisions() {
  while (!revisions_.empty()) acceptRevision(revisions_.back().id);
}

void Document::rejectAllRevisions() {
  while (!revisions_.empty()) rejectRevision(revisions_.back().id);
}

// ---- protection and passwords

void Document::protect(ProtectionKind kind, std::string_view password) {
  protection_ = kind;
  protectionPassword_ = (password.empty() || kind == ProtectionKind::None)
                            ? std::nullopt
                            : std::optional<PasswordHash>(hashProtectionPassword(password));
  DocumentEditor(*this).changed();
}

bool Document::unprotect(std::string_view password) {
  if (protectionPassword_ && !verifyPassword(*protectionPassword_, password)) return false;
  if (protection_ != ProtectionKind::None) DocumentEditor(*this).changed();
  protection_ = ProtectionKind::None;
  protectionPassword_.reset();
  return true;
}

void Document::setPassword(std::string_view password) {
  openPassword_ = password.empty() ? std::nullopt : std::optional<PasswordHash>(derivePackageKey(password));
  DocumentEditor(*this).changed();
}

bool Document::checkPassword(std::string_view password) const {
  return !openPassword_ || verifyPassword(*openPassword_, password);
}

void Document::setWritePassword(std::string_view password) {
  writePassword_ = password.empty() ? std::nullopt : std::optional<PasswordHash>(hashWritePassword(password));
  DocumentEditor(*this).changed();
}

bool Document::checkWritePassword(std::string_view password) const {
  return !writePassword_ || verifyPassword(*writePassword_, password);
}

void Document::restorePasswordHash(std::optional<PasswordHash> hash) { openPassword_ = std::move(hash); }

void Document::restoreWritePasswordHash(std::optional<PasswordHash> hash) { writePassword_ = std::move(hash); }

void Document::restoreProtection(ProtectionKind kind, std::optional<PasswordHash> hash) {
  protection_ = kind;
  protectionPassword_ = kind == ProtectionKind::None ? std::nullopt : std::move(hash);
}

// ---- frames

void Document::setFramesPage(bool framesPage) {
  framesPage_ = framesPage;
  if (!framesPage) frames_.clear();
}

}  // namespace k58627::standin::word
