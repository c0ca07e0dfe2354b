#include "platform/sdl/ttftext.h"

#include "rir2/calltrace.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{

const char REPLACEMENT[] = "\xEF\xBF\xBD"; // U+FFFD

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// What a byte starts: the length of the shortest-form sequence of a character up to U+10FFFF
// it leads (1 to 4; 0 for continuation bytes, C0, C1 and F5 to FF), and the range its second
// byte must lie in, narrower than a continuation's after E0 and F0 (no overlong forms), ED (no
// surrogate halves) and F4 (nothing beyond U+10FFFF). A table, so that a byte is classed without
// a chain of comparisons.
struct Lead
{
    uint8_t nLength;
    uint8_t nSecondLow;
    uint8_t nSecondHigh;
};

constexpr Lead lead(int nLength, int nSecondLow, int nSecondHigh)
{
    return {(uint8_t)nLength, (uint8_t)nSecondLow, (uint8_t)nSecondHigh};
}

constexpr Lead leadOf(int c)
{
    if (c < 0x80)
        return lead(1, 0, 0);
    if (c >= 0xC2 && c <= 0xDF)
        return lead(2, 0x80, 0xBF);
    if (c >= 0xE0 && c <= 0xEF)
        return lead(3, c == 0xE0 ? 0xA0 : 0x80, c == 0xED ? 0x9F : 0xBF);
    if (c >= 0xF0 && c <= 0xF4)
        return lead(4, c == 0xF0 ? 0x90 : 0x80, c == 0xF4 ? 0x8F : 0xBF);
    return lead(0, 0, 0);
}

struct LeadTable
{
    Lead a[256];
    constexpr LeadTable() : a()
    {
        for (int c = 0; c < 256; ++c)
            a[c] = leadOf(c);
    }
};

constexpr LeadTable LEADS;

// The length of the well-formed sequence of more than one byte at p (at most nLeft bytes,
// p[0] at least 0x80), or 0 when there is none.
int sequenceLength(const unsigned char* p, ptrdiff_t nLeft)
{
    const Lead lead = LEADS.a[p[0]];
    const int n = lead.nLength;
    if (n == 0 || n > nLeft ||
        (unsigned)(p[1] - lead.nSecondLow) > (unsigned)(lead.nSecondHigh - lead.nSecondLow))
        return 0;
    if (n >= 3 && !isContinuation(p[2]))
        return 0;
    if (n == 4 && !isContinuation(p[3]))
        return 0;
    return n;
}

} // namespace

RIR::String ttfCleanText(const char* pszText, int nBytes)
{
    RIR_TRACE("ttfCleanText");
    std::string sOut;
    TtfPieces pieces(pszText, nBytes);
    int nPiece = 0;
    while (const char* pszPiece = pieces.next(&nPiece))
        sOut.append(pszPiece, (size_t)nPiece);
    return RIR::String(sOut.c_str(), (int)sOut.size());
}

TtfPieces::TtfPieces(const char* pszText, int nBytes)
    : m_pszAt(pszText), m_pszEnd(pszText + (nBytes > 0 ? nBytes : 0))
{
}

const char* TtfPieces::next(int* pnBytes)
{
    if (m_pszAt >= m_pszEnd)
        return nullptr;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(m_pszAt);
    const unsigned char* pEnd = reinterpret_cast<const unsigned char*>(m_pszEnd);
    int nOut = 0;
    int nChars = 0;
    while (p < pEnd && nChars < TTF_PIECE_CHARS)
    {
        if (*p < 0x80)
        {
            // A run of plain ASCII, most of any text, is found eight bytes at a time and copied
            // whole.
            const unsigned char* pRunEnd =
                p + std::min<ptrdiff_t>(pEnd - p, TTF_PIECE_CHARS - nChars);
            const unsigned char* pRun = p + 1;
            for (uint64_t nEight = 0; pRun + 8 <= pRunEnd; pRun += 8)
            {
                std::memcpy(&nEight, pRun, sizeof(nEight));
                if (nEight & 0x8080808080808080ull)
                    break;
            }
            while (pRun < pRunEnd && *pRun < 0x80)
                ++pRun;
            const int nRun = (int)(pRun - p);
            std::memcpy(m_acPiece + nOut, p, (size_t)nRun);
            nOut += nRun;
            nChars += nRun;
            p = pRun;
            continue;
        }
        // One other character: its sequence, or U+FFFD for bytes that make none and for a
        // character beyond U+FFFF, whose four bytes it replaces.
        const int n = sequenceLength(p, pEnd - p);
        if (n == 0 || n == 4)
        {
            std::memcpy(m_acPiece + nOut, REPLACEMENT, 3);
            nOut += 3;
            p += n == 0 ? 1 : 4;
        }
        else
        {
            std::memcpy(m_acPiece + nOut, p, (size_t)n);
            nOut += n;
            p += n;
        }
        ++nChars;
    }
    m_acPiece[nOut] = 0;
    m_pszAt = reinterpret_cast<const char*>(p);
    *pnBytes = nOut;
    return m_acPiece;
}
