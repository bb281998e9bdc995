#pragma once
// A COM object with a hand-written IDispatch that records what each Invoke
// receives (flags, argument types, named identifiers) and answers as told:
// a result, a new value in by-reference arguments, or a failure.

#include <oaidl.h>

#include <map>
#include <string>
#include <vector>

#include "win32/automation/ComHolders.h"

namespace k58627::testing {

class RecordingDispatch final : public IDispatch {
 public:
  // Identifiers by name (GetIDsOfNames ignores case as servers do).
  std::map<std::wstring, DISPID> ids = {{L"member", 7}, {L"alpha", 101}, {L"beta", 102}};
  // What the last Invoke received.
  DISPID lastId = DISPID_UNKNOWN;
  WORD lastFlags = 0;
  std::vector<VARTYPE> argumentTypes;  // in rgvarg order
  std::vector<std::wstring> argumentTexts;
  std::vector<DISPID> namedIds;
  // How Invoke answers.
  HRESULT outcome = S_OK;
  EXCEPINFO exception{};  // copied out for DISP_E_EXCEPTION
  bool deferFillIn = false;
  LONG byReferenceAnswer = 99;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid != IID_IUnknown && iid != IID_IDispatch) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }  // lives on the test's stack
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* out) override {
    HRESULT result = S_OK;
    for (UINT i = 0; i < count; ++i) {
      std::wstring lowered(names[i]);
      for (wchar_t& c : lowered) c = static_cast<wchar_t>(towlower(c));
      auto found = ids.find(lowered);
      out[i] = found == ids.end() ? DISPID_UNKNOWN : found->second;
      if (found == ids.end()) result = DISP_E_UNKNOWNNAME;
    }
    return result;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* info, UINT*) override {
    lastId = id;
    lastFlags = flags;
    argumentTypes.clear();
    argumentTexts.clear();
    namedIds.assign(params->rgdispidNamedArgs, params->rgdispidNamedArgs + params->cNamedArgs);
    for (UINT i = 0; i < params->cArgs; ++i) {
      VARIANT& arg = params->rgvarg[i];
      argumentTypes.push_back(V_VT(&arg));
      win32::ComVariant text;
      // An object would be asked for its default member: it is recorded as such.
      if (V_VT(&arg) == VT_DISPATCH) {
        argumentTexts.emplace_back(L"<object>");
      } else if (SUCCEEDED(VariantChangeType(text.get(), &arg, 0, VT_BSTR))) {
        argumentTexts.emplace_back(V_BSTR(text.get()));
      } else {
        argumentTexts.emplace_back(L"?");
      }
      if (V_VT(&arg) == (VT_I4 | VT_BYREF)) *V_I4REF(&arg) = byReferenceAnswer;
      if (V_VT(&arg) == (VT_VARIANT | VT_BYREF)) {
        VariantClear(V_VARIANTREF(&arg));
        V_VT(V_VARIANTREF(&arg)) = VT_I4;
        V_I4(V_VARIANTREF(&arg)) = byReferenceAnswer;
      }
    }
    if (outcome == DISP_E_EXCEPTION && info) {
      *info = exception;
      info->bstrSource = SysAllocString(exception.bstrSource);
      info->bstrDescription = SysAllocString(exception.bstrDescription);
      if (deferFillIn) {
        info->bstrDescription = nullptr;
        info->pfnDeferredFillIn = &fillInLater;
      }
    }
    if (SUCCEEDED(outcome) && result) {
      V_VT(result) = VT_BSTR;
      V_BSTR(result) = SysAllocString(L"done");
    }
    return outcome;
  }

  ULONG references = 1;

 private:
  static HRESULT STDMETHODCALLTYPE fillInLater(EXCEPINFO* e) {
    e->bstrDescription = SysAllocString(L"Filled in later");
    return S_OK;
  }
};

}  // namespace k58627::testing
