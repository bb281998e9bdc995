#include "standin/word/model/Document.h"

#include <algorithm>

#include "automation/Text.h"
#include "standin/word/model/DocumentEditor.h"
#include "standin/word/model/ModelError.h"
#include "standin/word/model/Utf8.h"

namespace k58627::standin::word {
namespace {

template <typename Item>
const Item* findById(const std::vector<Item>& items, ItemId id) {
  const auto found = std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.id == id; });
  return found == items.end() ? nullptr : &*found;
}

template <typename Item>
std::vector<const Item*> itemsWithin(const std::vector<Item>& items, Span span) {
  std::vector<const Item*> result;
  for (const auto& item : items) {
    if (span.contains(item.span)) result.push_back(&item);
  }
  return result;
}

std::vector<Frame> copyFrames(const std::vector<Frame>& frames) {
  std::vector<Frame> copies;
  for (const auto& frame : frames) {
    copies.push_back({frame.name, frame.tableOfContents,
                      std::make_shared<Document>(frame.document ? *frame.document : Document{})});
  }
  return copies;
}

}  // namespace

Document::Document(const Document& other)
    : story_(other.story_), bookmarks_(other.bookmarks_), fields_(other.fields_),
      formFields_(other.formFields_), hyperlinks_(other.hyperlinks_), revisions_(other.revisions_),
      protection_(other.protection_), protectionPassword_(other.protectionPassword_),
      openPassword_(other.openPassword_), properties_(other.properties_), framesPage_(other.framesPage_),
      frames_(copyFrames(other.frames_)), nextId_(other.nextId_), changeCount_(other.changeCount_) {}

Document& Document::operator=(const Document& other) {
  if (this != &other) {
    Document copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Document::~Document() = default;

// ---- text

std::string Document::text() const { return encodeUtf8(story_); }

std::string Document::text(Span span) const {
  checkSpanIn(*this, span);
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
  for (const auto& b : bookmarks_) {
    if (equalsIgnoringCase(b.name, name)) return &b;
  }
  return nullptr;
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
  return *findById(bookmarks_, id);
}

bool Document::deleteBookmark(std::string_view name) {
  const auto removed = std::erase_if(bookmarks_, [&](const Bookmark& b) { return equalsIgnoringCase(b.name, name); });
  if (removed > 0) DocumentEditor(*this).changed();
  return removed > 0;
}

// ---- lookups and queries

const Field* Document::findField(ItemId id) const { return findById(fields_, id); }
std::vector<const Field*> Document::fieldsIn(Span span) const { return itemsWithin(fields_, span); }
const FormField* Document::findFormField(ItemId id) const { return findById(formFields_, id); }
std::vector<const FormField*> Document::formFieldsIn(Span span) const { return itemsWithin(formFields_, span); }
const Hyperlink* Document::findHyperlink(ItemId id) const { return findById(hyperlinks_, id); }
std::vector<const Hyperlink*> Document::hyperlinksIn(Span span) const { return itemsWithin(hyperlinks_, span); }
const Revision* Document::findRevision(ItemId id) const { return findById(revisions_, id); }
std::vector<const Revision*> Document::revisionsIn(Span span) const { return itemsWithin(revisions_, span); }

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
  openPassword_ = password.empty() ? std::nullopt : std::optional<PasswordHash>(hashPassword(password));
  DocumentEditor(*this).changed();
}

bool Document::checkPassword(std::string_view password) const {
  return !openPassword_ || verifyPassword(*openPassword_, password);
}

void Document::restorePasswordHash(std::optional<PasswordHash> hash) { openPassword_ = std::move(hash); }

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
