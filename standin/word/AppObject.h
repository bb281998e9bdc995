#pragma once
// AppObject: the base of every automation object of a stand-in application.
//
// All the objects of one running instance share an AppSession: its desktop, its
// main window and whether it still runs. Every call is admitted first: once the
// instance has ended (killed or quit) every call through an old reference fails
// with 462, and while a modal dialog of the instance is open every call is
// rejected (-2147418111), as the real applications' servers do.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "automation/DispatchObject.h"
#include "automation/Platform.h"

namespace k58627::standin {

class Desktop;

struct AppSession {
  std::weak_ptr<Desktop> desktop;
  std::shared_ptr<CallObserver> monitor;  // the desktop's call monitor
  std::string source;                     // the application's name, the source of its errors
  WindowHandle mainWindow = 0;
  bool ended = false;

  // Fails with 462 once ended, with "call rejected" while a modal dialog is open.
  void admit() const;
  // The desktop, or null once it is gone.
  std::shared_ptr<Desktop> desktopOrNull() const { return desktop.lock(); }
};

class AppObject : public DispatchObject {
 public:
  explicit AppObject(std::shared_ptr<AppSession> session);

  DispId idOfName(std::string_view name) override;
  // Failures that carry no source of their own (a type mismatch in an
  // argument, say) leave with the application's name as their source.
  Variant invoke(DispId id, CallKind kind, std::vector<Arg>& args) override;
  const std::shared_ptr<AppSession>& session() const { return session_; }

 protected:
  void beforeCall(const MemberTable::Member& member, CallKind kind) override;
  std::string errorSource() const override { return session_->source; }
  // A further refusal by the concrete object (a document that was closed).
  virtual void checkUsable() const {}

 private:
  std::shared_ptr<AppSession> session_;
};

}  // namespace k58627::standin
