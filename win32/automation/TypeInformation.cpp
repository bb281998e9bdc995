#include "win32/automation/TypeInformation.h"

#include <mutex>
#include <string>

#include "automation/AutomationError.h"
#include "automation/Text.h"

namespace k58627::win32 {

namespace {

struct Library {
  std::mutex mutex;
  ComPtr<ITypeLib> library;
};

Library& served() {
  static Library* instance = new Library;  // never destroyed: objects may be asked after exit begins
  return *instance;
}

// The library's class of that name; null when it has none.
ComPtr<ITypeInfo> coclassOf(ITypeLib* library, const std::string& className) {
  for (UINT i = 0, count = library->GetTypeInfoCount(); i < count; ++i) {
    TYPEKIND kind{};
    Bstr name;
    if (FAILED(library->GetTypeInfoType(i, &kind)) || kind != TKIND_COCLASS ||
        FAILED(library->GetDocumentation(static_cast<INT>(i), name.receive(), nullptr, nullptr, nullptr)) ||
        !equalsIgnoringCase(name.utf8(), className))
      continue;
    ComPtr<ITypeInfo> coclass;
    if (FAILED(library->GetTypeInfo(i, &coclass))) return nullptr;
    return coclass;
  }
  return nullptr;
}

// Calls visit(dispatch form, flags) for each interface the class implements
// (not its source interfaces).
template <class Visit>
void forEachInterface(ITypeLib* library, ITypeInfo* coclass, Visit visit) {
  TypeAttr attributes;
  if (FAILED(coclass->GetTypeAttr(attributes.receive(coclass)))) return;
  for (UINT j = 0; j < attributes->cImplTypes; ++j) {
    INT flags = 0;
    HREFTYPE reference = 0;
    ComPtr<ITypeInfo> implemented;
    TypeAttr implementedAttributes;
    if (FAILED(coclass->GetImplTypeFlags(j, &flags)) || (flags & IMPLTYPEFLAG_FSOURCE) ||
        FAILED(coclass->GetRefTypeOfImplType(j, &reference)) ||
        FAILED(coclass->GetRefTypeInfo(reference, &implemented)) ||
        FAILED(implemented->GetTypeAttr(implementedAttributes.receive(implemented.Get()))))
      continue;
    ComPtr<ITypeInfo> dispatch;  // of a dual interface, the library gives the dispatch form by its identifier
    if (FAILED(library->GetTypeInfoOfGuid(implementedAttributes->guid, &dispatch))) dispatch = implemented;
    visit(dispatch.Get(), flags);
  }
}

// The dispatch form of the default interface of the library's class of that name.
ComPtr<ITypeInfo> defaultInterfaceOf(ITypeLib* library, const std::string& className) {
  ComPtr<ITypeInfo> coclass = coclassOf(library, className);
  ComPtr<ITypeInfo> found;
  if (coclass) {
    forEachInterface(library, coclass.Get(), [&](ITypeInfo* dispatch, INT flags) {
      if ((flags & IMPLTYPEFLAG_FDEFAULT) && !found) found = dispatch;
    });
  }
  return found;
}

// Whether the object answers each member the interface lists by its name with the listed identifier.
bool describes(ITypeInfo* described, Dispatch& object) {
  TypeAttr attributes;
  if (FAILED(described->GetTypeAttr(attributes.receive(described)))) return false;
  for (WORD i = 0; i < attributes->cFuncs; ++i) {
    FuncDesc function;
    if (FAILED(described->GetFuncDesc(i, function.receive(described)))) return false;
    const MEMBERID id = function->memid;
    if (function->wFuncFlags & FUNCFLAG_FRESTRICTED) continue;  // IUnknown's and IDispatch's
    Bstr name;
    if (FAILED(described->GetDocumentation(id, name.receive(), nullptr, nullptr, nullptr))) return false;
    try {
      if (object.idOfName(name.utf8()) != id) return false;
    } catch (const AutomationError&) {
      return false;
    }
  }
  return true;
}

// A parameter's type: by reference for a pointer; any value for a type of another library.
DeclaredParameter parameterOf(const ELEMDESC& element) {
  DeclaredParameter parameter;
  const TYPEDESC* type = &element.tdesc;
  if (type->vt == VT_PTR && type->lptdesc) {
    parameter.byReference = true;
    type = type->lptdesc;
  }
  parameter.type = type->vt == VT_USERDEFINED || type->vt == VT_PTR ? VARTYPE{VT_VARIANT} : type->vt;
  parameter.optional = (element.paramdesc.wParamFlags & PARAMFLAG_FOPT) != 0;
  return parameter;
}

void addDeclaredMembers(ITypeInfo* described, std::vector<DeclaredMember>& members) {
  TypeAttr attributes;
  if (FAILED(described->GetTypeAttr(attributes.receive(described)))) return;
  for (WORD i = 0; i < attributes->cFuncs; ++i) {
    FuncDesc function;
    if (FAILED(described->GetFuncDesc(i, function.receive(described))) || (function->wFuncFlags & FUNCFLAG_FRESTRICTED))
      continue;
    DeclaredMember member;
    member.id = function->memid;
    member.put = function->invkind == INVOKE_PROPERTYPUT || function->invkind == INVOKE_PROPERTYPUTREF;
    member.variadic = function->cParamsOpt == -1;
    std::vector<BSTR> names(static_cast<size_t>(function->cParams) + 1, nullptr);
    std::vector<Bstr> held;
    held.reserve(names.size());  // so that taking the names over cannot fail
    UINT named = 0;
    described->GetNames(function->memid, names.data(), static_cast<UINT>(names.size()), &named);
    for (BSTR name : names) held.push_back(Bstr::adopt(name));
    for (SHORT p = 0; p < function->cParams; ++p) {
      DeclaredParameter parameter = parameterOf(function->lprgelemdescParam[p]);
      if (static_cast<UINT>(p) + 1 < named) parameter.name = lowerText(held[static_cast<size_t>(p) + 1].utf8());
      member.parameters.push_back(std::move(parameter));
    }
    members.push_back(std::move(member));
  }
}

ComPtr<ITypeLib> servedLibrary() {
  std::lock_guard lock(served().mutex);
  return served().library;
}

}  // namespace

void registerServedTypeLibrary(ITypeLib* library) {
  std::lock_guard lock(served().mutex);
  served().library = library;
}

ComPtr<ITypeInfo> offeredTypeInfo(Dispatch& object) {
  const ComPtr<ITypeLib> library = servedLibrary();
  if (!library) return nullptr;
  ComPtr<ITypeInfo> offered = defaultInterfaceOf(library.Get(), object.className());
  return offered && describes(offered.Get(), object) ? offered : nullptr;
}

std::vector<DeclaredMember> declaredMembers(const std::string& className) {
  std::vector<DeclaredMember> members;
  const ComPtr<ITypeLib> library = servedLibrary();
  const ComPtr<ITypeInfo> coclass = library ? coclassOf(library.Get(), className) : nullptr;
  if (coclass) {
    forEachInterface(library.Get(), coclass.Get(),
                     [&](ITypeInfo* dispatch, INT) { addDeclaredMembers(dispatch, members); });
  }
  return members;
}

}  // namespace k58627::win32
