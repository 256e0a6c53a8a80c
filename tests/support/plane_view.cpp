/*
 * Spells out part of new_ptr's plane as text, both bounds included, so c0 = c1 gives one column.
 */
#include "support/plane_view.h"

#include "cells/engine/plane.h"

namespace lifebench::testing {

std::string world_rows(int c0, int c1, int r0, int r1) {
  std::string s;
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) s += cell_at(new_ptr, c, r) ? '*' : '.';
    s += '\n';
  }
  return s;
}

}  // namespace lifebench::testing
