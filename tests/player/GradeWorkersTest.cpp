// Grading in worker processes: results handed on in the order of the files
// whatever order the workers finish in, and a worker that dies fails only the
// file it was grading.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "player/GradeWorkers.h"

namespace k58627::player {
namespace {

struct Taken {
  std::vector<size_t> order;
  std::vector<GradeResult> results;
};

Taken gradeWith(size_t count, unsigned jobs, GradeOne gradeOne) {
  Taken taken;
  gradeInWorkers(
      count, jobs, [&] { return gradeOne; },
      [&](size_t i, GradeResult r) {
        taken.order.push_back(i);
        taken.results.push_back(std::move(r));
      });
  return taken;
}

GradeResult verdictFor(size_t i) {
  GradeResult r;
  r.verdict = Verdict{704, i % 2 ? "B" : "", false, false, "message " + std::to_string(i) + " é"};
  return r;
}

TEST(GradeWorkers, ResultsComeInTheOrderOfTheFilesWhateverOrderTheyAreGradedIn) {
  const size_t count = 12;
  for (unsigned jobs : {1u, 3u}) {
    SCOPED_TRACE(jobs);
    // The earlier files take longer, so that the later ones are done first.
    Taken taken = gradeWith(count, jobs, [&](size_t i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(i < 3 ? 30 : 1));
      return verdictFor(i);
    });
    ASSERT_EQ(taken.order.size(), count);
    for (size_t i = 0; i < count; ++i) {
      EXPECT_EQ(taken.order[i], i);
      ASSERT_TRUE(taken.results[i].verdict);
      EXPECT_EQ(taken.results[i].verdict->cause, verdictFor(i).verdict->cause);
      EXPECT_EQ(taken.results[i].verdict->message, verdictFor(i).verdict->message);
      EXPECT_EQ(taken.results[i].verdict->question, 704);
    }
  }
}

TEST(GradeWorkers, AProblemComesBackAsItWasSent) {
  Taken taken = gradeWith(3, 2, [](size_t i) {
    GradeResult r;
    r.problem = std::string(i * 40000, 'x') + "no such file";  // longer than a pipe's buffer
    return r;
  });
  ASSERT_EQ(taken.results.size(), 3u);
  EXPECT_FALSE(taken.results[2].graded());
  EXPECT_EQ(taken.results[2].problem.size(), 80000u + 12);
}

TEST(GradeWorkers, AWorkerThatDiesFailsOnlyTheFileItWasGrading) {
  const pid_t parent = ::getpid();
  Taken taken = gradeWith(6, 2, [parent](size_t i) {
    if (i == 2 && ::getpid() != parent) std::raise(SIGKILL);
    return verdictFor(i);
  });
  ASSERT_EQ(taken.results.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    if (i == 2) {
      EXPECT_FALSE(taken.results[i].graded());
      EXPECT_EQ(taken.results[i].problem, "the grading process ended on signal 9");
    } else {
      EXPECT_TRUE(taken.results[i].graded());
    }
  }
}

TEST(GradeWorkers, WhenEveryWorkerDiesTheFilesLeftAreNamed) {
  const pid_t parent = ::getpid();
  Taken taken = gradeWith(5, 2, [parent](size_t i) {
    if (::getpid() != parent) std::raise(SIGKILL);
    return verdictFor(i);
  });
  ASSERT_EQ(taken.results.size(), 5u);
  EXPECT_EQ(taken.results[0].problem, "the grading process ended on signal 9");
  EXPECT_EQ(taken.results[4].problem, "no grading process was left to grade it");
}

}  // namespace
}  // namespace k58627::player
