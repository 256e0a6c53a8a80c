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
// the threads inside the last job waited out, the job's fields written,
// `closed` cleared and `epoch` advanced. A thread enters by counting itself in
// `inside` and checking that the epoch it saw is still open; inside, the
// job's fields are its own to read.
class pool {
 public:
  explicit pool(int workers) : bells_(static_cast<std::size_t>(workers)) {
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this, i] { serve(i); });
  }
  ~pool() {
    close();
    quit_.store(true);
    epoch_.fetch_add(1);
    for (bell& b : bells_) ring(b);
    for (std::thread& t : threads_) t.join();
  }
  pool(const pool&) = delete;
  pool& operator=(const pool&) = delete;

  // On `helpers` of the pool's threads besides the caller's.
  void run(int count, int helpers, pool_task task, void* context) {
    close();
    task_ = task;
    context_ = context;
    count_ = count;
    helpers_ = helpers;
    chunk_ = std::max(1, count / (4 * (helpers + 1)));
    next_.store(0, std::memory_order_relaxed);
    done_.store(0, std::memory_order_relaxed);
    closed_.store(false);
    epoch_.fetch_add(1);
    for (int i = 0; i < helpers; ++i)
      if (bells_[static_cast<std::size_t>(i)].asleep.load()) ring(bells_[static_cast<std::size_t>(i)]);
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

  // Thread `index`'s loop: a thread that had no part in the last job
  // sleeps at once.
  void serve(int index) {
    std::uint32_t seen = 0;
    bool took_part = true;
    for (;;) {
      std::uint32_t now = epoch_.load();
      for (int spin = 0; took_part && now == seen && spin < kSpins; ++spin) {
        pause();
        now = epoch_.load();
      }
      if (now == seen) {
        bell& b = bells_[static_cast<std::size_t>(index)];
        const std::uint32_t rung = b.rings.load();
        b.asleep.store(true);
        if (epoch_.load() == seen) b.rings.wait(rung);
        b.asleep.store(false);
        took_part = true;  // woken for a job: spin for the next
        continue;
      }
      seen = now;
      if (quit_.load()) return;
      inside_.fetch_add(1);
      if (!closed_.load() && epoch_.load() == now) {
        took_part = index < helpers_;
        if (took_part) work();
      }  // else too late for a job that is done: likely wanted for the next
      inside_.fetch_sub(1);
    }
  }

  // A sleeping thread's own wakening, so that a job wakes only the threads
  // it wants: the thread marks itself asleep, checks the epoch, and waits
  // for `rings` to change; a job rings those of its threads marked asleep.
  struct bell {
    std::atomic<std::uint32_t> rings{0};
    std::atomic<bool> asleep{false};
  };
  static void ring(bell& b) {
    b.rings.fetch_add(1);
    b.rings.notify_one();
  }

  std::vector<bell> bells_;
  std::vector<std::thread> threads_;
  std::atomic<std::uint32_t> epoch_{0};
  std::atomic<bool> closed_{true};
  std::atomic<bool> quit_{false};
  std::atomic<int> inside_{0};
  std::atomic<int> next_{0};
  std::atomic<int> done_{0};
  pool_task task_ = nullptr;
  void* context_ = nullptr;
  int count_ = 0;
  int helpers_ = 0;
  int chunk_ = 1;
};

int wanted_threads = 0;  // 0: one a core
std::unique_ptr<pool> the_pool;
int pool_threads = 0;  // the threads the pool was made for, the caller included

}  // namespace

void set_step_threads(int threads) { wanted_threads = std::max(0, threads); }

bool step_threads_chosen() { return wanted_threads > 0; }

int step_threads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return 1;  // the page has no threads
#endif
  if (wanted_threads > 0) return wanted_threads;
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void parallel_for(int count, pool_task task, void* context, int per_thread) {
  const int threads = step_threads();
  const int helpers = std::min(threads, count / std::max(1, per_thread)) - 1;
  if (helpers <= 0) {
    for (int i = 0; i < count; ++i) task(context, i);
    return;
  }
  if (!the_pool || pool_threads != threads) {
    the_pool.reset();
    the_pool = std::make_unique<pool>(threads - 1);
    pool_threads = threads;
  }
  the_pool->run(count, helpers, task, context);
}

}  // namespace lifebench
