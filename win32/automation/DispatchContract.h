#pragma once
// The checks of IDispatch::Invoke that the system's standard implementation
// makes for a class whose dispatch it drives from the type library, before
// any of the class's own code runs:
//
//   DISP_E_MEMBERNOTFOUND    a put on a member declared without one, a read
//                            or a call on a member that only has a put (a
//                            method call and a property read are
//                            interchangeable, as everywhere in this system)
//   DISP_E_BADPARAMCOUNT     more positional arguments than parameters, or a
//                            required parameter given no argument (puArgErr
//                            untouched)
//   DISP_E_PARAMNOTFOUND     a named argument no parameter has (puArgErr: its
//                            index in rgvarg)
//   DISP_E_PARAMNOTOPTIONAL  an explicitly omitted argument (VT_ERROR
//                            DISP_E_PARAMNOTFOUND) for a required parameter
//   DISP_E_TYPEMISMATCH      an argument that does not convert to its
//                            parameter's type (DISP_E_OVERFLOW for a number
//                            out of its range), puArgErr its index in rgvarg
//
// An [in, out] parameter takes its type's by-reference variant, a variant by
// reference, or a value (then nothing is written back): hosts pass their
// variables in each form.
//
// And, for every served object, the form of each argument: a by-reference
// variant without a variable is E_POINTER, a variant by reference that
// refers to another one DISP_E_BADVARTYPE (puArgErr set for both).

#include <oaidl.h>

#include <string_view>
#include <vector>

#include "win32/automation/TypeInformation.h"

namespace k58627::win32 {

// S_OK when every argument is well formed.
HRESULT checkArgumentForms(const DISPPARAMS& params, UINT* argumentError);

// The name of a named argument's identifier (lowered); empty for an identifier never given.
using NamedArgumentName = std::string_view (*)(const void* context, DISPID id);

// S_OK when the call keeps the declared members' contract. declared empty:
// the class declares nothing, every call goes on.
HRESULT checkDeclaredCall(const std::vector<DeclaredMember>& declared, DISPID id, WORD flags, const DISPPARAMS& params,
                          NamedArgumentName nameOf, const void* context, UINT* argumentError);

}  // namespace k58627::win32
