// The Life-like rules' kernels (cells/engine/step.h), built once for each
// instruction set the step may use: the plain x86-64 (or whatever the
// compiler targets), AVX2 and AVX-512 on x86-64. Each set's build is the same
// source compiled with other flags (cells/engine/lifelike_body.h); the step
// takes the widest this processor runs unless told otherwise.
#pragma once

#include "cells/engine/step.h"
#include "cells/engine/tile_kernel.h"

namespace lifebench {

enum class step_isa { plain, avx2, avx512 };

// One instruction set's kernels: the 136 x 60 world in one piece (Life, and
// any rule through masks), and a tile of any other world (the same two).
// The tile kernels take job.rule as a const step_rule*.
struct lifelike_kernels {
  step_function system_life = nullptr, system_masked = nullptr;
  tile_kernel tile_life = nullptr, tile_masked = nullptr;
};

// Whether this build holds `isa`'s kernels and this processor runs them
// (plain always).
bool isa_available(step_isa isa);
// The widest available.
step_isa widest_isa();
// "plain", "avx2", "avx512".
const char* isa_name(step_isa isa);
// The kernels of an available `isa`.
const lifelike_kernels& kernels_for(step_isa isa);
// The set the step uses: the widest at start; one not available is taken
// as plain. For tests and benchmarks, which compare the sets.
void set_step_isa(step_isa isa);
step_isa step_isa_now();

// Each build's table (lifelike_plain.cpp, lifelike_avx2.cpp, lifelike_avx512.cpp).
namespace isa_plain {
const lifelike_kernels& table();
}
namespace isa_avx2 {
const lifelike_kernels& table();
}
namespace isa_avx512 {
const lifelike_kernels& table();
}

}  // namespace lifebench
