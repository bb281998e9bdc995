#pragma once
// The type information a served object offers through IDispatch::GetTypeInfo:
// the dispatch form of its class's default interface in the type library the
// component registers (its own), found by the class's name.
//
// It is offered only where it describes the object truly: the object answers
// each member the interface lists by its name with the listed identifier. A
// class whose default interface lists none (Module, ComplementInfo: their
// members are the host's interfaces') offers it all the same: it names the
// class (VBScript's TypeName gives "Module").

#include <oaidl.h>

#include <string>
#include <vector>

#include "automation/Dispatch.h"
#include "win32/automation/ComHolders.h"

namespace k58627::win32 {

// The library whose classes served objects may be; replaces an earlier one.
void registerServedTypeLibrary(ITypeLib* library);

// The type information the object offers; null when it offers none.
ComPtr<ITypeInfo> offeredTypeInfo(Dispatch& object);

// A parameter as the library declares it. type: the value's VARTYPE
// (VT_VARIANT where any value goes: a variant, an object of another library).
struct DeclaredParameter {
  std::string name;  // lowered
  VARTYPE type = VT_VARIANT;
  bool byReference = false;
  bool optional = false;
};

// A member as the library declares it: its identifier, whether it is a
// property put, and its parameters (a put's last one is the value assigned).
struct DeclaredMember {
  DISPID id = 0;
  bool put = false;
  bool variadic = false;
  std::vector<DeclaredParameter> parameters;
};

// The members that the interfaces of the library's class of that name
// declare (its default interface and the others it implements); empty for a
// class the library lacks.
std::vector<DeclaredMember> declaredMembers(const std::string& className);

}  // namespace k58627::win32
