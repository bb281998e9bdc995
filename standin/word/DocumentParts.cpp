#include "standin/word/DocumentParts.h"

#include "automation/Text.h"
#include "standin/word/Collections.h"
#include "standin/word/WordApplication.h"
#include "standin/word/WordErrors.h"
#include "standin/word/model/document/UtcTime.h"

namespace k58627::standin::word {

// --- Versions ---

VersionsObject::VersionsObject(DocumentLink document)
    : AppObject(document->session()), document_(std::move(document)) {}

const MemberTable& VersionsObject::memberTable() {
  using T = VersionsObject;
  static const MemberTable table =
      Members<T>()
          .prop("Count",
                [](T& t, Params&) { return Variant(int32_t(t.document_->model().properties().versions.size())); })
          .param("Item", {"Index"},
                 [](T& t, Params& p) {
                   size_t i = positionIn(p.required(0), t.document_->model().properties().versions.size());
                   return Variant(std::make_shared<VersionObject>(t.document_, i));
                 })
          .method("Save", {"Comment"},
                  [](T& t, Params& p) {
                    DocumentObject& document = *t.document_;
                    document.model().properties().versions.push_back(
                        Version{p.get(0, "").toString(), document.app().userName(), utcNowText()});
                    document.markChanged();
                    // A version is kept in the document's file: saving it saves the document.
                    if (document.hasFile()) document.save();
                    return Variant();
                  })
          .byDefault("Item")
          .build();
  return table;
}

VersionObject::VersionObject(DocumentLink document, std::size_t index)
    : AppObject(document->session()), document_(std::move(document)), index_(index) {}

const MemberTable& VersionObject::memberTable() {
  using T = VersionObject;
  auto version = [](T& t) -> Version& {
    auto& versions = t.document_->model().properties().versions;
    if (t.index_ >= versions.size()) throw wordError(errnum::ObjectDeleted, "The object has been deleted.");
    return versions[t.index_];
  };
  static const MemberTable table =
      Members<T>()
          .prop("Comment", [version](T& t, Params&) { return Variant(version(t).comment); })
          .prop("SavedBy", [version](T& t, Params&) { return Variant(version(t).author); })
          .prop("Date", [version](T& t, Params&) { return Variant(version(t).date); })
          .prop("Index",
                [version](T& t, Params&) {
                  version(t);
                  return Variant(int32_t(t.index_ + 1));
                })
          .method("Delete", {},
                  [version](T& t, Params&) {
                    version(t);
                    auto& versions = t.document_->model().properties().versions;
                    versions.erase(versions.begin() + static_cast<std::ptrdiff_t>(t.index_));
                    t.document_->markChanged();
                    return Variant();
                  })
          .build();
  return table;
}

// --- MailMerge ---

MailMergeObject::MailMergeObject(DocumentLink document)
    : AppObject(document->session()), document_(std::move(document)) {}

const MemberTable& MailMergeObject::memberTable() {
  using T = MailMergeObject;
  static const MemberTable table =
      Members<T>()
          .prop(
              "MainDocumentType",
              [](T& t, Params&) {
                return Variant(int32_t(t.document_->model().properties().mailMergeMainDocumentType));
              },
              [](T& t, Params& p) {
                int32_t type = p.value().toInt32();
                if (type < -1 || type > 5) throw wordError(errnum::ValueOutOfRange, "Value out of range");
                t.document_->model().properties().mailMergeMainDocumentType = type;
                t.document_->markChanged();
              })
          .build();
  return table;
}

// --- Template ---

TemplateObject::TemplateObject(std::shared_ptr<AppSession> session, std::string name, std::string folder)
    : AppObject(std::move(session)), name_(std::move(name)), folder_(std::move(folder)) {}

const MemberTable& TemplateObject::memberTable() {
  using T = TemplateObject;
  static const MemberTable table =
      Members<T>()
          .prop("Name", [](T& t, Params&) { return Variant(t.name_); })
          .prop("Path", [](T& t, Params&) { return Variant(t.folder_); })
          .prop("FullName", [](T& t, Params&) { return Variant(t.folder_ + std::string(kPathSeparator) + t.name_); })
          .byDefault("Name")
          .build();
  return table;
}

}  // namespace k58627::standin::word
