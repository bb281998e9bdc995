// The application options of the word processor: its default folders.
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

const MemberTable& OptionsObject::memberTable() {
  using T = OptionsObject;
  static const MemberTable table =
      Members<T>()
          .param(
              "DefaultFilePath", {"Path"},
              [](T& t, Params& p) { return Variant(t.app().defaultFilePath(p.required(0).toInt32())); },
              [](T& t, Params& p) { t.app().setDefaultFilePath(p.required(0).toInt32(), p.value().toString()); })
          .prop("Application", [](T& t, Params&) { return Variant(t.app().shared_from_this()); })
          .build();
  return table;
}

}  // namespace k58627::standin::word
