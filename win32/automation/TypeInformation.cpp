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
    BSTR name = nullptr;
    if (FAILED(library->GetTypeInfoType(i, &kind)) || kind != TKIND_COCLASS ||
        FAILED(library->GetDocumentation(static_cast<INT>(i), &name, nullptr, nullptr, nullptr)) ||
        !equalsIgnoringCase(takeUtf8Of(name), className))
      continue;
    ComPtr<ITypeInfo> coclass;
    TYPEATTR* attributes = nullptr;
    if (FAILED(library->GetTypeInfo(i, &coclass)) || FAILED(coclass->GetTypeAttr(&attributes))) return nullptr;
    const WORD interfaces = attributes->cImplTypes;
    coclass->ReleaseTypeAttr(attributes);
    for (UINT j = 0; j < interfaces; ++j) {
      INT flags = 0;
      HREFTYPE reference = 0;
      ComPtr<ITypeInfo> implemented;
      if (FAILED(coclass->GetImplTypeFlags(j, &flags)) || !(flags & IMPLTYPEFLAG_FDEFAULT) ||
          (flags & IMPLTYPEFLAG_FSOURCE) || FAILED(coclass->GetRefTypeOfImplType(j, &reference)) ||
          FAILED(coclass->GetRefTypeInfo(reference, &implemented)) || FAILED(implemented->GetTypeAttr(&attributes)))
        continue;
      const GUID iid = attributes->guid;
      implemented->ReleaseTypeAttr(attributes);
      ComPtr<ITypeInfo> dispatch;  // of a dual interface, the library gives the dispatch form by its identifier
      if (SUCCEEDED(library->GetTypeInfoOfGuid(iid, &dispatch))) return dispatch;
    }
    return nullptr;
  }
  return nullptr;
}

// Whether the interface lists members and the object answers each by its name with the listed identifier.
bool describes(ITypeInfo* described, Dispatch& object) {
  TYPEATTR* attributes = nullptr;
  if (FAILED(described->GetTypeAttr(&attributes))) return false;
  const WORD functions = attributes->cFuncs;
  described->ReleaseTypeAttr(attributes);
  int members = 0;
  for (WORD i = 0; i < functions; ++i) {
    FUNCDESC* function = nullptr;
    if (FAILED(described->GetFuncDesc(i, &function))) return false;
    const MEMBERID id = function->memid;
    const bool inherited = (function->wFuncFlags & FUNCFLAG_FRESTRICTED) != 0;  // IUnknown's and IDispatch's
    described->ReleaseFuncDesc(function);
    if (inherited) continue;
    BSTR name = nullptr;
    if (FAILED(described->GetDocumentation(id, &name, nullptr, nullptr, nullptr))) return false;
    try {
      if (object.idOfName(takeUtf8Of(name)) != id) return false;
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
