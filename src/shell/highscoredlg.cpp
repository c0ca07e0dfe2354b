/*
 * The high-score screen's panel holds a title, two columns of eight name and score rows (local,
 * then online), a last-update line, the difficulty and time radio rows when tabs are shown, and a
 * button row. onStart builds and lays these out once, then calls refresh. refresh reads each shown
 * entry from the store, cuts names to fit beside their scores, colours rows, lays the table out
 * again and moves the upright separator. onCallback stores radio choices and refreshes, clears the
 * local tables through a yes/no dialog, and runs the online exchange through a DownloadDlg whose
 * reply comes back as ID_REPLY_IN.
 */
#include "shell/highscoredlg.h"

#include "shell/appstore.h"
#include "shell/dialogkeys.h"
#include "shell/downloaddlg.h"
#include "shell/highscoreio.h"
#include "shell/highscorereply.h"
#include "shell/highscoreservice.h"
#include "shell/menuframe.h"
#include "shell/namefit.h"
#include "shell/panelimage.h"
#include "shell/screenwidgets.h"

#include "app/gameapp.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/sprite.h"
#include "ui/dlgyesno.h"
#include "ui/label.h"
#include "ui/radiobutton.h"
#include "ui/table.h"
#include "ui/theme.h"

#include "rir2/calltrace.h"
#include "rir2/date.h"
#include "rir2/exception.h"
#include "rir2/list_impl.h"

#include <cstdlib>

namespace
{
// Width in pixels of every name label and every score label; refresh subtracts the score's width
// and NAME_SCORE_GAP from it to get the name's room.
const int COLUMN_WIDTH = 180;
// The gap between the two columns, where the upright separator stands.
const int COLUMN_GAP = 30;
// The least room between a name and the score beside it.
const int NAME_SCORE_GAP = 8;
// Both labels of a row always get the same colour: RED when it is marked, BLACK otherwise.
const Color RED(255, 0, 0, 255);
const Color BLACK(0, 0, 0, 255);
} // namespace

RIR::String formatHighScoreDate(int32_t nTimestamp)
{
    const RIR::Date date(nTimestamp);
    // Split at single blanks, so month n is word n-1. Example: a list of only two words and month
    // 3 fails the range test, and "3" is shown.
    const RIR::List<RIR::String> lMonths = getText("HighScoreMonths").split(" ");
    const int nMonth = date.getMonth();
    const RIR::String sMonth = nMonth >= 1 && nMonth <= lMonths.getLength()
                                   ? lMonths.get(nMonth - 1)
                                   : RIR::String::format("%d", nMonth);
    // Each placeholder is replaced at every place it occurs. The month name goes in last, so
    // placeholder text inside a month name is left as it is.
    return getText("HighScoreDateFmt")
        .replaceAll("(D)", RIR::String::format("%d", date.getDay()).c_str())
        .replaceAll("(Y)", RIR::String::format("%d", date.getYear()).c_str())
        .replaceAll("(M)", sMonth.c_str());
}

RIR::String highScoreLastUpdateLine()
{
    // atoi gives 0 for a missing or non-numeric value, and 0 selects the "never" text.
    const int nLast = atoi(getStoredValue("HighscoreLastUpdate").c_str());
    const RIR::String sDate = nLast == 0 ? getText("HighScoreUpdNever") : formatHighScoreDate(nLast);
    return getText("HighscoreLastUpdated") + sDate;
}

// m_bRed() sets the whole array to false. A null m_pDLMode means no exchange is running.
HighScoreDlg::HighScoreDlg(bool bShowTabs, int nTime, int nDifficulty, int nHighlightRank)
    : DBDMode(MF_SEE_THROUGH | MF_UPDATE_THROUGH | MF_INPUT_THROUGH), m_bShowTabs(bShowTabs),
      m_nTime(nTime), m_nDifficulty(nDifficulty), m_nHighlightRank(nHighlightRank),
      m_bRed(), m_pDLMode(nullptr)
{
}

HighScoreDlg::~HighScoreDlg()
{
}

void HighScoreDlg::onStart()
{
    RIR_TRACE("HighScoreDlg::onStart");
    GameApp* pApp = getApp();
    addSprite(new Sprite(getPanelImage(pApp), PANEL_X, PANEL_Y, 0));
    m_pFont = pApp->getTheme()->getFont("Dolly::UI")->clone();

    m_pTable = new Table(this);
    m_pTable->newRow();
    m_pTable->newCell(1);
    m_pTable->add(addSprite(new Sprite("text_c_highscores", 0, 0, 1)), 0x24);
    m_pTable->newRow();
    m_pTable->newCell(1);
    m_pTable->add(addSprite(new Sprite("separator", 0, 0, 1)), 0x24);

    // The rows in the narrow face of the lists, so that a long name and a six-figure score share
    // a column without touching, one under the other without overlap.
    RIR::SmartPtr<Table> pColumns = new Table(this);
    // For the second column an empty cell comes first, so the two columns are kept apart by that
    // cell and by two spacings of COLUMN_GAP / 2 (15 px each).
    pColumns->setHSpacing(COLUMN_GAP / 2);
    pColumns->newRow();
    for (int c = 0; c < 2; ++c)
    {
        if (c == 1)
            pColumns->newCell(1);
        pColumns->newCell(1);
        RIR::SmartPtr<Label> pHead =
            new Label(getText(c == 0 ? "LocalHighscore" : "OnlineHighscore").c_str());
        pHead->setFont(m_pFont);
        addSprite(pHead);
        pColumns->add(pHead, 0x24);
    }
    RIR::SmartPtr<Font> pRowFont = pApp->getTheme()->getFont("Dolly::HighScoreRow");
    for (int r = 0; r < SHOWN_RANKS; ++r)
    {
        pColumns->newRow();
        for (int c = 0; c < 2; ++c)
        {
            if (c == 1)
                pColumns->newCell(1);
            pColumns->newCell(1);
            // Name and score share the cell, one on each side.
            m_pNameLabel[c][r] = new Label("", 0, 0, 1, COLUMN_WIDTH, true);
            m_pNameLabel[c][r]->setFont(pRowFont);
            m_pNameLabel[c][r]->setAlignment(0x21);
            addSprite(m_pNameLabel[c][r]);
            pColumns->add(m_pNameLabel[c][r], 0x21);
            m_pScoreLabel[c][r] = new Label("", 0, 0, 1, COLUMN_WIDTH, true);
            m_pScoreLabel[c][r]->setFont(pRowFont);
            m_pScoreLabel[c][r]->setAlignment(0x22);
            addSprite(m_pScoreLabel[c][r]);
            pColumns->add(m_pScoreLabel[c][r], 0x22);
        }
    }
    m_pTable->newRow();
    m_pTable->newCell(1);
    m_pTable->add(pColumns, 0x24);

    // Between the two columns, placed once they are laid out.
    m_pColumns = pColumns;
    // Placed at 0,0 for now; placeColumnRule moves it once the layout is known.
    m_pColumnRule = addSprite(new Sprite(pApp->getImage("separator_v"), 0, 0, 1));

    m_pLastUpdateLabel = new Label("");
    m_pLastUpdateLabel->setFont(pApp->getTheme()->getFont("Dolly::HighScoreSmall"));
    addSprite(m_pLastUpdateLabel);
    m_pTable->newRow();
    m_pTable->newCell(1);
    m_pTable->add(m_pLastUpdateLabel, 0x24);

    if (m_bShowTabs)
    {
        m_pTable->newRow();
        m_pTable->newCell(1);
        m_pTable->add(addSprite(new Sprite("shortsep", 0, 0, 1)), 0x24);
    }

    // With tabs, the last choice is read from the store, with 1 and 0 passed to getStoredIndex.
    // Without tabs, the constructor's values are used.
    const int nDifficulty = m_bShowTabs ? getStoredIndex("HighscoreDifficulty", HS_DIFFICULTIES, 1)
                                        : m_nDifficulty;
    const int nTime = m_bShowTabs ? getStoredIndex("HighscoreTime", HS_TIMES, 0) : m_nTime;
    RIR::SmartPtr<Table> pDiffRow = new Table(this);
    pDiffRow->newRow();
    addDifficultyRadios(this, pDiffRow, m_pFont, ID_EASY, nDifficulty, 0x24, m_lDiffRadio);
    RIR::SmartPtr<Table> pTimeRow = new Table(this);
    pTimeRow->newRow();
    addTimeRadios(this, pTimeRow, m_pFont, ID_3MIN, nTime, 0x24, m_lTimeRadio);
    // The radio rows are always built and only hidden without tabs, because getShownTime and
    // getShownDifficulty read the checked radio.
    if (m_bShowTabs)
    {
        m_pTable->newRow();
        m_pTable->newCell(1);
        m_pTable->add(pDiffRow, 0x24);
        m_pTable->newRow();
        m_pTable->newCell(1);
        m_pTable->add(pTimeRow, 0x24);
    }
    else
    {
        pDiffRow->setVisible(false);
        pTimeRow->setVisible(false);
    }

    m_pTable->newRow();
    m_pTable->newCell(1);
    m_pTable->add(addSprite(new Sprite("separator", 0, 0, 1)), 0x24);
    // The exchange with the online service needs a control of its own: "online".
    addButtonRow(this, m_pTable, {{"online", ID_EXCHANGE}, {"clear", ID_CLEAR}, {"back", ID_BACK}});

    const Rect area = getPanelContentArea(pApp);
    m_pTable->setPos(area.left, area.top);
    m_pTable->setSize(area.right - area.left, area.bottom - area.top);
    m_pTable->setZOrder(1);
    m_pTable->relayout();
    // Must run after every label and radio exists, since refresh reads and writes all of them.
    refresh();
}

void HighScoreDlg::onActivate()
{
    RIR_TRACE("HighScoreDlg::onActivate");
    if (MenuFrame::instance())
        MenuFrame::instance()->lockInput();
    getApp()->playMusicByName("st_main", true);
    // Reset each time the screen becomes active, which lets ID_EXCHANGE start a new exchange.
    m_pDLMode = nullptr;
}

int HighScoreDlg::getShownTime() const
{
    // Any checked radio other than ID_3MIN gives 1. No checked radio, or ID_3MIN, gives 0.
    // Example: ID_10MIN (8) gives 1.
    const int nId = checkedRadioId(m_lTimeRadio);
    return nId != -1 && nId != ID_3MIN ? 1 : 0;
}

int HighScoreDlg::getShownDifficulty() const
{
    // Example: ID_EASY + 2 (6) gives difficulty 2. With no radio checked the middle value 1 is
    // used.
    const int nId = checkedRadioId(m_lDiffRadio);
    return nId == -1 ? 1 : nId - ID_EASY;
}

void HighScoreDlg::refresh()
{
    RIR_TRACE("HighScoreDlg::refresh");
    const int nTime = getShownTime();
    const int nDifficulty = getShownDifficulty();
    const RIR::String sPlayer = getStoredValue("PlayerUID");
    const RIR::String sEmpty = getText("EmptyHighScore");
    for (int c = 0; c < 2; ++c)
    {
        for (int r = 0; r < SHOWN_RANKS; ++r)
        {
            // The shown entries only, as the whole record would give them.
            const HighScoreEntry entry = loadHighScoreEntry(c, nTime, nDifficulty, r);
            const RIR::String& sName = entry.sName;
            const RIR::String sScore = RIR::String::format("$%d", entry.nScore);
            // Name and score share the row: the name is cut to the room the score leaves.
            RIR::SmartPtr<Font> pFont = m_pNameLabel[c][r]->getFont();
            // Example: a score "$1340" measuring 40 px leaves 180 - 8 - 40 = 132 px for the name.
            // Without a font the score counts as 0 px, leaving 172.
            const int nRoom =
                COLUMN_WIDTH - NAME_SCORE_GAP - (pFont ? pFont->getTextWidth(sScore.c_str()) : 0);
            m_pNameLabel[c][r]->setText(
                fitName(pFont.get(), sName.length() > 0 ? sName : sEmpty, nRoom).c_str());
            m_pScoreLabel[c][r]->setText(sScore.c_str());
            // An online row is red when its key equals a non-empty player id. A local row is red
            // only when tabs are hidden and it is the highlighted rank, so a rank of -1 marks
            // none.
            const bool bRed = c == HS_ONLINE ? sPlayer.length() > 0 && entry.sKey == sPlayer
                                             : !m_bShowTabs && r == m_nHighlightRank;
            // Recorded so that isRowRed can report the colour without reading the label.
            m_bRed[c][r] = bRed;
            m_pNameLabel[c][r]->setTextColor(bRed ? RED : BLACK);
            m_pScoreLabel[c][r]->setTextColor(bRed ? RED : BLACK);
        }
    }
    m_pLastUpdateLabel->setText(highScoreLastUpdateLine().c_str());
    // New texts can change the column table's size, so the separator is placed only after the
    // relayout.
    m_pTable->relayout();
    placeColumnRule();
}

void HighScoreDlg::placeColumnRule()
{
    RIR_TRACE("HighScoreDlg::placeColumnRule");
    // In the middle of the gap between the columns, centred on the rows.
    int nX = 0;
    int nY = 0;
    int nW = 0;
    int nH = 0;
    m_pColumns->getPos(&nX, &nY);
    m_pColumns->getSize(&nW, &nH);
    RIR::SmartPtr<Image> pRule = m_pColumnRule->getImage();
    // Centred on the middle of the columns' table. Example: table at x 100 and 400 wide, rule 4
    // wide: x = 100 + 200 - 2 = 298.
    m_pColumnRule->setPos(nX + nW / 2 - pRule->getWidth() / 2, nY + (nH - pRule->getHeight()) / 2);
}

RIR::String HighScoreDlg::getNameText(int nColumn, int nRow) const
{
    return m_pNameLabel[nColumn][nRow]->getText();
}

RIR::String HighScoreDlg::getScoreText(int nColumn, int nRow) const
{
    return m_pScoreLabel[nColumn][nRow]->getText();
}

bool HighScoreDlg::isRowRed(int nColumn, int nRow) const
{
    return m_bRed[nColumn][nRow];
}

RIR::String HighScoreDlg::getLastUpdateText() const
{
    return m_pLastUpdateLabel->getText();
}

void HighScoreDlg::onCallback(int nId, int nParam)
{
    RIR_TRACE("HighScoreDlg::onCallback");
    (void)nParam;
    GameApp* pApp = getApp();
    switch (nId)
    {
    case ID_EASY:
    case ID_EASY + 1:
    case ID_EASY + 2:
        checkRadio(m_lDiffRadio, nId);
        // Stores 0 to 2, the value onStart reads back the next time the screen opens with tabs.
        setStoredValue("HighscoreDifficulty", RIR::String::format("%d", nId - ID_EASY).c_str());
        refresh();
        break;
    case ID_3MIN:
    case ID_10MIN:
        checkRadio(m_lTimeRadio, nId);
        // ID_3MIN stores "0" and ID_10MIN stores "1".
        setStoredValue("HighscoreTime", RIR::String::format("%d", nId - ID_3MIN).c_str());
        refresh();
        break;
    case ID_CLEAR:
        // -1 matches no case below, so only ID_CLEAR_CONFIRMED has an effect.
        pApp->pushMode(
            new DlgYesNo(this, getText("ConfirmClearHighscore").c_str(), ID_CLEAR_CONFIRMED, -1));
        break;
    case ID_CLEAR_CONFIRMED:
        // clearLocalHighScores only changes the stored values; saveStore persists them before the
        // labels are refilled.
        clearLocalHighScores();
        saveStore();
        refresh();
        break;
    case ID_BACK:
        endMode();
        break;
    case ID_EXCHANGE:
    {
        // One exchange at a time: the button is covered by the waiting dialog meanwhile.
        if (m_pDLMode)
            break;
        const RIR::String sRequest = buildHighScoreExchangeRequest();
        // The request is built from the stored tables now. The dialog calls back with ID_REPLY_IN,
        // and the mode stack owns it once pushed.
        m_pDLMode = new DownloadDlg(this, ID_REPLY_IN, getText("SyncingHighscores").c_str(),
                                    sRequest.c_str(), nullptr);
        pApp->pushMode(m_pDLMode);
        break;
    }
    case ID_REPLY_IN:
        RIR_ASSERT(m_pDLMode != NULL);
        // The scores the service sent are written as soon as they are in the tables.
        if (parseHighScoreReply(m_pDLMode->getResult().c_str()))
            saveStore();
        // Runs even when parsing fails, so the labels and the last-update line always show what is
        // stored.
        refresh();
        break;
    default:
        break;
    }
}

bool HighScoreDlg::keyDown(int nKey, int nModifiers)
{
    RIR_TRACE("HighScoreDlg::keyDown");
    // A key with no mapped command goes to the base mode. A mapped key, such as Escape for
    // ID_BACK, runs as if its button were clicked.
    const int nCommand = dialogKeyCommand(nKey, NO_KEY_COMMAND, ID_BACK);
    if (nCommand == NO_KEY_COMMAND)
        return DBDMode::keyDown(nKey, nModifiers);
    onCallback(nCommand, 0);
    return true;
}
