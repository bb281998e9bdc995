#include "standin/word/DocumentObject.h"

#include <algorithm>
#include <filesystem>

#include "automation/Text.h"
#include "automation/Utf8Path.h"
#include "standin/desktop/Desktop.h"
#include "standin/word/BookmarkObjects.h"
#include "standin/word/FieldObjects.h"
#include "standin/word/FormFieldObjects.h"
#include "standin/word/HyperlinkObjects.h"
#include "standin/word/RangeObject.h"
#include "standin/word/RevisionObjects.h"
#include "standin/word/WindowObjects.h"
#include "standin/word/WordApplication.h"
#include "standin/word/WordErrors.h"
#include "standin/word/model/ModelError.h"
#include "standin/word/model/json/JsonDocument.h"

namespace k58627::standin::word {

namespace {

// The application's file formats (SaveAs FileFormat); 0, the document format, is what any other
// number is taken as.
constexpr int32_t kFormatTemplate = 1;
constexpr int32_t kFormatHtml = 8;
constexpr int32_t kFormatWebArchive = 9;
constexpr int32_t kFormatFilteredHtml = 10;
constexpr int32_t kFormatXmlDocument = 12;        // wdFormatXMLDocument
constexpr int32_t kFormatXmlDocumentMacros = 13;  // wdFormatXMLDocumentMacroEnabled
constexpr int32_t kFormatXmlTemplate = 14;        // wdFormatXMLTemplate
constexpr int32_t kFormatXmlTemplateMacros = 15;  // wdFormatXMLTemplateMacroEnabled

bool isWebFormat(int32_t format) {
  return format == kFormatHtml || format == kFormatWebArchive || format == kFormatFilteredHtml;
}
bool isXmlFormat(int32_t format) { return format >= kFormatXmlDocument && format <= kFormatXmlTemplateMacros; }

bool isWebExtension(const std::string& extension) {
  return extension == ".mht" || extension == ".mhtml" || extension == ".htm" || extension == ".html";
}
bool isPackageExtension(const std::string& extension) {
  return extension == ".docx" || extension == ".docm" || extension == ".dotx" || extension == ".dotm";
}

std::string extensionOf(const std::string& name) { return lowerText(utf8FromPath(pathFromUtf8(name).extension())); }

// The kind a file takes: the format asked for, else its extension decides,
// else it keeps the kind it has.
DocumentKind kindFor(std::optional<int32_t> format, const std::string& name, DocumentKind current) {
  if (format) {
    if (*format == kFormatTemplate || *format == kFormatXmlTemplate || *format == kFormatXmlTemplateMacros) {
      return DocumentKind::Template;
    }
    if (isWebFormat(*format)) return DocumentKind::WebPage;
    return DocumentKind::Document;
  }
  std::string extension = extensionOf(name);
  if (extension == ".dot" || extension == ".dotx" || extension == ".dotm") return DocumentKind::Template;
  if (extension == ".doc" || extension == ".docx" || extension == ".docm") return DocumentKind::Document;
  if (isWebExtension(extension)) return DocumentKind::WebPage;
  return current;
}

// The file format a SaveAs writes: the one asked for, else the extension's, else the current one.
DocumentFileFormat fileFormatFor(std::optional<int32_t> format, const std::string& name, DocumentFileFormat current) {
  if (format) return isXmlFormat(*format) ? DocumentFileFormat::Ooxml : DocumentFileFormat::Json;
  const std::string extension = extensionOf(name);
  if (isPackageExtension(extension)) return DocumentFileFormat::Ooxml;
  if (isWebExtension(extension)) return DocumentFileFormat::Json;
  return current;
}

OoxmlWriteOptions packageOptionsFor(std::optional<int32_t> format, const std::string& name) {
  if (format) return {*format == kFormatXmlDocumentMacros || *format == kFormatXmlTemplateMacros};
  const std::string extension = extensionOf(name);
  return {extension == ".docm" || extension == ".dotm"};
}

// A password to open goes into an encrypted package; where that cannot be made
// (a password hashed the older way, the Windows build) the save is refused
// before anything is written, rather than write a package that opens without it.
void checkWritable(const Document& content, DocumentFileFormat format, const std::string& path) {
  if (!canWriteDocumentAs(content, format)) {
    throw wordError(errnum::NotAvailable,
                    "This feature is not available: this document's password to open cannot be kept in an "
                    "Office Open XML document here, which would open without the password. (" +
                        path + ")");
  }
}

// Whether the document is one of the application's open documents (a frame's
// document is not, unless it was opened there too).
bool isListed(const WordApplication& application, const DocumentObject& document) {
  const auto& documents = application.documents();
  return std::any_of(documents.begin(), documents.end(), [&](const auto& d) { return d.get() == &document; });
}

AutomationError closedError() { return wordError(errnum::ObjectDeleted, "The object has been deleted."); }

}  // namespace

DocumentObject::DocumentObject(std::shared_ptr<AppSession> session, std::weak_ptr<WordApplication> app,
                               std::shared_ptr<Document> model, std::string name, std::string folder)
    : AppObject(std::move(session)),
      app_(std::move(app)),
      model_(std::move(model)),
      name_(std::move(name)),
      folder_(std::move(folder)),
      savedChangeCount_(model_->changeCount()) {}

std::string DocumentObject::fullName() const {
  return folder_.empty() ? name_ : folder_ + std::string(kPathSeparator) + name_;
}

Document& DocumentObject::model() const {
  if (closed_) throw closedError();
  return *model_;
}

WordApplication& DocumentObject::app() const {
  std::shared_ptr<WordApplication> app = app_.lock();
  if (!app) throw AutomationError::standard(errc::ServerUnavailable, kWordSource);
  return *app;
}

void DocumentObject::checkUsable() const {
  if (closed_) throw closedError();
}

std::optional<std::string> DocumentObject::trackingAuthor() const {
  const Document& content = model();
  if (content.protection() == ProtectionKind::Revisions) return app().userName();
  return content.trackingAuthor(app().userName());
}

void DocumentObject::checkEditable() const {
  ProtectionKind protection = model().protection();
  if (protection == ProtectionKind::Forms || protection == ProtectionKind::Comments ||
      protection == ProtectionKind::ReadOnly) {
    throw wordError(errnum::Protected, "You are not allowed to edit this selection because it is protected.");
  }
}

bool DocumentObject::saved() const {
  if (dirty_ || model_->changeCount() != savedChangeCount_) return false;
  for (const auto& frame : frameDocuments) {
    if (frame.get() != this && !frame->hasFile() && !frame->saved()) return false;
  }
  return true;
}

void DocumentObject::setSaved(bool saved) {
  if (saved) {
    markSavedNow();
  } else {
    dirty_ = true;
  }
}

void DocumentObject::markSavedNow() {
  dirty_ = false;
  savedChangeCount_ = model_->changeCount();
  for (const auto& frame : frameDocuments) {
    if (frame.get() != this && !frame->hasFile()) frame->markSavedNow();
  }
}

Span DocumentObject::wholeStory() const { return Span{0, model().length()}; }

Span DocumentObject::clamp(Span span) const {
  Position length = model().length();
  span.start = std::clamp<Position>(span.start, 0, length);
  span.end = std::clamp<Position>(span.end, span.start, length);
  return span;
}

void DocumentObject::setFile(std::string name, std::string folder) {
  name_ = std::move(name);
  folder_ = std::move(folder);
}

DocumentObject::~DocumentObject() { releaseFile(); }

void DocumentObject::holdFile() {
  const std::string path = hasFile() ? fullName() : std::string();
  if (path == heldFile_) return;
  releaseFile();
  std::shared_ptr<Desktop> host = session()->desktopOrNull();
  if (path.empty() || !host) return;
  host->holdFile(path);
  heldFile_ = path;
}

void DocumentObject::releaseFile() {
  if (heldFile_.empty()) return;
  if (std::shared_ptr<Desktop> host = session()->desktopOrNull()) host->releaseFile(heldFile_);
  heldFile_.clear();
}

void DocumentObject::writeOwnFile(const std::string& path, const std::function<void()>& write) {
  std::shared_ptr<Desktop> host = session()->desktopOrNull();
  if (host && equalsIgnoringCase(path, heldFile_)) {
    host->rewriteHeldFile(path, write);
  } else {
    write();
  }
}

namespace {

// A failed save as Word reports it: a read-only file by its own number.
AutomationError saveError(const DocumentFileError& error) {
  if (error.kind() == FileProblem::ReadOnly) {
    return wordError(errnum::ReadOnlyFile, "This file is read-only. (" + error.file() + ")");
  }
  return wordError(errnum::SaveFailed, std::string("Word cannot save this file. (") + error.what() + ")");
}

}  // namespace

void DocumentObject::save() {
  if (!hasFile()) {
    saveAs(app().defaultFilePath(0) + std::string(kPathSeparator) + name_ + ".doc", std::nullopt);
    return;
  }
  checkWritable(model(), fileFormat_, fullName());
  try {
    writeOwnFile(fullName(), [&] {
      writeDocumentFileAs(model(), fullName(), fileFormat_, packageOptionsFor(std::nullopt, name_));
    });
  } catch (const DocumentFileError& error) {
    throw saveError(error);
  }
  markSavedNow();
}

void DocumentObject::saveAs(const std::string& path, std::optional<int32_t> fileFormat) {
  if (path.empty()) throw wordError(errnum::BadFileName, "This is not a valid file name.");
  WordApplication& application = app();
  std::string fullTarget = application.resolveFile(path);
  std::string name = fileNameOf(fullTarget);
  std::string folder = parentFolderOf(fullTarget);
  if (name.empty()) throw wordError(errnum::BadFileName, "This is not a valid file name. (" + path + ")");
  if (folder.empty() || !std::filesystem::is_directory(pathFromUtf8(folder))) {
    throw wordError(errnum::BadFolder, "The folder does not exist. (" + folder + ")");
  }
  for (const auto& other : application.documents()) {
    if (other.get() != this && other->hasFile() && equalsIgnoringCase(other->fullName(), fullTarget)) {
      throw wordError(errnum::SameNameAsOpen, "Word cannot give a document the same name as an open document.");
    }
  }
  Document& content = model();
  const DocumentFileFormat format = fileFormatFor(fileFormat, name, fileFormat_);
  checkWritable(content, format, fullTarget);
  DocumentKind previous = content.properties().kind;
  content.properties().kind = kindFor(fileFormat, name, previous);
  try {
    writeOwnFile(fullTarget,
                 [&] { writeDocumentFileAs(content, fullTarget, format, packageOptionsFor(fileFormat, name)); });
  } catch (const DocumentFileError& error) {
    content.properties().kind = previous;
    throw saveError(error);
  }
  fileFormat_ = format;
  setFile(name, folder);
  if (!heldFile_.empty() || isListed(application, *this)) holdFile();
  markSavedNow();
  application.refreshCaption();
}

void DocumentObject::close(SaveChoice choice) {
  if (closed_) throw closedError();
  bool write = false;
  if (!saved()) {
    switch (choice) {
      case SaveChoice::Save:
        write = true;
        break;
      case SaveChoice::DontSave:
        break;
      case SaveChoice::Prompt:
        switch (app().closePrompt()) {
          case ClosePrompt::SaveIfHasFile:
            write = hasFile();
            break;
          case ClosePrompt::SaveAll:
            write = true;
            break;
          case ClosePrompt::DontSave:
            break;
          case ClosePrompt::Cancel:
            throw wordError(errnum::CommandFailed, "Command failed");
        }
        break;
    }
  }
  if (write) save();
  WordApplication& application = app();
  std::shared_ptr<DocumentObject> keep = shared();
  releaseFile();
  application.forgetDocument(*this);
  // A page that is still the frame of an open frames page stays usable there.
  if (!framesPage.lock()) closed_ = true;
  application.refreshCaption();
}

std::shared_ptr<RangeObject> DocumentObject::range(Span span) {
  return std::make_shared<RangeObject>(DocumentLink::strong(shared()), clamp(span));
}

std::shared_ptr<BookmarkObject> DocumentObject::bookmarkObject(ItemId id) {
  return bookmarks_.get(id, [&] { return std::make_shared<BookmarkObject>(DocumentLink::weak(shared()), id); });
}

std::shared_ptr<FieldObject> DocumentObject::fieldObject(ItemId id) {
  return fields_.get(id, [&] { return std::make_shared<FieldObject>(DocumentLink::weak(shared()), id); });
}

std::shared_ptr<FormFieldObject> DocumentObject::formFieldObject(ItemId id) {
  return formFields_.get(id, [&] { return std::make_shared<FormFieldObject>(DocumentLink::weak(shared()), id); });
}

std::shared_ptr<HyperlinkObject> DocumentObject::hyperlinkObject(ItemId id) {
  return hyperlinks_.get(id, [&] { return std::make_shared<HyperlinkObject>(DocumentLink::weak(shared()), id); });
}

std::shared_ptr<RevisionObject> DocumentObject::revisionObject(ItemId id) {
  return revisions_.get(id, [&] { return std::make_shared<RevisionObject>(DocumentLink::weak(shared()), id); });
}

// --- DocumentLink ---

DocumentLink DocumentLink::weak(const std::shared_ptr<DocumentObject>& document) {
  DocumentLink link;
  link.weak_ = document;
  link.document_ = document.get();
  return link;
}

DocumentLink DocumentLink::strong(std::shared_ptr<DocumentObject> document) {
  DocumentLink link;
  link.weak_ = document;
  link.document_ = document.get();
  link.strong_ = std::move(document);
  return link;
}

std::shared_ptr<DocumentObject> DocumentLink::lock() const { return weak_.lock(); }

DocumentObject& DocumentLink::operator*() const {
  if (weak_.expired() || document_->closed()) throw closedError();
  return *document_;  // alive: held by its application or by strong_
}

}  // namespace k58627::standin::word
