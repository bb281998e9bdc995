// The automation members of a document (class "Document").
#include "automation/Call.h"
#include "automation/Text.h"
#include "standin/desktop/Desktop.h"
#include "standin/word/BookmarkObjects.h"
#include "standin/word/CompareAndMerge.h"
#include "standin/word/DocumentObject.h"
#include "standin/word/DocumentParts.h"
#include "standin/word/FieldObjects.h"
#include "standin/word/FormFieldObjects.h"
#include "standin/word/FramesetObject.h"
#include "standin/word/HyperlinkObjects.h"
#include "standin/word/Parts.h"
#include "standin/word/RangeObject.h"
#include "standin/word/RevisionObjects.h"
#include "standin/word/Themes.h"
#include "standin/word/WindowObjects.h"
#include "standin/word/WordApplication.h"
#include "standin/word/WordErrors.h"

namespace k58627::standin::word {

namespace {

using D = DocumentObject;

// The SaveChanges argument of Close and Quit: -1 save, 0 don't, -2 or omitted ask.
SaveChoice saveChoiceOf(const Params& p, size_t i) {
  if (!p.has(i)) return SaveChoice::Prompt;
  int32_t value = p[i].toInt32();
  if (value == 0) return SaveChoice::DontSave;
  if (value == -2) return SaveChoice::Prompt;
  return SaveChoice::Save;
}

ProtectionKind protectionOf(int32_t type) {
  switch (type) {
    case 0:
      return ProtectionKind::Revisions;
    case 1:
      return ProtectionKind::Comments;
    case 2:
      return ProtectionKind::Forms;
    case 3:
      return ProtectionKind::ReadOnly;
    default:
      throw wordError(errnum::ValueOutOfRange, "Value out of range");
  }
}

std::string templateFullName(const D& d) {
  std::string attached = d.model().properties().attachedTemplate;
  if (attached.empty()) {
    return d.app().defaultFilePath(2) + std::string(kPathSeparator) + "Normal.dot";
  }
  return attached;
}

std::shared_ptr<TemplateObject> attachedTemplate(const D& d) {
  std::string full = templateFullName(d);
  size_t slash = full.rfind(kPathSeparatorChar);
  std::string name = slash == std::string::npos ? full : full.substr(slash + 1);
  std::string folder = slash == std::string::npos ? d.app().defaultFilePath(2) : full.substr(0, slash);
  return std::make_shared<TemplateObject>(d.session(), name, folder);
}

void setAttachedTemplate(D& d, const Variant& value) {
  std::string name = value.toString();
  if (value.isObject()) name = Auto(value).get("FullName").str();
  std::string stored;
  if (!name.empty()) {
    std::string path = name.find(kPathSeparatorChar) == std::string::npos
                           ? d.app().defaultFilePath(2) + std::string(kPathSeparator) + name
                           : name;
    std::string resolved = d.app().resolveFile(path);
    if (!d.app().desktop()->pathExists(resolved)) throw fileNotFound(path);
    stored = resolved;
  }
  d.model().properties().attachedTemplate = stored;
  d.markChanged();
}

template <class Part>
Variant part(D& d, PartNumber number, Params& p) {
  std::shared_ptr<AppObject> made = d.partsCache().get(number, [&]() -> std::shared_ptr<AppObject> {
    return std::make_shared<Part>(DocumentLink::weak(d.shared()), std::nullopt);
  });
  return partOrItem(made, p);
}

template <class Part>
Variant simplePart(D& d, PartNumber number) {
  return Variant(d.partsCache().get(
      number, [&]() -> std::shared_ptr<AppObject> { return std::make_shared<Part>(DocumentLink::weak(d.shared())); }));
}

std::string themeDisplayName(const D& d) {
  const std::string& theme = d.model().properties().themeDisplayName;
  return theme.empty() ? kNoThemeDisplayName : theme;
}

void applyTheme(D& d, const std::string& name) {
  std::optional<Theme> theme = findTheme(name);
  if (!theme) throw wordError(errnum::BadTheme, "The theme name is not valid. (" + name + ")");
  d.model().properties().themeDisplayName = theme->displayName;
  d.markChanged();
}

Variant rangeOf(D& d, Params& p) {
  Span whole = d.wholeStory();
  Position start = p.has(0) ? p[0].toInt32() : whole.start;
  Position end = p.has(1) ? p[1].toInt32() : whole.end;
  return Variant(d.range(Span{start, std::max(start, end)}));
}

}  // namespace

const MemberTable& DocumentObject::memberTable() {
  static const MemberTable table =
      Members<D>()
          .prop("Name", [](D& d, Params&) { return Variant(d.name()); })
          .prop("Path", [](D& d, Params&) { return Variant(d.folder()); })
          .prop("FullName", [](D& d, Params&) { return Variant(d.fullName()); })
          .prop("Application", [](D& d, Params&) { return Variant(d.app().shared_from_this()); })
          .prop("Parent", [](D& d, Params&) { return Variant(d.app().shared_from_this()); })
          .prop(
              "Saved", [](D& d, Params&) { return Variant(d.saved()); },
              [](D& d, Params& p) { d.setSaved(p.value().toBool()); })
          .prop("HasPassword", [](D& d, Params&) { return Variant(d.model().hasPassword()); })
          .prop("Password", {}, [](D& d, Params& p) { d.model().setPassword(p.value().toString()); })
          // The password to modify: write-only like the password to open, and no
          // part of HasPassword, which is about opening only.
          .prop("WritePassword", {}, [](D& d, Params& p) { d.model().setWritePassword(p.value().toString()); })
          .prop("WriteReserved", [](D& d, Params&) { return Variant(d.model().hasWritePassword()); })
          .prop("Type", [](D& d, Params&) { return Variant(int32_t(documentTypeNumber(d.model().properties().kind))); })
          .prop("ProtectionType", [](D& d, Params&) { return Variant(int32_t(d.model().protection())); })
          .method("Protect", {"Type", "NoReset", "Password", "UseIRM", "EnforceStyleLock"},
                  [](D& d, Params& p) {
                    if (d.model().protection() != ProtectionKind::None) {
                      throw wordError(errnum::AlreadyProtected, "The document is already protected.");
                    }
                    d.model().protect(protectionOf(p.required(0).toInt32()), p.get(2, "").toString());
                    return Variant();
                  })
          .method("Unprotect", {"Password"},
                  [](D& d, Params& p) {
                    if (d.model().protection() == ProtectionKind::None) {
                      throw wordError(errnum::NotAvailable,
                                      "The Unprotect method or property is not available because this "
                                      "document is already unprotected.");
                    }
                    if (!d.model().unprotect(p.get(0, "").toString())) {
                      throw wordError(errnum::WrongProtectPassword, "The password is incorrect.");
                    }
                    return Variant();
                  })
          .prop(
              "TrackRevisions", [](D& d, Params&) { return Variant(d.model().properties().trackRevisions); },
              [](D& d, Params& p) {
                d.model().properties().trackRevisions = p.value().toBool();
                d.markChanged();
              })
          .prop(
              "AttachedTemplate", [](D& d, Params&) { return Variant(attachedTemplate(d)); },
              [](D& d, Params& p) { setAttachedTemplate(d, p.value()); })
          .prop("MailMerge", [](D& d, Params&) { return simplePart<MailMergeObject>(d, kPartMailMerge); })
          .prop(
              "ShowSpellingErrors", [](D& d, Params&) { return Variant(d.showSpellingErrors); },
              [](D& d, Params& p) { d.showSpellingErrors = p.value().toBool(); })
          .prop(
              "ShowGrammaticalErrors", [](D& d, Params&) { return Variant(d.showGrammaticalErrors); },
              [](D& d, Params& p) { d.showGrammaticalErrors = p.value().toBool(); })
          .param("Bookmarks", {"Index"}, [](D& d, Params& p) { return part<BookmarksObject>(d, kPartBookmarks, p); })
          .param("FormFields", {"Index"}, [](D& d, Params& p) { return part<FormFieldsObject>(d, kPartFormFields, p); })
          .param("Fields", {"Index"}, [](D& d, Params& p) { return part<FieldsObject>(d, kPartFields, p); })
          .param("Hyperlinks", {"Index"}, [](D& d, Params& p) { return part<HyperlinksObject>(d, kPartHyperlinks, p); })
          .param("Revisions", {"Index"}, [](D& d, Params& p) { return part<RevisionsObject>(d, kPartRevisions, p); })
          .param("InlineShapes", {"Index"},
                 [](D& d, Params& p) { return part<InlineShapesObject>(d, kPartInlineShapes, p); })
          .param("Versions", {"Index"},
                 [](D& d, Params& p) { return partOrItem(simplePart<VersionsObject>(d, kPartVersions).toObject(), p); })
          .method("Range", {"Start", "End"}, rangeOf)
          .prop("Content", [](D& d, Params&) { return Variant(d.range(d.wholeStory())); })
          .prop("Frameset", [](D& d, Params&) { return Variant(framesetOf(d)); })
          .prop("ActiveThemeDisplayName", [](D& d, Params&) { return Variant(themeDisplayName(d)); })
          .prop("ActiveTheme",
                [](D& d, Params&) {
                  std::optional<Theme> theme = themeByDisplayName(d.model().properties().themeDisplayName);
                  return Variant(theme ? theme->name : "none");
                })
          .method("ApplyTheme", {"Name"},
                  [](D& d, Params& p) {
                    applyTheme(d, p.required(0).toString());
                    return Variant();
                  })
          .method("RemoveTheme", {},
                  [](D& d, Params&) {
                    d.model().properties().themeDisplayName.clear();
                    d.markChanged();
                    return Variant();
                  })
          .prop("ActiveWindow",
                [](D& d, Params&) {
                  std::shared_ptr<WindowObject> window = d.app().windowShowing(d);
                  if (!window) throw wordError(errnum::NoDocumentOpen, "This command is not available.");
                  return Variant(window);
                })
          .method("Activate", {},
                  [](D& d, Params&) {
                    d.app().activateDocument(d.shared());
                    return Variant();
                  })
          .method("Save", {},
                  [](D& d, Params&) {
                    d.save();
                    d.app().refreshCaption();
                    return Variant();
                  })
          .method(
              "SaveAs",
              {"FileName", "FileFormat", "LockComments", "Password", "AddToRecentFiles", "WritePassword",
               "ReadOnlyRecommended", "EmbedTrueTypeFonts", "SaveNativePictureFormat", "SaveFormsData",
               "SaveAsAOCELetter", "Encoding", "InsertLineBreaks", "AllowSubstitutions", "LineEnding", "AddBiDiMarks"},
              [](D& d, Params& p) {
                std::string file = p.has(0) ? p[0].toString() : d.name();
                std::optional<int32_t> format;
                if (p.has(1)) format = p[1].toInt32();
                // A refused SaveAs leaves the document as it was, its password included.
                const std::optional<PasswordHash> previousPassword = d.model().passwordHash();
                const std::optional<PasswordHash> previousWritePassword = d.model().writePasswordHash();
                if (p.has(3)) d.model().setPassword(p[3].toString());
                if (p.has(5)) d.model().setWritePassword(p[5].toString());
                try {
                  d.saveAs(file, format);
                } catch (...) {
                  d.model().restorePasswordHash(previousPassword);
                  d.model().restoreWritePasswordHash(previousWritePassword);
                  throw;
                }
                return Variant();
              })
          .method("Compare",
                  {"Name", "AuthorName", "CompareTarget", "DetectFormatChanges", "IgnoreAllComparisonWarnings",
                   "AddToRecentFiles", "RemovePersonalInformation", "RemoveDateAndTime"},
                  compareWithCopy)
          .method("Merge", {"FileName", "MergeTarget", "DetectFormatChanges", "UseFormattingFrom", "AddToRecentFiles"},
                  mergeCopy)
          .method("Close", {"SaveChanges", "OriginalFormat", "RouteDocument"},
                  [](D& d, Params& p) {
                    d.close(saveChoiceOf(p, 0));
                    return Variant();
                  })
          .byDefault("Name")
          .build();
  return table;
}

SaveChoice saveChoiceArgument(const Params& params, size_t index) { return saveChoiceOf(params, index); }

}  // namespace k58627::standin::word
