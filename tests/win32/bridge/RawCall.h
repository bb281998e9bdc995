#pragma once
// Calls an IDispatch the way a COM client does, with DISPPARAMS written by
// hand, so that tests see exactly what crosses.

#include <oaidl.h>

#include <string>
#include <vector>

#include "win32/automation/ComHolders.h"

namespace k58627::testing {

struct RawOutcome {
  HRESULT result = S_OK;
  win32::ComVariant value;
  EXCEPINFO exception{};

  ~RawOutcome() {
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
  }
  std::string source() const { return win32::utf8Of(exception.bstrSource); }
  std::string description() const { return win32::utf8Of(exception.bstrDescription); }
};

// The member's identifier through GetIDsOfNames; DISPID_UNKNOWN when it fails.
inline DISPID idOf(IDispatch* object, const wchar_t* name) {
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  DISPID id = DISPID_UNKNOWN;
  object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  return id;
}

// Invokes by name; args in rgvarg order (the last positional argument first).
inline void rawCall(RawOutcome& outcome, IDispatch* object, const wchar_t* name, WORD flags,
                    std::vector<VARIANT> args = {}, std::vector<DISPID> named = {}) {
  DISPPARAMS params{args.empty() ? nullptr : args.data(), named.empty() ? nullptr : named.data(),
                    static_cast<UINT>(args.size()), static_cast<UINT>(named.size())};
  UINT argumentError = 0;
  outcome.result = object->Invoke(idOf(object, name), IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                                  outcome.value.get(), &outcome.exception, &argumentError);
}

inline VARIANT i4(LONG value) {
  VARIANT v;
  VariantInit(&v);
  V_VT(&v) = VT_I4;
  V_I4(&v) = value;
  return v;
}

// A by-reference argument on the caller's variable.
inline VARIANT i4Ref(LONG* variable) {
  VARIANT v;
  VariantInit(&v);
  V_VT(&v) = VT_I4 | VT_BYREF;
  V_I4REF(&v) = variable;
  return v;
}

}  // namespace k58627::testing
