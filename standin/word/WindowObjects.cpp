#include "standin/word/WindowObjects.h"

#include <algorithm>

#include "standin/word/Collections.h"
#include "standin/word/FramesetObject.h"
#include "standin/word/Parts.h"
#include "standin/word/WordApplication.h"
#include "standin/word/WordErrors.h"

namespace k58627::standin::word {

namespace {

AutomationError windowClosed() { return wordError(errnum::ObjectDeleted, "The object has been deleted."); }

WordApplication& lockApp(const std::weak_ptr<WordApplication>& app) {
  std::shared_ptr<WordApplication> locked = app.lock();
  if (!locked) throw AutomationError::standard(errc::ServerUnavailable, kWordSource);
  return *locked;
}

}  // namespace

// --- Windows ---

WindowsObject::WindowsObject(std::shared_ptr<AppSession> session, std::weak_ptr<WordApplication> app)
    : AppObject(std::move(session)), app_(std::move(app)) {}

const MemberTable& WindowsObject::memberTable() {
  using T = WindowsObject;
  static const MemberTable table =
      Members<T>()
          .prop("Count", [](T& t, Params&) { return Variant(int32_t(lockApp(t.app_).windows().size())); })
          .param("Item", {"Index"},
                 [](T& t, Params& p) {
                   const auto& windows = lockApp(t.app_).windows();
                   return Variant(windows[positionIn(p.required(0), windows.size())]);
                 })
          .byDefault("Item")
          .build();
  return table;
}

// --- Window ---

WindowObject::WindowObject(std::shared_ptr<AppSession> session, std::weak_ptr<WordApplication> app,
                           std::shared_ptr<DocumentObject> document)
    : AppObject(session),
      app_(std::move(app)),
      document_(std::move(document)),
      view_(std::make_shared<ViewObject>(
          session, document_->model().properties().kind == DocumentKind::WebPage ? kWebView : kPrintView)) {}

WordApplication& WindowObject::app() const { return lockApp(app_); }

void WindowObject::checkUsable() const {
  if (closed_) throw windowClosed();
}

std::shared_ptr<PaneObject> WindowObject::makePane(std::shared_ptr<DocumentObject> document) {
  return std::make_shared<PaneObject>(session(), self<WindowObject>(), std::move(document));
}

void WindowObject::setPanes(std::vector<std::shared_ptr<PaneObject>> panes) {
  std::shared_ptr<PaneObject> active = activePane();
  panes_ = std::move(panes);
  auto found = std::find(panes_.begin(), panes_.end(), active);
  activePane_ = found == panes_.end() ? 0 : static_cast<size_t>(found - panes_.begin());
}

std::shared_ptr<PaneObject> WindowObject::activePane() const {
  return activePane_ < panes_.size() ? panes_[activePane_] : nullptr;
}

void WindowObject::setActivePane(const std::shared_ptr<PaneObject>& pane) {
  auto found = std::find(panes_.begin(), panes_.end(), pane);
  if (found != panes_.end()) activePane_ = static_cast<size_t>(found - panes_.begin());
}

std::shared_ptr<PaneObject> WindowObject::paneShowing(const DocumentObject& document) const {
  for (const auto& pane : panes_) {
    if (pane->document().get() == &document) return pane;
  }
  return nullptr;
}

const MemberTable& WindowObject::memberTable() {
  using T = WindowObject;
  auto isActive = [](T& t) { return t.app().activeWindow().get() == &t; };
  static const MemberTable table =
      Members<T>()
          .prop("Document", [](T& t, Params&) { return Variant(t.document_); })
          .prop("ActivePane", [](T& t, Params&) { return Variant(t.activePane()); })
          .param("Panes", {"Index"},
                 [](T& t, Params& p) {
                   if (!t.panesCollection_) {
                     t.panesCollection_ = std::make_shared<PanesObject>(t.self<WindowObject>(), t.session());
                   }
                   return partOrItem(t.panesCollection_, p);
                 })
          .prop("View", [](T& t, Params&) { return Variant(t.view_); })
          .prop(
              "WindowState",
              [isActive](T& t, Params&) {
                return Variant(isActive(t) ? applicationWindowState(t.app()) : t.windowState);
              },
              [isActive](T& t, Params& p) {
                int32_t state = p.value().toInt32();
                if (isActive(t)) setApplicationWindowState(t.app(), state);
                t.windowState = state;
              })
          .prop(
              "DisplayVerticalScrollBar", [](T& t, Params&) { return Variant(t.displayVerticalScrollBar); },
              [](T& t, Params& p) { t.displayVerticalScrollBar = p.value().toBool(); })
          .prop(
              "DisplayScreenTips", [](T& t, Params&) { return Variant(t.displayScreenTips); },
              [](T& t, Params& p) { t.displayScreenTips = p.value().toBool(); })
          .prop(
              "StyleAreaWidth", [](T& t, Params&) { return Variant(t.styleAreaWidth); },
              [](T& t, Params& p) { t.styleAreaWidth = p.value().toDouble(); })
          .prop("Caption", [](T& t, Params&) { return Variant(t.document_->name()); })
          .prop("Index",
                [](T& t, Params&) {
                  const auto& windows = t.app().windows();
                  auto found = std::find(windows.begin(), windows.end(), t.self<WindowObject>());
                  return Variant(int32_t(found - windows.begin() + 1));
                })
          .method("Activate", {},
                  [](T& t, Params&) {
                    t.app().activateWindow(t.self<WindowObject>());
                    return Variant();
                  })
          .method("Close", {"SaveChanges", "RouteDocument"},
                  [](T& t, Params& p) {
                    t.document_->close(saveChoiceArgument(p, 0));
                    return Variant();
                  })
          .prop("Application", [](T& t, Params&) { return Variant(t.app().shared()); })
          .build();
  return table;
}

// --- Panes ---

PanesObject::PanesObject(std::weak_ptr<WindowObject> window, std::shared_ptr<AppSession> session)
    : AppObject(std::move(session)), window_(std::move(window)) {}

const MemberTable& PanesObject::memberTable() {
  using T = PanesObject;
  auto window = [](T& t) {
    std::shared_ptr<WindowObject> locked = t.window_.lock();
    if (!locked) throw windowClosed();
    return locked;
  };
  static const MemberTable table =
      Members<T>()
          .prop("Count", [window](T& t, Params&) { return Variant(int32_t(window(t)->panes().size())); })
          .param("Item", {"Index"},
                 [window](T& t, Params& p) {
                   const auto& panes = window(t)->panes();
                   return Variant(panes[positionIn(p.required(0), panes.size())]);
                 })
          .byDefault("Item")
          .build();
  return table;
}

// --- Pane ---

PaneObject::PaneObject(std::shared_ptr<AppSession> session, std::weak_ptr<WindowObject> window,
                       std::shared_ptr<DocumentObject> document)
    : AppObject(std::move(session)), window_(std::move(window)), document_(std::move(document)) {}

std::shared_ptr<WindowObject> PaneObject::window() const {
  std::shared_ptr<WindowObject> window = window_.lock();
  if (!window) throw windowClosed();
  return window;
}

const MemberTable& PaneObject::memberTable() {
  using T = PaneObject;
  static const MemberTable table =
      Members<T>()
          .prop("Document", [](T& t, Params&) { return Variant(t.document_); })
          .method("Activate", {},
                  [](T& t, Params&) {
                    std::shared_ptr<WindowObject> window = t.window();
                    window->setActivePane(t.shared());
                    window->app().activateWindow(window);
                    return Variant();
                  })
          .method("NewFrameset", {},
                  [](T& t, Params&) {
                    makeFramesPage(t);
                    return Variant();
                  })
          .method("TOCInFrameset", {},
                  [](T& t, Params&) {
                    addTableOfContentsFrame(t);
                    return Variant();
                  })
          .prop("Frameset", [](T& t, Params&) { return Variant(framesetOf(*t.document_)); })
          .prop("Index",
                [](T& t, Params&) {
                  const auto& panes = t.window()->panes();
                  auto found = std::find(panes.begin(), panes.end(), t.shared());
                  return Variant(int32_t(found - panes.begin() + 1));
                })
          .build();
  return table;
}

// --- View ---

ViewObject::ViewObject(std::shared_ptr<AppSession> session, int32_t type) : AppObject(std::move(session)), type(type) {}

const MemberTable& ViewObject::memberTable() {
  using T = ViewObject;
  static const MemberTable table = Members<T>()
                                       .prop(
                                           "Type", [](T& t, Params&) { return Variant(t.type); },
                                           [](T& t, Params& p) {
                                             int32_t type = p.value().toInt32();
                                             if (type < 1 || type > 7)
                                               throw wordError(errnum::ValueOutOfRange, "Value out of range");
                                             t.type = type;
                                           })
                                       .prop(
                                           "ShowAll", [](T& t, Params&) { return Variant(t.showAll); },
                                           [](T& t, Params& p) { t.showAll = p.value().toBool(); })
                                       .prop(
                                           "ShowFieldCodes", [](T& t, Params&) { return Variant(t.showFieldCodes); },
                                           [](T& t, Params& p) { t.showFieldCodes = p.value().toBool(); })
                                       .build();
  return table;
}

}  // namespace k58627::standin::word
