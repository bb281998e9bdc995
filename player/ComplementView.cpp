#include "player/ComplementView.h"

#include "automation/AutomationError.h"

namespace k58627::player {

socle::ComplementInfo& ComplementView::list() const {
  if (!list_) throw AutomationError::standard(errc::ObjectVariableNotSet);
  return *list_;
}

const MemberTable& ComplementView::members() const {
  static const MemberTable table =
      Members<ComplementView>()
          .prop("Count", [](ComplementView& v, Params&) { return Variant(v.list().count()); })
          .param("Item", {"noItem"},
                 [](ComplementView& v, Params& p) { return Variant(v.list().item(p.required(0).toInt32())); })
          .byDefault("Item")
          .build();
  return table;
}

}  // namespace k58627::player
