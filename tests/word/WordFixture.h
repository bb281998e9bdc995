#pragma once
// The fixture of the word processor's tests: a stand-in desktop in a fresh
// folder with one word processor started through the desktop, as the module
// starts it, plus helpers to write document files by hand and to read the
// main window and the number of a failure.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "automation/AutomationError.h"
#include "automation/Call.h"
#include "standin/word/WordApplication.h"
#include "support/Failures.h"
#include "support/StandInSession.h"

namespace k58627::testing {

// The failure the action must raise; a test failure (and an error numbered 0
// with empty texts) when it runs through.
inline AutomationError expectFailure(const std::function<void()>& action) {
  if (std::optional<AutomationError> failure = failureOf(action)) return *failure;
  ADD_FAILURE() << "the action ran through without a failure";
  return AutomationError(0, "", "");
}

// Whether two values are the very same object (or equal values).
inline bool same(const Auto& a, const Auto& b) { return sameValue(a.value(), b.value()); }

class WordTest : public ::testing::Test {
 protected:
  WordTest() {
    wordObject = std::dynamic_pointer_cast<standin::word::WordApplication>(
        session.desktop->CreateObject(standin::word::kWordClassName));
    word = Auto(wordObject);
  }

  // Writes a document file: the members given after "format" and "version".
  std::string writeDocument(const std::string& name, const std::string& members) const {
    std::string path = session.working(name);
    StandInSession::writeFile(path, "{\"format\": \"k58627-document\", \"version\": 1, " + members + "}");
    return path;
  }
  Auto open(const std::string& path) const { return word.get("Documents").call("Open", path); }
  // The main window's caption on the desktop.
  std::string caption() const { return session.desktop->window(wordObject->mainWindow())->caption; }

  StandInSession session;
  std::shared_ptr<standin::word::WordApplication> wordObject;
  Auto word;
};

}  // namespace k58627::testing
