#pragma once
// DualInterface: the vtable of a dual interface served beside an object's
// IDispatch, for clients that bind early (through the type library's vtable
// layout rather than by name).
//
// Each interface's class is generated from the type library description:
// it derives from DualInterfaceOf<I> (I from the header widl writes for the
// same library), whose IUnknown and IDispatch methods are the owner
// ServedDispatch's, and implements each member by packing its arguments as
// VARIANTs (argumentOf, referenceOf) and forwarding by name (resolved once
// per member) to the very code Invoke runs (ServedDispatch::invokeMember).
// A failure leaves as Invoke's does, without EXCEPINFO: the thread's error
// object (IErrorInfo) and 0x800A0000 + number.
//
// The owner keeps one instance per interface it was asked for; their counts
// are the owner's, so COM identity and lifetime follow the object.

#include <oaidl.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "automation/Variant.h"
#include "win32/automation/ServedDispatch.h"

namespace k58627::win32 {

class DualInterface {
 public:
  explicit DualInterface(ServedDispatch& owner) : owner_(owner) {}
  virtual ~DualInterface() = default;
  DualInterface(const DualInterface&) = delete;
  DualInterface& operator=(const DualInterface&) = delete;

  // The interface pointer QueryInterface hands out, and its identifier.
  virtual void* pointer() = 0;
  virtual REFIID iid() const = 0;

  // Stores a call's result into the member's [out, retval] place; with no
  // value (before the call), only clears the place, which the caller may
  // have left uninitialised and which stays cleared when the call fails.
  using StoreResult = void (*)(const Variant* value, void* place);

 protected:
  // Calls member (flags: DISPATCH_METHOD, DISPATCH_PROPERTYGET, ...) with
  // arguments in declared order and stores its result (store may be null
  // for a member without one). E_POINTER for a null result place or a
  // by-reference argument without a variable.
  HRESULT forward(std::string_view member, WORD flags, std::initializer_list<VARIANT> arguments,
                  StoreResult store = nullptr, void* place = nullptr) noexcept;

  ServedDispatch& owner_;

 private:
  // The identifier of the member, resolved on its first call (an object's members keep theirs).
  DISPID memberId(std::string_view member);

  std::vector<std::pair<std::string_view, DISPID>> ids_;
};

// How a dual interface of a class is made: the class (Dispatch::className),
// the interface's identifier, and its maker.
struct DualInterfaceType {
  const char* className;
  const IID* iid;
  std::unique_ptr<DualInterface> (*make)(ServedDispatch& owner);
};

// The dual interfaces the process's served objects answer (the component
// registers the ones of its type library once). Replaces any earlier list.
void registerDualInterfaces(std::initializer_list<DualInterfaceType> types);
// The type of that class and interface; null when none is registered.
const DualInterfaceType* dualInterfaceType(std::string_view className, REFIID iid);

// The IUnknown and IDispatch methods of interface I, all the owner's.
template <class I>
class DualInterfaceOf : public I, public DualInterface {
 public:
  using DualInterface::DualInterface;
  void* pointer() override { return static_cast<I*>(this); }
  REFIID iid() const override { return __uuidof(I); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    return owner_.QueryInterface(iid, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return owner_.AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return owner_.Release(); }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return owner_.GetTypeInfoCount(count); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return owner_.GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
    return owner_.GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* exception, UINT* argumentError) override {
    return owner_.Invoke(id, iid, locale, flags, params, result, exception, argumentError);
  }
};

template <class Dual>
std::unique_ptr<DualInterface> makeDualInterface(ServedDispatch& owner) {
  return std::make_unique<Dual>(owner);
}

// The value types of the members' parameters and results, by VARTYPE.
template <VARTYPE>
struct ComValue;
template <>
struct ComValue<VT_BOOL> {
  using type = VARIANT_BOOL;
};
template <>
struct ComValue<VT_I2> {
  using type = SHORT;
};
template <>
struct ComValue<VT_I4> {
  using type = LONG;
};
template <>
struct ComValue<VT_R8> {
  using type = DOUBLE;
};
template <>
struct ComValue<VT_BSTR> {
  using type = BSTR;
};
template <>
struct ComValue<VT_DISPATCH> {
  using type = IDispatch*;
};
template <>
struct ComValue<VT_VARIANT> {
  using type = VARIANT;
};

// An argument passed by value, borrowed for the call (nothing is freed).
template <VARTYPE T>
VARIANT argumentOf(typename ComValue<T>::type value) noexcept {
  VARIANT argument;
  VariantInit(&argument);
  if constexpr (T == VT_VARIANT) {
    argument = value;
  } else {
    V_VT(&argument) = T;
    std::memcpy(&V_I4(&argument), &value, sizeof value);  // every member of the value union starts there
  }
  return argument;
}

// An [in, out] argument: the caller's variable, written back after the call.
template <VARTYPE T>
VARIANT referenceOf(typename ComValue<T>::type* variable) noexcept {
  VARIANT argument;
  VariantInit(&argument);
  V_VT(&argument) = T | VT_BYREF;
  V_BYREF(&argument) = variable;
  return argument;
}

// The StoreResult of each kind of result.
// A value of that VARTYPE (error 13 when it does not convert).
void storeResultAs(VARTYPE type, const Variant* value, void* place);

template <VARTYPE T>
void storeResult(const Variant* value, void* place) {
  storeResultAs(T, value, place);
}

// An object as the interface I (error 13 when the object does not answer it).
void storeInterfaceResult(const Variant* value, REFIID iid, void** place);

template <class I>
void storeInterface(const Variant* value, void* place) {
  storeInterfaceResult(value, __uuidof(I), static_cast<void**>(place));
}

// A record into the record's own structure R (error 13 for another value,
// 458 for a record type that is not registered).
void storeRecordResult(const Variant* value, void* place, size_t size);

template <class R>
void storeRecord(const Variant* value, void* place) {
  storeRecordResult(value, place, sizeof(R));
}

}  // namespace k58627::win32
