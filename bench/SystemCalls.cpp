#include "SystemCalls.h"

#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace k58627::bench {

namespace {

constexpr const char* kTracepointIds[] = {
    "/sys/kernel/tracing/events/raw_syscalls/sys_enter/id",
    "/sys/kernel/debug/tracing/events/raw_syscalls/sys_enter/id",
};

// The tracepoint's id, or -1 when no tracing file system shows it.
long long tracepointId() {
  for (const char* file : kTracepointIds) {
    std::ifstream in(file);
    long long id = -1;
    if (in >> id) return id;
  }
  return -1;
}

}  // namespace

SystemCallCounter::SystemCallCounter() {
  const long long id = tracepointId();
  if (id < 0) {
    why_ = "no tracing file system shows raw_syscalls:sys_enter (/sys/kernel/tracing not mounted or not readable)";
    return;
  }
  perf_event_attr attr{};
  attr.type = PERF_TYPE_TRACEPOINT;
  attr.size = sizeof attr;
  attr.config = static_cast<uint64_t>(id);
  attr.disabled = 0;
  attr.inherit = 0;  // this thread only, not the threads it starts
  // pid 0, cpu -1: the calling thread, on whichever processor it runs.
  fd_ = static_cast<int>(::syscall(SYS_perf_event_open, &attr, 0, -1, -1, PERF_FLAG_FD_CLOEXEC));
  if (fd_ < 0) why_ = std::string("perf_event_open: ") + std::strerror(errno);
}

SystemCallCounter::~SystemCallCounter() {
  if (fd_ >= 0) ::close(fd_);
}

long long SystemCallCounter::count() const {
  uint64_t value = 0;
  if (fd_ < 0 || ::read(fd_, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) return -1;
  return static_cast<long long>(value);
}

}  // namespace k58627::bench
