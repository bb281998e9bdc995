// The desktop's making, its log, object activation, keystrokes and clock.
#include "standin/desktop/Desktop.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "automation/AutomationError.h"
#include "automation/Text.h"
#include "automation/Utf8Path.h"

namespace k58627::standin {

namespace {

// Where the registry of a desktop lives under its root folder.
constexpr const char* kRegistryFileName = "registry.json";

std::string registryFileOf(const std::string& rootFolder) {
  std::error_code error;
  std::filesystem::create_directories(pathFromUtf8(rootFolder), error);
  if (error) {
    throw AutomationError(errc::PathFileAccess, {},
                          "Cannot create the desktop folder " + rootFolder + ": " + error.message());
  }
  return utf8FromPath(pathFromUtf8(rootFolder) / kRegistryFileName);
}

// Appends a record; past twice the kept number, the oldest go in one step
// (so that each record is moved at most once on average).
template <class Record>
void keepRecent(std::vector<Record>& records, Record record) {
  if (records.size() >= 2 * Desktop::kKeptRecords) {
    records.erase(records.begin(), records.end() - static_cast<std::ptrdiff_t>(Desktop::kKeptRecords));
  }
  records.push_back(std::move(record));
}

}  // namespace

std::shared_ptr<Desktop> Desktop::create(std::string rootFolder) {
  return std::shared_ptr<Desktop>(new Desktop(std::move(rootFolder)));
}

Desktop::Desktop(std::string rootFolder)
    : rootFolder_(std::move(rootFolder)),
      monitor_(std::make_shared<CallMonitor>()),
      registry_(registryFileOf(rootFolder_)) {}

Desktop::~Desktop() = default;

void Desktop::record(DesktopEvent::Kind kind, WindowHandle window, std::string detail) {
  keepRecent(log_, DesktopEvent{kind, window, std::move(detail)});
  if (eventListener_) eventListener_(log_.back());
}

std::vector<DesktopEvent> Desktop::log(DesktopEvent::Kind kind) const {
  std::vector<DesktopEvent> found;
  for (const DesktopEvent& event : log_) {
    if (event.kind == kind) found.push_back(event);
  }
  return found;
}

std::vector<std::string> Desktop::keystrokes() const {
  std::vector<std::string> keys;
  for (const DesktopEvent& event : log_) {
    if (event.kind == DesktopEvent::Kind::Keystroke) keys.push_back(event.detail);
  }
  return keys;
}

// --- classes and running objects ---

void Desktop::registerClass(std::string className, ClassFactory factory) {
  objects_.registerClass(className, std::move(factory));
}

void Desktop::registerRunning(std::string className, DispatchPtr object) {
  objects_.registerRunning(className, std::move(object));
}

void Desktop::revokeRunning(const std::string& className, const DispatchPtr& object) {
  objects_.revokeRunning(className, object);
}

std::vector<DispatchPtr> Desktop::runningObjects(const std::string& className) const {
  return objects_.running(className);
}

int32_t Desktop::runningObject(const std::string& className, DispatchPtr& object) {
  std::vector<DispatchPtr> running = objects_.running(className);
  if (running.empty()) return errc::CannotCreateObject;
  object = std::move(running.front());
  return 0;
}

DispatchPtr Desktop::CreateObject(const std::string& className) {
  const ClassFactory* factory = objects_.factory(className);
  if (factory == nullptr) throw AutomationError::standard(errc::CannotCreateObject);
  // A copy: the factory may register classes and so move the one in the table.
  ClassFactory make = *factory;
  DispatchPtr object = make();
  if (!object) throw AutomationError::standard(errc::CannotCreateObject);
  return object;
}

// --- keystrokes ---

namespace {

// The keys of a keystroke string: "{NAME}" groups and single characters.
std::vector<std::string> splitKeys(const std::string& keys) {
  std::vector<std::string> split;
  for (size_t i = 0; i < keys.size();) {
    size_t close = keys[i] == '{' ? keys.find('}', i + 2) : std::string::npos;
    size_t length = close == std::string::npos ? 1 : close - i + 1;
    split.push_back(keys.substr(i, length));
    i += length;
  }
  return split;
}

bool isEscape(const std::string& key) {
  return equalsIgnoringCase(key, "{ESC}") || equalsIgnoringCase(key, "{ESCAPE}");
}

}  // namespace

// The keys go to the foreground window, one after the other; Escape on a modal
// dialog is its close request. Other keys have no effect on the desktop.
// Delivery is synchronous, so waiting and not waiting are the same here.
void Desktop::SendKeys(const std::string& keys, bool /*wait*/) {
  record(DesktopEvent::Kind::Keystroke, foreground_, keys);
  for (const std::string& key : splitKeys(keys)) {
    const WindowInfo* target = windows_.find(foreground_);
    if (isEscape(key) && target != nullptr && target->isModalDialog()) requestClose(foreground_);
  }
}

// --- clock ---

void Desktop::Sleep(uint32_t milliseconds) {
  keepRecent(pauses_, milliseconds);
  totalPause_ += milliseconds;
  record(DesktopEvent::Kind::Pause, 0, std::to_string(milliseconds));
}

// --- registry ---

void Desktop::SetRegistryValue(const std::string& key, const std::string& valueName, const std::string& data) {
  registry_.setValue(key, valueName, data);
}

std::optional<std::string> Desktop::QueryRegistryValue(const std::string& key, const std::string& valueName) {
  return registry_.queryValue(key, valueName);
}

bool Desktop::RegKeyExists(const std::string& key) { return registry_.keyExists(key); }

std::vector<std::string> Desktop::RegEnumKeys(const std::string& key) { return registry_.enumKeys(key); }

void Desktop::DeleteRegistryTree(const std::string& key) { registry_.deleteTree(key); }

}  // namespace k58627::standin
