#pragma once
// The collector's interface, always with thread support: every thread that holds managed pointers is
// registered with it and is stopped (by signals) while it marks.
#ifndef GC_THREADS
#define GC_THREADS
#endif
#include <gc.h>
