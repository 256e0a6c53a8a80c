#include "cells/engine/step_pool.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace lifebench {
namespace {

inline void pause() {
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#endif
}

// Spins of a waiting thread before it sleeps: some tens of microseconds.
constexpr int kSpins = 4000;

// A job is published in three moves: `closed` set (no thread may enter),
// the threads inside the last job waited out, the job's fields written and
// `epoch` advanced, `closed` cleared. A thread enters by counting itself in
// `inside` and checking that the epoch it saw is still open; inside, the
// job's fields are its own to read.
class pool {
 public:
  explicit pool(int workers) {
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { serve(); });
  }
  ~pool() {
    close();
    quit_.store(true);
    epoch_.fetch_add(1);
    epoch_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  pool(const pool&) = delete;
  pool& operator=(const pool&) = delete;

  void run(int count, pool_task task, void* context) {
    close();
    task_ = task;
    context_ = context;
    count_ = count;
    chunk_ = std::max(1, count / (4 * (static_cast<int>(threads_.size()) + 1)));
    next_.store(0, std::memory_order_relaxed);
    done_.store(0, std::memory_order_relaxed);
    epoch_.fetch_add(1);
    closed_.store(false);
    if (sleepers_.load() > 0) epoch_.notify_all();
    work();
    while (done_.load(std::memory_order_acquire) != count) pause();
  }

 private:
  // No thread may enter; those inside the last job have left.
  void close() {
    closed_.store(true);
    while (inside_.load() != 0) pause();
  }

  void work() {
    for (;;) {
      const int from = next_.fetch_add(chunk_, std::memory_order_relaxed);
      if (from >= count_) return;
      const int to = std::min(count_, from + chunk_);
      for (int i = from; i < to; ++i) task_(context_, i);
      done_.fetch_add(to - from, std::memory_order_release);
    }
  }

  void serve() {
    std::uint32_t seen = 0;
    for (;;) {
      std::uint32_t now = epoch_.load();
      for (int spin = 0; now == seen && spin < kSpins; ++spin) {
        pause();
        now = epoch_.load();
      }
      if (now == seen) {
        sleepers_.fetch_add(1);
        epoch_.wait(seen);
        sleepers_.fetch_sub(1);
        continue;
      }
      seen = now;
      if (quit_.load()) return;
      inside_.fetch_add(1);
      if (!closed_.load() && epoch_.load() == now) work();
      inside_.fetch_sub(1);
    }
  }

  std::vector<std::thread> threads_;
  std::atomic<std::uint32_t> epoch_{0};
  std::atomic<bool> closed_{true};
  std::atomic<bool> quit_{false};
  std::atomic<int> inside_{0};
  std::atomic<int> sleepers_{0};
  std::atomic<int> next_{0};
  std::atomic<int> done_{0};
  pool_task task_ = nullptr;
  void* context_ = nullptr;
  int count_ = 0;
  int chunk_ = 1;
};

int wanted_threads = 0;  // 0: one a core
std::unique_ptr<pool> the_pool;
int pool_threads = 0;  // the threads the pool was made for, the caller included

}  // namespace

void set_step_threads(int threads) { wanted_threads = std::max(0, threads); }

int step_threads() {
  if (wanted_threads > 0) return wanted_threads;
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void parallel_for(int count, pool_task task, void* context) {
  const int threads = step_threads();
  if (threads <= 1 || count <= 1) {
    for (int i = 0; i < count; ++i) task(context, i);
    return;
  }
  if (!the_pool || pool_threads != threads) {
    the_pool.reset();
    the_pool = std::make_unique<pool>(threads - 1);
    pool_threads = threads;
  }
  the_pool->run(count, task, context);
}

}  // namespace lifebench
