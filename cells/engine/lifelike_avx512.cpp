// The Life-like kernels built for the avx512 instruction set (cells/engine/lifelike_kernel.h).
#define LIFEBENCH_ISA_NS isa_avx512
#include "cells/engine/lifelike_body.h"
