#include "platform/sdl/ttftext.h"

#include "rir2/calltrace.h"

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

int ttfCleanLength(const char* pszText, int nBytes)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pszText);
    int i = 0;
    bool bWide = false;
    while (i < nBytes)
    {
        const int n = sequenceLength(p + i, nBytes - i, &bWide);
        if (n == 0 || bWide)
            break;
        i += n;
    }
    return i;
}

RIR::String ttfCleanText(const char* pszText, int nBytes)
{
    RIR_TRACE("ttfCleanText");
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pszText);
    int i = ttfCleanLength(pszText, nBytes);
    // Most texts are clean: they come back as they are.
    bool bWide = false;
    if (i == nBytes)
        return RIR::String(pszText, nBytes);

    std::string sOut(pszText, (size_t)i);
    while (i < nBytes)
    {
        const int n = sequenceLength(p + i, nBytes - i, &bWide);
        if (n == 0 || bWide)
        {
            sOut += REPLACEMENT;
            i += n == 0 ? 1 : n;
            continue;
        }
        sOut.append(pszText + i, (size_t)n);
        i += n;
    }
    return RIR::String(sOut.c_str(), (int)sOut.size());
}

TtfPieces::TtfPieces(const RIR::String& sText)
    : m_pszAt(sText.c_str()), m_pszEnd(sText.c_str() + sText.length())
{
}

TtfPieces::TtfPieces(const char* pszText, int nBytes)
    : m_pszAt(pszText), m_pszEnd(pszText + (nBytes > 0 ? nBytes : 0))
{
}

bool TtfPieces::next(const char** ppPiece, int* pnBytes)
{
    if (m_pszAt >= m_pszEnd)
        return false;
    // Clean text: a character is its lead byte and the continuation bytes after it.
    const char* p = m_pszAt;
    for (int nChars = 0; p < m_pszEnd && nChars < TTF_PIECE_CHARS; ++nChars)
    {
        ++p;
        while (p < m_pszEnd && isContinuation((unsigned char)*p))
            ++p;
    }
    *ppPiece = m_pszAt;
    *pnBytes = (int)(p - m_pszAt);
    m_pszAt = p;
    return true;
}

bool TtfPieces::next(RIR::String& sPiece)
{
    RIR_TRACE("TtfPieces::next");
    const char* pszPiece = nullptr;
    int nBytes = 0;
    if (!next(&pszPiece, &nBytes))
        return false;
    sPiece = RIR::String(pszPiece, nBytes);
    return true;
}
