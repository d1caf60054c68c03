/*
 * Switches stdin, stdout and stderr to binary mode, so bytes pass through the C library
 * untranslated.
 */
#include "platform/StandardStreams.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <initializer_list>

namespace ombrel {

void useBinaryStandardStreams() {
    for (std::FILE* stream : {stdin, stdout, stderr}) {
        ::_setmode(::_fileno(stream), _O_BINARY);
    }
}

}  // namespace ombrel
