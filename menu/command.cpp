#include "menu/command.h"

namespace lifebench {

void nofn(submenu* /*node*/) {}

}  // namespace lifebench
