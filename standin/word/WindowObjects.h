#pragma once
// Windows of the word processor: the "Windows" collection, a document window
// ("Window") with its panes ("Panes", "Pane") and its view ("View").
//
// A window shows one document, its own (Window.Document). A frames page's
// window has one pane per frame, each showing that frame's document;
// activating a pane makes its document the active one while the window's
// document stays the frames page. View flags and the window state are display
// settings: they never mark a document changed.

#include <memory>
#include <string>
#include <vector>

#include "standin/word/AppObject.h"
#include "standin/word/DocumentObject.h"

namespace k58627::standin::word {

class PaneObject;
class ViewObject;

class WindowsObject : public AppObject {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  WindowsObject(std::shared_ptr<AppSession> session, std::weak_ptr<WordApplication> app);
  std::string className() const override { return "Windows"; }

 protected:
  const MemberTable& members() const override { return memberTable(); }

 private:
  std::weak_ptr<WordApplication> app_;
};

class WindowObject : public AppObject {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  WindowObject(std::shared_ptr<AppSession> session, std::weak_ptr<WordApplication> app,
               std::shared_ptr<DocumentObject> document);
  std::string className() const override { return "Window"; }
  std::shared_ptr<WindowObject> shared() { return self<WindowObject>(); }

  const std::shared_ptr<DocumentObject>& document() const { return document_; }
  void setDocument(std::shared_ptr<DocumentObject> document) { document_ = std::move(document); }
  const std::vector<std::shared_ptr<PaneObject>>& panes() const { return panes_; }
  // Replaces the panes (a frames page gets one per frame); the active pane is kept when it stays.
  void setPanes(std::vector<std::shared_ptr<PaneObject>> panes);
  std::shared_ptr<PaneObject> activePane() const;
  void setActivePane(const std::shared_ptr<PaneObject>& pane);
  // The pane that shows the document, or null.
  std::shared_ptr<PaneObject> paneShowing(const DocumentObject& document) const;
  std::shared_ptr<PaneObject> makePane(std::shared_ptr<DocumentObject> document);
  WordApplication& app() const;
  void markClosed() { closed_ = true; }

  int32_t windowState = 1;  // 0 normal, 1 maximised, 2 minimised
  bool displayVerticalScrollBar = true;
  bool displayScreenTips = true;
  double styleAreaWidth = 0;

 protected:
  const MemberTable& members() const override { return memberTable(); }
  void checkUsable() const override;

 private:
  std::weak_ptr<WordApplication> app_;
  std::shared_ptr<DocumentObject> document_;
  std::vector<std::shared_ptr<PaneObject>> panes_;
  size_t activePane_ = 0;
  std::shared_ptr<ViewObject> view_;
  std::shared_ptr<AppObject> panesCollection_;
  bool closed_ = false;
};

class PanesObject : public AppObject {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  explicit PanesObject(std::weak_ptr<WindowObject> window, std::shared_ptr<AppSession> session);
  std::string className() const override { return "Panes"; }

 protected:
  const MemberTable& members() const override { return memberTable(); }

 private:
  std::weak_ptr<WindowObject> window_;
};

class PaneObject : public AppObject {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  PaneObject(std::shared_ptr<AppSession> session, std::weak_ptr<WindowObject> window,
             std::shared_ptr<DocumentObject> document);
  std::string className() const override { return "Pane"; }
  std::shared_ptr<PaneObject> shared() { return self<PaneObject>(); }
  const std::shared_ptr<DocumentObject>& document() const { return document_; }
  std::shared_ptr<WindowObject> window() const;

 protected:
  const MemberTable& members() const override { return memberTable(); }

 private:
  std::weak_ptr<WindowObject> window_;
  std::shared_ptr<DocumentObject> document_;
};

class ViewObject : public AppObject {
 public:
  // The class's members, read without an object (the object model's reference).
  static const MemberTable& memberTable();
  explicit ViewObject(std::shared_ptr<AppSession> session, int32_t type);
  std::string className() const override { return "View"; }

  int32_t type;  // 1 normal, 3 print layout, 6 web layout...
  bool showAll = false;
  bool showFieldCodes = false;

 protected:
  const MemberTable& members() const override { return memberTable(); }
};

// The view types of the application.
inline constexpr int32_t kNormalView = 1;
inline constexpr int32_t kPrintView = 3;
inline constexpr int32_t kWebView = 6;

}  // namespace k58627::standin::word
