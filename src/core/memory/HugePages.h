#pragma once

#include <cstddef>

// The size of a huge page on x86-64 and of most on other processors.
constexpr std::size_t kHugePageSize = std::size_t(2) << 20;

// Asks the system to back the whole huge pages of a range with huge pages.
// Memory touched for the first time costs a page fault for every 4 KiB;
// megabytes then cost a few faults instead. Only a wish: where the system has
// no huge pages, nothing changes.
void askForHugePages(void* data, std::size_t bytes);
