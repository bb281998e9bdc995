// The command bars of the word processor: toolbars and the task pane.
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

namespace {

AutomationError invalidArgument() { return AutomationError(5, kWordSource, "Invalid procedure call or argument"); }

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

const MemberTable& CommandBarsObject::memberTable() {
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
          .prop(
              "DisplayTooltips", [](T& t, Params&) { return Variant(t.displayTooltips); },
              [](T& t, Params& p) { t.displayTooltips = p.value().toBool(); })
          .byDefault("Item")
          .build();
  return table;
}

CommandBarObject::CommandBarObject(std::shared_ptr<AppSession> session, std::shared_ptr<CommandBarState> state,
                                   size_t index)
    : AppObject(std::move(session)), state_(std::move(state)), index_(index) {}

const MemberTable& CommandBarObject::memberTable() {
  using T = CommandBarObject;
  static const MemberTable table = Members<T>()
                                       .prop("Name", [](T& t, Params&) { return Variant(t.state_->name); })
                                       .prop("Index", [](T& t, Params&) { return Variant(int32_t(t.index_ + 1)); })
                                       .prop(
                                           "Enabled", [](T& t, Params&) { return Variant(t.state_->enabled); },
                                           [](T& t, Params& p) { t.state_->enabled = p.value().toBool(); })
                                       .prop(
                                           "Position", [](T& t, Params&) { return Variant(t.state_->position); },
                                           [](T& t, Params& p) {
                                             int32_t position = p.value().toInt32();
                                             if (!t.state_->enabled || position < 0 || position > 5)
                                               throw barRefused("Position");
                                             t.state_->position = position;
                                           })
                                       .prop(
                                           "Visible", [](T& t, Params&) { return Variant(t.state_->visible); },
                                           [](T& t, Params& p) {
                                             if (!t.state_->enabled) throw barRefused("Visible");
                                             t.state_->visible = p.value().toBool();
                                           })
                                       .byDefault("Name")
                                       .build();
  return table;
}

}  // namespace k58627::standin::word
