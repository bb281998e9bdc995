#include "standin/word/Collections.h"

#include "automation/Text.h"
#include "standin/word/WordErrors.h"

namespace k58627::standin::word {

bool isPosition(const Variant& index) { return index.isNumeric() || index.kind() == Variant::Kind::Boolean; }

std::size_t positionIn(const Variant& index, std::size_t count) {
  if (!isPosition(index)) throw noSuchMember();
  int32_t position = index.toInt32();
  if (position < 1 || static_cast<std::size_t>(position) > count) throw noSuchMember();
  return static_cast<std::size_t>(position - 1);
}

std::size_t memberIndex(const Variant& index, std::size_t count,
                        const std::function<std::string(std::size_t)>& nameAt) {
  if (isPosition(index)) return positionIn(index, count);
  std::string name = index.toString();
  for (std::size_t i = 0; i < count; ++i) {
    if (equalsIgnoringCase(nameAt(i), name)) return i;
  }
  throw noSuchMember();
}

}  // namespace k58627::standin::word
