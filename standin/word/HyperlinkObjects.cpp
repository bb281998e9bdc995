#include "standin/word/HyperlinkObjects.h"

#include "standin/word/RangeObject.h"
#include "standin/word/WordErrors.h"
#include "standin/word/model/ModelError.h"

namespace k58627::standin::word {

Variant HyperlinksObject::itemObject(ItemId id) const { return Variant(document_->hyperlinkObject(id)); }

const MemberTable& HyperlinksObject::memberTable() {
  using T = HyperlinksObject;
  static const MemberTable table =
      itemCollectionMembers<T>()
          .method("Add", {"Anchor", "Address", "SubAddress", "ScreenTip", "TextToDisplay", "Target"},
                  [](T& t, Params& p) {
                    DocumentObject& document = *t.document_;
                    document.checkEditable();
                    Span anchor = spanOfRangeArgument(p.required(0), document);
                    std::string address = p.get(1, "").toString();
                    std::string subAddress = p.get(2, "").toString();
                    if (p.has(4)) {
                      anchor = document.model().replaceText(anchor, p[4].toString(), document.trackingAuthor());
                    }
                    try {
                      const Hyperlink& link = document.model().addHyperlink(anchor, address, subAddress);
                      return Variant(document.hyperlinkObject(link.id));
                    } catch (const ModelError& error) {
                      throw wordError(errnum::NotAvailable,
                                      std::string("This command is not available. (") + error.what() + ")");
                    }
                  })
          .byDefault("Item")
          .build();
  return table;
}

const MemberTable& HyperlinkObject::memberTable() {
  using T = HyperlinkObject;
  static const MemberTable table =
      Members<T>()
          .prop(
              "Address", [](T& t, Params&) { return Variant(t.item().address); },
              [](T& t, Params& p) { t.document_->model().setHyperlinkAddress(t.item().id, p.value().toString()); })
          .prop(
              "SubAddress", [](T& t, Params&) { return Variant(t.item().subAddress); },
              [](T& t, Params& p) { t.document_->model().setHyperlinkSubAddress(t.item().id, p.value().toString()); })
          .prop("Range", [](T& t, Params&) { return Variant(t.document_->range(t.item().span)); })
          .prop("TextToDisplay", [](T& t, Params&) { return Variant(t.document_->model().text(t.item().span)); })
          .prop("Name",
                [](T& t, Params&) {
                  const Hyperlink& link = t.item();
                  return Variant(link.subAddress.empty() ? link.address : link.address + "#" + link.subAddress);
                })
          .method("Delete", {},
                  [](T& t, Params&) {
                    t.document_->model().deleteHyperlink(t.item().id);
                    return Variant();
                  })
          .byDefault("Address")
          .build();
  return table;
}

}  // namespace k58627::standin::word
