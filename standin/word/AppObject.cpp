#include "standin/word/AppObject.h"

#include "automation/AutomationError.h"
#include "standin/desktop/Desktop.h"

namespace k58627::standin {

void AppSession::admit() const {
  if (ended) throw AutomationError::standard(errc::ServerUnavailable, source);
  std::shared_ptr<Desktop> host = desktop.lock();
  if (!host) throw AutomationError::standard(errc::ServerUnavailable, source);
  if (mainWindow != 0 && host->openModalDialog(mainWindow) != 0) {
    throw AutomationError::standard(errc::CallRejected, source);
  }
}

AppObject::AppObject(std::shared_ptr<AppSession> session)
    : DispatchObject(session->monitor), session_(std::move(session)) {}

DispId AppObject::idOfName(std::string_view name) {
  // An ended server answers nothing, not even the resolution of a name.
  if (session_->ended) throw AutomationError::standard(errc::ServerUnavailable, session_->source);
  return DispatchObject::idOfName(name);
}

Variant AppObject::invoke(DispId id, CallKind kind, std::vector<Arg>& args) {
  try {
    return DispatchObject::invoke(id, kind, args);
  } catch (const AutomationError& error) {
    if (!error.source().empty()) throw;
    throw error.withSource(session_->source);
  }
}

void AppObject::beforeCall(const MemberTable::Member&, CallKind) {
  session_->admit();
  checkUsable();
}

}  // namespace k58627::standin
