#pragma once
// ServerNames: what a caller has learnt of one server apartment's shared
// names (SharedNames): whether it shares them, and the identifiers of the
// names resolved so far on any of its objects. Kept per apartment, which the
// standard marshaler's data of a proxy names without a call to the server.

#include <oaidl.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "automation/Dispatch.h"

namespace k58627::win32 {

class ServerNames {
 public:
  // The one ServerNames of the apartment that serves the proxy; null when it
  // cannot be told (a marshaler other than the standard one).
  static std::shared_ptr<ServerNames> of(IDispatch* proxy);

  // Whether the server shares names: asked once, through object, and kept;
  // asked again after a question that failed (a refused call, a server gone).
  bool shares(IDispatch* object);
  // The shared identifier learnt for a lowered name.
  std::optional<DispId> find(const std::string& lowered);
  // Keeps the identifier a name has on the server's objects, if it is shared.
  void learn(const std::string& lowered, DispId id);

 private:
  std::mutex mutex_;
  std::optional<bool> shares_;
  std::unordered_map<std::string, DispId> ids_;  // by lowered name
};

}  // namespace k58627::win32
