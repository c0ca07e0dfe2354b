/*
 * Shows the screen before a story level: a title, the level's picture when one can be loaded, its
 * text and a "continue" button. A "skip" button is added for the first week once the tutorial is
 * done. The texts and the picture are found by keys built from m_sDayText, which is the week
 * number in decimal for the week constructor or the given text for the other. Continue, or Return,
 * only ends the mode; skip first hands the application a won story result, then ends the mode.
 */
#include "shell/preleveldlg.h"

#include "shell/dbdapp.h"
#include "shell/textformat.h"

#include "level/gameresults.h"

#include "app/gameapp.h"
#include "app/keycodes.h"
#include "ui/button.h"
#include "ui/label.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"

#include <memory>

// The cash goal is not used. The week is 0-based and also forms the key suffix, so week 0 reads
// "prelevel0".
PreLevelDlg::PreLevelDlg(int nWeek, int nCashGoal)
    : DBDDialog(true), m_nWeek(nWeek), m_sDayText(RIR::String::format("%d", nWeek)),
      m_bSkip(false), m_bPicture(false)
{
    (void)nCashGoal;
}

// A week of -1 marks a text dialog; a null text gives an empty suffix.
PreLevelDlg::PreLevelDlg(const char* pszText)
    : DBDDialog(true), m_nWeek(-1), m_sDayText(pszText ? pszText : ""), m_bSkip(false),
      m_bPicture(false)
{
}

PreLevelDlg::~PreLevelDlg()
{
}

void PreLevelDlg::onStart()
{
    RIR_TRACE("PreLevelDlg::onStart");
    // The base adds the dimmed background.
    DBDDialog::onStart();
    GameApp* pApp = getApp();
    RIR::SmartPtr<Table> pTable = getTable();

    pTable->newRow();
    pTable->newCell(1);
    // Example: week 0 shows "WeekFmt" filled with 1; a text dialog made with "Intro" shows the
    // string of "PrelevelTitleIntro".
    const RIR::String sTitle =
        m_nWeek >= 0 ? formatText(getString("WeekFmt"), {m_nWeek + 1})
                     : RIR::String(getString((RIR::String("PrelevelTitle") + m_sDayText).c_str()));
    RIR::SmartPtr<Label> pTitle = addLabel(sTitle.c_str(), 0x24);
    pTitle->setFont(getFont("Dolly::UI"));

    const RIR::String sKey = RIR::String("prelevel") + m_sDayText;
    RIR::SmartPtr<Table> pInner = new Table(this);
    // The picture is optional: it is added only when its image can be loaded, otherwise the text
    // stands alone.
    m_bPicture = pApp->canLoadImage(sKey.c_str());
    if (m_bPicture)
    {
        RIR::SmartPtr<Sprite> pPicture = new Sprite(getImage(sKey.c_str()), 0, 0, 0);
        addSprite(pPicture);
        pInner->newCell(1);
        pInner->add(pPicture.get(), 0x24);
    }
    RIR::SmartPtr<Label> pText = new Label(getString(sKey.c_str()));
    pText->setWidth(TEXT_WIDTH, true);
    addSprite(pText.get());
    pInner->newCell(1);
    pInner->add(pText.get(), 0x24);
    pTable->newRow();
    pTable->newCell(1);
    pTable->add(pInner.get(), 0x24);
    pTable->newRow();
    pTable->newCell(1);
    addNamedImage("separator", 0x24);

    // The buttons keep their own widths.
    RIR::SmartPtr<Table> pButtons = new Table(this);
    pButtons->setFlags(0);
    RIR::SmartPtr<Button> pContinue = new Button("continue", ID_CONTINUE);
    addControl(pContinue);
    pButtons->newCell(1);
    pButtons->add(pContinue.get(), 0x24);
    // Skipping is offered only on week 0, and only when the "DoneTutorial" setting is exactly
    // "TRUE".
    m_bSkip = m_nWeek == 0 && pApp->getSetting("DoneTutorial") == "TRUE";
    if (m_bSkip)
    {
        RIR::SmartPtr<Button> pSkip = new Button("skip", ID_SKIP);
        addControl(pSkip);
        pButtons->newCell(1);
        pButtons->add(pSkip.get(), 0x24);
    }
    pTable->newRow();
    pTable->newCell(1);
    pTable->add(pButtons.get(), 0x24);
    layout(true);
}

void PreLevelDlg::onCallback(int nId, int nParam)
{
    RIR_TRACE("PreLevelDlg::onCallback");
    (void)nParam;
    if (nId == ID_CONTINUE)
        endMode();
    else if (nId == ID_SKIP)
    {
        DBDApp* pApp = DBDApp::getInstance();
        RIR_ASSERT(pApp != NULL);
        // Kept by the application once it takes it; freed here when it refuses it.
        std::unique_ptr<GameResults> pResults(new GameResults());
        pResults->nGameType = GT_STORY;
        pResults->bAborted = false;
        pResults->nCash = 0;
        pResults->nTimeBonus = 0;
        pResults->bWon = true;
        pResults->bTryAgain = false;
        // The record marks the story level as won and not aborted, with no cash, no time bonus and
        // no retry.
        pApp->setLastResults(pResults.get());
        pResults.release();
        endMode();
    }
}

bool PreLevelDlg::keyDown(int nKey, int nModifiers)
{
    RIR_TRACE("PreLevelDlg::keyDown");
    if (nKey == KEY_RETURN)
    {
        onCallback(ID_CONTINUE, 0);
        return true;
    }
    return DBDDialog::keyDown(nKey, nModifiers);
}
