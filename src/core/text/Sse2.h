#pragma once

// SSE2 is part of every x86-64 processor; the text loops that run over whole
// files use it there and fall back to plain loops elsewhere.
#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#define ZOVANTA_SSE2
#endif
