/*
 * Holds the words of one line as the window m_nFirst .. m_nFirst + m_nCount of a vector of texts
 * that never shrinks. clear, split and assign reset the window, and nextSlot widens it by one,
 * appending a new text only when the window reaches the vector's end. dropFirst moves the window's
 * start instead of shifting texts, so reading by index stays direct. get and set check the index
 * against m_nCount, and join and toList copy out only the window.
 */
#include "gfx/scripttokens.h"

#include "rir2/calltrace.h"

ScriptTokens::ScriptTokens() : m_nFirst(0), m_nCount(0) {}

RIR::String& ScriptTokens::nextSlot()
{
    // split and assign always clear first, so m_nFirst is 0 here and the slot equals the count.
    const size_t nSlot = (size_t)(m_nFirst + m_nCount);
    if (nSlot == m_lWords.size())
        m_lWords.emplace_back();
    ++m_nCount;
    return m_lWords[nSlot];
}

void ScriptTokens::clear()
{
    // The texts and m_acLine are kept, so later lines can reuse their memory.
    m_nFirst = 0;
    m_nCount = 0;
}

void ScriptTokens::split(const RIR::String& sLine)
{
    RIR_TRACE("ScriptTokens::split");
    clear();
    // The line is copied with a zero byte after each word, and each word assigned from there:
    // assignment keeps a text's memory when the word fits in it.
    m_acLine.assign(sLine.c_str(), sLine.c_str() + sLine.length() + 1);
    // The copy includes the line's ending zero (length + 1), which stops every scan below.
    char* p = m_acLine.data();
    while (*p)
    {
        while (*p == ' ' || *p == '\t')
            ++p;
        if (!*p)
            break;
        const char* pszWord = p;
        while (*p && *p != ' ' && *p != '\t')
            ++p;
        // A word that ends at the line's final zero is the last one; stepping past that zero would
        // read beyond the copy. Example: "load  a" gives "load" and "a".
        const bool bLast = !*p;
        *p = 0;
        nextSlot() = pszWord;
        if (bLast)
            break;
        ++p;
    }
}

void ScriptTokens::assign(const RIR::List<RIR::String>& lWords)
{
    RIR_TRACE("ScriptTokens::assign");
    clear();
    for (int i = 0; i < lWords.getLength(); ++i)
        nextSlot() = lWords.get(i);
}

const RIR::String& ScriptTokens::get(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        RIR::throwListIndexError(__FILE__, __LINE__, nIndex, m_nCount);
    return m_lWords[(size_t)(m_nFirst + nIndex)];
}

void ScriptTokens::getLowerCase(int nIndex, RIR::String& sWord) const
{
    sWord = get(nIndex);
    for (char* p = sWord.at(0); *p; ++p)
        if (*p >= 'A' && *p <= 'Z')
            *p = (char)(*p - 'A' + 'a');
}

void ScriptTokens::set(int nIndex, const RIR::String& sWord)
{
    if (nIndex < 0 || nIndex >= m_nCount)
        RIR::throwListIndexError(__FILE__, __LINE__, nIndex, m_nCount);
    m_lWords[(size_t)(m_nFirst + nIndex)] = sWord;
}

bool ScriptTokens::dropFirst()
{
    if (m_nCount == 0)
        return false;
    // The dropped word's text stays in the vector and is reused after the next clear.
    ++m_nFirst;
    --m_nCount;
    return true;
}

RIR::String ScriptTokens::join(const char* pszSeparator) const
{
    RIR_TRACE("ScriptTokens::join");
    RIR::String sResult;
    for (int i = 0; i < m_nCount; ++i)
    {
        // Separators go only between words. Example: "a" and "b" with "," give "a,b"; no words
        // give an empty text.
        if (i > 0)
            sResult += pszSeparator;
        sResult += m_lWords[(size_t)(m_nFirst + i)];
    }
    return sResult;
}

RIR::List<RIR::String> ScriptTokens::toList() const
{
    RIR_TRACE("ScriptTokens::toList");
    RIR::List<RIR::String> lWords;
    for (int i = 0; i < m_nCount; ++i)
        lWords.append(m_lWords[(size_t)(m_nFirst + i)]);
    return lWords;
}
