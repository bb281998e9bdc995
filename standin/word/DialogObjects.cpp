// The built-in dialog boxes of the word processor.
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

std::string dialogTitle(int32_t type) {
  switch (type) {
    case 80:
      return "Open";
    case 84:
      return "Save As";
    case 88:
      return "Print";
    case 974:
      return "Options";
    case 503:
      return "Protect Document";
    case 585:
      return "Track Changes";
    case 945:
      return "Versions";
    case 87:
      return "Templates and Add-ins";
    case 509:
      return "Theme";
    default:
      return kApplicationTitle;
  }
}

const MemberTable& DialogsObject::memberTable() {
  using T = DialogsObject;
  static const MemberTable table = Members<T>()
                                       .param("Item", {"Index"},
                                              [](T& t, Params& p) {
                                                int32_t type = p.required(0).toInt32();
                                                auto found = t.objects_.find(type);
                                                if (found != t.objects_.end()) return Variant(found->second);
                                                auto made =
                                                    std::make_shared<DialogObject>(t.session(), t.app().shared(), type);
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

const MemberTable& DialogObject::memberTable() {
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
