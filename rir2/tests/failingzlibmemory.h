// Test helper: zlib on a system out of memory. While a FailingZlibMemory lives, every ZStream made
// hands zlib an allocator under which the allocation numbered nFailAt (0 the first made after the
// helper, counted across streams) and every later one fail: 0 fails inflateInit's or deflateInit's
// state, 1 the window inflate allocates at its first output.
//
//     {
//         FailingZlibMemory noMemory(1);
//         ZStream reader(&in, 9);          // its state is allocated
//         reader.read(n, buffer);          // its window is not: Z_MEM_ERROR
//     }
#ifndef RIR2_TESTS_FAILINGZLIBMEMORY_H
#define RIR2_TESTS_FAILINGZLIBMEMORY_H

#include "rir2/zstream.h"

#include <cstdlib>
#include <zlib.h>

class FailingZlibMemory
{
public:
    explicit FailingZlibMemory(int nFailAt)
    {
        state().nAllocations = 0;
        state().nFailAt = nFailAt;
        RIR::ZStream::setMemoryFunctions(&allocate, &release, Z_NULL);
    }
    ~FailingZlibMemory() { RIR::ZStream::setMemoryFunctions(nullptr, nullptr, nullptr); }

    FailingZlibMemory(const FailingZlibMemory&) = delete;
    FailingZlibMemory& operator=(const FailingZlibMemory&) = delete;

private:
    struct State
    {
        int nAllocations = 0;
        int nFailAt = 0;
    };
    static State& state()
    {
        static State s_state;
        return s_state;
    }
    static voidpf allocate(voidpf, uInt nItems, uInt nSize)
    {
        if (state().nAllocations++ >= state().nFailAt)
            return Z_NULL;
        return std::calloc(nItems, nSize);
    }
    static void release(voidpf, voidpf pAddress) { std::free(pAddress); }
};

#endif
