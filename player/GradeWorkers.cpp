#include "player/GradeWorkers.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "player/Interruption.h"

#ifndef _WIN32
#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#endif

namespace k58627::player {

namespace {

void gradeHere(size_t count, const MakeGradeOne& make, const TakeResult& take) {
  GradeOne gradeOne = make();
  for (size_t i = 0; i < count && !interrupted(); ++i) take(i, gradeOne(i));
}

}  // namespace

#ifdef _WIN32

unsigned defaultJobs() { return 1; }

void gradeInWorkers(size_t count, unsigned, const MakeGradeOne& make, const TakeResult& take) {
  gradeHere(count, make, take);
}

#else

unsigned defaultJobs() {
  const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
  return cores > 0 ? static_cast<unsigned>(cores) : 1u;
}

namespace {

// What a worker sends: 'S' and the index of the file it starts on; 'R', the
// index and the result (the file's name is the parent's to know).
constexpr char kStarted = 'S';
constexpr char kResult = 'R';

class Encoder {
 public:
  void byte(char c) { bytes_.push_back(c); }
  void number(uint64_t n) { bytes_.append(reinterpret_cast<const char*>(&n), sizeof n); }
  void text(const std::string& s) {
    number(s.size());
    bytes_ += s;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Reads records from the bytes received so far; false when the next one is not whole yet.
class Decoder {
 public:
  Decoder(const std::string& bytes, size_t from) : bytes_(bytes), at_(from) {}
  bool byte(char& c) {
    if (at_ + 1 > bytes_.size()) return false;
    c = bytes_[at_++];
    return true;
  }
  bool number(uint64_t& n) {
    if (at_ + sizeof n > bytes_.size()) return false;
    std::memcpy(&n, bytes_.data() + at_, sizeof n);
    at_ += sizeof n;
    return true;
  }
  bool text(std::string& s) {
    uint64_t size = 0;
    if (!number(size) || at_ + size > bytes_.size()) return false;
    s.assign(bytes_, at_, size);
    at_ += size;
    return true;
  }
  size_t used() const { return at_; }

 private:
  const std::string& bytes_;
  size_t at_;
};

std::string encodeResult(size_t index, const GradeResult& result) {
  Encoder e;
  e.byte(kResult);
  e.number(index);
  e.byte(result.verdict ? 1 : 0);
  if (result.verdict) {
    e.number(static_cast<uint64_t>(static_cast<uint32_t>(result.verdict->question)));
    e.text(result.verdict->cause);
    e.byte(result.verdict->general ? 1 : 0);
    e.byte(result.verdict->bravoNuance ? 1 : 0);
    e.text(result.verdict->message);
  }
  e.text(result.problem);
  return e.bytes();
}

bool decodeResult(Decoder& d, GradeResult& result) {
  char graded = 0;
  if (!d.byte(graded)) return false;
  if (graded) {
    Verdict v;
    uint64_t question = 0;
    char general = 0, bravo = 0;
    if (!d.number(question) || !d.text(v.cause) || !d.byte(general) || !d.byte(bravo) || !d.text(v.message))
      return false;
    v.question = static_cast<int32_t>(question);
    v.general = general != 0;
    v.bravoNuance = bravo != 0;
    result.verdict = v;
  }
  return d.text(result.problem);
}

bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The body of a worker process: grades the files it takes until none is left.
[[noreturn]] void work(int fd, std::atomic<uint64_t>& next, size_t count, const MakeGradeOne& make) {
  int status = 0;
  try {
    GradeOne gradeOne = make();
    while (!interrupted()) {
      const uint64_t index = next.fetch_add(1);
      if (index >= count) break;
      Encoder started;
      started.byte(kStarted);
      started.number(index);
      if (!writeAll(fd, started.bytes()) || !writeAll(fd, encodeResult(index, gradeOne(index)))) {
        status = 3;
        break;
      }
    }
  } catch (...) {
    status = 3;
  }
  ::close(fd);
  // No exit handlers: they belong to the parent (its streams, its tests).
  ::_exit(status);
}

struct Worker {
  pid_t pid = -1;
  int fd = -1;
  std::string received;
  std::optional<size_t> grading;  // the index started and not yet reported
};

std::string howItEnded(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  if (WIFSIGNALED(status)) return "the grading process ended on signal " + std::to_string(WTERMSIG(status));
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    return "the grading process ended with status " + std::to_string(WEXITSTATUS(status));
  return "the grading process ended before its result";
}

// Takes the whole records a worker sent; the rest waits for more bytes.
void takeRecords(Worker& w, std::map<size_t, GradeResult>& results) {
  size_t used = 0;
  while (true) {
    Decoder r(w.received, used);
    char kind = 0;
    uint64_t index = 0;
    if (!r.byte(kind) || !r.number(index)) break;
    if (kind == kStarted) {
      w.grading = index;
    } else {
      GradeResult result;
      if (!decodeResult(r, result)) break;
      results[index] = std::move(result);
      w.grading.reset();
    }
    used = r.used();
  }
  w.received.erase(0, used);
}

}  // namespace

void gradeInWorkers(size_t count, unsigned jobs, const MakeGradeOne& make, const TakeResult& take) {
  jobs = static_cast<unsigned>(std::min<size_t>(jobs, count));
  if (jobs <= 1) return gradeHere(count, make, take);
  void* shared =
      ::mmap(nullptr, sizeof(std::atomic<uint64_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) return gradeHere(count, make, take);
  auto* next = new (shared) std::atomic<uint64_t>(0);
  std::vector<Worker> workers;
  for (unsigned j = 0; j < jobs; ++j) {
    int fds[2];
    if (::pipe(fds) != 0) break;
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      for (const auto& w : workers) ::close(w.fd);
      work(fds[1], *next, count, make);
    }
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      break;
    }
    workers.push_back(Worker{pid, fds[0], {}, {}});
  }
  std::map<size_t, GradeResult> results;
  size_t handedOn = 0;
  auto handOn = [&] {
    for (auto found = results.find(handedOn); found != results.end(); found = results.find(handedOn)) {
      take(handedOn++, std::move(found->second));
      results.erase(found);
    }
  };
  size_t open = workers.size();
  while (open > 0) {
    std::vector<pollfd> polled;
    std::vector<Worker*> polledWorkers;
    for (auto& w : workers)
      if (w.fd >= 0) {
        polled.push_back(pollfd{w.fd, POLLIN, 0});
        polledWorkers.push_back(&w);
      }
    if (::poll(polled.data(), polled.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (size_t i = 0; i < polled.size(); ++i) {
      if (!(polled[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Worker& w = *polledWorkers[i];
      char buffer[65536];
      ssize_t n = ::read(w.fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) {
        w.received.append(buffer, static_cast<size_t>(n));
        takeRecords(w, results);
        continue;
      }
      ::close(w.fd);
      w.fd = -1;
      --open;
      const std::string ending = howItEnded(w.pid);
      if (w.grading) results[*w.grading] = GradeResult{{}, std::nullopt, ending};
    }
    handOn();
  }
  // Files no worker took: every worker ended early (or the grading was interrupted).
  if (!interrupted())
    for (size_t i = handedOn; i < count; ++i)
      if (!results.count(i)) results[i] = GradeResult{{}, std::nullopt, "no grading process was left to grade it"};
  handOn();
  ::munmap(shared, sizeof(std::atomic<uint64_t>));
}

#endif

}  // namespace k58627::player
