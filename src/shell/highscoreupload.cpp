// The upload of the online high-score exchange (see highscoreupload.h).
#include "shell/highscoreupload.h"

#include "shell/appstore.h"
#include "shell/highscoreio.h"
#include "shell/playerio.h"

#include "app/gameapp.h"
#include "app/linkencoder.h"
#include "app/weblinks.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"
#include "rir2/memstream.h"
#include "rir2/zstream.h"

#include <memory>

namespace
{

// zlib level the packed upload is deflated with; changing it changes the bytes sent, not the text.
const int UPLOAD_ZLIB_LEVEL = 2;

// Every line gets its line feed, the last one ("***") included, so the text is exactly its lines.
void addLine(RIR::String& sText, const RIR::String& sLine)
{
    sText += sLine;
    sText += '\n';
}

} // namespace

RIR::String buildHighScoreUploadText()
{
    RIR_TRACE("buildHighScoreUploadText");
    HighScoreTable table;
    loadHighScores(table);

    RIR::String sText;
    addLine(sText, "DustbowlDollyHighScores");
    addLine(sText, getCurrentPlayerName());
    // Names come without control characters as they are read; the ids and keys are cleaned here,
    // so that no value can move a line.
    addLine(sText, withoutControlCharacters(getStoredValue("PlayerUID")));
    // Times, then difficulties, then ranks, in the order the reply reader walks the online list.
    // Each difficulty gives 10 × 3 + 1 = 31 lines and each time 3 × 31 + 1 = 94, so the text has 2
    // × 94 + 4 = 192 lines.
    for (int t = 0; t < HS_TIMES; ++t)
    {
        for (int d = 0; d < HS_DIFFICULTIES; ++d)
        {
            for (int r = 0; r < HS_RANKS; ++r)
            {
                const int i = highScoreIndex(HS_LOCAL, t, d, r);
                addLine(sText, table.sName[i]);
                addLine(sText, RIR::String::format("%d", (int)table.nScore[i]));
                addLine(sText, withoutControlCharacters(table.sKey[i]));
            }
            addLine(sText, "---");
        }
        addLine(sText, "===");
    }
    addLine(sText, "***");
    return sText;
}

RIR::String encodeHighScoreUpload(const RIR::String& sText)
{
    RIR_TRACE("encodeHighScoreUpload");
    RIR::MemStream mem;
    {
        RIR::ZStream zip(&mem, UPLOAD_ZLIB_LEVEL);
        // A failed write throws instead of returning a part of the upload.
        if (!zip.writeString(sText.c_str()))
            RIR_THROW(FatalErrorException, "High-score upload could not be packed");
        zip.finish();
    }
    return encode64(mem.getBuffer(), mem.size());
}

RIR::String buildHighScoreUpload()
{
    RIR_TRACE("buildHighScoreUpload");
    return encodeHighScoreUpload(buildHighScoreUploadText());
}

RIR::String buildHighScoreRequest(const char* pszAddress)
{
    RIR_TRACE("buildHighScoreRequest");
    // The query is appended with "?" or "&", depending on the address, so an address that already
    // has a query keeps it.
    return appendQuerySeparator(pszAddress) + "local=" + buildHighScoreUpload();
}
