// The AddressSanitizer allocator of a fuzz target that makes and drops many pictures per input
// (labels rendered with the game's fonts): freed memory is kept by the process instead of being
// handed back to the system every few seconds, after which every new picture would fault its
// pages in again, a cost that dwarfs the drawing itself. The checks are untouched: the quarantine
// that finds a use after free keeps its size, and the user's ASAN_OPTIONS still win.
//
// Included by exactly one source of a target (it defines the hook AddressSanitizer calls).
#ifndef FUZZ_FUZZALLOCATOR_H
#define FUZZ_FUZZALLOCATOR_H

extern "C" const char* __asan_default_options()
{
    return "allocator_release_to_os_interval_ms=-1";
}

#endif
