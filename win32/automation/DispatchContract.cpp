#include "win32/automation/DispatchContract.h"

#include <oleauto.h>

#include "win32/automation/ComHolders.h"

namespace k58627::win32 {

namespace {

HRESULT failAt(HRESULT result, UINT index, UINT* argumentError) {
  if (argumentError) *argumentError = index;
  return result;
}

HRESULT formOf(const VARIANT& argument) {
  const VARTYPE type = V_VT(&argument);
  if (!(type & VT_BYREF)) return S_OK;
  if (!V_BYREF(&argument)) return E_POINTER;
  if (type == (VT_VARIANT | VT_BYREF) && (V_VT(V_VARIANTREF(&argument)) & VT_BYREF)) return DISP_E_BADVARTYPE;
  return S_OK;
}

bool isOmitted(const VARIANT& argument) {
  const VARIANT* value = V_VT(&argument) == (VT_VARIANT | VT_BYREF) ? V_VARIANTREF(&argument) : &argument;
  return V_VT(value) == VT_ERROR && V_ERROR(value) == DISP_E_PARAMNOTFOUND;
}

// Whether the argument converts to the parameter's type.
HRESULT convertsTo(const VARIANT& argument, const DeclaredParameter& parameter) {
  if (parameter.type == VT_VARIANT || V_VT(&argument) == parameter.type) return S_OK;  // no conversion to try
  if (parameter.byReference && V_VT(&argument) == (parameter.type | VT_BYREF)) return S_OK;
  ComVariant converted;
  const HRESULT result = VariantChangeType(converted.get(), const_cast<VARIANT*>(&argument), 0, parameter.type);
  if (SUCCEEDED(result)) return S_OK;
  return result == DISP_E_OVERFLOW ? DISP_E_OVERFLOW : DISP_E_TYPEMISMATCH;
}

const DeclaredMember* memberFor(const std::vector<DeclaredMember>& declared, DISPID id, bool put, bool& anyOfId) {
  for (const DeclaredMember& member : declared) {
    if (member.id != id) continue;
    anyOfId = true;
    if (member.put == put) return &member;
  }
  return nullptr;
}

size_t parameterNamed(const DeclaredMember& member, std::string_view lowered) {
  for (size_t i = 0; i < member.parameters.size(); ++i) {
    if (member.parameters[i].name == lowered) return i;
  }
  return member.parameters.size();
}

}  // namespace

HRESULT checkArgumentForms(const DISPPARAMS& params, UINT* argumentError) {
  for (UINT i = 0; i < params.cArgs; ++i) {
    const HRESULT form = formOf(params.rgvarg[i]);
    if (FAILED(form)) return failAt(form, i, argumentError);
  }
  return S_OK;
}

HRESULT checkDeclaredCall(const std::vector<DeclaredMember>& declared, DISPID id, WORD flags, const DISPPARAMS& params,
                          NamedArgumentName nameOf, const void* context, UINT* argumentError) {
  if (declared.empty()) return S_OK;
  const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  bool anyOfId = false;
  const DeclaredMember* member = memberFor(declared, id, put, anyOfId);
  if (!member) return anyOfId ? DISP_E_MEMBERNOTFOUND : S_OK;  // undeclared: the object decides

  // rgvarg: the named arguments first (a put's value among them), then the positional ones last first.
  const size_t count = member->parameters.size();
  std::vector<long> given(count, -1);  // the index in rgvarg of each parameter's argument
  const UINT named = params.cNamedArgs;
  const UINT positional = params.cArgs - named;
  if (positional > count && !member->variadic) return DISP_E_BADPARAMCOUNT;
  for (UINT p = 0; p < positional && p < count; ++p) given[p] = static_cast<long>(params.cArgs - 1 - p);
  for (UINT i = 0; i < named; ++i) {
    const DISPID namedId = params.rgdispidNamedArgs[i];
    size_t slot = count;
    if (namedId == DISPID_PROPERTYPUT) {
      slot = put && count > 0 ? count - 1 : count;
    } else {
      slot = parameterNamed(*member, nameOf(context, namedId));
    }
    if (slot == count || given[slot] >= 0) return failAt(DISP_E_PARAMNOTFOUND, i, argumentError);
    given[slot] = static_cast<long>(i);
  }
  for (size_t p = 0; p < count; ++p) {
    const DeclaredParameter& parameter = member->parameters[p];
    if (given[p] < 0) {
      if (!parameter.optional) return DISP_E_BADPARAMCOUNT;
      continue;
    }
    const UINT index = static_cast<UINT>(given[p]);
    const VARIANT& argument = params.rgvarg[index];
    if (isOmitted(argument)) {
      if (!parameter.optional) return failAt(DISP_E_PARAMNOTOPTIONAL, index, argumentError);
      continue;
    }
    const HRESULT converts = convertsTo(argument, parameter);
    if (FAILED(converts)) return failAt(converts, index, argumentError);
  }
  return S_OK;
}

}  // namespace k58627::win32
