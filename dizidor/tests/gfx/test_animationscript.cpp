// The prepared lines of an animation script: split at line ends, comments and the blanks around
// the text taken off, blank lines gone and comment lines kept for the line numbers.
#include "gfx/animationscript.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

static_assert(std::is_base_of_v<RIR::RefCountedObject, AnimationScript>, "shared by handles");
// The build also fails if AnimationScript becomes copy constructible.
static_assert(!std::is_copy_constructible_v<AnimationScript>, "immutable, shared");

TEST(AnimationScriptTest, LinesArePreparedAsTheReaderTakesThem)
{
    struct Case
    {
        const char* pszWhat;
        const char* pszText;
        std::vector<std::string> lines;
    };
    // Runs of line ends leave no empty entries, but a line holding only blanks or only a comment
    // stays as "". "hash at the start" yields one "", while "empty" yields no lines.
    const Case aCases[] = {
        {"empty", "", {}},
        {"only line ends", "\n\r\n\n", {}},
        {"plain lines", "load a\nadd a", {"load a", "add a"}},
        {"CRLF and runs of line ends", "load a\r\n\r\n\nadd a\r\n", {"load a", "add a"}},
        {"blanks and tabs around", " \t seq s loop \t", {"seq s loop"}},
        {"blanks inside stay", "prop  key \t value", {"prop  key \t value"}},
        {"comment cut", "load a # the first\n# whole line\n", {"load a", ""}},
        {"blank line kept as a line", "load a\n   \t\nadd a", {"load a", "", "add a"}},
        {"placeholders untouched", "load (0)_(name) # (1)", {"load (0)_(name)"}},
        {"hash at the start", "#load a", {""}},
    };
    for (const Case& c : aCases)
    {
        // Each failure is reported with the case's label.
        SCOPED_TRACE(c.pszWhat);
        RIR::SmartPtr<AnimationScript> pScript = new AnimationScript(RIR::String(c.pszText));
        std::vector<std::string> lines;
        for (int i = 0; i < pScript->getLineCount(); ++i)
        {
            lines.push_back(pScript->getLine(i));
            // getLineLength must equal the byte length of the string getLine returns, for every
            // line.
            EXPECT_EQ((int)lines.back().size(), pScript->getLineLength(i));
        }
        EXPECT_EQ(c.lines, lines);
    }
}
