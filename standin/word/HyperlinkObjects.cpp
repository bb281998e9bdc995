#include "standin/word/HyperlinkObjects.h"

#include "standin/word/ItemIds.h"
#include "standin/word/RangeObject.h"
#include "standin/word/WordErrors.h"
#include "standin/word/model/ModelError.h"

namespace k58627::standin::word {

HyperlinksObject::HyperlinksObject(DocumentLink document, std::optional<Span> scope)
    : AppObject(document->session()), document_(std::move(document)), scope_(scope) {}

std::vector<ItemId> HyperlinksObject::ids() const {
  return itemIds(*document_, scope_, &Document::hyperlinks, &Document::hyperlinksIn);
}

const MemberTable& HyperlinksObject::members() const {
  using T = HyperlinksObject;
  static const MemberTable table =
      Members<T>()
          .prop("Count", [](T& t, Params&) { return Variant(int32_t(t.ids().size())); })
          .param("Item", {"Index"},
                 [](T& t, Params& p) {
                   std::vector<ItemId> ids = t.ids();
                   return Variant(t.document_->hyperlinkObject(ids[positionIn(p.required(0), ids.size())]));
                 })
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

HyperlinkObject::HyperlinkObject(DocumentLink document, ItemId id)
    : AppObject(document->session()), document_(std::move(document)), id_(id) {}

const Hyperlink& HyperlinkObject::item() const {
  const Hyperlink* link = document_->model().findHyperlink(id_);
  if (!link) throw wordError(errnum::ObjectDeleted, "The object has been deleted.");
  return *link;
}

const MemberTable& HyperlinkObject::members() const {
  using T = HyperlinkObject;
  static const MemberTable table =
      Members<T>()
          .prop("Address", [](T& t, Params&) { return Variant(t.item().address); },
                [](T& t, Params& p) { t.document_->model().setHyperlinkAddress(t.item().id, p.value().toString()); })
          .prop("SubAddress", [](T& t, Params&) { return Variant(t.item().subAddress); },
                [](T& t, Params& p) {
                  t.document_->model().setHyperlinkSubAddress(t.item().id, p.value().toString());
                })
          .prop("Range", [](T& t, Params&) { return Variant(t.document_->range(t.item().span)); })
          .prop("TextToDisplay", [](T& t, Params&) { return Variant(t.document_->model().text(t.item().span)); })
          .prop("Name", [](T& t, Params&) {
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
