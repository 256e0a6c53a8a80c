// The threads that step big worlds: a pool started on first use, whose
// threads wait for work spinning a little (a generation follows the last
// within microseconds in a fast run) and then asleep.
//
// parallel_for(count, ...) calls task(context, i) once for each i from 0 to
// count - 1, on the pool's threads and the calling one, in chunks taken in
// turn; it returns when every call has returned. The calls must not depend
// on one another's order: whatever they write is the same whichever thread
// made each. One call at a time (the step's).
#pragma once

namespace lifebench {

using pool_task = void (*)(void* context, int i);
void parallel_for(int count, pool_task task, void* context);

// The most threads a step uses, the calling one included: from 1 (none
// besides it) up; 0, the default, for one per core of this machine. Takes
// effect at the next parallel_for.
void set_step_threads(int threads);
// The threads the next parallel_for may use (1 up).
int step_threads();

}  // namespace lifebench
