// Handing freed heap memory back to the system after a large load (the
// catalogue at login): the allocator otherwise keeps the pages of the
// parse's freed buffers for later use, and the program's resident size stays
// that of the load. Does nothing where the allocator has no such call.
#pragma once

namespace platform {

void releaseFreedMemory();

}  // namespace platform
