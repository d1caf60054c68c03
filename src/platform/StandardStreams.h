#pragma once
// The standard streams carry bytes as they are: on Windows the C library would otherwise turn
// "\n" into "\r\n" on output and drop "\r" on input, and a tool's output would differ by system.

namespace ombrel {

void useBinaryStandardStreams();

}  // namespace ombrel
