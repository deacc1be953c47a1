#pragma once
// The level tools' worker threads: levels are independent jobs, each taken by whichever
// thread is free next.

#include <functional>

namespace triptych::levelgen {

// Calls job(i) once for each i in 0 .. count-1 on `threads` threads (0 or less: one per core;
// at most 16), the calling thread among them. Returns when every job has run; a job writes
// only its own results.
void RunJobs(int count, int threads, const std::function<void(int)>& job);

}  // namespace triptych::levelgen
