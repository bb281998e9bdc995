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

// The dispatch form of the default interface of the library's class of that name.
ComPtr<ITypeInfo> defaultInterfaceOf(ITypeLib* library, const std::string& className) {
  for (UINT i = 0, count = library->GetTypeInfoCount(); i < count; ++i) {
    TYPEKIND kind{};
    Bstr name;
    if (FAILED(library->GetTypeInfoType(i, &kind)) || kind != TKIND_COCLASS ||
        FAILED(library->GetDocumentation(static_cast<INT>(i), name.receive(), nullptr, nullptr, nullptr)) ||
        !equalsIgnoringCase(name.utf8(), className))
      continue;
    ComPtr<ITypeInfo> coclass;
    TypeAttr attributes;
    if (FAILED(library->GetTypeInfo(i, &coclass)) || FAILED(coclass->GetTypeAttr(attributes.receive(coclass.Get()))))
      return nullptr;
    for (UINT j = 0; j < attributes->cImplTypes; ++j) {
      INT flags = 0;
      HREFTYPE reference = 0;
      ComPtr<ITypeInfo> implemented;
      TypeAttr implementedAttributes;
      if (FAILED(coclass->GetImplTypeFlags(j, &flags)) || !(flags & IMPLTYPEFLAG_FDEFAULT) ||
          (flags & IMPLTYPEFLAG_FSOURCE) || FAILED(coclass->GetRefTypeOfImplType(j, &reference)) ||
          FAILED(coclass->GetRefTypeInfo(reference, &implemented)) ||
          FAILED(implemented->GetTypeAttr(implementedAttributes.receive(implemented.Get()))))
        continue;
      const GUID iid = implementedAttributes->guid;
      ComPtr<ITypeInfo> dispatch;  // of a dual interface, the library gives the dispatch form by its identifier
      if (SUCCEEDED(library->GetTypeInfoOfGuid(iid, &dispatch))) return dispatch;
    }
    return nullptr;
  }
  return nullptr;
}

// Whether the interface lists members and the object answers each by its name with the listed identifier.
bool describes(ITypeInfo* described, Dispatch& object) {
  TypeAttr attributes;
  if (FAILED(described->GetTypeAttr(attributes.receive(described)))) return false;
  int members = 0;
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
    ++members;
  }
  return members > 0;
}

}  // namespace

void registerServedTypeLibrary(ITypeLib* library) {
  std::lock_guard lock(served().mutex);
  served().library = library;
}

ComPtr<ITypeInfo> offeredTypeInfo(Dispatch& object) {
  ComPtr<ITypeLib> library;
  {
    std::lock_guard lock(served().mutex);
    library = served().library;
  }
  if (!library) return nullptr;
  ComPtr<ITypeInfo> offered = defaultInterfaceOf(library.Get(), object.className());
  return offered && describes(offered.Get(), object) ? offered : nullptr;
}

}  // namespace k58627::win32
