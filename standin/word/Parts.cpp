#include "standin/word/Parts.h"

#include <vector>

namespace k58627::standin::word {

Variant partOrItem(const std::shared_ptr<Dispatch>& part, Params& params) {
  if (!params.has(0)) return Variant(part);
  std::vector<Arg> args{Arg{params[0], nullptr, {}}};
  return part->invokeByName("Item", CallKind::Get, args);
}

}  // namespace k58627::standin::word
