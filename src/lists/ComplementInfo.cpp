#include "lists/ComplementInfo.h"

namespace k58627 {

const MemberTable& ComplementInfo::members() const {
  using Self = ComplementInfo;
  static const MemberTable table =
      Members<Self>()
          .method("add", {"soChaine"},
                  [](Self& s, Params& p) {
                    s.add(p.required(0).toString());
                    return Variant();
                  })
          .method("count", {}, [](Self& s, Params&) { return Variant(s.count()); })
          .method("item", {"noItem"},
                  [](Self& s, Params& p) { return Variant::sharing(s.list_.at(p.required(0).toInt32())); })
          .build();
  return table;
}

}  // namespace k58627
