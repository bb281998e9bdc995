// The dual interfaces: the served objects answer QueryInterface for their
// classes' dual interfaces with the vtables the type library lays out
// (IDispatch's seven methods, then the members in declared order), and a call
// through a vtable, made as an early-binding client makes it (the header widl
// writes from the same IDL), does what the same call through IDispatch does:
// the same result, the same failure (HRESULT, IErrorInfo's source and
// description), the same by-reference arguments after the call.

// The project's headers come before the system's: these name some constants as Windows macros do.
#include "component/abi/Identifiers.h"
#include "lists/ComplementInfo.h"
#include "lists/FichiersDeTravail.h"
#include "win32/component/LoadedComponent.h"

#include <oleauto.h>

#include <K58627.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "win32/ComApartment.h"
#include "win32/automation/ComHolders.h"
#include "win32/automation/RecordTypes.h"
#include "win32/automation/ServedDispatch.h"
#include "win32/automation/Utf16.h"
#include "win32/component/DualInterfaces.h"

namespace {

using k58627::testing::LoadedComponent;
using k58627::win32::adopt;
using k58627::win32::Bstr;
using k58627::win32::ComPtr;
using k58627::win32::ComVariant;
using k58627::win32::utf8Of;

// What a call answered: its HRESULT and, for a failure, the error's source
// and description (from EXCEPINFO through IDispatch, from IErrorInfo through
// a vtable); for a success, the value as text.
struct Outcome {
  HRESULT code = S_OK;
  std::string source;
  std::string description;
  std::string value;
};

std::string textOf(const VARIANT& value) {
  ComVariant text;
  if (V_VT(&value) == VT_EMPTY) return "";
  if (FAILED(VariantChangeType(text.get(), const_cast<VARIANT*>(&value), 0, VT_BSTR))) return "<no text>";
  return utf8Of(V_BSTR(text.get()));
}

// The call by name through IDispatch; arguments in declared order.
Outcome throughDispatch(IDispatch* object, const wchar_t* name, WORD flags, std::vector<VARIANT> arguments = {}) {
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  ComVariant result;
  EXCEPINFO exception{};
  Outcome outcome;
  const HRESULT code = object->Invoke(id, IID_NULL, 0, flags, &params, result.get(), &exception, nullptr);
  if (code == DISP_E_EXCEPTION) {
    outcome.code = exception.scode;
    outcome.source = utf8Of(exception.bstrSource);
    outcome.description = utf8Of(exception.bstrDescription);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
  } else {
    outcome.code = code;
    outcome.value = textOf(*result);
  }
  return outcome;
}

// The outcome of a vtable call that returned code: the thread's error object for a failure.
Outcome throughVtable(HRESULT code, std::string value = {}) {
  Outcome outcome{code, {}, {}, std::move(value)};
  ComPtr<IErrorInfo> error;
  if (FAILED(code) && GetErrorInfo(0, &error) == S_OK) {
    BSTR text = nullptr;
    error->GetSource(&text);
    outcome.source = utf8Of(text);
    SysFreeString(text);
    error->GetDescription(&text);
    outcome.description = utf8Of(text);
    SysFreeString(text);
  }
  return outcome;
}

void expectSame(const Outcome& vtable, const Outcome& dispatch) {
  EXPECT_EQ(vtable.code, dispatch.code);
  EXPECT_EQ(vtable.source, dispatch.source);
  EXPECT_EQ(vtable.description, dispatch.description);
  EXPECT_EQ(vtable.value, dispatch.value);
}

VARIANT longValue(LONG value) {
  VARIANT v;
  VariantInit(&v);
  V_VT(&v) = VT_I4;
  V_I4(&v) = value;
  return v;
}

VARIANT textValue(BSTR value) {
  VARIANT v;
  VariantInit(&v);
  V_VT(&v) = VT_BSTR;
  V_BSTR(&v) = value;
  return v;
}

template <class I>
ComPtr<I> queried(IUnknown* object) {
  ComPtr<I> result;
  EXPECT_EQ(object->QueryInterface(__uuidof(I), reinterpret_cast<void**>(result.ReleaseAndGetAddressOf())), S_OK);
  return result;
}

// The module made by K58627.dll's class factory, as a host makes it.
class DualModule : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(component.module);
    auto getClassObject = component.entry<LoadedComponent::GetClassObject>("DllGetClassObject");
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(getClassObject(k58627::testing::systemGuid(k58627::com::kClsidModule), IID_IClassFactory, &factory),
              S_OK);
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, &dispatch), S_OK);
    ASSERT_EQ(dispatch->QueryInterface(__uuidof(Socle_AbstractModule), &module), S_OK);
  }

  LoadedComponent component;
  ComPtr<IDispatch> dispatch;
  ComPtr<Socle_AbstractModule> module;
};

TEST_F(DualModule, AnswersItsClassesDualInterfacesWithOneIdentity) {
  ComPtr<IUnknown> identity;
  ASSERT_EQ(dispatch->QueryInterface(IID_IUnknown, &identity), S_OK);
  for (const IID& iid : {__uuidof(_Module), __uuidof(Socle_AbstractModule)}) {
    ComPtr<IDispatch> dual;
    ASSERT_EQ(dispatch->QueryInterface(iid, &dual), S_OK);
    ComPtr<IDispatch> again;
    ASSERT_EQ(dual->QueryInterface(iid, &again), S_OK);
    EXPECT_EQ(dual.Get(), again.Get());
    ComPtr<IUnknown> dualIdentity;
    ASSERT_EQ(dual->QueryInterface(IID_IUnknown, &dualIdentity), S_OK);
    EXPECT_EQ(dualIdentity.Get(), identity.Get());
    ComPtr<ISupportErrorInfo> errors;
    ASSERT_EQ(dual->QueryInterface(IID_ISupportErrorInfo, &errors), S_OK);
    EXPECT_EQ(errors->InterfaceSupportsErrorInfo(iid), S_OK);
  }
  ComPtr<IUnknown> other;
  EXPECT_EQ(dispatch->QueryInterface(__uuidof(Socle_ComplementInfo), &other), E_NOINTERFACE);
  EXPECT_EQ(dispatch->QueryInterface(__uuidof(_Question0701), &other), E_NOINTERFACE);
}

// Every property of AbstractModule, called at the vtable slot the type
// library gives it (DispCallFunc), answers as the same property by name.
TEST_F(DualModule, EachVtableSlotOfTheTypeLibraryAnswersAsTheMemberByName) {
  ComPtr<ITypeLib> library;
  ASSERT_EQ(LoadTypeLibEx(k58627::testing::componentFile().c_str(), REGKIND_NONE, &library), S_OK);
  ComPtr<ITypeInfo> dispinterface;
  ASSERT_EQ(library->GetTypeInfoOfGuid(__uuidof(Socle_AbstractModule), &dispinterface), S_OK);
  HREFTYPE vtableType = 0;
  ComPtr<ITypeInfo> vtable;
  ASSERT_EQ(dispinterface->GetRefTypeOfImplType(-1, &vtableType), S_OK);
  ASSERT_EQ(dispinterface->GetRefTypeInfo(vtableType, &vtable), S_OK);
  TYPEATTR* attributes = nullptr;
  ASSERT_EQ(vtable->GetTypeAttr(&attributes), S_OK);
  const WORD functions = attributes->cFuncs;
  vtable->ReleaseTypeAttr(attributes);
  ASSERT_EQ(functions, 8);

  int properties = 0;
  for (WORD i = 0; i < functions; ++i) {
    FUNCDESC* function = nullptr;
    ASSERT_EQ(vtable->GetFuncDesc(i, &function), S_OK);
    // IDispatch's seven methods first, then the members in declared order.
    EXPECT_EQ(function->oVft, static_cast<SHORT>((7 + i) * sizeof(void*)));
    BSTR name = nullptr;
    vtable->GetDocumentation(function->memid, &name, nullptr, nullptr, nullptr);
    const bool getter = function->invkind == INVOKE_PROPERTYGET && function->cParams == 1;
    // A getter's one parameter: a pointer to the result's place.
    const VARTYPE type = getter ? function->lprgelemdescParam[0].tdesc.lptdesc->vt : VARTYPE(VT_EMPTY);
    const SHORT slot = function->oVft;
    vtable->ReleaseFuncDesc(function);
    if (!getter) {
      SysFreeString(name);
      continue;
    }
    SCOPED_TRACE(utf8Of(name));
    ++properties;

    // The result's place, as the slot's [out, retval] parameter.
    VARIANT place;
    VariantInit(&place);
    V_VT(&place) = VT_BYREF | (type == VT_PTR ? VARTYPE(VT_DISPATCH) : type);
    void* storage[2] = {nullptr, nullptr};
    V_BYREF(&place) = storage;
    VARTYPE argumentTypes[] = {V_VT(&place)};
    VARIANTARG* arguments[] = {&place};
    ComVariant returned;
    SetErrorInfo(0, nullptr);
    ASSERT_EQ(DispCallFunc(module.Get(), slot, CC_STDCALL, VT_ERROR, 1, argumentTypes, arguments, returned.get()),
              S_OK);
    std::string value;
    if (SUCCEEDED(V_ERROR(returned.get()))) {
      ComVariant copy;
      VariantCopyInd(copy.get(), &place);
      value = textOf(*copy);
      ComVariant owned;  // what the slot handed over is freed
      V_VT(owned.get()) = V_VT(&place) & ~VT_BYREF;
      std::memcpy(&V_I4(owned.get()), storage, sizeof storage);
    }
    expectSame(throughVtable(V_ERROR(returned.get()), value),
               throughDispatch(dispatch.Get(), name, DISPATCH_PROPERTYGET));
    SysFreeString(name);
  }
  EXPECT_EQ(properties, 4);
}

TEST_F(DualModule, FailuresThroughTheVtableCarryTheErrorOfTheCallByName) {
  // Before a question: BravoNuance and Complement fail (no question object), ErreurGenerale answers.
  SetErrorInfo(0, nullptr);
  VARIANT_BOOL bravo = 7;
  const Outcome bravoOutcome = throughVtable(module->get_BravoNuance(&bravo));
  EXPECT_EQ(bravoOutcome.code, static_cast<HRESULT>(0x800A0000 + k58627::errc::ObjectVariableNotSet));
  expectSame(bravoOutcome, throughDispatch(dispatch.Get(), L"BravoNuance", DISPATCH_PROPERTYGET));

  Socle_ComplementInfo* complement = reinterpret_cast<Socle_ComplementInfo*>(1);
  expectSame(throughVtable(module->get_Complement(&complement)),
             throughDispatch(dispatch.Get(), L"Complement", DISPATCH_PROPERTYGET));
  EXPECT_EQ(complement, nullptr);  // an [out] place is cleared, also on failure

  VARIANT_BOOL erreur = 7;
  ASSERT_EQ(module->get_ErreurGenerale(&erreur), S_OK);
  EXPECT_EQ(erreur, VARIANT_FALSE);
  EXPECT_EQ(module->get_ErreurGenerale(nullptr), E_POINTER);
  EXPECT_EQ(module->Fermer(), S_OK);
}

TEST_F(DualModule, InitQuestionWithNoWordProcessorFailsAsByNameAndLeavesTheReferencesAsByName) {
  wchar_t temporary[MAX_PATH];
  GetTempPathW(MAX_PATH, temporary);
  Bstr folder(k58627::win32::toUtf8(temporary));

  IDispatch* application = nullptr;
  LONG handle = -1;
  SetErrorInfo(0, nullptr);
  const Outcome vtable = throughVtable(module->InitQuestion(701, folder.get(), &application, &handle, nullptr));
  EXPECT_EQ(vtable.code, static_cast<HRESULT>(0x800A0000 + k58627::errc::CannotCreateObject));
  EXPECT_EQ(vtable.source, "DLL K58627 - CLASSE Module\n\r - SERVICE GetApplication - OBJET ");
  EXPECT_EQ(vtable.description, "ActiveX component can't create object");
  EXPECT_EQ(application, nullptr);
  EXPECT_EQ(handle, -1);

  IDispatch* byNameApplication = nullptr;
  LONG byNameHandle = -1;
  VARIANT applicationReference;
  V_VT(&applicationReference) = VT_BYREF | VT_DISPATCH;
  V_DISPATCHREF(&applicationReference) = &byNameApplication;
  VARIANT handleReference;
  V_VT(&handleReference) = VT_BYREF | VT_I4;
  V_I4REF(&handleReference) = &byNameHandle;
  expectSame(vtable, throughDispatch(dispatch.Get(), L"InitQuestion", DISPATCH_METHOD,
                                     {longValue(701), textValue(folder.get()), applicationReference, handleReference}));
  EXPECT_EQ(byNameApplication, application);
  EXPECT_EQ(byNameHandle, handle);

  EXPECT_EQ(module->InitQuestion(701, folder.get(), nullptr, &handle, nullptr), E_POINTER);
  EXPECT_EQ(module->Quitter(&application, &handle), S_OK);
}

// Objects this process serves itself, with the component's dual interfaces
// and record types registered as the DLL registers them.
class DualLists : public ::testing::Test {
 protected:
  void SetUp() override {
    k58627::win32::registerComponentDualInterfaces();
    ComPtr<ITypeLib> library;
    ASSERT_EQ(LoadTypeLibEx(k58627::testing::componentFile().c_str(), REGKIND_NONE, &library), S_OK);
    k58627::win32::registerRecordTypes(library.Get());
  }
};

TEST_F(DualLists, ComplementInfoThroughItsVtableAsByName) {
  ComPtr<IDispatch> served = adopt(k58627::win32::ServedDispatch::serve(std::make_shared<k58627::ComplementInfo>()));
  ComPtr<Socle_ComplementInfo> list = queried<Socle_ComplementInfo>(served.Get());
  queried<_ComplementInfo>(served.Get());
  Bstr first("premier élément");
  Bstr second("second");
  ASSERT_EQ(list->add(first.get()), S_OK);
  ASSERT_EQ(throughDispatch(served.Get(), L"ADD", DISPATCH_METHOD, {textValue(second.get())}).code, S_OK);

  LONG count = 0;
  ASSERT_EQ(list->count(&count), S_OK);
  EXPECT_EQ(count, 2);
  BSTR item = nullptr;
  ASSERT_EQ(list->item(1, &item), S_OK);
  EXPECT_EQ(utf8Of(item), "premier élément");
  SysFreeString(item);
  expectSame(throughVtable(list->item(2, &item), "second"),
             throughDispatch(served.Get(), L"item", DISPATCH_METHOD, {longValue(2)}));
  SysFreeString(item);

  SetErrorInfo(0, nullptr);
  const Outcome beyond = throughVtable(list->item(3, &item));
  EXPECT_TRUE(FAILED(beyond.code));
  EXPECT_FALSE(beyond.description.empty());
  expectSame(beyond, throughDispatch(served.Get(), L"item", DISPATCH_METHOD, {longValue(3)}));
  EXPECT_EQ(item, nullptr);
}

TEST_F(DualLists, FichiersDeTravailAnswersItsRecordsThroughItsVtable) {
  ComPtr<IDispatch> served = adopt(k58627::win32::ServedDispatch::serve(std::make_shared<k58627::FichiersDeTravail>()));
  ComPtr<_FichiersDeTravail> list = queried<_FichiersDeTravail>(served.Get());
  Bstr source("15862701.doc");
  Bstr destination("Association.doc");
  ASSERT_EQ(list->add(source.get(), destination.get(), VARIANT_TRUE), S_OK);
  LONG count = 0;
  ASSERT_EQ(list->count(&count), S_OK);
  EXPECT_EQ(count, 1);

  Fichier fichier;
  fichier.NomSource = reinterpret_cast<BSTR>(1);  // an [out] place holds nothing the callee may free
  ASSERT_EQ(list->get_Item(1, &fichier), S_OK);
  EXPECT_EQ(utf8Of(fichier.NomSource), "15862701.doc");
  EXPECT_EQ(utf8Of(fichier.NomDest), "Association.doc");
  EXPECT_EQ(fichier.Modele, VARIANT_TRUE);
  SysFreeString(fichier.NomSource);
  SysFreeString(fichier.NomDest);

  SetErrorInfo(0, nullptr);
  const Outcome beyond = throughVtable(list->get_Item(2, &fichier));
  EXPECT_TRUE(FAILED(beyond.code));
  Outcome byName = throughDispatch(served.Get(), L"Item", DISPATCH_PROPERTYGET, {longValue(2)});
  expectSame(beyond, byName);
}

}  // namespace
