// The counting operator new and delete of the benchmarks (kit/allocationcount.h).
#include "kit/allocationcount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{

// Counts each call of the replaced operator new and new[] atomically, so allocations on any thread
// add up; frees never lower the count.
std::atomic<long long> s_nAllocations{0};

void* allocate(std::size_t nSize)
{
    ++s_nAllocations;
    // A request of zero bytes still takes one byte, so a usable non-null pointer comes back, as
    // operator new must return.
    void* p = std::malloc(nSize ? nSize : 1);
    if (!p)
        throw std::bad_alloc();
    return p;
}

} // namespace

long long allocationCount()
{
    return s_nAllocations.load();
}

void* operator new(std::size_t nSize)
{
    return allocate(nSize);
}

void* operator new[](std::size_t nSize)
{
    return allocate(nSize);
}

// Every form of delete, sized or not, goes to free, matching the malloc in allocate.
void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
