/*
 * Fills a ShellAppFixture with the pictures, theme file and texts the profile, timed-game and
 * high-score screens look up, then drives and inspects those screens once the application runs.
 * The content functions only add entries to the fixture, so they must be called before the fixture
 * starts the application. addScreenContent already calls addPlainTheme, so a test needs only the
 * one call. clickRadio and showsLabelText work on a running application, through its mouse input
 * and a mode's sprites.
 */
#include "shell/kit/screencontent.h"

#include "app/gamemode.h"
#include "ui/label.h"
#include "ui/radiobutton.h"
#include "ui/radiocustombutton.h"

#include <string>

void addPlainTheme(ShellAppFixture& fx)
{
    std::string sTheme;
    // Each of the four button states gets a 60x20 picture "bg_<state>" and a theme line tying the
    // state to it, e.g. "buttonimage pushed bg_pushed".
    for (const char* pszState : {"normal", "pushed", "highlight", "disabled"})
    {
        fx.addPicture(std::string("bg_") + pszState, 60, 20, 0x402010FF);
        sTheme += std::string("buttonimage ") + pszState + " bg_" + pszState + "\n";
    }
    // The nine frame parts, corners, edges and back, each get an 8x8 picture "fr_<part>" and a
    // line such as "frame ul fr_ul".
    for (const char* pszPart : {"ul", "ur", "ll", "lr", "top", "bottom", "left", "right", "back"})
    {
        fx.addPicture(std::string("fr_") + pszPart, 8, 8, 0x603010FF);
        sTheme += std::string("frame ") + pszPart + " fr_" + pszPart + "\n";
    }
    // The theme text is the thirteen lines built above, four button lines and then nine frame
    // lines.
    fx.addFile("dolly.theme", sTheme);
}

void addScreenContent(ShellAppFixture& fx)
{
    for (const char* pszName : {"ui_tabla", "text_c_timeattack", "text_c_highscores", "separator",
                                "shortsep"})
        fx.addPicture(pszName, 120, 20, 0x806040FF);
    // The only tall picture, 6x200, unlike the 120x20 ones above.
    fx.addPicture("separator_v", 6, 200, 0x806040FF);
    // Nine snapshots, numbered from 1: "snap_ch1" to "snap_ch9".
    for (int i = 1; i <= 9; ++i)
        fx.addPicture("snap_ch" + std::to_string(i), 100, 70, 0x304050FF);
    addPlainTheme(fx);
    const char* const aTexts[][2] = {{"PlayerDlgTitle", "Players"},
                                     {"PlayerDlgUpperText", "Pick one"},
                                     {"UnusedPlayer", "(free)"},
                                     {"ConfirmDeletePlayer", "Delete?"},
                                     {"ConfirmOverwritePlayer", "Overwrite?"},
                                     {"RenamePlayerDlg", "Your name"},
                                     {"DefaultPlayerName", "Stranger"},
                                     {"WelcomePlayer", "Howdy, %s!"},
                                     {"DiffEasy", "Easy"},
                                     {"DiffMedium", "Medium"},
                                     {"DiffHard", "Hard"},
                                     {"TimeAttack3Min", "3 min"},
                                     {"TimeAttack10Min", "10 min"},
                                     {"LocalHighscore", "Local"},
                                     {"OnlineHighscore", "Online"},
                                     {"EmptyHighScore", "nobody"},
                                     {"HighscoreLastUpdated", "Updated: "},
                                     {"HighScoreUpdNever", "never"},
                                     {"HighScoreDateFmt", "(D) (M) (Y)"},
                                     {"HighScoreMonths",
                                      "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec"},
                                     {"ConfirmClearHighscore", "Clear?"},
                                     {"SyncingHighscores", "Syncing"},
                                     {"Connecting", "Connecting"}};
    for (const auto& text : aTexts)
        fx.addText(text[0], text[1]);
    // These keys run from 0 to 8, "ChapterShort0" to "ChapterShort8", with texts "Scene0" to
    // "Scene8".
    for (int i = 0; i < 9; ++i)
        fx.addText("ChapterShort" + std::to_string(i), "Scene" + std::to_string(i));
}

void clickRadio(GameApp* pApp, RadioButton* pRadio)
{
    RIR::SmartPtr<RadioCustomButton> pText = pRadio->getTextButton();
    int nX = 0;
    int nY = 0;
    int nW = 0;
    int nH = 0;
    pText->getPos(&nX, &nY);
    pText->getSize(&nW, &nH);
    // The point is the integer middle of the text button; at (10, 20) with size 61x15 it is (40,
    // 27).
    pApp->dispatchMouseMove(nX + nW / 2, nY + nH / 2, true);
    pApp->dispatchMouseDown(1, nX + nW / 2, nY + nH / 2);
    pApp->dispatchMouseUp(1, nX + nW / 2, nY + nH / 2);
}

bool showsLabelText(GameMode* pMode, const char* pszText)
{
    RIR::List<RIR::SmartPtr<Sprite>> lSprites = pMode->getSprites();
    for (int n = 0; n < lSprites.getLength(); ++n)
    {
        // The cast yields null for sprites that are not labels, which are skipped.
        Label* pLabel = dynamic_cast<Label*>(lSprites.get(n).get());
        if (pLabel && pLabel->getText() == pszText)
            return true;
    }
    return false;
}
