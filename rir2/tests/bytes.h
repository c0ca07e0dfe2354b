// Byte buffers for the stream tests: what a memory stream holds, and parts joined into one.
#ifndef RIR2_TESTS_BYTES_H
#define RIR2_TESTS_BYTES_H

#include "rir2/memstream.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

typedef std::vector<uint8_t> Bytes;

// The bytes written to the stream so far.
inline Bytes bytesOf(RIR::MemStream& stream)
{
    const uint8_t* p = stream.getBuffer();
    return p ? Bytes(p, p + stream.size()) : Bytes();
}

inline Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& b : parts)
        out.insert(out.end(), b.begin(), b.end());
    return out;
}

#endif
