// The base of the objects that belong to the word processor application itself.
#include "standin/word/ApplicationParts.h"

#include <algorithm>
#include <filesystem>

#include "automation/AutomationError.h"
#include "automation/Text.h"
#include "standin/desktop/Desktop.h"
#include "standin/word/Collections.h"
#include "standin/word/DocumentObject.h"
#include "standin/word/WordApplication.h"
#include "standin/word/WordErrors.h"

namespace k58627::standin::word {

ApplicationPart::ApplicationPart(std::shared_ptr<AppSession> session, std::weak_ptr<WordApplication> app)
    : AppObject(std::move(session)), app_(std::move(app)) {}

WordApplication& ApplicationPart::app() const {
  std::shared_ptr<WordApplication> app = app_.lock();
  if (!app) throw AutomationError::standard(errc::ServerUnavailable, kWordSource);
  return *app;
}

}  // namespace k58627::standin::word
