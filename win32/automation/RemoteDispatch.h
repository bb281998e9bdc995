#pragma once
// RemoteDispatch: a COM object's IDispatch as the project's Dispatch, so
// that the module's calls by name reach a real automation server (the word
// processor, the spreadsheet, a host's objects).
//
// Names resolve through GetIDsOfNames (cached per object, case ignored; per
// server when the server shares them, see SharedNames);
// named arguments through the same call with the member's name first. The
// 64 objects of other apartments used last stay alive, their proxies and
// names with them: a new proxy and each name cost a round trip. An
// argument passed by reference crosses as a typed VT_BYREF (VT_VARIANT for
// an empty value) and its new value is written back after the call, also when
// it fails. A failure is an AutomationError: the EXCEPINFO of DISP_E_EXCEPTION,
// else the automation runtime's number for the result (ComError).

#include <oaidl.h>

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "automation/Dispatch.h"
#include "win32/automation/ComHolders.h"
#include "win32/automation/ServerNames.h"

namespace k58627::win32 {

class RemoteDispatch final : public Dispatch {
 public:
  // The Dispatch for a COM object (never null for a non-null object): the
  // very Dispatch when it is one that this module serves, else the one
  // RemoteDispatch of its COM identity while that lives.
  static DispatchPtr of(IDispatch* object);

  RemoteDispatch(ComPtr<IDispatch> object, IUnknown* identity);
  ~RemoteDispatch() override;

  DispId idOfName(std::string_view name) override;
  Variant invoke(DispId id, CallKind kind, std::vector<Arg>& args) override;
  // The name of the object's type information, "Object" when it has none.
  std::string className() const override;

  IDispatch* comObject() const { return object_.Get(); }

 private:
  // Whether the object's server shares names across its objects (SharedNames).
  bool sharesNames() const;
  // The object's identifier for the name: a call to GetIDsOfNames.
  DispId resolve(std::string_view name) const;
  DispId remember(std::string key, std::string_view name, DispId id);
  // The identifiers of the member and of the named arguments' names.
  std::vector<DISPID> namedArgumentIds(DispId member, const std::vector<Arg>& args) const;

  ComPtr<IDispatch> object_;
  ComPtr<IUnknown> identity_;                    // the object's IUnknown, its key in the identity table
  bool remote_ = false;                          // a proxy to another apartment or process
  std::shared_ptr<ServerNames> server_;          // what is known of the names its server shares
  std::unordered_map<std::string, DispId> ids_;  // by lowered name
  std::unordered_map<DispId, std::string> names_;
  mutable std::once_flag classNameOnce_;
  mutable std::string className_;
};

}  // namespace k58627::win32
