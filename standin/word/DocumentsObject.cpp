// The Documents collection of the word processor.
#include "standin/word/ApplicationParts.h"

#include <algorithm>
#include <filesystem>

#include "automation/AutomationError.h"
#include "automation/Text.h"
#include "standin/desktop/Desktop.h"
#include "standin/word/Collections.h"
#include "standin/word/DocumentObject.h"
#include "standin/word/WordApplication.h"
#include "standin/word/WordErrors.h"

namespace k58627::standin::word {

namespace {

std::shared_ptr<DocumentObject> documentAt(WordApplication& app, const Variant& index) {
  const auto& documents = app.documents();
  if (isPosition(index)) return documents[positionIn(index, documents.size())];
  std::string name = index.toString();
  for (const auto& document : documents) {
    if (equalsIgnoringCase(document->name(), name) || equalsIgnoringCase(document->fullName(), name)) return document;
  }
  throw noSuchMember();
}

std::optional<std::string> optionalString(const Params& p, size_t i) {
  if (!p.has(i)) return std::nullopt;
  return p[i].toString();
}

}  // namespace

const MemberTable& DocumentsObject::memberTable() {
  using T = DocumentsObject;
  static const MemberTable table =
      Members<T>()
          .prop("Count", [](T& t, Params&) { return Variant(int32_t(t.app().documents().size())); })
          .param("Item", {"Index"}, [](T& t, Params& p) { return Variant(documentAt(t.app(), p.required(0))); })
          .method("Open",
                  {"FileName", "ConfirmConversions", "ReadOnly", "AddToRecentFiles", "PasswordDocument",
                   "PasswordTemplate", "Revert", "WritePasswordDocument", "WritePasswordTemplate", "Format", "Encoding",
                   "Visible", "OpenAndRepair", "DocumentDirection", "NoEncodingDialog", "XMLTransform"},
                  [](T& t, Params& p) {
                    return Variant(
                        t.app().openDocument(p.required(0).toString(), optionalString(p, 4), optionalString(p, 7)));
                  })
          .method("Add", {"Template", "NewTemplate", "DocumentType", "Visible"},
                  [](T& t, Params& p) {
                    return Variant(t.app().addDocument(optionalString(p, 0), p.get(1, false).toBool()));
                  })
          .method("Close", {"SaveChanges", "OriginalFormat", "RouteDocument"},
                  [](T& t, Params& p) {
                    t.app().closeAll(saveChoiceArgument(p, 0));
                    return Variant();
                  })
          .method("Save", {"NoPrompt", "OriginalFormat"},
                  [](T& t, Params&) {
                    for (const auto& document : t.app().documents()) {
                      if (!document->saved()) document->save();
                    }
                    t.app().refreshCaption();
                    return Variant();
                  })
          .prop("Application", [](T& t, Params&) { return Variant(t.app().shared_from_this()); })
          .byDefault("Item")
          .build();
  return table;
}

}  // namespace k58627::standin::word
