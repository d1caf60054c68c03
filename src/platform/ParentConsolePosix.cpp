#include "platform/ParentConsole.h"

namespace ombrel {

// A POSIX program writes to the terminal it was started from already.
void useParentConsole() {}

}  // namespace ombrel
