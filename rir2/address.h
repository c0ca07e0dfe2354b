// How message texts show an object: the low 32 bits of its address.
//
// Log lines, notes and error messages name an object by its address in eight hexadecimal
// digits ("Prev PM %08X\n", "Hash key not found : 0x%08X"). A pointer is never handed to "%X"
// itself (undefined on a 64-bit system); it goes through lowAddress:
//     logPrintf("this = %08X\n", RIR::lowAddress(this));
// The texts are for a reader of the log: two objects whose addresses differ only above the low
// 32 bits print alike, so nothing may use such a text as a key.
#ifndef RIR2_ADDRESS_H
#define RIR2_ADDRESS_H

#include <cstdint>

namespace RIR
{

// The low 32 bits of the address (0 for null), the value "%08X" and "0x%08X" print.
inline unsigned int lowAddress(const void* p)
{
    return (unsigned int)(uint32_t)(uintptr_t)p;
}

} // namespace RIR

#endif
