// The shaped rules' kernel built for plain x86-64 (cells/engine/shaped_body.h).
#define LIFEBENCH_ISA_NS isa_plain
#include "cells/engine/shaped_body.h"
