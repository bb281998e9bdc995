#pragma once
// RangeObject: a stretch of a document's main story (class "Range"). Its text
// can be read and replaced; its collections hold the items that lie inside it,
// in document order. Edits through a range follow the document's rules: they
// are refused by a protection that forbids them, tracked as revisions by the
// application's user name while tracking is on, and a bookmark at whose start
// or inside which text goes keeps covering it.

#include <memory>
#include <string>

#include "standin/word/DocumentObject.h"

namespace k58627::standin::word {

class RangeObject : public AppObject {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  RangeObject(DocumentLink document, Span span);
  std::string className() const override { return "Range"; }

  DocumentObject& document() const { return *document_; }
  const DocumentLink& link() const { return document_; }
  // The span, kept within the story as it is now.
  Span span() const;
  void setSpan(Span span) { span_ = span; }

  std::string text() const;
  void setText(const std::string& text);
  void insertBefore(const std::string& text);
  void insertAfter(const std::string& text);
  void remove();

 protected:
  const MemberTable& members() const override { return memberTable(); }

 private:
  DocumentLink document_;
  Span span_;
};

// The span of a Range or Selection passed as an argument (Anchor:=, Range:=);
// error 13 for any other value.
Span spanOfRangeArgument(const Variant& value, const DocumentObject& document);

// The code of a field, seen as a range whose Text is the code (Field.Code).
class FieldCodeObject : public AppObject {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  FieldCodeObject(DocumentLink document, ItemId field);
  std::string className() const override { return "Range"; }

 protected:
  const MemberTable& members() const override { return memberTable(); }

 private:
  DocumentLink document_;
  ItemId field_;
};

}  // namespace k58627::standin::word
