#include "component/abi/ResultCode.h"

namespace k58627::com {

ResultCode failureCode(int32_t errorNumber) {
  if (errorNumber < 0) return errorNumber;
  if (errorNumber >= 1 && errorNumber <= 0xFFFF)
    return static_cast<int32_t>(0x800A0000u | static_cast<uint32_t>(errorNumber));
  return kFail;
}

}  // namespace k58627::com
