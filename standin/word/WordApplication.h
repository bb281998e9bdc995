#pragma once
// WordApplication: one running instance of the stand-in word processor, its
// automation "Application" object (class "Word.application.11").
//
// It keeps the open documents in the order they were opened, their windows and
// which one is active, the application settings (default folders, user name,
// command bars, add-ins) and its main window on the desktop: class "OPUSAPP",
// caption "Microsoft Word" with no document, else the active document's name
// followed by " - Microsoft Word"; hidden while the instance is not visible.
//
// The test hooks below act on the instance from outside automation, as a user
// or the system would: they are never refused, not even by an open dialog.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/Platform.h"
#include "standin/word/AppObject.h"
#include "standin/word/DocumentObject.h"
#include "standin/word/model/io/DocumentCache.h"

namespace k58627::standin {
class Desktop;
}

namespace k58627::standin::word {

inline constexpr const char* kWordClassName = "Word.application.11";
inline constexpr const char* kMainWindowClass = "OPUSAPP";
inline constexpr const char* kApplicationTitle = "Microsoft Word";
inline constexpr const char* kDialogWindowClass = "bosa_sdm_Microsoft Office Word 11.0";
inline constexpr const char* kBalloonWindowClass = "MSOBALLOON";

// How the user answers the prompt of a Close whose SaveChanges was omitted.
enum class ClosePrompt {
  SaveIfHasFile,  // save the documents that have a file, not the new ones (the default)
  SaveAll,        // save every document (a new one goes to the documents folder)
  DontSave,       // save nothing
  Cancel,         // cancel: the Close fails with 4198 and the document stays open
};

class WindowObject;

// Reads the file of an object being inserted, as the object's own application
// does, and returns the content an embedded copy keeps (a JSON object's text).
// Throws AutomationError, naming the file, when the file cannot be read.
using ObjectFileReader = std::function<std::string(const std::string& path)>;

class WordApplication : public AppObject {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  // Starts an instance on the desktop, hidden, with no document, its default
  // folders under homeFolder (created when missing), registered as running.
  static std::shared_ptr<WordApplication> start(const std::shared_ptr<Desktop>& desktop, std::string homeFolder);
  ~WordApplication() override;

  std::string className() const override { return "Application"; }
  std::shared_ptr<WordApplication> shared() { return self<WordApplication>(); }

  // --- test hooks ---
  // Ends the instance at once, as when its process is killed: nothing is saved,
  // its windows vanish, it leaves the running objects; every later call through
  // any of its objects fails with 462.
  void kill();
  // Hides the main window (Visible becomes false).
  void hide();
  // Opens a modal dialog with that title, owned by the innermost dialog already
  // open, else by the main window. Returns its window. Escape or a close
  // request closes it.
  WindowHandle openDialog(std::string title);
  // Shows a balloon window with one child window; each closes on request.
  WindowHandle showBalloon(std::string text);
  void setClosePrompt(ClosePrompt answer) { closePrompt_ = answer; }
  ClosePrompt closePrompt() const { return closePrompt_; }
  void setUserName(std::string name) { userName_ = std::move(name); }
  bool ended() const { return session()->ended; }
  WindowHandle mainWindow() const { return session()->mainWindow; }
  const std::string& homeFolder() const { return homeFolder_; }

  // --- for the automation objects of this instance ---
  std::shared_ptr<Desktop> desktop() const;
  const std::string& userName() const { return userName_; }
  std::string defaultFilePath(int32_t kind) const;
  void setDefaultFilePath(int32_t kind, std::string path);
  // A file name as the application takes it: a name without folder lies in the
  // current folder; then the case rule of the desktop finds the file on disk.
  std::string resolveFile(const std::string& fileName) const;
  // The same before the case rule: the path as written.
  std::string inCurrentFolder(const std::string& fileName) const;
  // The reader of the files of objects of that class ("Excel.Sheet.8"), set by
  // whoever installs the object's application; null when there is none.
  void setObjectFileReader(const std::string& classType, ObjectFileReader reader);
  const ObjectFileReader* objectFileReader(const std::string& classType) const;

  const std::vector<std::shared_ptr<DocumentObject>>& documents() const { return documents_; }
  const std::vector<std::shared_ptr<WindowObject>>& windows() const { return windows_; }
  // The active window and document; null when no document is open.
  std::shared_ptr<WindowObject> activeWindow() const;
  std::shared_ptr<DocumentObject> activeDocument() const;
  // Same, failing with 4248 when no document is open.
  std::shared_ptr<WindowObject> requireActiveWindow() const;
  std::shared_ptr<DocumentObject> requireActiveDocument() const;

  // Opens a document file, or activates it when it is open already. Its
  // password to open must be password (5408); a password to modify given must
  // be the document's (5408), one not given is not asked for.
  std::shared_ptr<DocumentObject> openDocument(const std::string& fileName, const std::optional<std::string>& password,
                                               const std::optional<std::string>& writePassword = std::nullopt);
  // The content of the document file at path (resolved), as Open reads it:
  // 5174 when it is missing, 5792 when it is no document, 5408 when it has a
  // password to open and password is not it. format, when given, receives
  // the format the file is in.
  std::shared_ptr<Document> readDocumentAt(const std::string& path, const std::optional<std::string>& password,
                                           DocumentFileFormat* format = nullptr) const;
  // A new window for the document, made active.
  std::shared_ptr<WindowObject> openWindow(const std::shared_ptr<DocumentObject>& document);
  std::shared_ptr<DocumentObject> addDocument(const std::optional<std::string>& templateName, bool asTemplate);
  // The name of the next new document ("Document1", "Document2"...).
  std::string nextNewDocumentName(bool asTemplate);
  // A new document made from a model, given its own window, last in Documents.
  std::shared_ptr<DocumentObject> adoptDocument(std::shared_ptr<Document> model, std::string name, std::string folder);
  // Puts a document last in Documents (without a window of its own).
  void listDocument(std::shared_ptr<DocumentObject> document);
  // A document object for a frame: no window, not in Documents.
  std::shared_ptr<DocumentObject> makeFrameDocument(std::shared_ptr<Document> model, std::string name);
  // Makes the window the active one (and its active pane's document active).
  void activateWindow(const std::shared_ptr<WindowObject>& window);
  // Makes the document active: its window, or the pane that shows it.
  void activateDocument(const std::shared_ptr<DocumentObject>& document);
  // Called by a closing document: it leaves Documents and its window closes.
  void forgetDocument(const DocumentObject& document);
  // The window that shows the document (as its own or in a pane), if any.
  std::shared_ptr<WindowObject> windowShowing(const DocumentObject& document) const;
  // Closes every document (in order, each the first of Documents).
  void closeAll(SaveChoice choice);
  // Quits: closes every document as asked, then ends the instance.
  void quit(SaveChoice choice);
  // Sets the main window's caption from the active document.
  void refreshCaption();

  // --- settings read and written by the automation objects ---
  bool displayStatusBar = true;
  bool showStartupDialog = true;
  std::vector<std::string> addInFiles;  // full names, in the order they were added

 protected:
  const MemberTable& members() const override { return memberTable(); }

 private:
  WordApplication(std::shared_ptr<AppSession> session, std::string homeFolder);
  void endInstance();
  template <class Part>
  std::shared_ptr<AppObject> part(int number);
  // The document file at path (resolved), or Word's error for a file it cannot read.
  // An encrypted package is deciphered with password (5408 without it or when it is not its own).
  DocumentRead readFileAt(const std::string& path, OpenPassword password = std::nullopt) const;
  // The same for a path not yet resolved, found by the desktop's case rule;
  // path becomes the path of the file read.
  DocumentRead readFileFound(std::string& path, OpenPassword password = std::nullopt) const;
  // The model read, unless it has a password to open that password is not (5408).
  std::shared_ptr<Document> unlocked(DocumentRead read, const std::string& path,
                                     const std::optional<std::string>& password, DocumentFileFormat* format) const;
  std::vector<WindowHandle> balloons_;

  std::string homeFolder_;
  std::string userName_ = "User";
  ClosePrompt closePrompt_ = ClosePrompt::SaveIfHasFile;
  std::vector<std::optional<std::string>> defaultPaths_;
  std::vector<std::shared_ptr<DocumentObject>> documents_;
  std::vector<std::shared_ptr<WindowObject>> windows_;
  std::vector<std::weak_ptr<WindowObject>> recentWindows_;  // least recent first
  int newDocuments_ = 0;
  int newTemplates_ = 0;
  ObjectCache<int, AppObject> parts_;                      // Documents, Windows, Options... by part number
  mutable DocumentCache readCache_;                        // the documents last read, by their files' bytes
  std::map<std::string, ObjectFileReader> objectReaders_;  // by class type
};

// The application's WindowState (0 normal, 1 maximised, 2 minimised): the
// state of its main window on the desktop.
int32_t applicationWindowState(const WordApplication& app);
void setApplicationWindowState(const WordApplication& app, int32_t state);

}  // namespace k58627::standin::word
