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

// --- Documents ---

namespace {

std::shared_ptr<DocumentObject> documentAt(WordApplication& app, const Variant& index) {
  const auto& documents = app.documents();
  if (isPosition(index)) return documents[positionIn(index, documents.size())];
  std::string name = index.toString();
  for (const auto& document : documents) {
    if (equalsIgnoringCase(document->name(), name) || equalsIgnoringCase(document->fullName(), name)) return document;
  }
  throw noSuchMember();
}

std::optional<std::string> optionalString(const Params& p, size_t i) {
  if (!p.has(i)) return std::nullopt;
  return p[i].toString();
}

}  // namespace

const MemberTable& DocumentsObject::members() const {
  using T = DocumentsObject;
  static const MemberTable table =
      Members<T>()
          .prop("Count", [](T& t, Params&) { return Variant(int32_t(t.app().documents().size())); })
          .param("Item", {"Index"}, [](T& t, Params& p) { return Variant(documentAt(t.app(), p.required(0))); })
          .method("Open",
                  {"FileName", "ConfirmConversions", "ReadOnly", "AddToRecentFiles", "PasswordDocument",
                   "PasswordTemplate", "Revert", "WritePasswordDocument", "WritePasswordTemplate", "Format",
                   "Encoding", "Visible", "OpenAndRepair", "DocumentDirection", "NoEncodingDialog", "XMLTransform"},
                  [](T& t, Params& p) {
                    return Variant(t.app().openDocument(p.required(0).toString(), optionalString(p, 4)));
                  })
          .method("Add", {"Template", "NewTemplate", "DocumentType", "Visible"},
                  [](T& t, Params& p) {
                    return Variant(t.app().addDocument(optionalString(p, 0), p.get(1, false).toBool()));
                  })
          .method("Close", {"SaveChanges", "OriginalFormat", "RouteDocument"},
                  [](T& t, Params& p) {
                    t.app().closeAll(saveChoiceArgument(p, 0));
                    return Variant();
                  })
          .method("Save", {"NoPrompt", "OriginalFormat"},
                  [](T& t, Params&) {
                    for (const auto& document : t.app().documents()) {
                      if (!document->saved()) document->save();
                    }
                    t.app().refreshCaption();
                    return Variant();
                  })
          .prop("Application", [](T& t, Params&) { return Variant(t.app().shared_from_this()); })
          .byDefault("Item")
          .build();
  return table;
}

// --- Options ---

const MemberTable& OptionsObject::members() const {
  using T = OptionsObject;
  static const MemberTable table =
      Members<T>()
          .param("DefaultFilePath", {"Path"},
                 [](T& t, Params& p) { return Variant(t.app().defaultFilePath(p.required(0).toInt32())); },
                 [](T& t, Params& p) { t.app().setDefaultFilePath(p.required(0).toInt32(), p.value().toString()); })
          .prop("Application", [](T& t, Params&) { return Variant(t.app().shared_from_this()); })
          .build();
  return table;
}

// --- CommandBars ---

namespace {

AutomationError invalidArgument() {
  return AutomationError(5, kWordSource, "Invalid procedure call or argument");
}

AutomationError barRefused(const char* member) {
  return AutomationError(-2147467259, kWordSource,
                         std::string("Method '") + member + "' of object 'CommandBar' failed");
}

}  // namespace

CommandBarsObject::CommandBarsObject(std::shared_ptr<AppSession> session, std::weak_ptr<WordApplication> app)
    : ApplicationPart(std::move(session), std::move(app)) {
  auto add = [&](std::string name, int32_t position, bool visible) {
    auto state = std::make_shared<CommandBarState>();
    state->name = std::move(name);
    state->position = position;
    state->visible = visible;
    bars_.push_back(state);
  };
  add("Standard", 1, true);
  add("Formatting", 1, true);
  add("Task Pane", 2, false);
  add("Reviewing", 1, false);
  add("Forms", 4, false);
  add("Web", 1, false);
}

std::shared_ptr<CommandBarObject> CommandBarsObject::bar(size_t index) {
  auto found = objects_.find(index);
  if (found != objects_.end()) return found->second;
  auto made = std::make_shared<CommandBarObject>(session(), bars_[index], index);
  objects_.emplace(index, made);
  return made;
}

const MemberTable& CommandBarsObject::members() const {
  using T = CommandBarsObject;
  static const MemberTable table =
      Members<T>()
          .prop("Count", [](T& t, Params&) { return Variant(int32_t(t.bars_.size())); })
          .param("Item", {"Index"},
                 [](T& t, Params& p) {
                   const Variant& index = p.required(0);
                   for (size_t i = 0; i < t.bars_.size(); ++i) {
                     bool match = isPosition(index) ? index.toInt32() == int32_t(i + 1)
                                                    : equalsIgnoringCase(t.bars_[i]->name, index.toString());
                     if (match) return Variant(t.bar(i));
                   }
                   throw invalidArgument();
                 })
          .prop("DisplayTooltips", [](T& t, Params&) { return Variant(t.displayTooltips); },
                [](T& t, Params& p) { t.displayTooltips = p.value().toBool(); })
          .byDefault("Item")
          .build();
  return table;
}

CommandBarObject::CommandBarObject(std::shared_ptr<AppSession> session, std::shared_ptr<CommandBarState> state,
                                   size_t index)
    : AppObject(std::move(session)), state_(std::move(state)), index_(index) {}

const MemberTable& CommandBarObject::members() const {
  using T = CommandBarObject;
  static const MemberTable table =
      Members<T>()
          .prop("Name", [](T& t, Params&) { return Variant(t.state_->name); })
          .prop("Index", [](T& t, Params&) { return Variant(int32_t(t.index_ + 1)); })
          .prop("Enabled", [](T& t, Params&) { return Variant(t.state_->enabled); },
                [](T& t, Params& p) { t.state_->enabled = p.value().toBool(); })
          .prop("Position", [](T& t, Params&) { return Variant(t.state_->position); },
                [](T& t, Params& p) {
                  int32_t position = p.value().toInt32();
                  if (!t.state_->enabled || position < 0 || position > 5) throw barRefused("Position");
                  t.state_->position = position;
                })
          .prop("Visible", [](T& t, Params&) { return Variant(t.state_->visible); },
                [](T& t, Params& p) {
                  if (!t.state_->enabled) throw barRefused("Visible");
                  t.state_->visible = p.value().toBool();
                })
          .byDefault("Name")
          .build();
  return table;
}

// --- AddIns ---

std::shared_ptr<AddInObject> AddInsObject::addIn(const std::string& fullName) {
  auto found = objects_.find(fullName);
  if (found != objects_.end()) return found->second;
  auto made = std::make_shared<AddInObject>(session(), app().shared(), fullName);
  objects_.emplace(fullName, made);
  return made;
}

const MemberTable& AddInsObject::members() const {
  using T = AddInsObject;
  static const MemberTable table =
      Members<T>()
          .prop("Count", [](T& t, Params&) { return Variant(int32_t(t.app().addInFiles.size())); })
          .param("Item", {"Index"},
                 [](T& t, Params& p) {
                   const auto& files = t.app().addInFiles;
                   size_t i = memberIndex(p.required(0), files.size(), [&](size_t k) {
                     return std::filesystem::path(files[k]).filename().string();
                   });
                   return Variant(t.addIn(files[i]));
                 })
          .method("Add", {"FileName", "Install"},
                  [](T& t, Params& p) {
                    WordApplication& app = t.app();
                    std::string path = app.desktop()->resolvePath(p.required(0).toString());
                    if (!std::filesystem::is_regular_file(path)) throw fileNotFound(path);
                    auto& files = app.addInFiles;
                    bool present = false;
                    for (const auto& file : files) present = present || equalsIgnoringCase(file, path);
                    if (!present) files.push_back(path);
                    std::shared_ptr<AddInObject> addIn = t.addIn(path);
                    addIn->installed = p.get(1, true).toBool();
                    return Variant(addIn);
                  })
          .byDefault("Item")
          .build();
  return table;
}

AddInObject::AddInObject(std::shared_ptr<AppSession> session, std::weak_ptr<WordApplication> app,
                         std::string fullName)
    : ApplicationPart(std::move(session), std::move(app)), fullName_(std::move(fullName)) {}

void AddInObject::checkUsable() const {
  const auto& files = app().addInFiles;
  if (std::find(files.begin(), files.end(), fullName_) == files.end()) {
    throw wordError(errnum::ObjectDeleted, "The object has been deleted.");
  }
}

const MemberTable& AddInObject::members() const {
  using T = AddInObject;
  static const MemberTable table =
      Members<T>()
          .prop("Name", [](T& t, Params&) { return Variant(std::filesystem::path(t.fullName_).filename().string()); })
          .prop("Path", [](T& t, Params&) { return Variant(std::filesystem::path(t.fullName_).parent_path().string()); })
          .prop("FullName", [](T& t, Params&) { return Variant(t.fullName_); })
          .prop("Installed", [](T& t, Params&) { return Variant(t.installed); },
                [](T& t, Params& p) { t.installed = p.value().toBool(); })
          .method("Delete", {},
                  [](T& t, Params&) {
                    auto& files = t.app().addInFiles;
                    files.erase(std::remove(files.begin(), files.end(), t.fullName_), files.end());
                    return Variant();
                  })
          .byDefault("Name")
          .build();
  return table;
}

// --- Dialogs ---

std::string dialogTitle(int32_t type) {
  switch (type) {
    case 80: return "Open";
    case 84: return "Save As";
    case 88: return "Print";
    case 974: return "Options";
    case 503: return "Protect Document";
    case 585: return "Track Changes";
    case 945: return "Versions";
    case 87: return "Templates and Add-ins";
    case 509: return "Theme";
    default: return kApplicationTitle;
  }
}

const MemberTable& DialogsObject::members() const {
  using T = DialogsObject;
  static const MemberTable table =
      Members<T>()
          .param("Item", {"Index"},
                 [](T& t, Params& p) {
                   int32_t type = p.required(0).toInt32();
                   auto found = t.objects_.find(type);
                   if (found != t.objects_.end()) return Variant(found->second);
                   auto made = std::make_shared<DialogObject>(t.session(), t.app().shared(), type);
                   t.objects_.emplace(type, made);
                   return Variant(made);
                 })
          .prop("Count", [](T&, Params&) { return Variant(int32_t(1200)); })
          .byDefault("Item")
          .build();
  return table;
}

DialogObject::DialogObject(std::shared_ptr<AppSession> session, std::weak_ptr<WordApplication> app, int32_t type)
    : ApplicationPart(std::move(session), std::move(app)), type_(type) {}

const MemberTable& DialogObject::members() const {
  using T = DialogObject;
  auto open = [](T& t, Params&) {
    t.app().openDialog(dialogTitle(t.type_));
    return Variant(int32_t(0));
  };
  static const MemberTable table = Members<T>()
                                       .prop("Type", [](T& t, Params&) { return Variant(t.type_); })
                                       .method("Display", {"TimeOut"}, open)
                                       .method("Show", {"TimeOut"}, open)
                                       .byDefault("Type")
                                       .build();
  return table;
}

}  // namespace k58627::standin::word
