// AnimationScript: the lines of one animation script, read once and shared.
//
// The script reader (animationloader.h) reads a script's text line by line: blank lines vanish,
// lines of blanks or of a comment stay (they count for line numbers), a "#" starts a comment and
// blanks around what is left do not count. An AnimationScript holds the lines of one text so
// prepared, in one block of memory, and nothing else: the parameters and defines of a load are
// filled in by the reader as it takes each line. So one object serves every load of the script,
// whatever its parameters: the body templates are read dozens of times while a level is built.
// The application's environment keeps the scripts it has read (ImageEnvironment).
//
// Usage:
//     RIR::SmartPtr<AnimationScript> pScript = new AnimationScript(pResource->asString());
//     for (int i = 0; i < pScript->getLineCount(); ++i) ... pScript->getLine(i) ...
//
// Immutable once made; main thread only (reference counts are plain).
#ifndef DIZIDOR_GFX_ANIMATIONSCRIPT_H
#define DIZIDOR_GFX_ANIMATIONSCRIPT_H

#include "rir2/refcount.h"
#include "rir2/rirstring.h"

#include <cstdint>
#include <cstring>
#include <vector>

class AnimationScript : public RIR::RefCountedObject
{
public:
    // The lines of the text, split at "\r" and "\n" (runs of them end one line), each cut at its
    // first "#" and without the blanks, tabs and line ends around what is left.
    explicit AnimationScript(const RIR::String& sText);

    AnimationScript(const AnimationScript&) = delete;
    AnimationScript& operator=(const AnimationScript&) = delete;

    int getLineCount() const { return (int)m_anStarts.size(); }
    // Line i (0 .. getLineCount() - 1) prepared: "" for a line of blanks or of a comment.
    const char* getLine(int i) const { return m_acText.data() + m_anStarts[(size_t)i]; }
    int getLineLength(int i) const { return (int)std::strlen(getLine(i)); }

private:
    std::vector<char> m_acText;       // the prepared lines, each ended by a zero byte
    std::vector<uint32_t> m_anStarts; // where each line starts in m_acText
};

#endif
