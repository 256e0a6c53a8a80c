// The shaped rules' kernel built for the avx2 instruction set (cells/engine/shaped_body.h).
#define LIFEBENCH_ISA_NS isa_avx2
#include "cells/engine/shaped_body.h"
