/*
 * Plays the scene between days. A chapter entry gets a title page whose texts and chapter row fade
 * in phase by phase, then a script of backgrounds and captioned pictures that fade in one after
 * another; any other entry gets a newspaper page laid out in three columns. showEntry builds the
 * page, and update counts m_fWait down before driving updateReveal or updateScript according to
 * m_nState; keys, clicks and the skip callback cut the current step short through skipStep. Every
 * sprite and control of a page is listed in m_lPageObjects, so clearPage can take the page down
 * before the next one is built. The next mode is owned here until ILCB_DONE pushes it, and m_bDone
 * then keeps it from being deleted or pushed again.
 */
#include "shell/interlevelmode.h"

#include "shell/chapterscripts.h"
#include "shell/dbdapp.h"
#include "shell/epitaphtext.h"
#include "shell/textformat.h"

#include "app/disableimagecache.h"
#include "app/gameapp.h"
#include "app/iaudiodriver.h"
#include "app/keycodes.h"
#include "gfx/color.h"
#include "ui/button.h"
#include "ui/custombutton.h"
#include "ui/label.h"
#include "ui/table.h"
#include "ui/theme.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"
#include "rir2/list_impl.h"

#include <cstdlib>

namespace
{

const int SCREEN_WIDTH = 800;
const int SCREEN_HEIGHT = 600;
const int BACKGROUND_DEPTH = -10;

// The chapter title page.
const int CHAPTER_TITLE_Y = 200;
const int CHAPTER_NAME_Y = 250;
// Chapters 1 to 8 stand in the row on a title page. For chapter 3 the column starts at 40 + 90 × 2
// = 220 and its middle is at 265.
const int CHAPTER_ROW_COUNT = 8;
const int CHAPTER_ROW_LEFT = 40;
const int CHAPTER_COLUMN_WIDTH = 90;
const int CHAPTER_ROW_Y = 475;
const int MARKER_Y = 520;
// Marker x used for a chapter past the eighth, at the end of the row.
const int MARKER_X_PAST_ROW = 755;
const int MARKER_DEPTH = 1000;

// The caption strip at the bottom of the screen.
const int CAPTION_X = 10;
const int CAPTION_Y = 565;
const int CAPTION_WIDTH = 780;
const int CAPTION_HEIGHT = 30;
const int CAPTION_DEPTH = 1000;

// The newspaper. The day's line stands in the band between the page picture's rules at y 97
// and 124.
const int WEEK_X = 300;
const int WEEK_Y = 98;
const int WEEK_WIDTH = 200;
const int WEEK_DEPTH = 100;
const int SIDE_COLUMN_WIDTH = 144;
const int CENTRE_COLUMN_WIDTH = 288;
// Most lines a single epitaph label may wrap into.
const int COLUMN_LINES = 40;
// Height of the 2-pixel rules drawn between the newspaper's columns.
const int SEPARATOR_HEIGHT = 300;
const int PAPER_X = 97;
const int PAPER_Y = 130;
const int PAPER_WIDTH = 593;
const int PAPER_HEIGHT = 310;
// The advertisements at the foot of the page, under the columns, and the "continue" button under
// them in the middle of the page.
const int ADS_Y = 446;
const int CONTINUE_FOOT_Y = 550;

// The viewer's buttons and the newspaper's "continue".
const int VIEWER_BUTTON_X = 10;
// Viewer button n stands at x 10 + 52 × (n − 1); the fourth is at 166.
const int VIEWER_BUTTON_STEP = 52;
const int VIEWER_BUTTON_Y = 10;
const int BUTTON_DEPTH = 101;
const int CONTINUE_X = 700;
const int CONTINUE_Y = 500;

// Shows the sprite's picture with that overall alpha.
void setSpriteAlpha(const RIR::SmartPtr<Sprite>& pSprite, int nAlpha)
{
    // A missing sprite, or one without a picture, is left as it is.
    if (!pSprite)
        return;
    RIR::SmartPtr<Image> pImage = pSprite->getImage();
    if (!pImage)
        return;
    pImage->setAlpha(nAlpha);
    pSprite->setImage(pImage);
}

// Shows pOriginal on the sprite faded to nAlpha. A picture with its own transparency cannot take
// an overall alpha (it would be ignored when drawn): each of its pixels is faded in a copy. Other
// pictures take the overall alpha.
void showFaded(const RIR::SmartPtr<Sprite>& pSprite, const RIR::SmartPtr<Image>& pOriginal,
               int nAlpha)
{
    if (!pSprite || !pOriginal)
        return;
    if (pOriginal->hasAlpha())
    {
        // The copy is faded from the full original on every call, so repeated calls set the alpha
        // rather than compound it. Setting the overall alpha to 255 first leaves only the
        // per-pixel fade.
        RIR::SmartPtr<Image> pCopy = pOriginal->clone(true);
        pCopy->setAlpha(255);
        pCopy->multiplyAlpha(nAlpha);
        pSprite->setImage(pCopy);
    }
    else
    {
        // A picture without its own transparency is changed in place and shown again.
        pOriginal->setAlpha(nAlpha);
        pSprite->setImage(pOriginal);
    }
}

// A copy of the button picture with the caption drawn with its centre at the middle (+ offset).
RIR::SmartPtr<Image> composeButton(GameApp* pApp, const char* pszButton,
                                   const RIR::SmartPtr<Image>& pCaption, int nOffset)
{
    // The button picture is cloned so that the caption is never drawn on the shared one. The
    // offset of 2 used for one of the states moves the caption right and down.
    RIR::SmartPtr<Image> pImage = pApp->getImage(pszButton)->clone(true);
    pImage->blit(pCaption.get(), pImage->getWidth() / 2 + nOffset,
                 pImage->getHeight() / 2 + nOffset);
    return pImage;
}

} // namespace

InterLevelMode::InterLevelMode(int nEntry, GameMode* pNextMode)
    : DBDMode(), m_bInteractive(false), m_nEntry(nEntry), m_pNextMode(pNextMode), m_bDone(false),
      m_bShown(false), m_fWait(0.0f), m_nPageDepth(0), m_nState(ILS_IDLE), m_fAlpha(0.0f),
      m_fFadeSpeed(0.0f), m_fHoldTime(0.0f), m_nRevealPhase(0), m_nShownAlpha(-1),
      m_bEndingMusic(false)
{
    // The viewer is interactive and always starts at entry 0, whatever number it was given as.
    if (nEntry == ILE_VIEWER)
    {
        m_bInteractive = true;
        m_nEntry = 0;
    }
}

InterLevelMode::~InterLevelMode()
{
    RIR_TRACE("InterLevelMode::~InterLevelMode");
    // The page list is emptied and the newspaper picture is dropped from the app, and clearScript
    // deletes the commands that were never run.
    m_lPageObjects.clear();
    if (GameApp* pApp = GameApp::getInstance())
        pApp->removeImage("epitaph");
    clearScript();
    // A day handed over but never started belongs to nobody else.
    if (!m_bDone)
        delete m_pNextMode;
    m_pNextMode = nullptr;
}

void InterLevelMode::clearScript()
{
    // The script holds owned raw pointers, so each command is deleted before the list is emptied.
    for (int i = 0; i < m_lScript.getLength(); ++i)
        delete m_lScript.get(i);
    m_lScript.clear();
}

RIR::SmartPtr<Sprite> InterLevelMode::addPageSprite(RIR::SmartPtr<Sprite> pSprite)
{
    RIR_TRACE("InterLevelMode::addPageSprite");
    // Recorded so that clearPage removes the sprite with the page; it is returned so that callers
    // can keep or place it.
    addSprite(pSprite);
    m_lPageObjects.append(pSprite);
    return pSprite;
}

RIR::SmartPtr<Control> InterLevelMode::addPageControl(RIR::SmartPtr<Control> pControl)
{
    RIR_TRACE("InterLevelMode::addPageControl");
    addControl(pControl);
    m_lPageObjects.append(pControl.get());
    return pControl;
}

void InterLevelMode::clearPage()
{
    RIR_TRACE("InterLevelMode::clearPage");
    // The page's objects leave the mode. An alpha of 255 and a wait of −1 mean nothing is left
    // fading or waiting. A null fading sprite lets updateScript take the next command.
    removeObjects(m_lPageObjects);
    m_lPageObjects.clear();
    m_fAlpha = 255.0f;
    m_fWait = -1.0f;
    m_fHoldTime = 0.0f;
    m_pFadingSprite = nullptr;
    m_pCurImage = nullptr;
    m_nShownAlpha = -1;
    m_pCaption = nullptr;
    m_pChapterLong = nullptr;
    m_pChapterName = nullptr;
    m_lChapterList.clear();
    m_pHereMarker = nullptr;
    m_pMarkerImage = nullptr;
    m_pContinueButton = nullptr;
    m_pEpitaphTable = nullptr;
}

void InterLevelMode::tileBackground(const char* pszImage)
{
    RIR_TRACE("InterLevelMode::tileBackground");
    RIR::SmartPtr<Image> pImage = getApp()->getImage(pszImage);
    // A picture of zero size counts as the whole screen, so the loops always end. A 200 × 200 tile
    // gives 4 × 3 = 12 sprites.
    const int nWidth = pImage->getWidth() > 0 ? pImage->getWidth() : SCREEN_WIDTH;
    const int nHeight = pImage->getHeight() > 0 ? pImage->getHeight() : SCREEN_HEIGHT;
    for (int x = 0; x < SCREEN_WIDTH; x += nWidth)
        for (int y = 0; y < SCREEN_HEIGHT; y += nHeight)
            addPageSprite(new Sprite(pImage, x, y, BACKGROUND_DEPTH));
}

void InterLevelMode::setFadeAlpha(int nAlpha)
{
    RIR_TRACE("InterLevelMode::setFadeAlpha");
    RIR_ASSERT(notNULL(m_pCurImage));
    RIR_ASSERT(notNULL(m_pFadingSprite));
    // Recorded so that updateScript does not show the same alpha twice.
    m_nShownAlpha = nAlpha;
    showFaded(m_pFadingSprite, m_pCurImage, nAlpha);
}

void InterLevelMode::buildChapterScript(int nChapter)
{
    RIR_TRACE("InterLevelMode::buildChapterScript");
    clearScript();
    m_nPageDepth = 0;
    // Only a chapter of 0 or more gets a title-page command ahead of its steps.
    if (nChapter >= 0)
        m_lScript.append(new ILCommand(nChapter));
    int nCount = 0;
    const ChapterStep* pSteps = getChapterScript(nChapter, &nCount);
    for (int i = 0; i < nCount; ++i)
    {
        const ChapterStep& step = pSteps[i];
        // A background step clears the page and tiles a picture. Any other step is a fading
        // picture whose caption key is looked up now, while the script is built.
        if (step.bBackground)
            m_lScript.append(new ILCommand(step.pszImage));
        else
            m_lScript.append(new ILCommand(step.pszImage, step.nX, step.nY,
                                           getApp()->getString(step.pszCaptionKey),
                                           step.fFadeSpeed, step.fHoldTime));
    }
    m_nState = ILS_SCRIPT;
}

void InterLevelMode::showEntry()
{
    RIR_TRACE("InterLevelMode::showEntry");
    GameApp* pApp = getApp();
    clearPage();
    m_bEndingMusic = false;
    // The lost and won entries play the script of their own entry value. Every fifth entry is a
    // chapter, entry / 5; entry 15 is chapter 3. All other entries are newspaper days.
    if (m_nEntry == ILE_LOST || m_nEntry == ILE_WON)
        buildChapterScript(m_nEntry);
    else if (m_nEntry % 5 == 0)
    {
        const int nChapter = m_nEntry / 5;
        buildChapterScript(nChapter);
        if (m_pPlayStoryButton)
            m_pPlayStoryButton->setVisible(true);
        // Chapters 2 and 9 fetch all three ending pieces first and play the start piece last.
        // m_bEndingMusic makes update restart the loop piece whenever no music is playing.
        if (nChapter == 2 || nChapter == 9)
        {
            pApp->getMusic("st_end_start");
            pApp->getMusic("st_end_loop");
            pApp->getMusic("st_end_end");
            pApp->playMusicByName("st_end_loop", true);
            pApp->playMusicByName("st_end_start", false);
            m_bEndingMusic = true;
        }
        else
            pApp->playMusicByName("st_hist", true);
        // Nothing follows the last chapter.
        if (m_nEntry == ILE_LAST && m_pNextMode && !m_bDone)
        {
            // Deleted only while it has not been handed over. Without a next mode, ILCB_DONE ends
            // this mode instead.
            delete m_pNextMode;
            m_pNextMode = nullptr;
        }
    }
    else
    {
        pApp->playMusicByName("news", true);
        // The newspaper has no timed steps. Outside the viewer it waits for "continue"; in the
        // viewer it waits for the stop button.
        addPageSprite(new Sprite(pApp->getImage("epitaph"), 0, 0, BACKGROUND_DEPTH));
        buildEpitaph();
        if (!m_bInteractive)
        {
            m_pContinueButton = new Button("continue", ILCB_DONE, CONTINUE_X, CONTINUE_Y,
                                           BUTTON_DEPTH, -1);
            addPageControl(m_pContinueButton);
            // At the foot of the page, under the advertisements: beside them, on the wood at the
            // page's right, it would not fit.
            m_pContinueButton->setPos(
                PAPER_X + PAPER_WIDTH / 2 - m_pContinueButton->getWidth() / 2, CONTINUE_FOOT_Y);
        }
        if (m_pPlayStoryButton)
            m_pPlayStoryButton->setVisible(false);
    }

    if (m_pPrevButton)
    {
        // The previous button exists only in the viewer, together with the next button.
        m_pPrevButton->setEnabled(m_nEntry > 0);
        // An unset or non-numeric setting reads as 0, which keeps "next" disabled. With 7 reached,
        // entry 7 cannot go forward.
        const int nReached = std::atoi(pApp->getSetting("LastInterlevel").c_str());
        m_pNextButton->setEnabled(m_nEntry < ILE_LAST && m_nEntry < nReached);
    }
}

void InterLevelMode::runCommand(const ILCommand& command)
{
    RIR_TRACE("InterLevelMode::runCommand");
    switch (command.nKind)
    {
    case ILC_BACKGROUND:
        // A background starts a fresh page, and the page depth restarts with it.
        clearPage();
        tileBackground(command.sImage.c_str());
        m_nPageDepth = 0;
        break;
    case ILC_CHAPTER:
        showChapterPage(command.nChapter);
        break;
    case ILC_PAGE:
    {
        // A chapter step may have left the mode in the reveal state, so the state is set back to
        // script.
        m_nState = ILS_SCRIPT;
        RIR::SmartPtr<Image> pImage;
        {
            // Each page picture is shown once: it is not kept in the image cache.
            DisableImageCache noCache;
            pImage = getApp()->getImage(command.sImage.c_str());
        }
        RIR::SmartPtr<Sprite> pSprite =
            addPageSprite(new Sprite(pImage, command.nX, command.nY, m_nPageDepth + 2));
        m_nPageDepth += 1;

        m_pCurImage = pImage;
        m_pFadingSprite = pSprite;
        // Hidden from the first frame on, whether the picture has its own transparency or not.
        setFadeAlpha(0);
        m_fAlpha = 0.0f;
        m_fFadeSpeed = command.fFadeSpeed;
        m_fHoldTime = command.fHoldTime;
        // A wait of −1 lets the fade start on the next update.
        m_fWait = -1.0f;

        if (m_pCaption)
        {
            // The old caption also leaves the page list, so that clearPage does not remove it a
            // second time.
            removeObject(m_pCaption.get());
            const int nIndex = m_lPageObjects.indexOf(m_pCaption.get());
            if (nIndex >= 0)
                m_lPageObjects.removeAt(nIndex);
        }
        m_pCaption = new Label("", CAPTION_X, CAPTION_Y, CAPTION_DEPTH, CAPTION_WIDTH, false);
        m_pCaption->setTextColor(Color(255, 255, 255, 255));
        m_pCaption->setShadowColor(Color(0, 0, 0, 255));
        m_pCaption->setAlignment(0x24);
        // The caption stands on a 780 × 30 strip of black at alpha 192.
        RIR::SmartPtr<Image> pStrip = createImage(CAPTION_WIDTH, CAPTION_HEIGHT, true);
        pStrip->fill(Color(0, 0, 0, 192));
        pStrip->setInsPoint(0, 3);
        m_pCaption->setBackground(pStrip);
        addPageSprite(m_pCaption.get());
        m_pCaption->setText(command.sText.c_str());

        // While a picture fades, the play-story button is disabled; updateScript enables it again
        // in the viewer once the fade is past 255.
        if (m_pPlayStoryButton)
            m_pPlayStoryButton->setEnabled(false);
        break;
    }
    default:
        break;
    }
}

void InterLevelMode::showChapterPage(int nChapter)
{
    RIR_TRACE("InterLevelMode::showChapterPage");
    GameApp* pApp = getApp();
    clearPage();
    // Each title page is built on black tiles, which replace everything shown before it.
    tileBackground("black200x200");
    m_nPageDepth = 0;
    m_nRevealPhase = 0;
    m_nState = ILS_REVEAL;
    // The two chapter fonts are fetched on the first title page and kept for later ones.
    if (!m_pChapterFont)
    {
        m_pChapterFont = pApp->getTheme()->getFont("Dolly::Chapter");
        m_pChapterDescFont = pApp->getTheme()->getFont("Dolly::ChapterDesc");
    }

    m_pChapterLong = new Label("");
    m_pChapterLong->setOpaque(true);
    m_pChapterLong->setFont(m_pChapterFont);
    m_pChapterLong->setText(pApp->getString(RIR::String::format("ChapterLong%d", nChapter).c_str()));
    // Centred: x = 400 − width / 2.
    m_pChapterLong->setPos(SCREEN_WIDTH / 2 - m_pChapterLong->getWidth() / 2, CHAPTER_TITLE_Y);
    addPageSprite(m_pChapterLong.get());

    m_pChapterName = new Label("");
    m_pChapterName->setOpaque(true);
    m_pChapterName->setFont(m_pChapterDescFont);
    m_pChapterName->setText(pApp->getString(RIR::String::format("ChapterName%d", nChapter).c_str()));
    m_pChapterName->setPos(SCREEN_WIDTH / 2 - m_pChapterName->getWidth() / 2, CHAPTER_NAME_Y);
    addPageSprite(m_pChapterName.get());

    // The first chapter has no row of chapters and no marker: the story has only begun.
    if (nChapter > 0)
    {
        // A grey copy of the chapter font marks the chapters before this one; this chapter and
        // later ones keep the chapter font.
        RIR::SmartPtr<Font> pDoneFont = m_pChapterFont->clone();
        pDoneFont->setColor(Color(96, 96, 96, 255));
        for (int i = 1; i <= CHAPTER_ROW_COUNT; ++i)
        {
            const int nLeft = CHAPTER_ROW_LEFT + CHAPTER_COLUMN_WIDTH * (i - 1);
            RIR::SmartPtr<Label> pLabel = new Label("");
            pLabel->setOpaque(true);
            pLabel->setFont(i < nChapter ? pDoneFont : m_pChapterFont);
            pLabel->setText(pApp->getString(RIR::String::format("ChapterShort%d", i).c_str()));
            pLabel->setPos(nLeft + CHAPTER_COLUMN_WIDTH / 2 - pLabel->getWidth() / 2, CHAPTER_ROW_Y);
            addPageSprite(pLabel.get());
            m_lChapterList.append(pLabel);
        }
        // The marker points at the middle of the chapter's column; past the row, at its end.
        const int nMarkerX = nChapter > CHAPTER_ROW_COUNT
                                 ? MARKER_X_PAST_ROW
                                 : CHAPTER_ROW_LEFT + CHAPTER_COLUMN_WIDTH * (nChapter - 1) +
                                       CHAPTER_COLUMN_WIDTH / 2;
        // Cloned so that the insertion point and the fading touch only this page's marker.
        m_pMarkerImage = pApp->getImage("youarehere")->clone(true);
        m_pMarkerImage->setInsPointByAlign(0x0C);
        m_pHereMarker =
            addPageSprite(new Sprite(m_pMarkerImage, nMarkerX, MARKER_Y, MARKER_DEPTH));
    }

    // All three phases start hidden. For chapter 0 the row is empty and the marker is null, and
    // both are passed over.
    for (int nPhase = 0; nPhase < 3; ++nPhase)
        setRevealAlpha(nPhase, 0);
    m_fAlpha = 0.0f;
    m_fFadeSpeed = REVEAL_TEXT_SPEED;
    // The first phase starts only after the start wait has run down.
    m_fWait = REVEAL_START_WAIT;
}

void InterLevelMode::setRevealAlpha(int nPhase, int nAlpha)
{
    switch (nPhase)
    {
    case 0:
        // Phase 0 is the long title, phase 1 the chapter name, phase 2 the row of chapters and the
        // marker.
        setSpriteAlpha(m_pChapterLong.get(), nAlpha);
        break;
    case 1:
        setSpriteAlpha(m_pChapterName.get(), nAlpha);
        break;
    case 2:
        for (int i = 0; i < m_lChapterList.getLength(); ++i)
            setSpriteAlpha(m_lChapterList.get(i).get(), nAlpha);
        showFaded(m_pHereMarker, m_pMarkerImage, nAlpha);
        break;
    default:
        break;
    }
}

void InterLevelMode::buildEpitaph()
{
    RIR_TRACE("InterLevelMode::buildEpitaph");
    GameApp* pApp = getApp();
    // The six newspaper fonts are fetched on the first page and kept.
    if (!m_pEpitaphText)
    {
        RIR::SmartPtr<Theme> pTheme = pApp->getTheme();
        m_pEpitaphText = pTheme->getFont("Epitaph::Text");
        m_pEpitaphTextSmall = pTheme->getFont("Epitaph::TextSmall");
        m_pEpitaphTitle = pTheme->getFont("Epitaph::Title");
        m_pEpitaphTitleSmall = pTheme->getFont("Epitaph::TitleSmall");
        m_pEpitaphTitleSmaller = pTheme->getFont("Epitaph::TitleSmaller");
        m_pEpitaphWeek = pTheme->getFont("Epitaph::Week");
    }
    // The idle state makes update do nothing here and skipStep ignore the page.
    m_nState = ILS_IDLE;

    RIR::SmartPtr<Label> pWeek = new Label("", WEEK_X, WEEK_Y, WEEK_DEPTH);
    pWeek->setFont(m_pEpitaphWeek);
    pWeek->setWidth(WEEK_WIDTH, false);
    // Weeks are counted from 1: entry 6 shows week 7.
    pWeek->setText(formatText(pApp->getString("EpitaphWeekFmt"), {m_nEntry + 1}).c_str());
    addPageSprite(pWeek.get());

    // The three columns come from the strings "EpitaphLeft", "EpitaphText" and "EpitaphRight"
    // followed by the entry number.
    const RIR::String sEntry = RIR::String::format("%d", m_nEntry);
    RIR::SmartPtr<Table> pLeft = new Table(this);
    layoutEpitaphText(pLeft.get(), pApp->getString(("EpitaphLeft" + sEntry).c_str()),
                      SIDE_COLUMN_WIDTH, true);
    RIR::SmartPtr<Table> pCentre = new Table(this);
    layoutEpitaphText(pCentre.get(), pApp->getString(("EpitaphText" + sEntry).c_str()),
                      CENTRE_COLUMN_WIDTH, false);
    RIR::SmartPtr<Table> pRight = new Table(this);
    layoutEpitaphText(pRight.get(), pApp->getString(("EpitaphRight" + sEntry).c_str()),
                      SIDE_COLUMN_WIDTH, true);

    // One 2-pixel picture serves both rules.
    RIR::SmartPtr<Image> pRule = createImage(2, SEPARATOR_HEIGHT, false);
    RIR::SmartPtr<Table> pPaper = new Table(this);
    pPaper->setSpacing(2);
    // Five cells in one row: left column, rule, centre column, rule, right column.
    pPaper->newRow();
    pPaper->newCell(1);
    pPaper->add(pLeft.get(), 9);
    pPaper->newCell(1);
    pPaper->add(addPageSprite(new Sprite(pRule, 0, 0, 0)).get(), 0x24);
    pPaper->newCell(1);
    pPaper->add(pCentre.get(), 9);
    pPaper->newCell(1);
    pPaper->add(addPageSprite(new Sprite(pRule, 0, 0, 0)).get(), 0x24);
    pPaper->newCell(1);
    pPaper->add(pRight.get(), 9);
    pPaper->setZOrder(1);
    pPaper->setPos(PAPER_X, PAPER_Y);
    pPaper->setSize(PAPER_WIDTH, PAPER_HEIGHT);
    // The paper is placed and sized before relayout, so the columns are laid out inside the 593 ×
    // 310 area at 97, 130.
    pPaper->relayout();
    m_pEpitaphTable = pPaper;
    // The advertisements start at y 446, under the paper, which ends at 440.
    addPageSprite(new Sprite(pApp->getImage("epitaph_ads"), PAPER_X, ADS_Y, 0));
}

void InterLevelMode::layoutEpitaphText(Table* pTable, const char* pszText, int nWidth, bool bSmall)
{
    RIR_TRACE("InterLevelMode::layoutEpitaphText");
    // A column keeps the height of its text when the page lays it out: its lines stay together
    // under the top instead of spreading over the whole page.
    pTable->setFlags(TSF_WIDTH);
    pTable->newRow();
    pTable->newCell(1);
    // A picture line gets its own row, centred. Any other line becomes a label whose font follows
    // its style and whether the column is a small side column.
    RIR::List<EpitaphLine> lLines = parseEpitaphText(pszText);
    for (int i = 0; i < lLines.getLength(); ++i)
    {
        const EpitaphLine& line = lLines.get(i);
        if (line.nStyle == EPS_IMAGE)
        {
            RIR::SmartPtr<Sprite> pPicture =
                addPageSprite(new Sprite(getApp()->getImage(line.sImage.c_str()), 0, 0, 0));
            pTable->newRow();
            pTable->newCell(1);
            pTable->add(pPicture.get(), 0x24);
        }
        else
            addEpitaphLabel(pTable, line.sText.c_str(), nWidth, epitaphFontName(line.nStyle, bSmall));
    }
}

void InterLevelMode::addEpitaphLabel(Table* pTable, const char* pszText, int nWidth,
                                     const char* pszFont)
{
    RIR_TRACE("InterLevelMode::addEpitaphLabel");
    RIR::SmartPtr<Label> pLabel = new Label("");
    // Fixed to the column's width and wrapping, up to 40 lines.
    pLabel->setWidth(nWidth, true);
    pLabel->setLineCount(COLUMN_LINES);
    pLabel->setFont(getApp()->getTheme()->getFont(pszFont));
    addPageSprite(pLabel.get());
    pTable->newRow();
    pTable->newCell(1);
    pTable->add(pLabel.get(), 9);
    pLabel->setText(pszText);
}

void InterLevelMode::skipStep()
{
    RIR_TRACE("InterLevelMode::skipStep");
    // The current picture is shown whole at once, its hold is dropped, and it is released, so the
    // next update takes the next command.
    if (m_nState == ILS_SCRIPT)
    {
        m_fAlpha = 255.0f;
        m_fWait = -1.0f;
        m_fHoldTime = 0.0f;
        if (m_pFadingSprite)
        {
            setFadeAlpha(255);
            m_pFadingSprite = nullptr;
        }
    }
    else if (m_nState == ILS_REVEAL)
    {
        // Phase 3 with no wait ends the reveal on the next update, which switches to the script.
        m_nRevealPhase = 3;
        m_fWait = 0.0f;
    }
}

void InterLevelMode::onCallback(int nId, int nParam)
{
    RIR_TRACE("InterLevelMode::onCallback");
    (void)nParam;
    switch (nId)
    {
    case ILCB_DONE:
        // The scene ends once: a click on "continue" and Escape in one frame, or the end of the
        // script after Escape, start the day only once.
        if (m_bDone)
            return;
        if (m_pNextMode)
        {
            // Once pushed, the next mode is no longer deleted here. m_bDone also makes a later
            // activation end this mode.
            m_bDone = true;
            getApp()->pushMode(m_pNextMode);
        }
        else if (getState() == MS_RUNNING)
            endMode();
        break;
    case ILCB_NEXT:
        RIR_ASSERT(m_bInteractive);
        // The range is kept by the buttons: "next" is enabled only below the farthest entry
        // reached, and "previous" only above 0.
        m_nEntry += 1;
        showEntry();
        break;
    case ILCB_PREVIOUS:
        RIR_ASSERT(m_bInteractive);
        m_nEntry -= 1;
        showEntry();
        break;
    case ILCB_SKIP:
        skipStep();
        break;
    default:
        break;
    }
}

void InterLevelMode::onActivate()
{
    RIR_TRACE("InterLevelMode::onActivate");
    // Active again after the day was pushed, which means the day is over, so the scene ends.
    if (m_bDone)
    {
        endMode();
        return;
    }
    // The page is built on the first activation only; later activations keep whatever is shown.
    if (!m_bShown)
    {
        m_bShown = true;
        if (m_bInteractive && !m_pPrevButton)
            createViewerButtons();
        showEntry();
    }
    // Outside the viewer the cursor is hidden while the title page or the script plays; the
    // newspaper keeps it.
    if (!m_bInteractive && m_nState != ILS_IDLE)
        getApp()->showCursor(false);
}

void InterLevelMode::createViewerButtons()
{
    RIR_TRACE("InterLevelMode::createViewerButtons");
    m_pPrevButton = addViewerButton(1, "text_previous", ILCB_PREVIOUS);
    addViewerButton(2, "text_stop", ILCB_DONE);
    m_pNextButton = addViewerButton(3, "text_next", ILCB_NEXT);
    // The play-story button exists only when the viewer opens on a chapter entry.
    if (m_nEntry % 5 == 0)
        m_pPlayStoryButton = addViewerButton(4, "text_playstory", ILCB_SKIP);
    // The buttons stay when the pages change.
    m_lPageObjects.clear();
}

RIR::SmartPtr<Button> InterLevelMode::addViewerButton(int nPosition, const char* pszCaption,
                                                      int nId)
{
    RIR_TRACE("InterLevelMode::addViewerButton");
    GameApp* pApp = getApp();
    RIR::SmartPtr<Image> pCaption = pApp->getImage(pszCaption)->clone(false);
    pCaption->setInsPointByAlign(0x24);
    // The disabled picture carries the caption at half alpha (128).
    RIR::SmartPtr<Image> pFaded = pCaption->clone(true);
    pFaded->multiplyAlpha(128);
    // The four pictures are the normal state, the caption moved by 2 pixels, the highlight and the
    // disabled state.
    RIR::SmartPtr<Button> pButton =
        new CustomButton(nId, composeButton(pApp, "boton1", pCaption, 0),
                         composeButton(pApp, "boton1", pCaption, 2),
                         composeButton(pApp, "boton1_high", pCaption, 0),
                         composeButton(pApp, "boton1_disabled", pFaded, 0));
    pButton->setPos(VIEWER_BUTTON_X + VIEWER_BUTTON_STEP * (nPosition - 1), VIEWER_BUTTON_Y);
    pButton->setZOrder(BUTTON_DEPTH);
    addPageControl(pButton.get());
    return pButton;
}

void InterLevelMode::update(float fDt)
{
    RIR_TRACE("InterLevelMode::update");
    if (m_bEndingMusic)
    {
        IAudioDriver* pAudio = getApp()->getAudioDriver();
        // The loop piece is started again each time the music stops.
        if (pAudio && !pAudio->isMusicPlaying())
            getApp()->playMusicByName("st_end_loop", false);
    }
    // A positive wait holds every step. With a hold of 2.0 and steps of 0.5, four updates count it
    // down to 0 and the fifth goes on.
    if (m_fWait > 0.0f)
    {
        m_fWait -= fDt;
        return;
    }
    if (m_nState == ILS_SCRIPT)
        updateScript(fDt);
    else if (m_nState == ILS_REVEAL)
        updateReveal(fDt);
}

void InterLevelMode::updateScript(float fDt)
{
    if (!m_pFadingSprite)
    {
        // Reached only when the script is used up and nothing is fading.
        if (m_lScript.isEmpty())
        {
            // A screen shown over the scene (one that lets updates through) keeps it waiting:
            // the day starts, or the scene ends, once the scene is on top again.
            if (getApp()->getTopMode() != this)
                return;
            if (!m_bInteractive)
            {
                // Outside the viewer the scene ends itself. In the viewer it moves on to the next
                // entry when that entry is open.
                if (m_nEntry % 5 == 0 || m_nEntry == ILE_LOST || m_nEntry == ILE_WON)
                    onCallback(ILCB_DONE, 0);
            }
            else if (m_pNextButton && m_pNextButton->isEnabled())
                onCallback(ILCB_NEXT, 0);
            return;
        }
        // Commands run from the front and are deleted once they have run.
        ILCommand* pCommand = m_lScript.get(0);
        m_lScript.removeAt(0);
        runCommand(*pCommand);
        delete pCommand;
        // A chapter command switches to the reveal, and a background leaves nothing fading, so the
        // next update takes over.
        if (m_nState == ILS_REVEAL || !m_pFadingSprite)
            return;
    }

    // The alpha is shown only when its whole part changes, capped at 255. At a speed of 300 and
    // frames of 0.016, it grows by 4.8 per frame.
    const int nOld = (int)m_fAlpha;
    m_fAlpha += m_fFadeSpeed * fDt;
    const int nNew = (int)m_fAlpha;
    if (nNew != nOld)
    {
        const int nShow = nNew < 255 ? nNew : 255;
        if (nShow != m_nShownAlpha)
            setFadeAlpha(nShow);
    }
    // The script goes on only once the alpha is past 255. In the viewer the sprite is kept, so the
    // script waits until play-story (ILCB_SKIP) releases it.
    if (m_fAlpha > 255.0f)
    {
        if (!m_bInteractive)
        {
            m_pFadingSprite = nullptr;
            m_fWait = m_fHoldTime;
        }
        else if (m_pPlayStoryButton)
            m_pPlayStoryButton->setEnabled(true);
    }
}

void InterLevelMode::updateReveal(float fDt)
{
    if (m_nRevealPhase >= 3)
    {
        m_nState = ILS_SCRIPT;
        return;
    }
    // Unlike a script picture, a phase ends as soon as 255 is shown.
    const int nOld = (int)m_fAlpha;
    m_fAlpha += fDt * m_fFadeSpeed;
    const int nNew = (int)m_fAlpha;
    if (nNew == nOld)
        return;
    const int nShow = nNew < 255 ? nNew : 255;
    setRevealAlpha(m_nRevealPhase, nShow);
    if (nShow < 255)
        return;
    m_nRevealPhase += 1;
    m_fAlpha = 0.0f;
    // After the title comes a pause. After the name the row fades at its own speed, after a pause.
    // After the row comes the final hold, and then the script state takes over.
    if (m_nRevealPhase == 1)
        m_fWait = REVEAL_PHASE_WAIT;
    else if (m_nRevealPhase == 2)
    {
        m_fFadeSpeed = REVEAL_ROW_SPEED;
        m_fWait = REVEAL_PHASE_WAIT;
    }
    else
        m_fWait = REVEAL_HOLD;
}

bool InterLevelMode::keyDown(int nKey, int nModifiers)
{
    RIR_TRACE("InterLevelMode::keyDown");
    (void)nModifiers;
    // Escape ends the scene; any other key only skips the current step.
    if (nKey == KEY_ESCAPE)
        onCallback(ILCB_DONE, 0);
    else
        skipStep();
    return false;
}

bool InterLevelMode::mouseDown(int nButtonMask, int nX, int nY)
{
    RIR_TRACE("InterLevelMode::mouseDown");
    (void)nButtonMask;
    (void)nX;
    (void)nY;
    // Any click skips the current step, wherever it lands.
    skipStep();
    return true;
}
