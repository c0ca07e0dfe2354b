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

// The length of the well-formed sequence at p (at most nLeft bytes) of a character up to U+FFFF,
// or 0 when there is none. *pbWide is set for a well-formed four-byte sequence (beyond U+FFFF).
int sequenceLength(const unsigned char* p, int nLeft, bool* pbWide)
{
    *pbWide = false;
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        return nLeft >= 2 && isContinuation(p[1]) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF)
    {
        if (nLeft < 3 || !isContinuation(p[1]) || !isContinuation(p[2]))
            return 0;
        // Not an overlong form of a shorter sequence, not a surrogate half.
        if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] >= 0xA0))
            return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4)
    {
        if (nLeft < 4 || !isContinuation(p[1]) || !isContinuation(p[2]) || !isContinuation(p[3]))
            return 0;
        if ((c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] >= 0x90))
            return 0;
        *pbWide = true;
        return 4;
    }
    return 0;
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
        // A run of plain ASCII, most of any text, is found eight bytes at a time and copied
        // whole.
        const unsigned char* pRunEnd = p + std::min<ptrdiff_t>(pEnd - p, TTF_PIECE_CHARS - nChars);
        const unsigned char* pRun = p;
        for (uint64_t nEight = 0; pRun + 8 <= pRunEnd; pRun += 8)
        {
            std::memcpy(&nEight, pRun, sizeof(nEight));
            if (nEight & 0x8080808080808080ull)
                break;
        }
        while (pRun < pRunEnd && *pRun < 0x80)
            ++pRun;
        if (pRun > p)
        {
            const int nRun = (int)(pRun - p);
            std::memcpy(m_acPiece + nOut, p, (size_t)nRun);
            nOut += nRun;
            nChars += nRun;
            p = pRun;
            continue;
        }
        // One other character: its sequence, or U+FFFD for bytes that make none.
        bool bWide = false;
        const int n = sequenceLength(p, (int)(pEnd - p), &bWide);
        if (n == 0 || bWide)
        {
            std::memcpy(m_acPiece + nOut, REPLACEMENT, 3);
            nOut += 3;
            p += n == 0 ? 1 : n;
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
