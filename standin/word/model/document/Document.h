#pragma once
// A word-processor document as plain data and operations: the main story's text,
// the items anchored in it (bookmarks, fields, form fields, hyperlinks, pending
// revisions) and the document-level settings (kind, protection, passwords,
// versions, template, mail merge, theme, frames). No automation here: the
// automation objects are built on top of this class.
//
// Text crosses this interface as UTF-8; positions count Unicode code points
// (Items.h). Every operation checks its arguments and throws ModelError on a
// position outside the story, an unknown item id, or text that is not UTF-8; a
// refused operation changes nothing.
//
// Editing rules:
// - Every anchored item shifts with edits before it. Text inserted strictly inside
//   an item's span widens the item (a revision is split instead, see below).
// - Bookmarks also grow when text is inserted at their start: what is inserted at
//   a bookmark, or put in place of its content, is found in its span. Other items
//   are pushed right by an insertion at their start.
// - Deleting text shrinks the items it overlaps. Bookmarks survive as points;
//   fields, form fields, hyperlinks and revisions left empty are removed.
// - A tracked edit (trackedBy set) becomes a revision by that author. A tracked
//   insertion that touches or lies inside an insertion by the same author extends
//   it; anywhere else inside a revision it splits that revision. A tracked
//   deletion leaves the text in the story as a deletion revision, merged with the
//   deletions by the same author that it touches or overlaps; text of a pending
//   insertion by the same author is removed for good, text already pending
//   deletion stays as it is, and text of another author's pending insertion
//   becomes part of the new deletion.
// - Accepting an insertion keeps its text, rejecting removes it; accepting a
//   deletion removes its text, rejecting keeps it. Either way the revision goes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "standin/word/model/crypto/PasswordHash.h"
#include "standin/word/model/document/ItemIndex.h"
#include "standin/word/model/document/Items.h"

namespace k58627::standin::word {

class Document;

// One frame of a frames page: its name and its own document. A table-of-contents
// frame lists the headings of the page it was made for.
struct Frame {
  std::string name;
  bool tableOfContents = false;
  std::shared_ptr<Document> document;  // never null
};

// Settings with no rules attached; read and write them freely.
struct DocumentProperties {
  DocumentKind kind = DocumentKind::Document;
  bool trackRevisions = false;
  std::string attachedTemplate;  // name or full name of the attached template; "" = none
  int mailMergeMainDocumentType = kNotAMergeDocument;
  std::string themeDisplayName;   // "" = no theme
  std::string author;             // the document's author, whom a comparison credits with its differences; "" = none
  std::vector<Version> versions;  // in the order they were saved
};

class Document {
 public:
  Document() = default;
  // Copies are deep: frames get copies of their documents.
  Document(const Document& other);
  Document& operator=(const Document& other);
  Document(Document&&) noexcept = default;
  Document& operator=(Document&&) noexcept = default;
  ~Document();

  // ---- text of the main story
  std::string text() const;
  std::string text(Span span) const;
  // The same text as code points, which positions count (no conversion).
  const std::u32string& codePoints() const { return story_; }
  Position length() const;  // in code points

  // Inserts text at position; returns the span the new text occupies. With
  // trackedBy set, the text becomes (part of) an insertion by that author.
  Span insertText(Position position, std::string_view text, const std::optional<std::string>& trackedBy = std::nullopt);
  // Deletes the span (tracked: marks it as a pending deletion by that author).
  void deleteText(Span span, const std::optional<std::string>& trackedBy = std::nullopt);
  // Deletes the span, then inserts text in its place; returns the new text's span.
  // Tracked, the new text follows the pending deletion of the old one.
  Span replaceText(Span span, std::string_view text, const std::optional<std::string>& trackedBy = std::nullopt);
  // userName when revisions are tracked, else nothing: the trackedBy of an edit.
  std::optional<std::string> trackingAuthor(const std::string& userName) const;

  // ---- bookmarks, in document order (start, then end)
  const std::vector<Bookmark>& bookmarks() const { return bookmarks_; }
  const Bookmark* findBookmark(std::string_view name) const;  // ignoring case
  // Their ids ordered by name, ignoring case; valid until the next change.
  const std::vector<ItemId>& bookmarkIdsByName() const;
  // Adds a bookmark, or moves the one of that name (ignoring case) to span.
  const Bookmark& addBookmark(std::string_view name, Span span);
  bool deleteBookmark(std::string_view name);  // false when there is none

  // ---- fields, in document order
  const std::vector<Field>& fields() const { return fields_; }
  const Field* findField(ItemId id) const;
  std::vector<const Field*> fieldsIn(Span span) const;
  // Puts a field in place of span: its result text, or one kObjectPlaceholder when
  // result is empty.
  const Field& addField(Span span, std::string_view code, std::string_view result = {},
                        std::optional<LinkSource> link = std::nullopt,
                        std::optional<std::string> objectContent = std::nullopt);
  void setFieldCode(ItemId id, std::string_view code);
  void setFieldLink(ItemId id, std::optional<LinkSource> link);
  void deleteField(ItemId id);  // removes the field and its result text

  // ---- form fields, in document order
  const std::vector<FormField>& formFields() const { return formFields_; }
  const FormField* findFormField(ItemId id) const;
  std::vector<const FormField*> formFieldsIn(Span span) const;
  // Puts a new form field of that kind in place of span (see FormField).
  const FormField& addFormField(Span span, FormFieldKind kind);
  void setFormFieldName(ItemId id, std::string_view name);
  // Check box only (else ModelError).
  void setCheckBox(ItemId id, bool checked);
  // Drop-down only (else ModelError).
  void addDropDownEntry(ItemId id, std::string_view entry);
  void removeDropDownEntry(ItemId id, std::size_t index);
  void selectDropDownEntry(ItemId id, std::size_t index);
  // Text field only: replaces its text (five U+2002 when text is empty).
  void setFormFieldText(ItemId id, std::string_view text);
  // What the field holds: a text field its text, a check box "1" or "0", a
  // drop-down its selected entry ("" without entries).
  std::string formFieldResult(ItemId id) const;
  void deleteFormField(ItemId id);  // removes the field and its text

  // ---- hyperlinks, in document order. A HYPERLINK field is a hyperlink too:
  // adding the field (or giving a field such a code) adds its link, which
  // follows the field's result; changing the link's address rewrites the code.
  const std::vector<Hyperlink>& hyperlinks() const { return hyperlinks_; }
  const Hyperlink* findHyperlink(ItemId id) const;
  std::vector<const Hyperlink*> hyperlinksIn(Span span) const;
  // Makes the anchor span a hyperlink. An empty anchor first receives the text
  // shown for the link: the address, else the sub-address.
  const Hyperlink& addHyperlink(Span anchor, std::string_view address, std::string_view subAddress);
  void setHyperlinkAddress(ItemId id, std::string_view address);
  void setHyperlinkSubAddress(ItemId id, std::string_view subAddress);
  // The link goes, its text stays; a link made of a HYPERLINK field takes the
  // field with it.
  void deleteHyperlink(ItemId id);

  // ---- pending revisions, in document order
  const std::vector<Revision>& revisions() const { return revisions_; }
  const Revision* findRevision(ItemId id) const;
  std::vector<const Revision*> revisionsIn(Span span) const;
  void acceptRevision(ItemId id);
  void rejectRevision(ItemId id);
  void acceptAllRevisions();
  void rejectAllRevisions();

  // ---- any kind of anchored item (Bookmark, Field, FormField, Hyperlink,
  // Revision), for code written once for all of them; none of these costs more
  // with the document's size, except a span's first listing.
  template <class Item>
  const std::vector<Item>& items() const;
  // The item of that id, or null once it is gone.
  template <class Item>
  const Item* find(ItemId id) const;
  // The ids of the items within span, in document order; valid until the next change.
  template <class Item>
  const std::vector<ItemId>& idsWithin(Span span) const;

  // ---- protection
  ProtectionKind protection() const { return protection_; }
  bool hasProtectionPassword() const { return protectionPassword_.has_value(); }
  // Protects the document (replacing any protection); an empty password means none.
  void protect(ProtectionKind kind, std::string_view password = {});
  // Removes the protection; false (and nothing changes) when the protection has a
  // password and password is not it.
  bool unprotect(std::string_view password = {});

  // ---- password to open
  bool hasPassword() const { return openPassword_.has_value(); }
  void setPassword(std::string_view password);  // "" removes the password
  // True when the document has no password or password is it.
  bool checkPassword(std::string_view password) const;

  // ---- password to modify (write reservation); kept apart from the password to open
  bool hasWritePassword() const { return writePassword_.has_value(); }
  void setWritePassword(std::string_view password);  // "" removes the password
  // True when the document has no password to modify or password is it.
  bool checkWritePassword(std::string_view password) const;

  // ---- plain settings
  DocumentProperties& properties() { return properties_; }
  const DocumentProperties& properties() const { return properties_; }

  // ---- frames page: holds frames, each with its own document
  bool isFramesPage() const { return framesPage_; }
  void setFramesPage(bool framesPage);
  std::vector<Frame>& frames() { return frames_; }
  const std::vector<Frame>& frames() const { return frames_; }

  // Counts changes to the text and its anchored items (and to protection and
  // password): a caller compares it with the count at its last save.
  std::uint64_t changeCount() const { return changeCount_; }

  // ---- for the file reader: state exactly as stored, validated by the reader.
  const std::optional<PasswordHash>& passwordHash() const { return openPassword_; }
  const std::optional<PasswordHash>& protectionPasswordHash() const { return protectionPassword_; }
  const std::optional<PasswordHash>& writePasswordHash() const { return writePassword_; }
  void restorePasswordHash(std::optional<PasswordHash> hash);
  void restoreWritePasswordHash(std::optional<PasswordHash> hash);
  void restoreProtection(ProtectionKind kind, std::optional<PasswordHash> hash);
  // Replaces the story and every anchored item; checks spans and ordering rules and
  // throws ModelError (naming the item) when they do not hold. Ids are given anew.
  void restoreContent(std::string_view text, std::vector<Bookmark> bookmarks, std::vector<Field> fields,
                      std::vector<FormField> formFields, std::vector<Hyperlink> hyperlinks,
                      std::vector<Revision> revisions);

 private:
  // Gives a HYPERLINK field its hyperlink (replacing the links it overlaps), or
  // takes it away when the field's code is no HYPERLINK any more.
  void linkFieldHyperlink(ItemId fieldId);
  // linkFieldHyperlink for every field at once, in document order, in
  // O(n log n): for a whole content just restored.
  void linkAllFieldHyperlinks();

  std::u32string story_;
  std::vector<Bookmark> bookmarks_;
  std::vector<Field> fields_;
  std::vector<FormField> formFields_;
  std::vector<Hyperlink> hyperlinks_;
  std::vector<Revision> revisions_;
  ProtectionKind protection_ = ProtectionKind::None;
  std::optional<PasswordHash> protectionPassword_;
  std::optional<PasswordHash> openPassword_;
  std::optional<PasswordHash> writePassword_;
  DocumentProperties properties_;
  bool framesPage_ = false;
  std::vector<Frame> frames_;
  ItemId nextId_ = 1;
  std::uint64_t changeCount_ = 0;
  // Moves on every change and every reordering of the items: the lookups below
  // are rebuilt when it moved.
  std::uint64_t layoutVersion_ = 0;
  struct Lookups {
    ItemIndex<Bookmark> bookmarks;
    BookmarkNames bookmarkNames;
    ItemIndex<Field> fields;
    ItemIndex<FormField> formFields;
    ItemIndex<Hyperlink> hyperlinks;
    ItemIndex<Revision> revisions;
  };
  Lookups lookups_;  // never copied: a copy builds its own
  // The story in UTF-8 as last encoded, and the layout version it was made at
  // (every edit of the story moves that version); never copied either.
  mutable std::string storyText_;
  mutable std::uint64_t storyTextAt_ = kNeverBuilt;
  const std::string& storyText() const;
  template <class Item>
  const ItemIndex<Item>& lookup() const;

  friend class DocumentEditor;
};

template <>
const std::vector<Bookmark>& Document::items<Bookmark>() const;
template <>
const std::vector<Field>& Document::items<Field>() const;
template <>
const std::vector<FormField>& Document::items<FormField>() const;
template <>
const std::vector<Hyperlink>& Document::items<Hyperlink>() const;
template <>
const std::vector<Revision>& Document::items<Revision>() const;
template <>
const ItemIndex<Bookmark>& Document::lookup<Bookmark>() const;
template <>
const ItemIndex<Field>& Document::lookup<Field>() const;
template <>
const ItemIndex<FormField>& Document::lookup<FormField>() const;
template <>
const ItemIndex<Hyperlink>& Document::lookup<Hyperlink>() const;
template <>
const ItemIndex<Revision>& Document::lookup<Revision>() const;

}  // namespace k58627::standin::word
