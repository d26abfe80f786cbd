#pragma once

#include <cstddef>

// Lets the next `bytes` of the calling thread's small allocations land on
// memory that is already faulted in. Memory touched for the first time costs
// a page fault for every 4 KiB; on a virtual machine such a fault takes some
// 12 µs, and starting the main window with a large job list touches megabytes
// of new heap. Faulted in as huge pages of 2 MiB, the same memory costs a
// twentieth of that.
//
// On Linux with glibc the block is taken from the heap, faulted in (in huge
// pages where the system has them) and given back, and malloc keeps it for
// what comes next. Elsewhere, and on a kernel that cannot fault a range in,
// it does nothing: the pages are then faulted in as they are touched, as
// ever. Returns whether the block was faulted in.
bool prefaultHeap(std::size_t bytes);
