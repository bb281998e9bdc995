#pragma once
// GradeWorkers: grading many files at once. The module is created through a
// platform that is process-wide (one current platform per process), so each
// job is a worker process of its own, forked before any desktop exists: each
// worker makes its own desktop and module, takes the next file not yet taken
// (a counter shared by the workers), and sends its results back through a
// pipe. Results are handed on in the order of the files, as soon as every
// earlier one is in. A worker that dies fails only the file it was grading.
// One job (and Windows, which has no fork) grades in this process.

#include <cstddef>
#include <functional>

#include "player/Grader.h"

namespace k58627::player {

// Grades the file at an index; made once in each worker.
using GradeOne = std::function<GradeResult(size_t index)>;
using MakeGradeOne = std::function<GradeOne()>;
// Receives every result, in the order of the indexes.
using TakeResult = std::function<void(size_t index, GradeResult result)>;

// Grades the indexes 0 to count - 1 with up to jobs workers.
void gradeInWorkers(size_t count, unsigned jobs, const MakeGradeOne& make, const TakeResult& take);

// The number of jobs when none is asked for: the processor's cores (one on
// Windows, where the files are graded in this process).
unsigned defaultJobs();

}  // namespace k58627::player
