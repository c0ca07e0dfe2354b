// What a log line or message shows for an object, worked out on the test's side: eight upper-case
// hexadecimal digits of the low 32 bits of its address.
#ifndef RIR2_TESTS_HEXADDRESS_H
#define RIR2_TESTS_HEXADDRESS_H

#include <cstdint>
#include <cstdio>
#include <string>

inline std::string hexAddress(const void* p)
{
    char szText[16];
    std::snprintf(szText, sizeof szText, "%08X", (unsigned)((uintptr_t)p & 0xFFFFFFFFu));
    return szText;
}

#endif
