// The picture factory of fuzz targets that make a large picture for every input (a label sized
// to its text, up to a screen): a MemImageFactory whose large blank pictures take their pixels
// from memory kept for reuse, instead of a fresh allocation that AddressSanitizer maps, marks and
// unmaps again for every picture.
//
// Reuse hides no fault: memory in the pool is poisoned, so a picture's pixels read or written
// after the picture is gone are reported as they are without the pool; a picture handed out gets
// exactly its own bytes unpoisoned, so a write past its end is reported too; and its bytes are
// zeroed, the state a new picture has. Small pictures are made as MemImageFactory makes them.
#ifndef FUZZ_FUZZPICTUREPOOL_H
#define FUZZ_FUZZPICTUREPOOL_H

#include "rir2/refcount.h"
#include "testkit/memimage.h"
#include "testkit/memimagefactory.h"

#include <sanitizer/asan_interface.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

class FuzzPicturePoolFactory : public MemImageFactory
{
public:
    // Pictures of more bytes than this come from the pool (a label of a line or two and the
    // pictures a target draws into are tens of kilobytes, each made afresh for every input):
    // below it the allocator's own reuse of freed memory costs less than the pool.
    static const int64_t POOLED_FROM_BYTES = (int64_t)16 << 10;
    // The bytes of one pooled block: the largest picture a label makes, 1024 x 1024 at 32 bits.
    // A larger picture is made as MemImageFactory makes it.
    static const int64_t BLOCK_BYTES = (int64_t)4 << 20;

    FuzzPicturePoolFactory() : m_pPool(new Pool()) {}

protected:
    MemPixelStore* newBlankStore(int nWidth, int nHeight, const PixelFormat& format) override
    {
        const int nBits = (int)format.m_nBitsPerPixel;
        const int64_t nBytes = (int64_t)nWidth * nHeight * (nBits / 8);
        if ((nBits != 16 && nBits != 24 && nBits != 32) || nBytes <= POOLED_FROM_BYTES ||
            nBytes > BLOCK_BYTES)
            return MemImageFactory::newBlankStore(nWidth, nHeight, format);
        uint8_t* pBlock = m_pPool->take((size_t)nBytes);
        try
        {
            return new PooledStore(m_pPool, pBlock, (size_t)nBytes, nWidth, nHeight, format);
        }
        catch (...)
        {
            m_pPool->giveBack(pBlock, (size_t)nBytes);
            throw;
        }
    }

private:
    // The blocks not in use, poisoned.
    class Pool : public RIR::RefCountedObject
    {
    public:
        ~Pool() override
        {
            for (uint8_t* pBlock : m_apFree)
            {
                ASAN_UNPOISON_MEMORY_REGION(pBlock, (size_t)BLOCK_BYTES);
                std::free(pBlock);
            }
        }

        // A block whose first nBytes are zero and may be used, the rest poisoned.
        uint8_t* take(size_t nBytes)
        {
            uint8_t* pBlock = nullptr;
            if (m_apFree.empty())
            {
                pBlock = static_cast<uint8_t*>(std::malloc((size_t)BLOCK_BYTES));
                if (!pBlock)
                    throw std::bad_alloc();
                ASAN_POISON_MEMORY_REGION(pBlock, (size_t)BLOCK_BYTES);
            }
            else
            {
                pBlock = m_apFree.back();
                m_apFree.pop_back();
            }
            ASAN_UNPOISON_MEMORY_REGION(pBlock, nBytes);
            std::memset(pBlock, 0, nBytes);
            return pBlock;
        }

        void giveBack(uint8_t* pBlock, size_t nBytes)
        {
            ASAN_POISON_MEMORY_REGION(pBlock, nBytes);
            m_apFree.push_back(pBlock);
        }

    private:
        std::vector<uint8_t*> m_apFree;
    };

    // A store over a pooled block, which goes back to the pool with the store.
    class PooledStore : public MemPixelStore
    {
    public:
        PooledStore(const RIR::SmartPtr<Pool>& pPool, uint8_t* pBlock, size_t nBytes, int nWidth,
                    int nHeight, const PixelFormat& format)
            : MemPixelStore(pBlock, nWidth, nHeight, nWidth * (int)(format.m_nBitsPerPixel / 8),
                            format),
              m_pPool(pPool), m_pBlock(pBlock), m_nBytes(nBytes)
        {
        }
        ~PooledStore() override { m_pPool->giveBack(m_pBlock, m_nBytes); }

    private:
        RIR::SmartPtr<Pool> m_pPool;
        uint8_t* m_pBlock;
        size_t m_nBytes;
    };

    RIR::SmartPtr<Pool> m_pPool;
};

#endif
