// The Life-like kernels built for the plain instruction set (cells/engine/lifelike_kernel.h).
#define LIFEBENCH_ISA_NS isa_plain
#include "cells/engine/lifelike_body.h"
