#pragma once
// DocumentObject: one open document of the word processor, as automation sees
// it (class "Document"). It holds the document's content (the model), where its
// file is, whether it changed since it was saved, its display settings and its
// selection, and hands out the objects of its items: the same bookmark, field,
// form field, hyperlink or revision always gives the very same object.
//
// A document of a frames page's frame is a DocumentObject too, shown in a pane
// of the frames page's window; it is not in Documents unless it was opened there.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "standin/word/AppObject.h"
#include "standin/word/Collections.h"
#include "standin/word/model/document/Document.h"
#include "standin/word/model/io/DocumentFormat.h"

namespace k58627::standin::word {

class WordApplication;
class WindowObject;
class RangeObject;
class BookmarkObject;
class FieldObject;
class FormFieldObject;
class HyperlinkObject;
class RevisionObject;

// What a Close does about unsaved changes.
enum class SaveChoice { Save, DontSave, Prompt };

class DocumentObject : public AppObject {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  DocumentObject(std::shared_ptr<AppSession> session, std::weak_ptr<WordApplication> app,
                 std::shared_ptr<Document> model, std::string name, std::string folder);
  ~DocumentObject() override;

  std::string className() const override { return "Document"; }
  std::shared_ptr<DocumentObject> shared() { return self<DocumentObject>(); }

  // --- identity and file
  const std::string& name() const { return name_; }
  const std::string& folder() const { return folder_; }  // "" for a document never saved
  std::string fullName() const;
  bool hasFile() const { return !folder_.empty(); }

  // --- content; every accessor fails once the document is closed
  Document& model() const;
  const std::shared_ptr<Document>& modelPtr() const { return model_; }
  WordApplication& app() const;
  // The author of an edit when edits are tracked (tracking on, or protection
  // for revisions); nothing otherwise.
  std::optional<std::string> trackingAuthor() const;
  // Fails with 6124 when the protection forbids changing the text.
  void checkEditable() const;
  // A setting that outlives the session changed: the document is no longer saved.
  void markChanged() { dirty_ = true; }
  bool saved() const;
  void setSaved(bool saved);
  Span wholeStory() const;
  // A span clamped into the story.
  Span clamp(Span span) const;

  // --- saving and closing
  // The format its file is in: the one it was read in, or the last SaveAs's.
  DocumentFileFormat fileFormat() const { return fileFormat_; }
  void setFileFormat(DocumentFileFormat format) { fileFormat_ = format; }
  // Writes the document to its file in its format (a new one goes to the
  // documents folder). A document with a password to open is written as an
  // encrypted package; where one cannot be made it is never written as a plain
  // package: error 4605, and nothing changes.
  void save();
  // Writes it to another file and takes that file's name, kind and format:
  // FileFormat 12 to 15, or one of the extensions .docx .docm .dotx .dotm
  // without a FileFormat, write a package; 0 and 1 (and the web formats) JSON;
  // otherwise the document keeps its format.
  void saveAs(const std::string& path, std::optional<int32_t> fileFormat);
  // Closes it: saves or not as asked (Prompt asks the application's policy,
  // which may cancel: error 4198). Then it leaves Documents and its window.
  void close(SaveChoice choice);
  bool closed() const { return closed_; }
  void markClosed() { closed_ = true; }

  // --- display and selection (none of these mark the document changed)
  bool showSpellingErrors = true;
  bool showGrammaticalErrors = true;
  Span selection;

  // --- frames: the frames page this document is a frame of, and for a frames
  // page the documents of its frames, in frame order.
  std::weak_ptr<DocumentObject> framesPage;
  std::vector<std::shared_ptr<DocumentObject>> frameDocuments;
  bool isFramesPage() const { return model_->isFramesPage(); }

  // --- the objects of items, by identity
  std::shared_ptr<RangeObject> range(Span span);
  std::shared_ptr<BookmarkObject> bookmarkObject(ItemId id);
  std::shared_ptr<FieldObject> fieldObject(ItemId id);
  std::shared_ptr<FormFieldObject> formFieldObject(ItemId id);
  std::shared_ptr<HyperlinkObject> hyperlinkObject(ItemId id);
  std::shared_ptr<RevisionObject> revisionObject(ItemId id);

  ObjectCache<int, AppObject>& partsCache() { return parts_; }

  // After a Save As or an open: the file the document now belongs to.
  void setFile(std::string name, std::string folder);
  // While a document is open in the application, its file is held on the
  // desktop, as an open file is: deleting or renaming it fails. holdFile holds
  // the current file (releasing one held before); releaseFile lets it go.
  void holdFile();
  void releaseFile();
  // Runs write, which rewrites path; when path is the file this document
  // holds, with its real handle let go meanwhile (Desktop::rewriteHeldFile).
  void writeOwnFile(const std::string& path, const std::function<void()>& write);
  void markSavedNow();

 protected:
  const MemberTable& members() const override { return memberTable(); }
  void checkUsable() const override;

 private:
  std::weak_ptr<WordApplication> app_;
  std::shared_ptr<Document> model_;
  std::string name_;
  std::string folder_;
  DocumentFileFormat fileFormat_ = DocumentFileFormat::Json;
  std::uint64_t savedChangeCount_ = 0;
  bool dirty_ = false;
  bool closed_ = false;
  std::string heldFile_;  // the path held on the desktop; "" when none

  ObjectCache<ItemId, BookmarkObject> bookmarks_;
  ObjectCache<ItemId, FieldObject> fields_;
  ObjectCache<ItemId, FormFieldObject> formFields_;
  ObjectCache<ItemId, HyperlinkObject> hyperlinks_;
  ObjectCache<ItemId, RevisionObject> revisions_;
  ObjectCache<int, AppObject> parts_;  // Bookmarks, FormFields... by part number
};

// The SaveChanges argument at that place: -1 save, 0 don't, -2 or omitted ask.
SaveChoice saveChoiceArgument(const Params& params, size_t index);

// A link from an item object to its document: weak for objects the document
// caches (so that the two do not keep each other alive), strong for the
// short-lived ones (ranges and their collections).
class DocumentLink {
 public:
  DocumentLink() = default;
  static DocumentLink weak(const std::shared_ptr<DocumentObject>& document);
  static DocumentLink strong(std::shared_ptr<DocumentObject> document);

  // The document; fails with 5825 once it is gone or closed.
  DocumentObject& operator*() const;
  DocumentObject* operator->() const { return &**this; }
  std::shared_ptr<DocumentObject> lock() const;

 private:
  std::weak_ptr<DocumentObject> weak_;
  std::shared_ptr<DocumentObject> strong_;
  // The document weak_ refers to, used only while weak_ has not expired (an
  // expiry check reads a count; locking would write it twice).
  DocumentObject* document_ = nullptr;
};

}  // namespace k58627::standin::word
