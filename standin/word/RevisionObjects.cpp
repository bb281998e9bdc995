#include "standin/word/RevisionObjects.h"

#include "standin/word/ItemIds.h"
#include "standin/word/RangeObject.h"
#include "standin/word/WordErrors.h"

namespace k58627::standin::word {

RevisionsObject::RevisionsObject(DocumentLink document, std::optional<Span> scope)
    : AppObject(document->session()), document_(std::move(document)), scope_(scope) {}

std::vector<ItemId> RevisionsObject::ids() const {
  return itemIds(*document_, scope_, &Document::revisions, &Document::revisionsIn);
}

const MemberTable& RevisionsObject::members() const {
  using T = RevisionsObject;
  static const MemberTable table =
      Members<T>()
          .prop("Count", [](T& t, Params&) { return Variant(int32_t(t.ids().size())); })
          .param("Item", {"Index"},
                 [](T& t, Params& p) {
                   std::vector<ItemId> ids = t.ids();
                   return Variant(t.document_->revisionObject(ids[positionIn(p.required(0), ids.size())]));
                 })
          .method("AcceptAll", {},
                  [](T& t, Params&) {
                    t.document_->checkEditable();
                    if (!t.scope_) {
                      t.document_->model().acceptAllRevisions();
                    } else {
                      for (ItemId id : t.ids()) t.document_->model().acceptRevision(id);
                    }
                    return Variant();
                  })
          .method("RejectAll", {},
                  [](T& t, Params&) {
                    t.document_->checkEditable();
                    if (!t.scope_) {
                      t.document_->model().rejectAllRevisions();
                    } else {
                      for (ItemId id : t.ids()) t.document_->model().rejectRevision(id);
                    }
                    return Variant();
                  })
          .byDefault("Item")
          .build();
  return table;
}

RevisionObject::RevisionObject(DocumentLink document, ItemId id)
    : AppObject(document->session()), document_(std::move(document)), id_(id) {}

const Revision& RevisionObject::item() const {
  const Revision* revision = document_->model().findRevision(id_);
  if (!revision) throw wordError(errnum::ObjectDeleted, "The object has been deleted.");
  return *revision;
}

const MemberTable& RevisionObject::members() const {
  using T = RevisionObject;
  static const MemberTable table =
      Members<T>()
          .prop("Author", [](T& t, Params&) { return Variant(t.item().author); })
          .prop("Range", [](T& t, Params&) { return Variant(t.document_->range(t.item().span)); })
          .prop("Type", [](T& t, Params&) { return Variant(int32_t(t.item().kind)); })
          .prop("Date", [](T& t, Params&) { return Variant(t.item().date); })
          .method("Accept", {},
                  [](T& t, Params&) {
                    t.document_->checkEditable();
                    t.document_->model().acceptRevision(t.item().id);
                    return Variant();
                  })
          .method("Reject", {},
                  [](T& t, Params&) {
                    t.document_->checkEditable();
                    t.document_->model().rejectRevision(t.item().id);
                    return Variant();
                  })
          .byDefault("Author")
          .build();
  return table;
}

}  // namespace k58627::standin::word
