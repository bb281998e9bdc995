#include "standin/word/RangeObject.h"

#include "standin/word/BookmarkObjects.h"
#include "standin/word/FieldObjects.h"
#include "standin/word/FormFieldObjects.h"
#include "standin/word/HyperlinkObjects.h"
#include "standin/word/Parts.h"
#include "standin/word/RevisionObjects.h"
#include "standin/word/SelectionObject.h"
#include "standin/word/WordApplication.h"
#include "standin/word/WordErrors.h"
#include "standin/word/model/ModelError.h"

namespace k58627::standin::word {

namespace {

// Model refusals reach automation as the application's "not available" error.
template <class Edit>
auto modelCall(Edit edit) {
  try {
    return edit();
  } catch (const ModelError& error) {
    throw wordError(errnum::NotAvailable, std::string("This command is not available. (") + error.what() + ")");
  }
}

template <class Collection>
Variant scoped(RangeObject& r, Params& p) {
  auto collection = std::make_shared<Collection>(r.link(), r.span());
  return partOrItem(collection, p);
}

}  // namespace

RangeObject::RangeObject(DocumentLink document, Span span)
    : AppObject(document->session()), document_(std::move(document)), span_(span) {}

Span RangeObject::span() const { return document_->clamp(span_); }

std::string RangeObject::text() const { return document_->model().text(span()); }

void RangeObject::setText(const std::string& text) {
  DocumentObject& document = *document_;
  document.checkEditable();
  Span span = this->span();
  span_ = modelCall([&] { return document.model().replaceText(span, text, document.trackingAuthor()); });
}

void RangeObject::insertBefore(const std::string& text) {
  DocumentObject& document = *document_;
  document.checkEditable();
  Span span = this->span();
  Span added = modelCall([&] { return document.model().insertText(span.start, text, document.trackingAuthor()); });
  span_ = Span{added.start, span.end + added.length()};
}

void RangeObject::insertAfter(const std::string& text) {
  DocumentObject& document = *document_;
  document.checkEditable();
  Span span = this->span();
  Span added = modelCall([&] { return document.model().insertText(span.end, text, document.trackingAuthor()); });
  span_ = Span{span.start, added.end};
}

void RangeObject::remove() {
  DocumentObject& document = *document_;
  document.checkEditable();
  Span span = this->span();
  modelCall([&] {
    document.model().deleteText(span, document.trackingAuthor());
    return 0;
  });
  span_ = Span{span.start, span.start};
}

Span spanOfRangeArgument(const Variant& value, const DocumentObject& document) {
  DispatchPtr object = value.toObject();
  if (auto range = std::dynamic_pointer_cast<RangeObject>(object)) {
    if (range->link().lock().get() != &document) {
      throw wordError(errnum::NotAvailable, "The range is not in this document.");
    }
    return range->span();
  }
  if (std::dynamic_pointer_cast<SelectionObject>(object)) return document.clamp(document.selection);
  throw AutomationError::standard(errc::TypeMismatch, kWordSource);
}

const MemberTable& RangeObject::memberTable() {
  using T = RangeObject;
  static const MemberTable table =
      Members<T>()
          .prop(
              "Text", [](T& r, Params&) { return Variant(r.text()); },
              [](T& r, Params& p) { r.setText(p.value().toString()); })
          .prop(
              "Start", [](T& r, Params&) { return Variant(int32_t(r.span().start)); },
              [](T& r, Params& p) {
                Span span = r.span();
                Position start = p.value().toInt32();
                r.span_ = r.document().clamp(Span{start, std::max(start, span.end)});
              })
          .prop(
              "End", [](T& r, Params&) { return Variant(int32_t(r.span().end)); },
              [](T& r, Params& p) {
                Span span = r.span();
                Position end = p.value().toInt32();
                r.span_ = r.document().clamp(Span{std::min(span.start, end), end});
              })
          .method("SetRange", {"Start", "End"},
                  [](T& r, Params& p) {
                    Position start = p.required(0).toInt32();
                    Position end = p.required(1).toInt32();
                    r.span_ = r.document().clamp(Span{start, std::max(start, end)});
                    return Variant();
                  })
          .param("Fields", {"Index"}, [](T& r, Params& p) { return scoped<FieldsObject>(r, p); })
          .param("FormFields", {"Index"}, [](T& r, Params& p) { return scoped<FormFieldsObject>(r, p); })
          .param("Hyperlinks", {"Index"}, [](T& r, Params& p) { return scoped<HyperlinksObject>(r, p); })
          .param("Revisions", {"Index"}, [](T& r, Params& p) { return scoped<RevisionsObject>(r, p); })
          .param("Bookmarks", {"Index"}, [](T& r, Params& p) { return scoped<BookmarksObject>(r, p); })
          .param("InlineShapes", {"Index"}, [](T& r, Params& p) { return scoped<InlineShapesObject>(r, p); })
          .method("InsertBefore", {"Text"},
                  [](T& r, Params& p) {
                    r.insertBefore(p.required(0).toString());
                    return Variant();
                  })
          .method("InsertAfter", {"Text"},
                  [](T& r, Params& p) {
                    r.insertAfter(p.required(0).toString());
                    return Variant();
                  })
          .method("Delete", {"Unit", "Count"},
                  [](T& r, Params&) {
                    r.remove();
                    return Variant();
                  })
          .method("Collapse", {"Direction"},
                  [](T& r, Params& p) {
                    Span span = r.span();
                    Position at = p.get(0, 1).toInt32() == 0 ? span.end : span.start;
                    r.span_ = Span{at, at};
                    return Variant();
                  })
          .method("Select", {},
                  [](T& r, Params&) {
                    r.document().selection = r.span();
                    r.document().app().activateDocument(r.document().shared());
                    return Variant();
                  })
          .prop("Duplicate", [](T& r, Params&) { return Variant(r.document().range(r.span())); })
          .prop("Document", [](T& r, Params&) { return Variant(r.document().shared()); })
          .byDefault("Text")
          .build();
  return table;
}

// --- the code of a field ---

FieldCodeObject::FieldCodeObject(DocumentLink document, ItemId field)
    : AppObject(document->session()), document_(std::move(document)), field_(field) {}

const MemberTable& FieldCodeObject::memberTable() {
  using T = FieldCodeObject;
  static const MemberTable table = Members<T>()
                                       .prop(
                                           "Text",
                                           [](T& c, Params&) {
                                             const Field* field = c.document_->model().findField(c.field_);
                                             if (!field)
                                               throw wordError(errnum::ObjectDeleted, "The object has been deleted.");
                                             return Variant(field->code);
                                           },
                                           [](T& c, Params& p) {
                                             c.document_->checkEditable();
                                             std::string code = p.value().toString();
                                             modelCall([&] {
                                               c.document_->model().setFieldCode(c.field_, code);
                                               return 0;
                                             });
                                           })
                                       .byDefault("Text")
                                       .build();
  return table;
}

}  // namespace k58627::standin::word
