/*
 * Turns hash keys into text: strings in double quotes, integers in decimal, pointers as hex of
 * lowAddress.
 */
#include "rir2/hash.h"

#include "rir2/address.h"

namespace RIR
{

String keyToString(const String& sKey)
{
    return String("\"") + sKey + "\"";
}

String keyToString(int32_t nKey)
{
    return String::format("%d", nKey);
}

String keyToString(const void* pKey)
{
    return String::format("0x%08X", lowAddress(pKey));
}

} // namespace RIR
