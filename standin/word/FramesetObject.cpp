#include "standin/word/FramesetObject.h"

#include <algorithm>
#include <filesystem>

#include "automation/Utf8Path.h"
#include "standin/word/Collections.h"
#include "standin/word/WindowObjects.h"
#include "standin/word/WordApplication.h"
#include "standin/word/WordErrors.h"

namespace k58627::standin::word {

namespace {

constexpr int32_t kFramesetTypeFrameset = 0;
constexpr int32_t kFramesetTypeFrame = 1;
constexpr const char* kTableOfContentsTitle = "Table of Contents\r";

AutomationError notAFramesPage() {
  return wordError(errnum::NotAFramesPage,
                   "This method or property is not available because the document is not a frames page.");
}

std::string frameNameOf(const std::string& documentName) { return utf8FromPath(pathFromUtf8(documentName).stem()); }

// The window of a frames page shows one pane per frame, in frame order.
void showFrames(WindowObject& window, DocumentObject& page) {
  std::vector<std::shared_ptr<PaneObject>> panes;
  for (const auto& frame : page.frameDocuments) {
    std::shared_ptr<PaneObject> pane = window.paneShowing(*frame);
    panes.push_back(pane ? pane : window.makePane(frame));
  }
  window.setPanes(std::move(panes));
}

std::shared_ptr<WindowObject> windowOfPage(DocumentObject& page) { return page.app().windowShowing(page); }

}  // namespace

void makeFramesPage(PaneObject& pane) {
  std::shared_ptr<WindowObject> window = pane.window();
  std::shared_ptr<DocumentObject> source = pane.document();
  if (window->document()->isFramesPage()) {
    throw wordError(errnum::NotAvailable, "This command is not available in a frames page.");
  }
  WordApplication& app = window->app();
  auto model = std::make_shared<Document>();
  model->properties().kind = DocumentKind::WebPage;
  model->setFramesPage(true);
  model->frames().push_back(Frame{frameNameOf(source->name()), false, source->modelPtr()});
  std::shared_ptr<DocumentObject> page = app.makeFrameDocument(model, app.nextNewDocumentName(false));
  page->frameDocuments.push_back(source);
  page->markChanged();
  source->framesPage = page;
  app.listDocument(page);
  window->setDocument(page);
  showFrames(*window, *page);
  window->setActivePane(window->paneShowing(*source));
  app.activateWindow(window);
}

void addTableOfContentsFrame(PaneObject& pane) {
  std::shared_ptr<WindowObject> window = pane.window();
  std::shared_ptr<DocumentObject> page = window->document();
  if (!page->isFramesPage()) makeFramesPage(pane), page = window->document();
  WordApplication& app = window->app();
  auto model = std::make_shared<Document>();
  model->properties().kind = DocumentKind::WebPage;
  model->insertText(0, kTableOfContentsTitle);
  std::shared_ptr<DocumentObject> contents = app.makeFrameDocument(model, app.nextNewDocumentName(false));
  contents->framesPage = page;
  auto& frames = page->model().frames();
  auto at = std::find(page->frameDocuments.begin(), page->frameDocuments.end(), pane.document());
  size_t slot = at == page->frameDocuments.end() ? 0 : static_cast<size_t>(at - page->frameDocuments.begin());
  frames.insert(frames.begin() + static_cast<std::ptrdiff_t>(slot), Frame{"TOC", true, model});
  page->frameDocuments.insert(page->frameDocuments.begin() + static_cast<std::ptrdiff_t>(slot), contents);
  page->markChanged();
  showFrames(*window, *page);
  app.refreshCaption();
}

void deleteFrame(DocumentObject& page, std::size_t frame) {
  if (page.frameDocuments.size() <= 1) {
    throw wordError(errnum::NotAvailable, "The last frame of a frames page cannot be deleted.");
  }
  std::shared_ptr<DocumentObject> removed = page.frameDocuments[frame];
  auto& frames = page.model().frames();
  frames.erase(frames.begin() + static_cast<std::ptrdiff_t>(frame));
  page.frameDocuments.erase(page.frameDocuments.begin() + static_cast<std::ptrdiff_t>(frame));
  page.markChanged();
  removed->framesPage.reset();
  const auto& listed = page.app().documents();
  if (std::find(listed.begin(), listed.end(), removed) == listed.end()) removed->markClosed();
  if (std::shared_ptr<WindowObject> window = windowOfPage(page)) showFrames(*window, page);
  page.app().refreshCaption();
}

void attachFrameDocuments(DocumentObject& page) {
  WordApplication& app = page.app();
  page.frameDocuments.clear();
  for (Frame& frame : page.model().frames()) {
    std::string name = frame.name.empty() ? app.nextNewDocumentName(false) : frame.name;
    std::shared_ptr<DocumentObject> document = app.makeFrameDocument(frame.document, name);
    document->framesPage = page.shared();
    page.frameDocuments.push_back(document);
  }
}

std::shared_ptr<FramesetObject> framesetOf(DocumentObject& document) {
  if (document.isFramesPage())
    return std::make_shared<FramesetObject>(DocumentLink::strong(document.shared()), std::nullopt);
  if (std::shared_ptr<DocumentObject> page = document.framesPage.lock()) {
    auto at = std::find(page->frameDocuments.begin(), page->frameDocuments.end(), document.shared());
    if (at != page->frameDocuments.end()) {
      return std::make_shared<FramesetObject>(DocumentLink::strong(page),
                                              static_cast<size_t>(at - page->frameDocuments.begin()));
    }
  }
  throw notAFramesPage();
}

FramesetObject::FramesetObject(DocumentLink page, std::optional<std::size_t> frame)
    : AppObject(page->session()), page_(std::move(page)), frame_(frame) {}

const MemberTable& FramesetObject::memberTable() {
  using T = FramesetObject;
  auto frameSlot = [](T& t) {
    if (!t.frame_ || *t.frame_ >= t.page_->frameDocuments.size()) {
      throw wordError(errnum::NotAvailable, "This member is only available for a frame.");
    }
    return *t.frame_;
  };
  static const MemberTable table =
      Members<T>()
          .prop("Type", [](T& t, Params&) { return Variant(t.frame_ ? kFramesetTypeFrame : kFramesetTypeFrameset); })
          .prop("ChildFramesetCount",
                [](T& t, Params&) { return Variant(int32_t(t.frame_ ? 0 : t.page_->frameDocuments.size())); })
          .param("ChildFramesetItem", {"Index"},
                 [](T& t, Params& p) {
                   if (t.frame_) throw wordError(errnum::NotAvailable, "A frame has no frames.");
                   size_t slot = positionIn(p.required(0), t.page_->frameDocuments.size());
                   return Variant(std::make_shared<FramesetObject>(t.page_, slot));
                 })
          .prop("ParentFrameset",
                [](T& t, Params&) -> Variant {
                  if (!t.frame_) return Variant::nothing();
                  return Variant(std::make_shared<FramesetObject>(t.page_, std::nullopt));
                })
          .prop(
              "FrameName", [frameSlot](T& t, Params&) { return Variant(t.page_->model().frames()[frameSlot(t)].name); },
              [frameSlot](T& t, Params& p) {
                t.page_->model().frames()[frameSlot(t)].name = p.value().toString();
                t.page_->markChanged();
              })
          .method("Delete", {},
                  [frameSlot](T& t, Params&) {
                    deleteFrame(*t.page_, frameSlot(t));
                    return Variant();
                  })
          .build();
  return table;
}

}  // namespace k58627::standin::word
