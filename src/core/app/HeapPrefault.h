#pragma once

#include <cstddef>

// Lets the next `bytes` of the calling thread's small allocations land on
// memory that is already faulted in. Memory touched for the first time costs
// a page fault for every 4 KiB, and on a virtual machine a fault can cost ten
// times what the same page costs when a whole range is faulted in by one call.
// Starting the main window and filling a large job list touch megabytes of
// new heap, page by page.
//
// On Linux with glibc the block is taken from the heap, faulted in and given
// back, and malloc keeps it for what comes next. Elsewhere, and on a kernel
// that cannot fault a range in, it does nothing: the pages are then faulted
// in as they are touched, as ever. Returns whether the block was faulted in.
bool prefaultHeap(std::size_t bytes);
