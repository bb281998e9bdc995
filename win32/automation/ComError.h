#pragma once
// Failures across COM: the AutomationError a failed call's HRESULT and
// EXCEPINFO stand for, with the automation runtime's numbers; and, the other
// way, the HRESULT, EXCEPINFO and error object (IErrorInfo) that carry an
// AutomationError to a COM client. Every COM method this build serves runs its
// body inside atComBoundary, so that no C++ exception leaves it.

#include <oaidl.h>

#include <exception>
#include <string>
#include <type_traits>
#include <utility>

#include "automation/AutomationError.h"

namespace k58627::win32 {

// The automation error number of a failure code, as the automation runtime
// reports it: the automation facility's 0x800A0000 + n gives n; the
// dispatch and RPC failures give their numbers (438 unknown name or member,
// 13, 6, 448, 449, 450, 458, 7, 462 for a server that is gone or
// disconnected); any other code is its own number (-2147418111: call rejected).
int32_t errorNumberOf(HRESULT result);

// The failure a call reported: for DISP_E_EXCEPTION the EXCEPINFO (filled in
// first when it defers, its strings freed here); otherwise the result's
// number with its standard description. source: for failures that name none.
AutomationError errorOfResult(HRESULT result, EXCEPINFO* exception, const std::string& source = {});

// The HRESULT that carries the error's number (never a success code).
HRESULT resultOf(const AutomationError& error);

// Fills *exception (when given) and the thread's error object (its GUID the
// interface whose method failed) with the failure; returns DISP_E_EXCEPTION
// when exception was given, else resultOf.
HRESULT reportFailure(const AutomationError& error, EXCEPINFO* exception, REFGUID iid = GUID_NULL);

// The failure an exception stands for, with its source: the error's own
// source text when it names one, whatever its number; else source (the
// class name of the object, or "K58627" outside any object).
AutomationError failureWithSource(const std::exception_ptr& failure, const std::string& source);

// Runs body (returning HRESULT) so that every exception it throws is turned
// into a reported failure (reportFailure, failureWithSource: 7 for out of
// memory, 440 for what is no AutomationError). source is a text, or a
// function giving it, called only when a failure needs it: a call that
// succeeds builds no text. iid: the interface whose method runs.
template <class Source, class Body>
HRESULT atComBoundary(EXCEPINFO* exception, Source&& source, Body&& body, REFGUID iid = GUID_NULL) noexcept {
  try {
    try {
      return std::forward<Body>(body)();
    } catch (...) {
      const std::exception_ptr failure = std::current_exception();
      if constexpr (std::is_invocable_v<Source>) {
        return reportFailure(failureWithSource(failure, std::string(source())), exception, iid);
      } else {
        return reportFailure(failureWithSource(failure, std::string(source)), exception, iid);
      }
    }
  } catch (...) {
    return E_OUTOFMEMORY;  // reporting failed: only allocations can fail there
  }
}

// The guard of the methods that report no failure of their own: runs body so
// that no exception leaves it, with onFailure(exception) as the result of one
// that does. The thread's error object is never touched: QueryInterface and
// InterfaceSupportsErrorInfo come right before a client's GetErrorInfo, and a
// window procedure or a message filter has nobody to report to.
template <class Body, class OnFailure>
auto atQuietBoundary(OnFailure&& onFailure, Body&& body) noexcept -> decltype(body()) {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    return std::forward<OnFailure>(onFailure)(std::current_exception());
  }
}

// The HRESULT of an exception that left such a method: E_OUTOFMEMORY or E_UNEXPECTED.
HRESULT quietResultOf(const std::exception_ptr& failure) noexcept;

// atQuietBoundary for a COM method.
template <class Body>
HRESULT atComBoundaryQuietly(Body&& body) noexcept {
  return atQuietBoundary(quietResultOf, std::forward<Body>(body));
}

}  // namespace k58627::win32
