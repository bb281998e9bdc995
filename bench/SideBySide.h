#pragma once
// Two operations timed side by side in one run: their samples are taken in
// turn (A, B, A, B, ...), so that a change of the machine's load during the
// run weighs on both alike, and compared by their medians. On a machine
// shared with other work a ratio measured this way is steadier than two
// absolute times measured apart.

#include <functional>

namespace k58627::bench {

// An operation and its untimed preparation (run before each sample).
struct Timed {
  std::function<void()> before;
  std::function<void()> op;
};

struct SideBySide {
  double medianA = 0;  // seconds per operation
  double medianB = 0;
  double ratio() const { return medianB / medianA; }
};

// Times a and b in turn until each has had at least minSeconds and minSamples;
// each sample runs its operation batch times.
SideBySide timeSideBySide(const Timed& a, const Timed& b, double minSeconds = 0.3, int minSamples = 7, int batch = 1);

}  // namespace k58627::bench
