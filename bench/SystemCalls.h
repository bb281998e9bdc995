#pragma once
// SystemCallCounter: the system calls made by the calling thread, as the
// kernel counts them: a perf event in counting mode on the tracepoint
// raw_syscalls:sys_enter, which fires once on every entry into the kernel by
// a system call. No tracer is attached and nothing is recorded per call.
//
// The tracepoint's id is read from the kernel's tracing file system
// (/sys/kernel/tracing, or /sys/kernel/debug/tracing where only debugfs is
// mounted). Opening the event needs the right to count kernel events
// (perf_event_paranoid at most 1 or CAP_PERFMON/CAP_SYS_ADMIN) and read access
// to that file system; where either is missing, the counter is unavailable
// and says why.

#include <string>

namespace k58627::bench {

class SystemCallCounter {
 public:
  SystemCallCounter();
  ~SystemCallCounter();
  SystemCallCounter(const SystemCallCounter&) = delete;
  SystemCallCounter& operator=(const SystemCallCounter&) = delete;

  bool available() const { return fd_ >= 0; }
  // Why the counter is unavailable (empty when it is available).
  const std::string& why() const { return why_; }
  // The system calls of this thread since the counter was opened; -1 when
  // the counter is unavailable.
  long long count() const;

 private:
  int fd_ = -1;
  std::string why_;
};

}  // namespace k58627::bench
