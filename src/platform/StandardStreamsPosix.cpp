#include "platform/StandardStreams.h"

namespace ombrel {

// POSIX streams have no text mode.
void useBinaryStandardStreams() {}

}  // namespace ombrel
