/*
 * Keeps a nesting count, so an inner ChoosingKeys ending leaves choosing_keys() true.
 */
#include "menu/keychoice.h"

namespace lifebench {
namespace {

int depth = 0;

}  // namespace

ChoosingKeys::ChoosingKeys() { ++depth; }
ChoosingKeys::~ChoosingKeys() { --depth; }

bool choosing_keys() { return depth > 0; }

}  // namespace lifebench
