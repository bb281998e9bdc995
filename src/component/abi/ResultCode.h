#pragma once
// Result codes of the component's C entry points and of its class factory:
// 32-bit integers with the values and meanings of the platform's component
// model (negative for a failure, 0 or 1 for success).

#include <cstdint>

#include "component/abi/FailureCode.h"

namespace k58627::com {

inline constexpr ResultCode kOk = 0;
inline constexpr ResultCode kFalse = 1;
inline constexpr ResultCode kNotImplemented = static_cast<int32_t>(0x80004001u);
inline constexpr ResultCode kNoInterface = static_cast<int32_t>(0x80004002u);
inline constexpr ResultCode kInvalidPointer = static_cast<int32_t>(0x80004003u);
inline constexpr ResultCode kFail = static_cast<int32_t>(0x80004005u);
inline constexpr ResultCode kUnexpected = static_cast<int32_t>(0x8000FFFFu);
inline constexpr ResultCode kOutOfMemory = static_cast<int32_t>(0x8007000Eu);
inline constexpr ResultCode kClassNoAggregation = static_cast<int32_t>(0x80040110u);
inline constexpr ResultCode kClassNotAvailable = static_cast<int32_t>(0x80040111u);
inline constexpr ResultCode kSelfRegTypeLib = static_cast<int32_t>(0x80040200u);
inline constexpr ResultCode kSelfRegClass = static_cast<int32_t>(0x80040201u);

inline constexpr bool succeeded(ResultCode code) { return code >= 0; }
inline constexpr bool failed(ResultCode code) { return code < 0; }

}  // namespace k58627::com
