// allocationCount: how many allocations the program has made through C++ new so far.
//
// The benchmark programs that use it replace the global operator new and delete (in
// allocationcount.cpp, linked into a program only when it calls allocationCount) with ones
// that count, so that a figure such as the allocations of a level's load can be printed.
// Allocations of C libraries through malloc are not counted.
#ifndef DBD_BENCH_KIT_ALLOCATIONCOUNT_H
#define DBD_BENCH_KIT_ALLOCATIONCOUNT_H

long long allocationCount();

#endif
