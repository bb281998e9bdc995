// IDispatch::GetTypeInfo: a served object offers its class's default
// interface from K58627.dll's type library where that interface lists the
// identifiers the object answers by name, and nothing otherwise.

// The project's headers come before the system's: these name some constants as Windows macros do.
#include "automation/DispatchObject.h"
#include "component/abi/Identifiers.h"
#include "lists/ComplementInfo.h"
#include "lists/FichiersDeTravail.h"
#include "module/Module.h"
#include "questions/Question.h"
#include "win32/component/LoadedComponent.h"
#include "win32/component/ServedObjects.h"

#include <oleauto.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "win32/ComApartment.h"
#include "win32/automation/ComHolders.h"
#include "win32/automation/ServedDispatch.h"
#include "win32/automation/TypeInformation.h"

namespace {

using k58627::Dispatch;
using k58627::DispatchPtr;
using k58627::testing::LoadedComponent;
using k58627::win32::Bstr;
using k58627::win32::ComPtr;

// A class named like one of the library's whose members carry identifiers of their own.
class Impostor : public k58627::DispatchObject {
 public:
  std::string className() const override { return "FichiersDeTravail"; }

 protected:
  const k58627::MemberTable& members() const override {
    static const k58627::MemberTable table =
        k58627::Members<Impostor>()
            .method("add", {}, [](Impostor&, k58627::Params&) { return k58627::Variant(); })
            .method("count", {}, [](Impostor&, k58627::Params&) { return k58627::Variant(int32_t(0)); })
            .build();
    return table;
  }
};

// The name a type information documents for a member (MEMBERID_NIL: the interface's own).
std::wstring documentedName(ITypeInfo* info, MEMBERID member) {
  Bstr name;
  info->GetDocumentation(member, name.receive(), nullptr, nullptr, nullptr);
  return std::wstring(name.get(), SysStringLen(name.get()));
}

// The names of the members a type information lists (not IUnknown's and IDispatch's).
std::vector<std::wstring> memberNames(ITypeInfo* info) {
  std::vector<std::wstring> names;
  TYPEATTR* attributes = nullptr;
  EXPECT_EQ(info->GetTypeAttr(&attributes), S_OK);
  EXPECT_EQ(attributes->typekind, TKIND_DISPATCH);
  const WORD functions = attributes->cFuncs;
  info->ReleaseTypeAttr(attributes);
  for (WORD i = 0; i < functions; ++i) {
    FUNCDESC* function = nullptr;
    EXPECT_EQ(info->GetFuncDesc(i, &function), S_OK);
    if (!(function->wFuncFlags & FUNCFLAG_FRESTRICTED)) names.push_back(documentedName(info, function->memid));
    info->ReleaseFuncDesc(function);
  }
  return names;
}

// The type information the object offers, checked against IDispatch::GetTypeInfoCount.
ComPtr<ITypeInfo> offered(IDispatch* object) {
  UINT count = 99;
  EXPECT_EQ(object->GetTypeInfoCount(&count), S_OK);
  ComPtr<ITypeInfo> info;
  const HRESULT result = object->GetTypeInfo(0, LOCALE_USER_DEFAULT, &info);
  EXPECT_EQ(result, count == 1 ? S_OK : DISP_E_BADINDEX);
  EXPECT_EQ(info != nullptr, count == 1);
  return info;
}

class TypeInfo : public k58627::testing::ServedObjects {};

TEST_F(TypeInfo, TheWorkingFilesAndThePublicQuestionsOfferTheirDefaultInterface) {
  std::vector<std::pair<DispatchPtr, std::wstring>> cases = {
      {std::make_shared<k58627::FichiersDeTravail>(), L"_FichiersDeTravail"}};
  for (int numero : {701, 706, 707, 709, 710})
    cases.emplace_back(k58627::CreeQuestion(numero, nullptr), L"_Question0" + std::to_wstring(numero));
  for (const auto& [object, interfaceName] : cases) {
    SCOPED_TRACE(object->className());
    ComPtr<IDispatch> served = serve(object);
    ComPtr<ITypeInfo> info = offered(served.Get());
    ASSERT_TRUE(info);
    EXPECT_EQ(documentedName(info.Get(), MEMBERID_NIL), interfaceName);
    // A client resolving names through the type information gets the identifiers the object answers.
    const std::vector<std::wstring> names = memberNames(info.Get());
    EXPECT_FALSE(names.empty());
    for (const std::wstring& member : names) {
      LPOLESTR asked[] = {const_cast<LPOLESTR>(member.c_str())};
      MEMBERID listed = MEMBERID_NIL;
      DISPID answered = DISPID_UNKNOWN;
      EXPECT_EQ(info->GetIDsOfNames(asked, 1, &listed), S_OK);
      EXPECT_EQ(served->GetIDsOfNames(IID_NULL, asked, 1, LOCALE_USER_DEFAULT, &answered), S_OK);
      EXPECT_EQ(answered, listed);
    }
  }
}

TEST_F(TypeInfo, TheHostsInterfacesClassesOfferTheirMemberlessDefaultInterface) {
  // Module and ComplementInfo: their members are the host's interfaces'; the
  // default interface is what names the class (VBScript's TypeName).
  const std::vector<std::pair<DispatchPtr, std::wstring>> cases = {
      {std::make_shared<k58627::Module>(nullptr), L"_Module"},
      {std::make_shared<k58627::ComplementInfo>(), L"_ComplementInfo"}};
  for (const auto& [object, interfaceName] : cases) {
    SCOPED_TRACE(object->className());
    ComPtr<IDispatch> served = serve(object);
    ComPtr<ITypeInfo> info = offered(served.Get());
    ASSERT_TRUE(info);
    EXPECT_EQ(documentedName(info.Get(), MEMBERID_NIL), interfaceName);
    EXPECT_TRUE(memberNames(info.Get()).empty());
  }
}

TEST_F(TypeInfo, AClassTheLibraryLacksOrThatAnswersOtherIdentifiersOffersNothing) {
  // Question0702 is no class of the library; the impostor answers other identifiers.
  for (const DispatchPtr& object :
       {DispatchPtr(k58627::CreeQuestion(702, nullptr)), DispatchPtr(std::make_shared<Impostor>())}) {
    SCOPED_TRACE(object->className());
    ComPtr<IDispatch> served = serve(object);
    EXPECT_FALSE(offered(served.Get()));
    ComPtr<ITypeInfo> info;
    EXPECT_EQ(served->GetTypeInfo(1, LOCALE_USER_DEFAULT, &info), DISP_E_BADINDEX);
  }
  ComPtr<IDispatch> list = serve(std::make_shared<k58627::FichiersDeTravail>());
  EXPECT_EQ(list->GetTypeInfoCount(nullptr), E_POINTER);
  EXPECT_EQ(list->GetTypeInfo(0, 0, nullptr), E_POINTER);
}

TEST_F(TypeInfo, TheModuleTheDllMakesOffersItsClassInterface) {
  LoadedComponent component;
  ASSERT_TRUE(component.module);
  auto getClassObject = component.entry<LoadedComponent::GetClassObject>("DllGetClassObject");
  ComPtr<IClassFactory> factory;
  ASSERT_EQ(getClassObject(k58627::testing::systemGuid(k58627::com::kClsidModule), IID_IClassFactory, &factory), S_OK);
  ComPtr<IDispatch> module;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, &module), S_OK);
  ComPtr<ITypeInfo> info = offered(module.Get());
  ASSERT_TRUE(info);
  BSTR name = nullptr;
  info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr);
  EXPECT_EQ(std::wstring(name, SysStringLen(name)), L"_Module");
  SysFreeString(name);
}

// A value of the parameter's declared type (by reference for a pointer), held in holder.
VARIANT argumentFor(const TYPEDESC& declared, VARIANT& holder) {
  const bool byReference = declared.vt == VT_PTR;
  const VARTYPE type = byReference ? declared.lptdesc->vt : declared.vt;
  VariantInit(&holder);
  switch (type) {
    case VT_BSTR:
      V_VT(&holder) = VT_BSTR;
      V_BSTR(&holder) = SysAllocString(L"x");
      break;
    case VT_BOOL:
      V_VT(&holder) = VT_BOOL;
      V_BOOL(&holder) = VARIANT_FALSE;
      break;
    case VT_DISPATCH:
    case VT_PTR:
    case VT_USERDEFINED:
      V_VT(&holder) = VT_DISPATCH;
      V_DISPATCH(&holder) = nullptr;
      break;
    default:
      V_VT(&holder) = VT_I4;
      V_I4(&holder) = 1;
  }
  if (!byReference) return holder;
  VARIANT reference;
  VariantInit(&reference);
  V_VT(&reference) = VT_BYREF | V_VT(&holder);
  V_BYREF(&reference) = &V_I4(&holder);
  return reference;
}

// Every member each interface of the object's class declares, called by the
// declared identifier with arguments of the declared types: none is unknown.
void callEveryDeclaredMember(ITypeLib* library, const std::wstring& className, IDispatch* object) {
  ComPtr<ITypeInfo> coclass;
  for (UINT i = 0; i < library->GetTypeInfoCount() && !coclass; ++i) {
    TYPEKIND kind{};
    BSTR name = nullptr;
    library->GetTypeInfoType(i, &kind);
    library->GetDocumentation(static_cast<INT>(i), &name, nullptr, nullptr, nullptr);
    if (kind == TKIND_COCLASS && std::wstring(name, SysStringLen(name)) == className) library->GetTypeInfo(i, &coclass);
    SysFreeString(name);
  }
  ASSERT_TRUE(coclass);
  TYPEATTR* attributes = nullptr;
  ASSERT_EQ(coclass->GetTypeAttr(&attributes), S_OK);
  const WORD interfaces = attributes->cImplTypes;
  coclass->ReleaseTypeAttr(attributes);
  int called = 0;
  for (UINT j = 0; j < interfaces; ++j) {
    HREFTYPE reference = 0;
    ComPtr<ITypeInfo> implemented;
    ASSERT_EQ(coclass->GetRefTypeOfImplType(j, &reference), S_OK);
    ASSERT_EQ(coclass->GetRefTypeInfo(reference, &implemented), S_OK);
    ASSERT_EQ(implemented->GetTypeAttr(&attributes), S_OK);
    const WORD functions = attributes->cFuncs;
    implemented->ReleaseTypeAttr(attributes);
    for (WORD i = 0; i < functions; ++i) {
      FUNCDESC* function = nullptr;
      ASSERT_EQ(implemented->GetFuncDesc(i, &function), S_OK);
      if (function->wFuncFlags & FUNCFLAG_FRESTRICTED) {  // IUnknown's and IDispatch's
        implemented->ReleaseFuncDesc(function);
        continue;
      }
      std::vector<VARIANT> holders(static_cast<size_t>(function->cParams));
      std::vector<VARIANT> arguments;
      for (SHORT p = function->cParams; p-- > 0;) {
        if (function->lprgelemdescParam[p].paramdesc.wParamFlags & PARAMFLAG_FRETVAL) continue;
        arguments.push_back(argumentFor(function->lprgelemdescParam[p].tdesc, holders[static_cast<size_t>(p)]));
      }
      DISPPARAMS params{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
      VARIANT result;
      VariantInit(&result);
      EXCEPINFO exception{};
      const HRESULT outcome =
          object->Invoke(function->memid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                         &params, &result, &exception, nullptr);
      SCOPED_TRACE(std::to_string(function->memid));
      EXPECT_TRUE(outcome == S_OK || outcome == DISP_E_EXCEPTION) << std::hex << outcome;
      if (outcome == DISP_E_EXCEPTION) {
        EXPECT_NE(static_cast<uint32_t>(exception.scode), 0x800A0000u + 438);
      }
      SysFreeString(exception.bstrSource);
      SysFreeString(exception.bstrDescription);
      SysFreeString(exception.bstrHelpFile);
      VariantClear(&result);
      for (VARIANT& holder : holders) VariantClear(&holder);
      implemented->ReleaseFuncDesc(function);
      ++called;
    }
  }
  EXPECT_GT(called, 0);
}

TEST_F(TypeInfo, EveryDeclaredMemberAnswersByItsDeclaredIdentifier) {
  ComPtr<ITypeLib> library;
  ASSERT_EQ(LoadTypeLibEx(k58627::testing::componentFile().c_str(), REGKIND_NONE, &library), S_OK);
  std::vector<std::pair<DispatchPtr, std::wstring>> cases = {
      {std::make_shared<k58627::Module>(nullptr), L"Module"},
      {std::make_shared<k58627::ComplementInfo>(), L"ComplementInfo"},
      {std::make_shared<k58627::FichiersDeTravail>(), L"FichiersDeTravail"}};
  for (int numero : {701, 706, 707, 709, 710})
    cases.emplace_back(k58627::CreeQuestion(numero, nullptr), L"Question0" + std::to_wstring(numero));
  for (const auto& [object, className] : cases) {
    SCOPED_TRACE(object->className());
    ComPtr<IDispatch> served = serve(object);
    callEveryDeclaredMember(library.Get(), className, served.Get());
  }
}

}  // namespace
