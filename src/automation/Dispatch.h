#pragma once
// Dispatch: an object reached by member name, the way automation calls reach
// every object of the word processor, of the spreadsheet and of the module.
//
// A call names a member (resolved without regard to case) or its dispatch
// identifier, a kind (method, property get, property put) and its arguments:
// positional, named (What:=-1) or by reference. By-reference arguments are
// written back into the caller's variable after the call. An omitted optional
// argument is passed as Variant::missing() or simply left out.
//
// Failures: an AutomationError. A member the object lacks is error 438.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "automation/Variant.h"

namespace k58627 {

using DispId = int32_t;
// The default member of an object (its value when converted or compared).
inline constexpr DispId kDispIdValue = 0;

// What the caller asks of the member. A property get and a method call are
// interchangeable, as in automation (a method without arguments may be read
// as a property, a property may be called); a put is only accepted by a
// property that can be written.
enum class CallKind : uint8_t { Method, Get, Put };

const char* callKindName(CallKind kind);

// One argument of a call. For a put, the value assigned is the last argument.
struct Arg {
  Variant value;           // the value passed (for a by-reference argument, its current value)
  Variant* ref = nullptr;  // the caller's variable of a by-reference argument
  std::string name;        // a named argument's parameter name; empty for a positional one
};

class Dispatch : public std::enable_shared_from_this<Dispatch> {
 public:
  Dispatch();
  Dispatch(const Dispatch& other);
  Dispatch& operator=(const Dispatch&) = default;
  virtual ~Dispatch();

  // How many automation objects exist in the process right now (a leak shows
  // as a count that grows across repeated sessions).
  static size_t liveObjects();

  // The dispatch identifier of a member name (case ignored); error 438 when the
  // object has no such member.
  virtual DispId idOfName(std::string_view name) = 0;

  // Calls the member. The callee may change the value of by-reference arguments
  // in args; invokeByName and the call helpers write them back to the caller.
  virtual Variant invoke(DispId id, CallKind kind, std::vector<Arg>& args) = 0;

  // The object's type name, for traces and messages ("Document", "Module").
  virtual std::string className() const = 0;

  // Whether a call of that kind reaches a member of that identifier, and
  // whether that member has a parameter of that name (case ignored): what a
  // caller may learn before any of the member's code runs. Objects that
  // cannot tell answer true.
  virtual bool answers(DispId id, CallKind kind);
  virtual bool hasParameter(DispId id, std::string_view name);

  // Resolves the name, calls, and writes by-reference arguments back, even when
  // the call fails.
  Variant invokeByName(std::string_view name, CallKind kind, std::vector<Arg>& args);
  Variant invokeById(DispId id, CallKind kind, std::vector<Arg>& args);
};

// Calls through an object reference that may be Nothing (error 91).
Variant invokeOn(const DispatchPtr& object, std::string_view member, CallKind kind, std::vector<Arg>& args);

}  // namespace k58627
