#pragma once

#include <QtGlobal>

// The HTTP transfer interface lives in a shared library of its own, so that
// the program and the network module that implements it share one class.
#if defined(ZOVANTA_HTTP_LIBRARY)
#define ZOVANTA_HTTP_EXPORT Q_DECL_EXPORT
#else
#define ZOVANTA_HTTP_EXPORT Q_DECL_IMPORT
#endif
