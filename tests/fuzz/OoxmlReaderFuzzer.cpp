// libFuzzer entry point of the OOXML package reader target.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return k58627::fuzz::readOoxmlInput(data, size);
}
