#include "standin/word/RevisionObjects.h"

#include "standin/word/RangeObject.h"
#include "standin/word/WordErrors.h"

namespace k58627::standin::word {

Variant RevisionsObject::itemObject(ItemId id) const { return Variant(document_->revisionObject(id)); }

const MemberTable& RevisionsObject::memberTable() {
  using T = RevisionsObject;
  static const MemberTable table = itemCollectionMembers<T>()
                                       .method("AcceptAll", {},
                                               [](T& t, Params&) {
                                                 t.document_->checkEditable();
                                                 if (!t.scope()) {
                                                   t.document_->model().acceptAllRevisions();
                                                 } else {
                                                   for (ItemId id : t.ids()) t.document_->model().acceptRevision(id);
                                                 }
                                                 return Variant();
                                               })
                                       .method("RejectAll", {},
                                               [](T& t, Params&) {
                                                 t.document_->checkEditable();
                                                 if (!t.scope()) {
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

const MemberTable& RevisionObject::memberTable() {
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
