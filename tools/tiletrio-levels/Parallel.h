#pragma once
// Runs fn(i) for i in [0, count) on `jobs` threads (0 = every core), each thread taking the next
// index when it is free.
#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace levels {

inline int DefaultJobs() {
    return std::max(1u, std::thread::hardware_concurrency());
}

inline void ParallelFor(int count, int jobs, const std::function<void(int index, int worker)>& fn) {
    if (jobs <= 0) jobs = DefaultJobs();
    jobs = std::max(1, std::min(jobs, count));
    std::atomic<int> next{0};
    auto work = [&](int worker) {
        for (int i = next++; i < count; i = next++) fn(i, worker);
    };
    if (jobs == 1) return work(0);
    std::vector<std::thread> threads;
    for (int w = 0; w < jobs; ++w) threads.emplace_back(work, w);
    for (std::thread& t : threads) t.join();
}

}  // namespace levels
