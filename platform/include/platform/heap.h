// The C library's heap, set up once for a process that runs the core.
#pragma once

namespace platform {

// Freed memory at the top of the heap stays with the process instead of going back to the system,
// the heap grows in large steps, and large blocks come from the heap too: a frame, a script run or
// a texture load that frees and takes again the same blocks pays no brk call, mapping or page fault
// for them. The heap's reservation is backed by huge pages where the system gives them on request,
// so memory touched for the first time costs few page faults. Later calls change nothing.
void KeepFreedHeap();

}  // namespace platform
