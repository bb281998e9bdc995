// IDispatch::Invoke keeps the standard dispatch contract before any of the
// class's own code runs (the parameters the type library declares), and no
// argument a caller can build crashes the module: random calls to the
// module, the lists and a question all end in an HRESULT.

// The project's headers come before the system's: these name some constants as Windows macros do.
#include "component/abi/Identifiers.h"
#include "lists/ComplementInfo.h"
#include "lists/FichiersDeTravail.h"
#include "module/Module.h"
#include "questions/Question.h"
#include "standin/StandIn.h"
#include "standin/word/WordApplication.h"
#include "win32/component/LoadedComponent.h"
#include "win32/component/ServedObjects.h"

#include <oleauto.h>

#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "win32/ComApartment.h"
#include "win32/automation/ComHolders.h"
#include "win32/automation/ServedDispatch.h"
#include "win32/automation/TypeInformation.h"
#include "win32/automation/Utf16.h"

namespace {

using k58627::DispatchPtr;
using k58627::win32::ComPtr;

class DispatchContract : public k58627::testing::ServedObjects {
 protected:
  struct Outcome {
    HRESULT result;
    UINT argumentError;
  };
  // Calls with the arguments in rgvarg's order (last first); argumentError starts at 99.
  static Outcome call(IDispatch* object, DISPID id, WORD flags, std::vector<VARIANT> arguments,
                      std::vector<DISPID> named = {}, REFIID iid = IID_NULL) {
    DISPPARAMS params{arguments.data(), named.data(), static_cast<UINT>(arguments.size()),
                      static_cast<UINT>(named.size())};
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO exception{};
    UINT argumentError = 99;
    const HRESULT outcome =
        object->Invoke(id, iid, LOCALE_USER_DEFAULT, flags, &params, &result, &exception, &argumentError);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    VariantClear(&result);
    return {outcome, argumentError};
  }
};

VARIANT i4(LONG value) {
  VARIANT v;
  V_VT(&v) = VT_I4;
  V_I4(&v) = value;
  return v;
}
VARIANT text(const wchar_t* value) {  // borrowed: a literal, never freed (Invoke does not free arguments)
  VARIANT v;
  V_VT(&v) = VT_BSTR;
  V_BSTR(&v) = const_cast<BSTR>(value);
  return v;
}
VARIANT omitted() {
  VARIANT v;
  V_VT(&v) = VT_ERROR;
  V_ERROR(&v) = DISP_E_PARAMNOTFOUND;
  return v;
}
VARIANT nullReference(VARTYPE type) {
  VARIANT v;
  V_VT(&v) = type | VT_BYREF;
  V_BYREF(&v) = nullptr;
  return v;
}

constexpr DISPID kAdd = 1, kCount = 2, kItem = 3;   // ComplementInfo's, as the library declares them
constexpr DISPID kErreurGenerale = 4, kFermer = 5;  // Module's
constexpr WORD kRead = DISPATCH_METHOD | DISPATCH_PROPERTYGET;

TEST_F(DispatchContract, TheStandardCodesComeBeforeTheMembersCode) {
  ComPtr<IDispatch> list = serve(std::make_shared<k58627::ComplementInfo>());
  ComPtr<IDispatch> module = serve(std::make_shared<k58627::Module>(nullptr));
  std::wstring x = L"x";
  BSTR held = SysAllocString(L"y");
  VARIANT byReference;
  V_VT(&byReference) = VT_BSTR | VT_BYREF;
  V_BSTRREF(&byReference) = &held;
  struct Case {
    const char* what;
    IDispatch* object;
    DISPID id;
    WORD flags;
    std::vector<VARIANT> arguments;
    HRESULT expected;
    UINT argumentError;
  };
  const std::vector<Case> cases = {
      {"a read of a property", module.Get(), kErreurGenerale, kRead, {}, S_OK, 99},
      {"a read sent as a method", module.Get(), kErreurGenerale, DISPATCH_METHOD, {}, S_OK, 99},
      {"a put on a read-only property",
       module.Get(),
       kErreurGenerale,
       DISPATCH_PROPERTYPUT,
       {i4(1)},
       DISP_E_MEMBERNOTFOUND,
       99},
      {"an unknown identifier", module.Get(), 4242, kRead, {}, DISP_E_MEMBERNOTFOUND, 99},
      {"too many arguments", module.Get(), kFermer, DISPATCH_METHOD, {i4(1)}, DISP_E_BADPARAMCOUNT, 99},
      {"a missing required argument", list.Get(), kItem, kRead, {}, DISP_E_BADPARAMCOUNT, 99},
      {"an explicitly omitted required one", list.Get(), kItem, kRead, {omitted()}, DISP_E_PARAMNOTOPTIONAL, 0},
      {"a text that is no number", list.Get(), kItem, kRead, {text(x.c_str())}, DISP_E_TYPEMISMATCH, 0},
      {"a string by reference", list.Get(), kAdd, DISPATCH_METHOD, {byReference}, S_OK, 99},
      {"a member's own failure", list.Get(), kItem, kRead, {i4(7)}, DISP_E_EXCEPTION, 99},
      {"a null reference", list.Get(), kAdd, DISPATCH_METHOD, {nullReference(VT_BSTR)}, E_POINTER, 0},
      {"a null variant reference", list.Get(), kCount, kRead, {nullReference(VT_VARIANT)}, E_POINTER, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome outcome = call(c.object, c.id, c.flags, c.arguments);
    EXPECT_EQ(outcome.result, c.expected);
    EXPECT_EQ(outcome.argumentError, c.argumentError);
  }
  SysFreeString(held);
  EXPECT_EQ(call(module.Get(), kErreurGenerale, kRead, {}, {}, IID_IDispatch).result, DISP_E_UNKNOWNINTERFACE);
}

TEST_F(DispatchContract, ArgumentErrorIsTheIndexInRgvarg) {
  ComPtr<IDispatch> files = serve(std::make_shared<k58627::FichiersDeTravail>());
  LPOLESTR add[] = {const_cast<LPOLESTR>(L"add")};
  DISPID id = 0;
  ASSERT_EQ(files->GetIDsOfNames(IID_NULL, add, 1, LOCALE_USER_DEFAULT, &id), S_OK);
  std::wstring a = L"a", b = L"b", no = L"no";
  // add(siNomSource, siNomDest, biModele): rgvarg holds biModele first.
  const Outcome outcome = call(files.Get(), id, DISPATCH_METHOD, {text(no.c_str()), text(b.c_str()), text(a.c_str())});
  EXPECT_EQ(outcome.result, DISP_E_TYPEMISMATCH);
  EXPECT_EQ(outcome.argumentError, 0u);
}

TEST_F(DispatchContract, AnUnknownNamedArgumentIsAnUnknownName) {
  ComPtr<IDispatch> list = serve(std::make_shared<k58627::ComplementInfo>());
  LPOLESTR names[] = {const_cast<LPOLESTR>(L"item"), const_cast<LPOLESTR>(L"NOITEM"), const_cast<LPOLESTR>(L"other")};
  DISPID ids[3] = {};
  EXPECT_EQ(list->GetIDsOfNames(IID_NULL, names, 3, LOCALE_USER_DEFAULT, ids), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids[0], kItem);
  EXPECT_NE(ids[1], DISPID_UNKNOWN);
  EXPECT_EQ(ids[2], DISPID_UNKNOWN);
  // The known one works as a named argument.
  const Outcome named = call(list.Get(), kItem, kRead, {i4(1)}, {ids[1]});
  EXPECT_EQ(named.result, DISP_E_EXCEPTION);  // the list is empty: the member's own failure
}

// A random argument: every type, null references, chains, arrays, records
// without information, lone surrogates. Values point into storage.
struct Storage {
  VARIANT inner[4];
  BSTR lone = SysAllocStringLen(L"\xD800x\xDC00", 3);
  SAFEARRAY* array = SafeArrayCreateVector(VT_I4, 0, 2);
  LONG number = 5;
  Storage() {
    for (VARIANT& v : inner) VariantInit(&v);
  }
  ~Storage() {
    SysFreeString(lone);
    SafeArrayDestroy(array);
  }
};

VARIANT randomArgument(std::mt19937& random, Storage& storage) {
  VARIANT v;
  VariantInit(&v);
  switch (random() % 14) {
    case 0:
      return i4(static_cast<LONG>(random()));
    case 1:
      V_VT(&v) = VT_BSTR;
      V_BSTR(&v) = storage.lone;
      return v;
    case 2:
      return nullReference(static_cast<VARTYPE>(random() % 0x18));
    case 3:  // a variant that refers to another one
      V_VT(&storage.inner[0]) = VT_VARIANT | VT_BYREF;
      V_VARIANTREF(&storage.inner[0]) = &storage.inner[1];
      V_VT(&v) = VT_VARIANT | VT_BYREF;
      V_VARIANTREF(&v) = &storage.inner[0];
      return v;
    case 4:
      V_VT(&v) = VT_ARRAY | VT_I4;
      V_ARRAY(&v) = random() % 2 ? storage.array : nullptr;
      return v;
    case 5:
      V_VT(&v) = VT_ARRAY | VT_I4 | VT_BYREF;
      V_ARRAYREF(&v) = &storage.array;
      return v;
    case 6:
      V_VT(&v) = VT_RECORD;
      V_RECORDINFO(&v) = nullptr;
      V_RECORD(&v) = &storage.number;
      return v;
    case 7:
      V_VT(&v) = VT_I4 | VT_BYREF;
      V_I4REF(&v) = &storage.number;
      return v;
    case 8:
      return omitted();
    case 9:
      V_VT(&v) = VT_DISPATCH;
      V_DISPATCH(&v) = nullptr;
      return v;
    case 10:
      V_VT(&v) = static_cast<VARTYPE>(random() % 0x50);  // any type, the value zero
      V_I8(&v) = 0;
      return v;
    case 11:
      V_VT(&v) = VT_R8;
      V_R8(&v) = static_cast<double>(random()) * 1e300;
      return v;
    case 12:
      V_VT(&v) = VT_UNKNOWN;
      V_UNKNOWN(&v) = nullptr;
      return v;
    default:
      V_VT(&v) = VT_BOOL;
      V_BOOL(&v) = VARIANT_TRUE;
      return v;
  }
}

// The module as the DLL's class factory makes it.
ComPtr<IDispatch> moduleOfTheDll(const k58627::testing::LoadedComponent& component) {
  auto getClassObject = component.entry<k58627::testing::LoadedComponent::GetClassObject>("DllGetClassObject");
  ComPtr<IClassFactory> factory;
  ComPtr<IDispatch> module;
  EXPECT_EQ(getClassObject(k58627::testing::systemGuid(k58627::com::kClsidModule), IID_IClassFactory, &factory), S_OK);
  if (factory) {
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, &module), S_OK);
  }
  return module;
}

// A question prepared with the stand-in's word processor, on a desktop of its own.
DispatchPtr questionWithTheStandIn(std::shared_ptr<k58627::standin::Desktop>& desktop) {
  wchar_t temporary[MAX_PATH];
  GetTempPathW(MAX_PATH, temporary);
  const std::string root = k58627::win32::toUtf8(temporary) + "k58627-random-calls";
  CreateDirectoryW(k58627::win32::toUtf16(root).c_str(), nullptr);
  desktop = k58627::standin::makeStandIn(root);
  std::shared_ptr<k58627::Question> question = k58627::CreeQuestion(701, desktop);
  k58627::Variant word(desktop->CreateObject(k58627::standin::word::kWordClassName));
  std::vector<k58627::Arg> args{{word, &word, {}}, {k58627::Variant(root), nullptr, {}}};
  try {
    question->invokeByName("Prepare", k58627::CallKind::Method, args);
  } catch (const k58627::AutomationError&) {  // the course's files are not there: the question stays made
  }
  return question;
}

TEST_F(DispatchContract, RandomCallsEndInAnHresultAndNeverInACrash) {
  k58627::testing::LoadedComponent component;
  ASSERT_TRUE(component.module);
  std::shared_ptr<k58627::standin::Desktop> desktop;
  const std::vector<ComPtr<IDispatch>> objects = {
      moduleOfTheDll(component), serve(std::make_shared<k58627::ComplementInfo>()),
      serve(std::make_shared<k58627::FichiersDeTravail>()), serve(questionWithTheStandIn(desktop))};
  for (const ComPtr<IDispatch>& object : objects) ASSERT_TRUE(object);
  constexpr DISPID kInitQuestion = 6;  // left out: it would start a word processor
  std::mt19937 random(20270104);
  const WORD kinds[] = {DISPATCH_METHOD, DISPATCH_PROPERTYGET, kRead, DISPATCH_PROPERTYPUT, DISPATCH_PROPERTYPUTREF, 0,
                        0xFFFF};
  int succeeded = 0;
  std::set<HRESULT> failures;
  for (int made = 0; made < 100000;) {
    IDispatch* object = objects[random() % objects.size()].Get();
    DISPID id = static_cast<DISPID>(random() % 12);
    if (random() % 4 == 0) id = static_cast<DISPID>(0x68030000 + random() % 6);
    if (random() % 8 == 0) id = static_cast<DISPID>(0x60030000 + random() % 10);
    if (object == objects[0].Get() && id == kInitQuestion) continue;
    ++made;
    Storage storage;
    std::vector<VARIANT> arguments;
    const size_t count = random() % 5;
    for (size_t i = 0; i < count; ++i) arguments.push_back(randomArgument(random, storage));
    std::vector<DISPID> named;
    if (count > 0 && random() % 6 == 0) named.push_back(random() % 2 ? DISPID_PROPERTYPUT : 0x40000000);
    const WORD flags = kinds[random() % std::size(kinds)];
    const Outcome outcome = call(object, id, flags, arguments, named);
    if (SUCCEEDED(outcome.result)) {
      ++succeeded;
    } else {
      failures.insert(outcome.result);
    }
    // What a member wrote back by reference goes with the storage.
    for (VARIANT& v : storage.inner) V_VT(&v) = VT_EMPTY;
  }
  EXPECT_GT(succeeded, 0);
  // Calls refused for each reason: the contract's codes, the forms, the members' own failures.
  for (HRESULT expected : {DISP_E_MEMBERNOTFOUND, DISP_E_BADPARAMCOUNT, DISP_E_TYPEMISMATCH, E_POINTER,
                           DISP_E_BADVARTYPE, DISP_E_EXCEPTION})
    EXPECT_EQ(failures.count(expected), 1u) << std::hex << expected;
}

}  // namespace
