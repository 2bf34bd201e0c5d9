#include "platform/memory/FreeMemory.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {

void releaseFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace platform
