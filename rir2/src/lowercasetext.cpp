/*
 * Gives a lower-case view of a C string. A text with no ASCII capitals is kept by pointer, so the
 * caller's string must outlive this object. Otherwise the text is copied, lower-cased, into an
 * inline buffer or, when too long for it, a heap buffer.
 */
#include "rir2/lowercasetext.h"

#include "rir2/calltrace.h"

#include <cstring>

namespace RIR
{

LowerCaseText::LowerCaseText(const char* pszText)
{
    assign(pszText);
}

LowerCaseText::LowerCaseText() : m_pszText("") {}

void LowerCaseText::assign(const char* pszText)
{
    RIR_TRACE("LowerCaseText::assign");
    if (!pszText)
        pszText = "";
    const char* p = pszText;
    while (*p && !(*p >= 'A' && *p <= 'Z'))
        ++p;
    if (!*p)
    {
        m_pszText = pszText; // already lower case
        return;
    }
    // The scan stopped at the first capital, so its offset plus the rest's strlen is the whole
    // length.
    const size_t nLength = (size_t)(p - pszText) + std::strlen(p);
    char* pTo = m_acShort;
    m_pLong.reset();
    // The length plus its terminator must fit SHORT_TEXT, so a text of SHORT_TEXT characters or
    // more goes on the heap.
    if (nLength >= (size_t)SHORT_TEXT)
    {
        m_pLong.reset(new char[nLength + 1]);
        pTo = m_pLong.get();
    }
    // The <= also copies the terminating zero.
    for (size_t i = 0; i <= nLength; ++i)
    {
        const char c = pszText[i];
        pTo[i] = (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c;
    }
    m_pszText = pTo;
}

} // namespace RIR
