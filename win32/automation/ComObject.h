#pragma once
// ComObject: the IUnknown of the COM objects this build implements by hand
// (class factories, the message filter), over the interfaces each serves.
// One atomic count, starting at 1 for the creator; the last Release deletes
// the object. QueryInterface answers IUnknown and each interface listed, and
// runs behind the quiet boundary guard (it never sets the thread's error
// object). ServedDispatch has an IUnknown of its own: its count changes under
// its identity table's lock.

#include <unknwn.h>

#include <atomic>
#include <tuple>
#include <utility>

#include "win32/automation/ComError.h"
#include "win32/automation/ComHolders.h"

namespace k58627::win32 {

template <class... Interfaces>
class ComObject : public Interfaces... {
 public:
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    return atComBoundaryQuietly([&] {
      *object = interfaceOf(iid);
      if (!*object) return E_NOINTERFACE;
      AddRef();
      return S_OK;
    });
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return references_.fetch_add(1, std::memory_order_relaxed) + 1; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = references_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return left;
  }

 protected:
  ComObject() = default;
  virtual ~ComObject() = default;

 private:
  using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;

  void* interfaceOf(REFIID iid) {
    if (iid == IID_IUnknown) return static_cast<IUnknown*>(static_cast<First*>(this));
    void* found = nullptr;
    ((found = found ? found : (iid == __uuidof(Interfaces) ? static_cast<Interfaces*>(this) : nullptr)), ...);
    return found;
  }

  std::atomic<ULONG> references_{1};
};

// A new object of class T, held (its creator's count taken over).
template <class T, class... Arguments>
ComPtr<T> makeComObject(Arguments&&... arguments) {
  return adopt(new T(std::forward<Arguments>(arguments)...));
}

}  // namespace k58627::win32
