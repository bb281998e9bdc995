#include "automation/Dispatch.h"

#include <atomic>

#include "automation/AutomationError.h"

namespace k58627 {

namespace {

// Copies the values of by-reference arguments back to the caller's variables.
struct WriteBack {
  std::vector<Arg>& args;
  // As a destructor this also runs while an exception unwinds. If one variable was passed twice,
  // the later argument wins.
  ~WriteBack() {
    for (Arg& arg : args) {
      if (arg.ref) *arg.ref = arg.value;
    }
  }
};

}  // namespace

const char* callKindName(CallKind kind) {
  switch (kind) {
    case CallKind::Method:
      return "method";
    case CallKind::Get:
      return "get";
    case CallKind::Put:
      return "put";
  }
  return "?";
}

namespace {
std::atomic<size_t> liveDispatchObjects{0};
}  // namespace

Dispatch::Dispatch() { ++liveDispatchObjects; }
// A copy must be counted because its destructor decrements as well.
Dispatch::Dispatch(const Dispatch& other) : std::enable_shared_from_this<Dispatch>(other) { ++liveDispatchObjects; }
Dispatch::~Dispatch() { --liveDispatchObjects; }
size_t Dispatch::liveObjects() { return liveDispatchObjects.load(); }

bool Dispatch::answers(DispId, CallKind) { return true; }
bool Dispatch::hasParameter(DispId, std::string_view) { return true; }

Variant Dispatch::invokeByName(std::string_view name, CallKind kind, std::vector<Arg>& args) {
  WriteBack writeBack{args};
  return invoke(idOfName(name), kind, args);
}

Variant Dispatch::invokeById(DispId id, CallKind kind, std::vector<Arg>& args) {
  WriteBack writeBack{args};
  return invoke(id, kind, args);
}

Variant invokeOn(const DispatchPtr& object, std::string_view member, CallKind kind, std::vector<Arg>& args) {
  if (!object) throw AutomationError::standard(errc::ObjectVariableNotSet);
  return object->invokeByName(member, kind, args);
}

}  // namespace k58627
