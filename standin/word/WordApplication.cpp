#include "standin/word/WordApplication.h"

#include <algorithm>
#include <filesystem>

#include "automation/Text.h"
#include "automation/Utf8Path.h"
#include "standin/desktop/Desktop.h"
#include "standin/desktop/FolderForm.h"
#include "standin/word/FramesetObject.h"
#include "standin/word/WindowObjects.h"
#include "standin/word/WordErrors.h"
#include "standin/word/model/ModelError.h"
#include "standin/word/model/crypto/EncryptedPackage.h"
#include "standin/word/model/io/DocumentFormat.h"
#include "standin/word/model/json/JsonDocument.h"

namespace k58627::standin::word {

namespace {

constexpr int32_t kPathKinds = 20;
constexpr int32_t kDocumentsPath = 0;
constexpr int32_t kUserTemplatesPath = 2;
constexpr int32_t kWorkgroupTemplatesPath = 3;
constexpr int32_t kStartupPath = 8;
constexpr int32_t kCurrentFolderPath = 14;

std::string join(const std::string& folder, const std::string& name) {
  return folder + std::string(kPathSeparator) + name;
}

std::string makeFolder(const std::string& path) {
  std::error_code ignored;
  std::filesystem::create_directories(pathFromUtf8(path), ignored);
  return path;
}

// Whether a read failed because path names no regular file (nothing, a
// folder, a pipe): Word reports those as a file it cannot find. The file is
// read without a look at it first; only a failure takes that look.
bool isNotAFile(const DocumentFileError& error, const std::string& path) {
  std::error_code ignored;
  return error.kind() == FileProblem::NotFound || !std::filesystem::is_regular_file(pathFromUtf8(path), ignored);
}

// Word's error for a document file it could not read.
AutomationError wrongPassword(const std::string& path) {
  return wordError(errnum::WrongPassword, "The password is incorrect. Word cannot open the document. (" + path + ")");
}

AutomationError readFailure(const DocumentFileError& error, const std::string& path) {
  if (dynamic_cast<const PackagePasswordError*>(&error)) return wrongPassword(path);
  if (isNotAFile(error, path)) return fileNotFound(path);
  return wordError(errnum::Unreadable,
                   std::string("Word was unable to read this document. It may be corrupt. (") + error.what() + ")");
}

}  // namespace

WordApplication::WordApplication(std::shared_ptr<AppSession> session, std::string homeFolder)
    : AppObject(std::move(session)), homeFolder_(std::move(homeFolder)), defaultPaths_(kPathKinds) {
  defaultPaths_[kDocumentsPath] = makeFolder(join(homeFolder_, "Documents"));
  defaultPaths_[kUserTemplatesPath] = makeFolder(join(homeFolder_, "Templates"));
  defaultPaths_[kWorkgroupTemplatesPath] = "";
  defaultPaths_[kStartupPath] = makeFolder(join(homeFolder_, "Startup"));
  defaultPaths_[kCurrentFolderPath] = defaultPaths_[kDocumentsPath];
}

std::shared_ptr<WordApplication> WordApplication::start(const std::shared_ptr<Desktop>& desktop,
                                                        std::string homeFolder) {
  auto session = std::make_shared<AppSession>();
  session->desktop = desktop;
  session->monitor = desktop->monitor();
  session->source = kWordSource;
  std::shared_ptr<WordApplication> app(new WordApplication(session, std::move(homeFolder)));
  WindowSpec wanted;
  wanted.className = kMainWindowClass;
  wanted.caption = kApplicationTitle;
  wanted.visible = false;
  wanted.activate = false;
  std::weak_ptr<WordApplication> weak = app;
  // A close request on the main window quits, asking about unsaved documents.
  wanted.onCloseRequest = [weak](WindowHandle) {
    if (std::shared_ptr<WordApplication> self = weak.lock()) {
      try {
        self->quit(SaveChoice::Prompt);
      } catch (const AutomationError&) {
        // The user cancelled: the instance keeps running.
      }
    }
  };
  session->mainWindow = desktop->createWindow(wanted);
  desktop->registerRunning(kWordClassName, app);
  return app;
}

WordApplication::~WordApplication() {
  std::shared_ptr<Desktop> host = session()->desktopOrNull();
  if (host && !session()->ended) host->destroyWindow(session()->mainWindow);
}

std::shared_ptr<Desktop> WordApplication::desktop() const {
  std::shared_ptr<Desktop> host = session()->desktopOrNull();
  if (!host) throw AutomationError::standard(errc::ServerUnavailable, kWordSource);
  return host;
}

// --- test hooks ---

void WordApplication::kill() {
  if (session()->ended) return;
  endInstance();
}

void WordApplication::hide() {
  if (auto host = session()->desktopOrNull()) host->setVisible(mainWindow(), false);
}

WindowHandle WordApplication::openDialog(std::string title) {
  std::shared_ptr<Desktop> host = desktop();
  WindowHandle inner = host->openModalDialog(mainWindow());
  WindowSpec wanted;
  wanted.className = kDialogWindowClass;
  wanted.caption = std::move(title);
  wanted.owner = inner != 0 ? inner : mainWindow();
  wanted.exStyle = win::kWsExDlgModalFrame;
  return host->createWindow(wanted);
}

WindowHandle WordApplication::showBalloon(std::string text) {
  std::shared_ptr<Desktop> host = desktop();
  WindowSpec wanted;
  wanted.className = kBalloonWindowClass;
  wanted.caption = std::move(text);
  wanted.owner = mainWindow();
  wanted.activate = false;
  WindowHandle balloon = host->createWindow(wanted);
  WindowSpec button;
  button.className = "Button";
  button.caption = "OK";
  button.parent = balloon;
  host->createWindow(button);
  return balloon;
}

// --- settings ---

std::string WordApplication::defaultFilePath(int32_t kind) const {
  if (kind < 0 || kind >= kPathKinds) throw wordError(errnum::ValueOutOfRange, "Value out of range");
  return defaultPaths_[kind].value_or("");
}

void WordApplication::setDefaultFilePath(int32_t kind, std::string path) {
  if (kind < 0 || kind >= kPathKinds) throw wordError(errnum::ValueOutOfRange, "Value out of range");
  // The current folder is the file system's; every other kind keeps its text as written.
  if (kind == kCurrentFolderPath) path = folderInSystemForm(path);
  defaultPaths_[kind] = std::move(path);
}

std::string WordApplication::inCurrentFolder(const std::string& fileName) const {
  if (fileName.find(kPathSeparatorChar) != std::string::npos) return fileName;
  return join(defaultFilePath(kCurrentFolderPath), fileName);
}

std::string WordApplication::resolveFile(const std::string& fileName) const {
  return desktop()->resolvePath(inCurrentFolder(fileName));
}

// --- documents and windows ---

std::shared_ptr<WindowObject> WordApplication::activeWindow() const {
  for (auto it = recentWindows_.rbegin(); it != recentWindows_.rend(); ++it) {
    std::shared_ptr<WindowObject> window = it->lock();
    if (window && std::find(windows_.begin(), windows_.end(), window) != windows_.end()) return window;
  }
  return nullptr;
}

std::shared_ptr<DocumentObject> WordApplication::activeDocument() const {
  std::shared_ptr<WindowObject> window = activeWindow();
  if (!window) return nullptr;
  std::shared_ptr<PaneObject> pane = window->activePane();
  return pane ? pane->document() : window->document();
}

std::shared_ptr<WindowObject> WordApplication::requireActiveWindow() const {
  std::shared_ptr<WindowObject> window = activeWindow();
  if (!window) throw wordError(errnum::NoDocumentOpen, "This command is not available because no document is open.");
  return window;
}

std::shared_ptr<DocumentObject> WordApplication::requireActiveDocument() const {
  std::shared_ptr<DocumentObject> document = activeDocument();
  if (!document) {
    throw wordError(errnum::NoDocumentOpen, "This command is not available because no document is open.");
  }
  return document;
}

void WordApplication::setObjectFileReader(const std::string& classType, ObjectFileReader reader) {
  objectReaders_[classType] = std::move(reader);
}

const ObjectFileReader* WordApplication::objectFileReader(const std::string& classType) const {
  const auto found = objectReaders_.find(classType);
  return found == objectReaders_.end() ? nullptr : &found->second;
}

DocumentRead WordApplication::readFileAt(const std::string& path, OpenPassword password) const {
  try {
    return readCache_.read(path, password);
  } catch (const DocumentFileError& error) {
    throw readFailure(error, path);
  }
}

// A path that names a file as written resolves to itself, so the file is read
// as written first; only when that fails is the path resolved, and the file
// read again when the resolution names another one.
DocumentRead WordApplication::readFileFound(std::string& path, OpenPassword password) const {
  try {
    return readCache_.read(path, password);
  } catch (const PackagePasswordError&) {
    throw wrongPassword(path);
  } catch (const DocumentFileError& error) {
    std::string found = desktop()->resolvePath(path);
    if (found == path) throw readFailure(error, path);
    path = std::move(found);
  }
  return readFileAt(path, password);
}

std::shared_ptr<Document> WordApplication::unlocked(DocumentRead read, const std::string& path,
                                                    const std::optional<std::string>& password,
                                                    DocumentFileFormat* format) const {
  if (format) *format = read.format;
  auto model = std::make_shared<Document>(std::move(read.document));
  // An encrypted package was deciphered with the password: that was its check.
  if (!read.encrypted && model->hasPassword() && !(password && model->checkPassword(*password))) {
    throw wrongPassword(path);
  }
  return model;
}

std::shared_ptr<Document> WordApplication::readDocumentAt(const std::string& path,
                                                          const std::optional<std::string>& password,
                                                          DocumentFileFormat* format) const {
  return unlocked(readFileAt(path, password), path, password, format);
}

// The path is compared with the open documents before it is resolved: a
// resolution only changes the case of its names, and names are compared
// without regard to case.
std::shared_ptr<DocumentObject> WordApplication::openDocument(const std::string& fileName,
                                                              const std::optional<std::string>& password,
                                                              const std::optional<std::string>& writePassword) {
  if (fileName.empty()) throw wordError(errnum::BadFileName, "This is not a valid file name.");
  std::string path = inCurrentFolder(fileName);
  for (const auto& open : documents_) {
    if (open->hasFile() && equalsIgnoringCase(open->fullName(), path)) {
      activateDocument(open);
      return open;
    }
  }
  DocumentFileFormat format = DocumentFileFormat::Json;
  DocumentRead read = readFileFound(path, password);
  std::shared_ptr<Document> model = unlocked(std::move(read), path, password, &format);
  // Word refuses a wrong password to modify rather than open the document read-only.
  if (writePassword && !model->checkWritePassword(*writePassword)) throw wrongPassword(path);
  std::shared_ptr<DocumentObject> document = adoptDocument(std::move(model), fileNameOf(path), parentFolderOf(path));
  document->setFileFormat(format);
  return document;
}

std::string WordApplication::nextNewDocumentName(bool asTemplate) {
  return asTemplate ? "Template" + std::to_string(++newTemplates_) : "Document" + std::to_string(++newDocuments_);
}

std::shared_ptr<DocumentObject> WordApplication::addDocument(const std::optional<std::string>& templateName,
                                                             bool asTemplate) {
  auto model = std::make_shared<Document>();
  if (templateName && !templateName->empty()) {
    std::string path = *templateName;
    if (path.find(kPathSeparatorChar) == std::string::npos) path = join(defaultFilePath(kUserTemplatesPath), path);
    *model = readFileFound(path).document;
    model->properties().attachedTemplate = path;
    model->properties().versions.clear();
  }
  model->properties().kind = asTemplate ? DocumentKind::Template : DocumentKind::Document;
  std::shared_ptr<DocumentObject> document = adoptDocument(model, nextNewDocumentName(asTemplate), "");
  document->markSavedNow();
  return document;
}

void WordApplication::listDocument(std::shared_ptr<DocumentObject> document) {
  documents_.push_back(std::move(document));
}

std::shared_ptr<DocumentObject> WordApplication::adoptDocument(std::shared_ptr<Document> model, std::string name,
                                                               std::string folder) {
  auto document = std::make_shared<DocumentObject>(session(), self<WordApplication>(), std::move(model),
                                                   std::move(name), std::move(folder));
  documents_.push_back(document);
  document->holdFile();
  if (document->isFramesPage()) attachFrameDocuments(*document);
  openWindow(document);
  return document;
}

std::shared_ptr<DocumentObject> WordApplication::makeFrameDocument(std::shared_ptr<Document> model, std::string name) {
  return std::make_shared<DocumentObject>(session(), self<WordApplication>(), std::move(model), std::move(name), "");
}

std::shared_ptr<WindowObject> WordApplication::openWindow(const std::shared_ptr<DocumentObject>& document) {
  auto window = std::make_shared<WindowObject>(session(), self<WordApplication>(), document);
  std::vector<std::shared_ptr<PaneObject>> panes;
  if (document->isFramesPage() && !document->frameDocuments.empty()) {
    for (const auto& frame : document->frameDocuments) panes.push_back(window->makePane(frame));
  } else {
    panes.push_back(window->makePane(document));
  }
  window->setPanes(std::move(panes));
  windows_.push_back(window);
  activateWindow(window);
  return window;
}

void WordApplication::activateWindow(const std::shared_ptr<WindowObject>& window) {
  recentWindows_.erase(std::remove_if(recentWindows_.begin(), recentWindows_.end(),
                                      [&](const std::weak_ptr<WindowObject>& w) {
                                        auto locked = w.lock();
                                        return !locked || locked == window;
                                      }),
                       recentWindows_.end());
  recentWindows_.push_back(window);
  refreshCaption();
}

void WordApplication::activateDocument(const std::shared_ptr<DocumentObject>& document) {
  std::shared_ptr<WindowObject> window = windowShowing(*document);
  if (!window) {
    openWindow(document);
    return;
  }
  if (window->document() != document) window->setActivePane(window->paneShowing(*document));
  activateWindow(window);
}

std::shared_ptr<WindowObject> WordApplication::windowShowing(const DocumentObject& document) const {
  for (const auto& window : windows_) {
    if (window->document().get() == &document) return window;
  }
  for (const auto& window : windows_) {
    if (window->paneShowing(document)) return window;
  }
  return nullptr;
}

void WordApplication::forgetDocument(const DocumentObject& document) {
  documents_.erase(
      std::remove_if(documents_.begin(), documents_.end(), [&](const auto& d) { return d.get() == &document; }),
      documents_.end());
  for (auto it = windows_.begin(); it != windows_.end();) {
    if ((*it)->document().get() == &document) {
      (*it)->markClosed();
      it = windows_.erase(it);
    } else {
      ++it;
    }
  }
  // The frames of a closed frames page close with it; a page that is still in
  // Documents goes on as a document of its own.
  if (document.isFramesPage()) {
    for (const auto& frame : document.frameDocuments) {
      if (frame.get() == &document) continue;
      frame->framesPage.reset();
      bool listed = std::find(documents_.begin(), documents_.end(), frame) != documents_.end();
      if (!listed) frame->markClosed();
    }
  }
  refreshCaption();
}

void WordApplication::closeAll(SaveChoice choice) {
  while (!documents_.empty()) {
    std::shared_ptr<DocumentObject> first = documents_.front();
    first->close(choice);
    if (!documents_.empty() && documents_.front() == first) break;  // it could not leave
  }
}

void WordApplication::quit(SaveChoice choice) {
  closeAll(choice);
  endInstance();
}

void WordApplication::endInstance() {
  std::shared_ptr<WordApplication> keep = self<WordApplication>();
  session()->ended = true;
  if (std::shared_ptr<Desktop> host = session()->desktopOrNull()) {
    host->destroyWindow(session()->mainWindow);
    host->revokeRunning(kWordClassName, keep);
  }
  for (const auto& document : documents_) {
    document->releaseFile();
    document->markClosed();
  }
  for (const auto& window : windows_) window->markClosed();
  documents_.clear();
  windows_.clear();
  recentWindows_.clear();
  parts_.clear();
}

void WordApplication::refreshCaption() {
  std::shared_ptr<Desktop> host = session()->desktopOrNull();
  if (!host || session()->ended) return;
  std::shared_ptr<DocumentObject> active = activeDocument();
  host->setCaption(mainWindow(), active ? active->name() + " - " + kApplicationTitle : kApplicationTitle);
}

}  // namespace k58627::standin::word
