#pragma once
// Result codes of the component's C entry points and of its class factory:
// 32-bit integers with the values and meanings of the platform's component
// model (negative for a failure, 0 or 1 for success).

#include <cstdint>

#include "component/abi/FailureCode.h"

namespace k58627::com {

inline constexpr ResultCode S_OK = 0;
inline constexpr ResultCode S_FALSE = 1;
inline constexpr ResultCode E_NOTIMPL = static_cast<int32_t>(0x80004001u);
inline constexpr ResultCode E_NOINTERFACE = static_cast<int32_t>(0x80004002u);
inline constexpr ResultCode E_POINTER = static_cast<int32_t>(0x80004003u);
inline constexpr ResultCode E_FAIL = static_cast<int32_t>(0x80004005u);
inline constexpr ResultCode E_UNEXPECTED = static_cast<int32_t>(0x8000FFFFu);
inline constexpr ResultCode E_OUTOFMEMORY = static_cast<int32_t>(0x8007000Eu);
inline constexpr ResultCode CLASS_E_NOAGGREGATION = static_cast<int32_t>(0x80040110u);
inline constexpr ResultCode CLASS_E_CLASSNOTAVAILABLE = static_cast<int32_t>(0x80040111u);
inline constexpr ResultCode SELFREG_E_TYPELIB = static_cast<int32_t>(0x80040200u);
inline constexpr ResultCode SELFREG_E_CLASS = static_cast<int32_t>(0x80040201u);

inline constexpr bool succeeded(ResultCode code) { return code >= 0; }
inline constexpr bool failed(ResultCode code) { return code < 0; }

}  // namespace k58627::com
