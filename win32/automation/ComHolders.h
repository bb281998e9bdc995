#pragma once
// The owners of the system's automation values inside the bridge: one RAII
// holder each for a BSTR, a VARIANT and the descriptions a type information
// lends out (TYPEATTR, FUNCDESC, VARDESC), and ComPtr (WRL) for interfaces.
// Nothing outside win32/ sees these types.

#include <oaidl.h>
#include <oleauto.h>
#include <wrl/client.h>

#include <string>
#include <string_view>
#include <utility>

namespace k58627::win32 {

using Microsoft::WRL::ComPtr;

// Takes over a reference the caller already holds (MinGW's ComPtr::Attach
// counts one more, unlike the original's).
template <class T>
ComPtr<T> adopt(T* counted) {
  ComPtr<T> pointer;
  *pointer.ReleaseAndGetAddressOf() = counted;
  return pointer;
}

// Owns one BSTR (null stands for the empty string, as automation allows).
class Bstr {
 public:
  Bstr() = default;
  explicit Bstr(std::string_view utf8);
  // Takes over a BSTR the caller was handed (it frees it now).
  static Bstr adopt(BSTR owned) {
    Bstr taken;
    taken.bstr_ = owned;
    return taken;
  }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  Bstr(Bstr&& other) noexcept : bstr_(std::exchange(other.bstr_, nullptr)) {}
  Bstr& operator=(Bstr&& other) noexcept;
  ~Bstr() { SysFreeString(bstr_); }

  BSTR get() const { return bstr_; }
  // Hands the string over to the caller, who frees it.
  BSTR release() { return std::exchange(bstr_, nullptr); }
  // The place an out-parameter writes its string into (what was held goes first).
  BSTR* receive() {
    SysFreeString(std::exchange(bstr_, nullptr));
    return &bstr_;
  }
  // The text as UTF-8 (null: "").
  std::string utf8() const;

 private:
  BSTR bstr_ = nullptr;
};

// A BSTR's text as UTF-8 (null: "").
std::string utf8Of(BSTR text);

// Owns one VARIANT, cleared (strings freed, interfaces released) when it goes.
class ComVariant {
 public:
  ComVariant() { VariantInit(&value_); }
  ComVariant(const ComVariant&) = delete;
  ComVariant& operator=(const ComVariant&) = delete;
  ~ComVariant() { VariantClear(&value_); }

  VARIANT* get() { return &value_; }
  const VARIANT& operator*() const { return value_; }
  // Moves the value out into *target (which must hold nothing that needs freeing).
  void releaseInto(VARIANT* target) {
    *target = value_;
    VariantInit(&value_);
  }

 private:
  VARIANT value_;
};

// One description a type information lends out (Get...: TYPEATTR, FUNCDESC,
// VARDESC), handed back to it (Release...) when the holder goes.
template <class Description, void (*giveBack)(ITypeInfo*, Description*)>
class TypeDescription {
 public:
  TypeDescription() = default;
  TypeDescription(const TypeDescription&) = delete;
  TypeDescription& operator=(const TypeDescription&) = delete;
  ~TypeDescription() { reset(); }

  // The place the lending call writes into, for that type information.
  Description** receive(ITypeInfo* owner) {
    reset();
    owner_ = owner;
    return &description_;
  }
  const Description* operator->() const { return description_; }
  const Description& operator*() const { return *description_; }
  explicit operator bool() const { return description_ != nullptr; }

 private:
  void reset() {
    if (description_) giveBack(owner_.Get(), description_);
    description_ = nullptr;
    owner_.Reset();
  }

  ComPtr<ITypeInfo> owner_;
  Description* description_ = nullptr;
};

namespace detail {
inline void giveBackTypeAttr(ITypeInfo* owner, TYPEATTR* held) { owner->ReleaseTypeAttr(held); }
inline void giveBackFuncDesc(ITypeInfo* owner, FUNCDESC* held) { owner->ReleaseFuncDesc(held); }
inline void giveBackVarDesc(ITypeInfo* owner, VARDESC* held) { owner->ReleaseVarDesc(held); }
}  // namespace detail

using TypeAttr = TypeDescription<TYPEATTR, detail::giveBackTypeAttr>;
using FuncDesc = TypeDescription<FUNCDESC, detail::giveBackFuncDesc>;
using VarDesc = TypeDescription<VARDESC, detail::giveBackVarDesc>;

}  // namespace k58627::win32
