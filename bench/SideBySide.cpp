#include "SideBySide.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace k58627::bench {

namespace {

double secondsOf(const Timed& timed, int batch) {
  if (timed.before) timed.before();
  const std::function<void()>& op = timed.op;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < batch; ++i) op();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / batch;
}

double median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  const size_t n = samples.size();
  return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

}  // namespace

SideBySide timeSideBySide(const Timed& a, const Timed& b, double minSeconds, int minSamples, int batch) {
  std::vector<double> samplesA, samplesB;
  double totalA = 0, totalB = 0;
  while (static_cast<int>(samplesA.size()) < minSamples || totalA < minSeconds || totalB < minSeconds) {
    samplesA.push_back(secondsOf(a, batch));
    samplesB.push_back(secondsOf(b, batch));
    totalA += samplesA.back() * batch;
    totalB += samplesB.back() * batch;
  }
  return {median(samplesA), median(samplesB)};
}

}  // namespace k58627::bench
