// LowerCaseText: a text in lower case, as String::toLower makes it (the ASCII capitals A to Z
// lowered, every other byte kept), held in the object itself.
//
// Names are compared lower-cased wherever a table is keyed that way (packs, the memory provider);
// a name without capitals is used where it is, a short one is lowered into a buffer inside the
// object, so such a lookup makes no String and allocates nothing. Longer texts with capitals get
// a buffer of their own. The text given must outlive the object.
//
// Usage:
//     LowerCaseText key(pszName);
//     Hash<String, Entry*>::Node* pNode = hEntries.findNodeByText(key.c_str());
#ifndef RIR2_LOWERCASETEXT_H
#define RIR2_LOWERCASETEXT_H

#include <memory>

namespace RIR
{

class LowerCaseText
{
public:
    // Null is the empty text.
    explicit LowerCaseText(const char* pszText);
    // The empty text, to be given one by assign.
    LowerCaseText();
    // Replaces the text by pszText lowered.
    void assign(const char* pszText);

    LowerCaseText(const LowerCaseText&) = delete;
    LowerCaseText& operator=(const LowerCaseText&) = delete;

    const char* c_str() const { return m_pszText; }

private:
    enum
    {
        SHORT_TEXT = 128 // bytes held inside the object, the terminator included
    };

    char m_acShort[SHORT_TEXT];
    std::unique_ptr<char[]> m_pLong;
    const char* m_pszText;
};

} // namespace RIR

#endif
