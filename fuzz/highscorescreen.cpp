// Fuzz target: the high-score screen fed by the reply parser, as the screen takes a reply from the
// online service: parseHighScoreReply over the input (after its first byte, up to its first zero
// byte), then the screen shows the table the first byte picks (difficulty and game length, as its
// radio buttons do), on the game's fonts (the font blocks of the game's theme on the TrueType
// back-end). The screen is made once and shows every input's tables in turn; each input starts
// from an empty settings store.
// Invariant: after an accepted reply the online column shows the reply's names without control
// characters, trimmed and cut to MAX_PLAYER_NAME_LENGTH characters (or, where that is wider than
// the row leaves room for, a start of it and "..."), with the stored scores; a rejected reply
// leaves the column empty; no label's picture is larger than Label::MAX_PICTURE_SIDE either way.
#include "fuzzallocator.h"
#include "fuzzapp.h"
#include "fuzzcheck.h"
#include "fuzzgamefonts.h"

#include "shell/highscoredlg.h"
#include "shell/highscoreio.h"
#include "shell/highscorereply.h"
#include "shell/playerio.h"

#include "gfx/image.h"
#include "gfx/sprite.h"
#include "ui/label.h"

#include "rir2/list_impl.h"
#include "rir2/rirstring.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{

const char* const EMPTY_ENTRY = "nobody";

struct Screen
{
    GameApp* pApp = nullptr;
    HighScoreDlg* pDlg = nullptr;
};

// The pictures, texts and theme the screen reads: plain pictures, a plain button style, and the
// game's font blocks (their names into *pFonts).
std::string screenTheme(GameApp* pApp, std::vector<std::string>* pFonts)
{
    std::string sTheme = fuzzUseGameFonts(pApp, pFonts);
    for (const char* pszState : {"normal", "pushed", "highlight", "disabled"})
        sTheme += std::string("buttonimage ") + pszState + " button\n";
    return sTheme;
}

Screen& screen()
{
    static Screen s_screen;
    if (!s_screen.pApp)
    {
        const FuzzPicture pictures[] = {
            {"ui_tabla", 120, 20},        {"text_c_highscores", 120, 20}, {"separator", 120, 4},
            {"shortsep", 60, 4},          {"separator_v", 6, 200},        {"check_on", 20, 20},
            {"check_off", 20, 20},        {"button", 60, 20}};
        GameApp* pApp = fuzzCreateApp(pictures, sizeof(pictures) / sizeof(pictures[0]),
                                      Color(120, 90, 60, 255));
        std::vector<std::string> asFonts;
        fuzzAddFile(pApp, "screen.theme", screenTheme(pApp, &asFonts));
        pApp->loadTheme("screen.theme");
        fuzzWarmFonts(pApp, asFonts);
        fuzzAddFile(pApp, "messages.txt",
                    std::string("EmptyHighScore ") + EMPTY_ENTRY +
                        "\nLocalHighscore Local\nOnlineHighscore Online\n"
                        "HighscoreLastUpdated Updated: \nHighScoreUpdNever never\n"
                        "HighScoreDateFmt (D) (M) (Y)\n"
                        "HighScoreMonths Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec\n"
                        "DiffEasy Easy\nDiffMedium Medium\nDiffHard Hard\n"
                        "TimeAttack3Min 3 min\nTimeAttack10Min 10 min\n");
        pApp->loadStrings("messages.txt");
        pApp->clearSettings();
        s_screen.pDlg = new HighScoreDlg(true, -1, -1, -1);
        pApp->pushMode(s_screen.pDlg);
        pApp->updateModes(0.02f);
        s_screen.pApp = pApp;
    }
    return s_screen;
}

// The name an accepted reply gives the entry, by the reply's rules: the entry's line among the
// reply's lines lLines (blank lines not counted, after the first line, eleven lines a table),
// its first field (fields are separated by runs of "_", "!" and "#"), its control characters
// dropped, trimmed, cut to a player name's length and trimmed again.
RIR::String expectedName(const RIR::List<RIR::String>& lLines, int nTime, int nDifficulty,
                         int nRank)
{
    const int nLine = 1 + (nTime * HS_DIFFICULTIES + nDifficulty) * (HS_RANKS + 1) + nRank;
    std::string sName = lLines.get(nLine).split("_!#").get(0).c_str();
    sName.erase(std::remove_if(sName.begin(), sName.end(),
                               [](char c) { return (unsigned char)c < 0x20 || c == 0x7F; }),
                sName.end());
    return RIR::String(sName.c_str()).trim().utf8Left(MAX_PLAYER_NAME_LENGTH).trim();
}

// The name field of the reply's first shown entry as it came, untrimmed and uncut: what a parser
// that does not bound names would store.
RIR::String rawName(const std::string& sReply, int nTime, int nDifficulty)
{
    const RIR::List<RIR::String> lLines = RIR::String(sReply.c_str()).split("\n");
    const int nLine = 1 + (nTime * HS_DIFFICULTIES + nDifficulty) * (HS_RANKS + 1);
    const RIR::String sLine = lLines.get(nLine);
    const int nEnd = sLine.findAnyOf("_!#");
    return nEnd < 0 ? sLine : sLine.left(nEnd);
}

void checkScreen(Screen& s, const std::string& sReply, int nTime, int nDifficulty,
                 bool bAccepted)
{
    // The reply's lines, read once for all the rows.
    const RIR::List<RIR::String> lLines =
        bAccepted ? RIR::String(sReply.c_str()).split("\n") : RIR::List<RIR::String>();
    for (int r = 0; r < HighScoreDlg::SHOWN_RANKS; ++r)
    {
        const HighScoreEntry entry = loadHighScoreEntry(HS_ONLINE, nTime, nDifficulty, r);
        const RIR::String sShown = s.pDlg->getNameText(HS_ONLINE, r);
        FUZZ_CHECK(entry.sName.utf8Length() <= MAX_PLAYER_NAME_LENGTH);
        FUZZ_CHECK(s.pDlg->getScoreText(HS_ONLINE, r) ==
                   RIR::String::format("$%d", (int)entry.nScore));
        RIR::String sWant =
            bAccepted ? expectedName(lLines, nTime, nDifficulty, r) : RIR::String();
        if (sWant.length() == 0)
            sWant = EMPTY_ENTRY;
        // The name, or, where it is wider than its row leaves room for, its start and "...".
        const int nShown = sShown.length();
        const bool bCut = nShown >= 3 && std::strcmp(sShown.c_str() + nShown - 3, "...") == 0 &&
                          std::strncmp(sWant.c_str(), sShown.c_str(), nShown - 3) == 0;
        FUZZ_CHECK(sShown == sWant || bCut);
    }
    RIR::List<RIR::SmartPtr<Sprite>> lSprites = s.pDlg->getSprites();
    for (lSprites.iterBegin(); lSprites.iterValid(); lSprites.iterNext())
    {
        Label* pLabel = dynamic_cast<Label*>(lSprites.iterCurrent().get());
        if (!pLabel)
            continue;
        RIR::SmartPtr<Image> pImage = pLabel->getImage();
        FUZZ_CHECK(pImage);
        FUZZ_CHECK(pImage->getWidth() <= Label::MAX_PICTURE_SIDE);
        FUZZ_CHECK(pImage->getHeight() <= Label::MAX_PICTURE_SIDE);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize < 1)
        return 0;
    Screen& s = screen();
    const int nDifficulty = pData[0] % HS_DIFFICULTIES;
    const int nTime = (pData[0] / HS_DIFFICULTIES) % HS_TIMES;
    const std::string sReply = fuzzText(pData + 1, nSize - 1);
    // No reply is bad input for the screen: any exception is a finding.
    const bool bAccepted = parseHighScoreReply(sReply.c_str());
    // The broken reader stores the first shown name as it came.
    if (bAccepted && fuzzBrokenReader())
        s.pApp->setSetting(RIR::String::format("CachedHighScore_1_%d_%d_0_Name", nTime,
                                               nDifficulty)
                               .c_str(),
                           rawName(sReply, nTime, nDifficulty).c_str());
    // The radio buttons' commands: each stores its choice and shows that table (the game length
    // only when it changes, so that one refresh shows the reply as the screen's own does).
    if (s.pDlg->getShownTime() != nTime)
        s.pDlg->onCallback(HighScoreDlg::ID_3MIN + nTime, 0);
    s.pDlg->onCallback(HighScoreDlg::ID_EASY + nDifficulty, 0);
    checkScreen(s, sReply, nTime, nDifficulty, bAccepted);
    s.pApp->clearSettings();
    return 0;
}
