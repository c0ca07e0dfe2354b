// The reply of the online high-score exchange (see highscorereply.h).
#include "shell/highscorereply.h"

#include "shell/appstore.h"
#include "shell/playerio.h"

#include "rir2/calltrace.h"
#include "rir2/date.h"
#include "rir2/list.h"

#include <cstring>

namespace
{

const char* const REPLY_MAGIC = "DustbowlDollyHighScores";
// Every character of this text separates the fields of an entry line.
const char* const FIELD_SEPARATOR = "_!#!_";

// The lines of a reply as String::split("\n") gives them (no line empty), one at a time: a reply
// is read only as far as its tables go, however many lines follow.
class ReplyLines
{
public:
    explicit ReplyLines(const char* pszReply) : m_pszAt(pszReply ? pszReply : "") {}

    // The next line into sLine; false when none is left.
    bool next(RIR::String& sLine)
    {
        while (*m_pszAt == '\n')
            ++m_pszAt;
        if (!*m_pszAt)
            return false;
        const char* pszEnd = std::strchr(m_pszAt, '\n');
        if (!pszEnd)
            pszEnd = m_pszAt + std::strlen(m_pszAt);
        sLine = RIR::String(m_pszAt, (int)(pszEnd - m_pszAt));
        m_pszAt = pszEnd;
        return true;
    }

private:
    const char* m_pszAt;
};

} // namespace

bool readHighScoreReply(const char* pszReply, HighScoreTable& table)
{
    RIR_TRACE("readHighScoreReply");
    ReplyLines lines(pszReply);
    RIR::String sLine;
    if (!lines.next(sLine) || sLine != REPLY_MAGIC)
        return false;

    for (int t = 0; t < HS_TIMES; ++t)
    {
        for (int d = 0; d < HS_DIFFICULTIES; ++d)
        {
            for (int r = 0; r < HS_RANKS; ++r)
            {
                if (!lines.next(sLine))
                    return false;
                const RIR::List<RIR::String> lFields = sLine.split(FIELD_SEPARATOR);
                if (lFields.getLength() != 3)
                    return false;
                const int i = highScoreIndex(HS_ONLINE, t, d, r);
                // Cleaned of control characters before it is trimmed, so that no blank they
                // stood beside is left at an end, and trimmed again after the cut, which may end
                // on a blank.
                table.sName[i] =
                    boundPlayerName(withoutControlCharacters(lFields.getNode(0)->m_value).trim())
                        .trim();
                table.nScore[i] = RIR::String::toInt(lFields.getNode(1)->m_value.c_str());
                table.sKey[i] = lFields.getNode(2)->m_value;
            }
            if (!lines.next(sLine) || sLine != "---")
                return false;
        }
    }
    return lines.next(sLine) && sLine == "===";
}

bool parseHighScoreReply(const char* pszReply)
{
    RIR_TRACE("parseHighScoreReply");
    // The reply is read first: a refused one costs no walk through the store.
    HighScoreTable reply;
    if (!readHighScoreReply(pszReply, reply))
        return false;
    HighScoreTable table;
    loadHighScores(table);
    for (int i = highScoreIndex(HS_ONLINE, 0, 0, 0); i < HS_ENTRIES; ++i)
    {
        table.sName[i] = reply.sName[i];
        table.nScore[i] = reply.nScore[i];
        table.sKey[i] = reply.sKey[i];
    }
    saveHighScores(table);
    setStoredValue("HighscoreLastUpdate",
                   RIR::String::format("%d", (int)RIR::Date().toTimestamp()).c_str());
    return true;
}
