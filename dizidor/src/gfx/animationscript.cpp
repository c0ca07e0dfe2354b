/*
 * Splits the text into prepared lines packed into one buffer: runs of line ends are skipped, each
 * line is cut at its first "#" and trimmed, then stored with a closing zero byte while its offset
 * goes into the start table.
 */
#include "gfx/animationscript.h"

#include "rir2/calltrace.h"

#include <cstring>

namespace
{

inline bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

AnimationScript::AnimationScript(const RIR::String& sText)
{
    RIR_TRACE("AnimationScript::AnimationScript");
    const char* p = sText.c_str();
    // Enough for every line: each line's zero byte takes the place of the line end or final
    // terminator that follows it.
    m_acText.reserve(std::strlen(p) + 1);
    while (*p)
    {
        if (isLineEnd(*p))
        {
            ++p;
            continue;
        }
        const char* pszStart = p;
        while (*p && !isLineEnd(*p))
            ++p;
        const char* pszEnd = (const char*)std::memchr(pszStart, '#', (size_t)(p - pszStart));
        if (!pszEnd)
            pszEnd = p;
        while (pszStart < pszEnd && RIR::isTrimSpace(*pszStart))
            ++pszStart;
        while (pszEnd > pszStart && RIR::isTrimSpace(pszEnd[-1]))
            --pszEnd;
        m_anStarts.push_back((uint32_t)m_acText.size());
        m_acText.insert(m_acText.end(), pszStart, pszEnd);
        m_acText.push_back(0);
    }
    // The lines never change: no room is kept for more.
    m_acText.shrink_to_fit();
    m_anStarts.shrink_to_fit();
}
