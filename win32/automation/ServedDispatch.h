#pragma once
// ServedDispatch: a Dispatch of ours (a DispatchObject of the module or of the
// stand-in) served to COM clients as IDispatch, with ISupportErrorInfo.
//
// GetIDsOfNames resolves the member through Dispatch::idOfName (case ignored)
// and gives named arguments identifiers of this object's own, which Invoke
// turns back into the names the Dispatch maps onto its parameters. Invoke
// first checks the call as the system's standard dispatch does
// (DispatchContract: DISP_E_UNKNOWNINTERFACE for an riid other than IID_NULL,
// DISP_E_MEMBERNOTFOUND for a member the object lacks or a kind it refuses,
// the argument count and types the class declares), then converts the
// arguments (VariantBridge), calls, writes by-reference arguments back (also
// when the call fails) and returns the result. Every failure of the call
// itself leaves as EXCEPINFO + DISP_E_EXCEPTION and as the thread's error
// object (IErrorInfo, its GUID IID_IDispatch): an AutomationError with its
// number, source, description and help; any other exception as 440 (7 for
// out of memory), its source the object's class name.
//
// QueryInterface also answers the dual interfaces registered for the
// object's class (DualInterface), whose members forward to invokeMember.
//
// In a process that shares names (SharedNames), a member's identifier is the
// one its name has on every served object.
//
// One ServedDispatch per Dispatch while it lives, so that COM identity
// follows the object. Calls arrive on the apartment's thread.

#include <oaidl.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "automation/Dispatch.h"
#include "win32/automation/ComHolders.h"
#include "win32/automation/TypeInformation.h"

namespace k58627::win32 {

class DualInterface;

class ServedDispatch final : public IDispatch, public ISupportErrorInfo {
 public:
  // The IDispatch serving the object, counted once for the caller; null for null.
  static IDispatch* serve(const DispatchPtr& object);
  // The Dispatch that one of this module's ServedDispatch serves; null for any other object.
  static DispatchPtr servedObject(IDispatch* object);
  // How many ServedDispatch are alive (a module may unload when none is).
  static long liveObjects();

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  // IDispatch. The type information is the one the object's class offers
  // (TypeInformation: only where it lists the identifiers the object answers).
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* exception, UINT* argumentError) override;
  // ISupportErrorInfo: every interface the object answers but IUnknown.
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override;

  // The identifier of the object's member of that name (case ignored);
  // throws 438 for a member the object lacks.
  DISPID memberId(std::string_view name) { return object_->idOfName(name); }
  // Calls the member as Invoke calls it (the arguments in rgvarg's order,
  // by-reference ones written back, also when the call fails); value
  // receives the result. Throws what the member throws; an HRESULT for
  // arguments that are not well formed.
  HRESULT invokeMember(DISPID id, WORD flags, const DISPPARAMS& params, Variant& value) {
    return call(id, flags, params, value);
  }
  // The object's class name (the source of a failure that names none).
  std::string className() const { return object_->className(); }
  // The same, made only when a failure asks for it (atComBoundary's source).
  auto failureSource() const {
    return [this] { return className(); };
  }

 private:
  // The arguments of one call as the Dispatch takes them, and the
  // by-reference ones' COM places and the variables their values travel in.
  struct CallFrame {
    std::vector<Arg> args;
    std::vector<const VARIANT*> targets;
    std::vector<Variant> values;
  };
  class FrameLease;

  explicit ServedDispatch(DispatchPtr object);
  ~ServedDispatch();

  // The identifier given to a named argument's name (the same for the same name, case ignored).
  DISPID namedArgumentId(std::string_view name);
  HRESULT call(DISPID id, WORD flags, const DISPPARAMS& params, Variant& value);
  // Invoke's work once riid is known right: the checks, then the call.
  HRESULT checkedInvoke(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, UINT* argumentError);
  // The standard checks of a call with arguments, before any of the object's code runs.
  HRESULT checkCall(DISPID id, WORD flags, const DISPPARAMS& params, UINT* argumentError);
  // A call without arguments (a property read, mostly): nothing to convert or write back.
  Variant callWithoutArguments(DISPID id, WORD flags);
  // Whether the calling thread may fill the spare frame; if so, it is now taken.
  bool takeSpareFrame();
  // The dual interface of that identifier, made on first request; null when the class has none.
  void* dualInterface(REFIID iid);
  // The type information the object offers, found on first request; null when it offers none.
  ITypeInfo* typeInfo();
  // The members the object's class declares in the served library, found on first request.
  const std::vector<DeclaredMember>& declared();
  static std::string_view namedArgumentName(const void* self, DISPID id);

  DispatchPtr object_;
  ULONG references_ = 0;
  std::vector<std::string> namedArguments_;  // lowered; identifier = kNamedArgumentBase + index
  std::vector<std::pair<IID, std::unique_ptr<DualInterface>>> duals_;
  std::once_flag typeInfoFound_;
  ComPtr<ITypeInfo> typeInfo_;
  std::once_flag declaredFound_;
  std::vector<DeclaredMember> declared_;
  // A frame kept from call to call, so that its lists keep their storage: a
  // call allocates none for its arguments. It belongs to the thread of the
  // first call that needs it (the apartment's, where COM brings every call),
  // which alone reads and sets its flag: no call pays a locked instruction
  // for it. A call that
  // finds it taken (one made while another runs) or comes on another thread
  // uses a frame of its own.
  CallFrame spareFrame_;
  std::atomic<DWORD> spareFrameThread_{0};  // 0: no thread yet (no thread has that identifier)
  bool spareFrameTaken_ = false;
};

}  // namespace k58627::win32
