#pragma once
// The owners of the system's automation values inside the bridge: one RAII
// holder each for a BSTR and a VARIANT, and ComPtr (WRL) for interfaces.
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

 private:
  BSTR bstr_ = nullptr;
};

// A BSTR's text as UTF-8 (null: "").
std::string utf8Of(BSTR text);
// The same for a BSTR handed to the caller (an out argument's), which it frees.
std::string takeUtf8Of(BSTR text);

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

}  // namespace k58627::win32
