#pragma once
// The type of result codes and the code that carries an automation error
// number; ResultCode.h names the codes.

#include <cstdint>

namespace k58627::com {

// A 32-bit result code: negative for a failure, 0 or 1 for success.
using ResultCode = int32_t;

// The result code that carries an automation error number: a number that is
// already a failure code stays as it is; 1..65535 become the automation
// facility's code (0x800A0000 + number), as automation servers report them;
// anything else, 0 included, becomes kFail. Never a success code: a failure
// whose number was cleared to 0 still fails.
ResultCode failureCode(int32_t errorNumber);

}  // namespace k58627::com
