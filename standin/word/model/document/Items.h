#pragma once
// The things a document's main story holds besides its text: anchored items, each
// covering a half-open span [start, end) of the story, and the document-level
// records (versions, frames). Positions count Unicode code points from 0, so that
// "é" is one position whatever its UTF-8 length.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace k58627::standin::word {

using Position = std::int64_t;

// Stable identity of an anchored item within its document: given when the item is
// made (or read from a file), never reused while the document lives. An item that
// an edit removes is gone; looking up its id then finds nothing.
using ItemId = std::uint64_t;

// A half-open span [start, end) of the story; start == end is a point.
struct Span {
  Position start = 0;
  Position end = 0;

  Position length() const { return end - start; }
  bool empty() const { return start == end; }
  // True when other lies within this span (both ends included).
  bool contains(const Span& other) const { return start <= other.start && other.end <= end; }
  bool operator==(const Span&) const = default;
};

// The character that stands for an object with no visible text (an embedded
// worksheet, a chart, a check box): U+FFFC OBJECT REPLACEMENT CHARACTER.
inline constexpr char32_t kObjectPlaceholder = U'\uFFFC';
inline constexpr const char* kObjectPlaceholderUtf8 = "\xEF\xBF\xBC";

// A named place of the story; may be a point. Names are unique, compared without
// regard to case.
struct Bookmark {
  ItemId id = 0;
  std::string name;
  Span span;
};

// Where a link field takes its content from: file name and folder (no trailing
// separator), as LinkFormat.SourceName / SourcePath report them.
struct LinkSource {
  std::string name;
  std::string path;
  bool operator==(const LinkSource&) const = default;
};

// A field: its code text (kept exactly, blanks included, for example
// " EMBED Excel.Sheet.8  ") and the span of its result in the story. A field with
// no visible result occupies one kObjectPlaceholder. Never empty.
struct Field {
  ItemId id = 0;
  std::string code;
  Span span;
  std::optional<LinkSource> link;  // set for link fields
  // An embedded object's own copy of the file it was made from, so that it
  // outlives that file: for a worksheet, the workbook file's JSON text. Unset
  // when the object keeps none.
  std::optional<std::string> objectContent;
};

// The three kinds of form field, numbered as the application numbers them.
enum class FormFieldKind : int { Text = 70, CheckBox = 71, DropDown = 83 };

// A form field occupies its result in the story: a text field its typed text
// (five U+2002 EN SPACE when new), a check box and a drop-down one
// kObjectPlaceholder each. Never empty.
struct FormField {
  ItemId id = 0;
  FormFieldKind kind = FormFieldKind::Text;
  std::string name;  // may be empty
  Span span;
  bool checked = false;              // check box only
  std::vector<std::string> entries;  // drop-down only, in list order
  int selectedEntry = 0;             // drop-down only: index into entries, 0 when empty
};

// A hyperlink on the anchor span of the story: an outside address, a place in a
// document (sub-address, for example a bookmark name), or both. Never empty.
struct Hyperlink {
  ItemId id = 0;
  std::string address;
  std::string subAddress;
  Span span;
  // The HYPERLINK field this link is made of (its address and sub-address come
  // from the field's code, its span is the field's result); 0 for a link of its own.
  ItemId field = 0;
};

enum class RevisionKind : int { Insertion = 1, Deletion = 2 };  // the application's numbers

// A pending tracked change. An insertion's span is the inserted text; a
// deletion's span is the deleted text, which stays in the story until the
// deletion is accepted. Revisions never overlap one another. Never empty.
struct Revision {
  ItemId id = 0;
  RevisionKind kind = RevisionKind::Insertion;
  std::string author;
  Span span;
  std::string date;  // ISO 8601 text, may be empty
};

// A saved version of the document.
struct Version {
  std::string comment;
  std::string author;
  std::string date;  // ISO 8601 text, may be empty
  bool operator==(const Version&) const = default;
};

enum class DocumentKind { Document, Template, WebPage };

// The application's Type of a document: 1 for a template, 0 otherwise.
inline int documentTypeNumber(DocumentKind kind) { return kind == DocumentKind::Template ? 1 : 0; }

// Protection kinds, numbered as the application numbers them.
enum class ProtectionKind : int { None = -1, Revisions = 0, Comments = 1, Forms = 2, ReadOnly = 3 };

// The application's "not a mail-merge document" main document type.
inline constexpr int kNotAMergeDocument = -1;

}  // namespace k58627::standin::word
