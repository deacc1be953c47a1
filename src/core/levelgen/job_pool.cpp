/*
 * Runs numbered jobs on several threads that draw the next index from one shared atomic counter,
 * so no index is taken twice and slow jobs do not hold up the others.
 */
#include "core/levelgen/job_pool.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace triptych::levelgen {

void RunJobs(int count, int threads, const std::function<void(int)>& job) {
  std::atomic<int> next{0};
  auto work = [&] {
    for (int i = next++; i < count; i = next++) job(i);
  };
  const unsigned hw = std::max(1U, std::thread::hardware_concurrency());
  const int n = std::clamp(threads > 0 ? threads : static_cast<int>(hw), 1, 16);
  std::vector<std::thread> pool;
  for (int t = 1; t < n; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
}

}  // namespace triptych::levelgen
