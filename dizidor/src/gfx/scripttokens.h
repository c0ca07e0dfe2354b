// ScriptTokens: the words of the script line the animation script reader is running.
//
// The reader (animationloader.h) splits every line it runs into words at blanks and tabs, and
// its commands read them by index. Lines come by the thousand while a level is built; the words
// are kept in texts that stay from line to line, so that a line no longer than the ones before
// it is split without taking memory.
//
// Usage:
//     ScriptTokens tokens;
//     tokens.split(sLine);
//     if (!tokens.isEmpty() && tokens.get(0) == "load") ... tokens.get(1) ...
//
// An index outside 0 .. getLength() - 1 raises the list's index error (RIR::List's text).
// Main thread only.
#ifndef DIZIDOR_GFX_SCRIPTTOKENS_H
#define DIZIDOR_GFX_SCRIPTTOKENS_H

#include "rir2/list.h"
#include "rir2/rirstring.h"

#include <cstdint>
#include <vector>

class ScriptTokens
{
public:
    ScriptTokens();

    // The words of sLine: the runs of bytes other than blank and tab.
    void split(const RIR::String& sLine);
    // The words of lWords, in order.
    void assign(const RIR::List<RIR::String>& lWords);
    void clear();

    int getLength() const { return m_nCount; }
    bool isEmpty() const { return m_nCount == 0; }
    const RIR::String& get(int nIndex) const;
    // Word nIndex with capitals A-Z made small, into sWord (whose memory serves again when the
    // word fits): the command words, read in any case, are compared in lower case.
    void getLowerCase(int nIndex, RIR::String& sWord) const;
    void set(int nIndex, const RIR::String& sWord);
    // Drops the first word; the others move down one index. False when there is none.
    bool dropFirst();

    // The words joined by pszSeparator.
    RIR::String join(const char* pszSeparator) const;
    RIR::List<RIR::String> toList() const;

private:
    // Word i of the line is m_lWords[m_nFirst + i]; the texts after the last word are kept for
    // longer lines to come.
    std::vector<RIR::String> m_lWords;
    int32_t m_nFirst;
    int32_t m_nCount;
    std::vector<char> m_acLine; // the line being split, its words ended by zero bytes

    RIR::String& nextSlot();
};

#endif
