#pragma once
// The objects that cross the component's C entry points, as C++ interfaces
// with the shape of the platform's component model: reference counted, asked
// for by interface identifier.
//
// DllGetClassObject hands out a ClassFactory (already counted once for the
// caller, who calls Release when done). CreateInstance with kIidDispatch
// stores in *object a new heap-held ObjectReference (a plain dispatch object
// the host narrows to the interface it expects); a component may also serve
// an interface of its own (see ModuleReference.h). The caller takes the
// pointer over (moves out and deletes); the object lives until the last copy
// of that shared pointer is gone. Failures of the object's members cross as
// AutomationError exceptions: the host and the component share the one
// automation library, so the exception type is the same on both sides.

#include <cstdint>
#include <memory>

#include "automation/Dispatch.h"
#include "component/abi/Guid.h"
#include "component/abi/ResultCode.h"

namespace k58627::com {

class Unknown {
 public:
  // kOk and *object = the interface (counted once more); kNoInterface and
  // *object = null for an identifier the object does not implement.
  virtual ResultCode QueryInterface(const Guid& iid, void** object) = 0;
  virtual uint32_t AddRef() = 0;
  // Deletes the object when the count reaches 0; returns the new count.
  virtual uint32_t Release() = 0;

 protected:
  ~Unknown() = default;  // objects go away through Release, never through delete
};

class ClassFactory : public Unknown {
 public:
  // outer: must be null (kClassNoAggregation otherwise). iid: kIidDispatch
  // or an interface of the component (kNoInterface for any other). *object receives the new object or null.
  virtual ResultCode CreateInstance(Unknown* outer, const Guid& iid, void** object) = 0;
  // A lock keeps the library loaded (DllCanUnloadNow answers no) while held;
  // lock non-zero takes one, zero releases one.
  virtual ResultCode LockServer(int32_t lock) = 0;

 protected:
  ~ClassFactory() = default;
};

// What CreateInstance stores for kIidDispatch.
using ObjectReference = DispatchPtr;

}  // namespace k58627::com
