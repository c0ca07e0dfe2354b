/*
 * Shows the figures of a finished level and animates them in phases. onStart reads the figures
 * from the LevelStatsSource and builds the rows. It measures the layout with the final texts,
 * blanks the value labels and queues the phases in m_lPhases. Each update runs the phase at the
 * head of the queue: rows revealed one by one, digit counters counting, the result label, or a
 * pause. A phase is dropped once it reports done. When the queue is empty, update logs the shown
 * figures and enables the buttons. Continue ends the mode; try again first marks the application's
 * last results.
 */
#include "shell/gamestatsdlg.h"

#include "shell/dbdapp.h"
#include "shell/dialogkeys.h"
#include "shell/levelstats.h"
#include "shell/textformat.h"

#include "level/diffmanager.h"
#include "level/gameresults.h"

#include "app/gameapp.h"
#include "app/log.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"

const Color GameStatsDlg::SUCCESS_COLOR(0, 128, 32, 255);
const Color GameStatsDlg::FAILURE_COLOR(192, 0, 0, 255);

namespace
{

// The width the result label reserves before its text is known.
const char* const RESULT_PLACEHOLDER = "XXXXXXXXXXXX";
// Pixels between the last separator and the buttons.
const int BUTTON_GAP = 8;

// A value times a share of it, truncated.
int share(int nValue, float fShare)
{
    // Truncates toward zero: share(1234, 0.5f) is 617 and share(5, 0.3f) is 1. A counter reaches
    // its full value only at a share of 1.
    return (int)((float)nValue * fShare);
}

} // namespace

GameStatsDlg::GameStatsDlg(LevelStatsSource* pSource)
    : DBDDialog(true),
      m_pSource(pSource),
      m_fPhaseTime(0.0f),
      m_fPauseTime(PAUSE_SECONDS),
      m_bButtonsEnabled(false),
      m_bStory(false),
      m_bTutorial(false),
      m_bWon(false),
      m_bResultSuccess(false),
      m_nCash(0),
      m_nGoal(0),
      m_nBonus(0),
      m_nTotal(0)
{
    // The destructor leaves the source alone. It is read only while onStart builds the rows.
    RIR_ASSERT(pSource != NULL);
}

GameStatsDlg::~GameStatsDlg()
{
}

void GameStatsDlg::onStart()
{
    RIR_TRACE("GameStatsDlg::onStart");
    // The base adds the dimmed background.
    DBDDialog::onStart();
    GameApp* pApp = getApp();
    m_pStatsFont = getFont("Dolly::Stats");
    // This may be null; playCashSample checks for that before playing.
    m_pCashSample = pApp->getSample("cajaregistradora1");

    RIR_ASSERT(m_pSource->getDifficultyManager() != NULL);
    const DifficultyManager& rules = *m_pSource->getDifficultyManager();
    m_bStory = rules.getGameType() == GT_STORY;
    m_bTutorial = rules.isTutorial();
    m_nCash = m_pSource->getCash();
    m_nGoal = m_bStory ? rules.getCashGoal() : 0;
    m_nTotal = m_bStory ? m_pSource->getScoreTotal() : 0;
    // Ten for every whole second left, as the day's results count it.
    const int nRemaining = m_pSource->getRemainingTime();
    // The bonus row exists only in story mode with time left: 37 seconds left gives a bonus of
    // 370.
    const bool bBonusRow = m_bStory && nRemaining > 0;
    m_nBonus = bBonusRow ? nRemaining * 10 : 0;
    // Outside story mode there is no goal, so the level always counts as won. In story mode, cash
    // equal to the goal wins, for example 500 of 500.
    m_bWon = !m_bStory || m_nCash >= m_nGoal;

    RIR::SmartPtr<Table> pTable = getTable();
    pTable->newRow();
    pTable->newCell(2);
    // A negative spacing pulls the rows together, which is why the buttons need the gap below.
    pTable->setVSpacing(-3);
    // The level is zero-based, so level 0 is shown as week 1.
    const RIR::String sTitle = m_bStory
        ? formatText(getString("WeekFmt"), {rules.getLevel() + 1})
        : RIR::String(getString("LevelStats"));
    RIR::SmartPtr<Label> pTitle = addLabel(sTitle.c_str(), 0x24);
    pTitle->setFont(getFont("Dolly::UI"));
    addSeparatorRow();

    addStatRow(ROW_BOTTLES);
    addStatRow(ROW_HAPPY);
    // The fights row appears only when at least one fight happened, stopped or not.
    const int nFights = m_pSource->getStat(STAT_FIGHTS_NOT_STOPPED) +
                        m_pSource->getStat(STAT_FIGHTS_STOPPED);
    if (nFights > 0)
        addStatRow(ROW_FIGHTS);
    if (m_pSource->getStat(STAT_THIEVES) > 0)
        addStatRow(ROW_THIEVES);
    if (m_pSource->getStat(STAT_WANTED) > 0)
        addStatRow(ROW_WANTED);

    // Cash starts at 0 and counts up in PHASE_CASH. The goal is shown at its full value from the
    // start.
    m_pCashDigits = addDigitsRow("StatCashEarned", 0);
    if (m_bStory && m_nGoal > 0)
    {
        m_pGoalDigits = addDigitsRow("StatCashGoal", m_nGoal);
        addSeparatorRow();
    }
    if (bBonusRow)
        m_pBonusDigits = addDigitsRow("StatTimeBonus", 0);
    // The total starts at the source's score total and gains the bonus and the cash in
    // PHASE_TOTAL.
    if (m_bStory)
        m_pTotalDigits = addDigitsRow("StatCashTotal", m_nTotal);
    addSeparatorRow();
    // The result row exists only when there is a goal. The placeholder reserves the label's width
    // until runResult sets the real text.
    if (m_bStory && m_nGoal > 0)
    {
        pTable->newRow();
        pTable->newCell(2);
        m_pResultLabel = addLabel(RESULT_PLACEHOLDER, 0x24);
        m_pResultLabel->setFont(getFont("Dolly::UI"));
    }

    // A won story level with a bonus queues REVEAL, CASH, RESULT, PAUSE, BONUS, PAUSE, TOTAL. A
    // lost story level stops after RESULT. Any other level has only REVEAL and CASH.
    m_lPhases.append(PHASE_REVEAL);
    m_lPhases.append(PHASE_CASH);
    if (m_bStory)
    {
        m_lPhases.append(PHASE_RESULT);
        // The queue follows the real cash and goal, not the tutorial flag that runResult also
        // checks.
        if (m_nCash >= m_nGoal)
        {
            if (m_pBonusDigits)
            {
                m_lPhases.append(PHASE_PAUSE);
                m_lPhases.append(PHASE_BONUS);
            }
            m_lPhases.append(PHASE_PAUSE);
            m_lPhases.append(PHASE_TOTAL);
        }
    }

    // The buttons keep their own widths; a gap keeps them off the separator above, which the
    // tight rows would let them cover.
    RIR::SmartPtr<Table> pButtons = new Table(this);
    pButtons->setFlags(0);
    RIR::SmartPtr<Image> pGap = createImage(1, BUTTON_GAP, true);
    pGap->fill(Color(0, 0, 0, 0));
    // The gap is a transparent image, one pixel wide and BUTTON_GAP pixels high.
    RIR::SmartPtr<Sprite> pGapSprite = new Sprite(pGap, 0, 0, 0);
    addSprite(pGapSprite);
    pButtons->newRow();
    pButtons->newCell(1);
    pButtons->add(pGapSprite.get(), 0x24);
    pButtons->newRow();
    // A lost level offers try again and save-exit. Save-exit reports ID_CONTINUE, just as continue
    // does.
    if (m_bWon)
        addButton(pButtons, "continue", ID_CONTINUE);
    else
    {
        addButton(pButtons, "tryagain", ID_TRY_AGAIN);
        addButton(pButtons, "saveexit", ID_CONTINUE);
    }
    pTable->newRow();
    pTable->newCell(2);
    pTable->add(pButtons.get(), 0x24);

    // Measured with their final texts; shown as the phases reveal them.
    layout(true);
    for (int n = 0; n < m_lValueLabels.getLength(); ++n)
        m_lValueLabels.get(n)->setText("");
    if (m_pResultLabel)
        m_pResultLabel->setText("");
    // Reset to zero so the first row is revealed on the first update.
    m_fPhaseTime = 0.0f;
}

void GameStatsDlg::addNameCell(const char* pszNameKey)
{
    RIR::SmartPtr<Table> pTable = getTable();
    pTable->newRow();
    pTable->newCell(1);
    RIR::SmartPtr<Label> pName = addLabel(getString(pszNameKey), 0x02);
    pName->setFont(m_pStatsFont);
    // The table is left in the value cell, so the caller's next add goes beside the name.
    pTable->newCell(1);
}

RIR::SmartPtr<CashDigits> GameStatsDlg::addDigitsRow(const char* pszNameKey, int nValue)
{
    addNameCell(pszNameKey);
    RIR::SmartPtr<CashDigits> pDigits = new CashDigits(this, DIGITS);
    pDigits->setValue(nValue);
    getTable()->add(pDigits.get(), 0x24);
    // These two lists stay index for index. logShownFigures reads them together.
    m_lDigitKeys.append(pszNameKey);
    m_lDigitRows.append(pDigits);
    return pDigits;
}

void GameStatsDlg::addSeparatorRow()
{
    RIR::SmartPtr<Table> pTable = getTable();
    pTable->newRow();
    pTable->newCell(2);
    addNamedImage("shortsep", 0x24);
}

void GameStatsDlg::addStatRow(int nRow)
{
    RIR_TRACE("GameStatsDlg::addStatRow");
    LevelStatsSource& source = *m_pSource;
    const char* pszXofY = getString("XofY");
    const char* pszName = NULL;
    RIR::String sValue;
    switch (nRow)
    {
    case ROW_BOTTLES:
        pszName = "StatBottlesSold";
        sValue = RIR::String::format("%d", source.getStat(STAT_BOTTLES_SOLD));
        break;
    case ROW_HAPPY:
        pszName = "StatHappyCustomers";
        sValue = formatText(pszXofY, {source.getStat(STAT_CUSTOMERS) -
                                          source.getStat(STAT_UNHAPPY_CUSTOMERS),
                                      source.getStat(STAT_CUSTOMERS)});
        break;
    case ROW_FIGHTS:
        pszName = "StatFightsStopped";
        sValue = formatText(pszXofY, {source.getStat(STAT_FIGHTS_STOPPED),
                                      source.getStat(STAT_FIGHTS_STOPPED) +
                                          source.getStat(STAT_FIGHTS_NOT_STOPPED)});
        break;
    case ROW_THIEVES:
        pszName = "StatThievesExpelled";
        sValue = formatText(pszXofY, {source.getStat(STAT_THIEVES_EXPELLED),
                                      source.getStat(STAT_THIEVES)});
        break;
    case ROW_WANTED:
        pszName = "StatWantedCaptured";
        sValue = formatText(pszXofY, {source.getStat(STAT_WANTED_CAUGHT),
                                      source.getStat(STAT_WANTED)});
        break;
    default:
        RIR_ASSERT(false);
    }
    addNameCell(pszName);
    RIR::SmartPtr<Label> pValue = addLabel(sValue.c_str(), 0x24);
    // The four lists grow together, one entry per row. m_lPendingRows holds the rows that are
    // still hidden.
    m_lRows.append(nRow);
    m_lRowKeys.append(pszName);
    m_lValueLabels.append(pValue);
    m_lValueTexts.append(sValue);
    m_lPendingRows.append(nRow);
}

void GameStatsDlg::addButton(const RIR::SmartPtr<Table>& pButtons, const char* pszKey, int nId)
{
    RIR::SmartPtr<Button> pButton = new Button(pszKey, nId);
    addControl(pButton);
    // Every button starts disabled. update enables them once the last phase is done.
    pButton->setEnabled(false);
    pButtons->newCell(1);
    pButtons->add(pButton.get(), 0x24);
    m_lButtons.append(pButton);
    m_lButtonIds.append(nId);
    // Any id other than ID_TRY_AGAIN is taken as the continue button.
    if (nId == ID_TRY_AGAIN)
        m_pTryAgainButton = pButton;
    else
        m_pContinueButton = pButton;
}

void GameStatsDlg::update(float fDt)
{
    RIR_TRACE("GameStatsDlg::update");
    if (m_lPhases.isEmpty())
    {
        // The logging and enabling happen only once, on the first update after the queue empties.
        if (!m_bButtonsEnabled)
        {
            logShownFigures();
            m_bButtonsEnabled = true;
            for (int n = 0; n < m_lButtons.getLength(); ++n)
                m_lButtons.get(n)->setEnabled(true);
        }
        return;
    }
    const int nPhase = m_lPhases.get(0);
    bool bDone = false;
    switch (nPhase)
    {
    case PHASE_REVEAL:
        bDone = runReveal(fDt);
        break;
    case PHASE_CASH:
    case PHASE_BONUS:
    case PHASE_TOTAL:
        bDone = runCount(nPhase, fDt);
        break;
    case PHASE_RESULT:
        runResult();
        bDone = true;
        break;
    case PHASE_PAUSE:
        bDone = runPause(fDt);
        break;
    default:
        RIR_ASSERT(false);
    }
    if (bDone)
    {
        m_fPhaseTime = 0.0f;
        m_lPhases.removeAt(0);
    }
}

bool GameStatsDlg::runReveal(float fDt)
{
    if (m_lPendingRows.isEmpty())
        return true;
    // Because m_fPhaseTime starts at 0, the first row is shown at once; each further row waits
    // REVEAL_SECONDS.
    m_fPhaseTime -= fDt;
    if (m_fPhaseTime <= 0.0f)
    {
        m_fPhaseTime = REVEAL_SECONDS;
        // With 4 rows and 4 still pending, the index is 0. After the removal 3 are pending, so the
        // next index is 1.
        const int nIndex = m_lRows.getLength() - m_lPendingRows.getLength();
        m_lPendingRows.removeAt(0);
        m_lValueLabels.get(nIndex)->setText(m_lValueTexts.get(nIndex).c_str());
        // Layout runs again after each row is revealed.
        layout(true);
    }
    return false;
}

bool GameStatsDlg::runCount(int nPhase, float fDt)
{
    m_fPhaseTime += fDt;
    // The share grows from 0 to 1 over COUNT_SECONDS and is clamped at 1, so a long frame ends the
    // count exactly.
    float fShare = m_fPhaseTime / COUNT_SECONDS;
    if (fShare > 1.0f)
        fShare = 1.0f;
    const bool bDone = fShare >= 1.0f;
    if (nPhase == PHASE_CASH)
        m_pCashDigits->setValue(share(m_nCash, fShare));
    else if (nPhase == PHASE_BONUS)
        m_pBonusDigits->setValue(share(m_nBonus, fShare));
    else
    {
        // Bonus and cash move into the total: their own rows count down as it counts up.
        m_pTotalDigits->setValue(m_nTotal + share(m_nBonus, fShare) + share(m_nCash, fShare));
        if (m_pBonusDigits)
            m_pBonusDigits->setValue(share(m_nBonus, 1.0f - fShare));
        m_pCashDigits->setValue(share(m_nCash, 1.0f - fShare));
    }
    // The till sound ends the cash and total counts, but not the bonus count.
    if (bDone && nPhase != PHASE_BONUS)
        playCashSample();
    return bDone;
}

void GameStatsDlg::runResult()
{
    RIR_TRACE("GameStatsDlg::runResult");
    // The check uses the values the counters show. The cash counter has its full value by now,
    // since PHASE_CASH is already done.
    const int nGoalShown = m_pGoalDigits ? m_pGoalDigits->getValue() : 0;
    // A tutorial always succeeds, whatever the cash.
    const bool bSuccess = m_bTutorial || m_pCashDigits->getValue() >= nGoalShown;
    m_bResultSuccess = bSuccess;
    if (bSuccess)
    {
        if (m_pResultLabel)
        {
            m_pResultLabel->setTextColor(SUCCESS_COLOR);
            m_pResultLabel->setText(getString("ResultSuccess"));
        }
        // The success sample plays even when no result label exists.
        getApp()->playSample(getApp()->getSample("exito04"), false, -1);
    }
    else if (m_pResultLabel)
    {
        m_pResultLabel->setTextColor(FAILURE_COLOR);
        m_pResultLabel->setText(getString("ResultFailure"));
    }
    layout(true);
}

bool GameStatsDlg::runPause(float fDt)
{
    m_fPauseTime -= fDt;
    // Pauses keep their own timer, not m_fPhaseTime. It is rearmed at PAUSE_SECONDS, so the second
    // pause lasts as long as the first.
    if (m_fPauseTime >= 0.0f)
        return false;
    m_fPauseTime = PAUSE_SECONDS;
    return true;
}

void GameStatsDlg::logShownFigures()
{
    for (int n = 0; n < m_lRows.getLength(); ++n)
        logPrintf("W: results: %s %s\n", m_lRowKeys.get(n).c_str(),
                  m_lValueLabels.get(n)->getText().c_str());
    for (int n = 0; n < m_lDigitRows.getLength(); ++n)
        logPrintf("W: results: %s %d\n", m_lDigitKeys.get(n).c_str(),
                  m_lDigitRows.get(n)->getValue());
    // The result is logged only when the result row exists.
    if (m_pResultLabel)
        logPrintf("W: results: %s\n", m_bResultSuccess ? "ResultSuccess" : "ResultFailure");
}

void GameStatsDlg::playCashSample()
{
    if (m_pCashSample)
        getApp()->playSample(m_pCashSample, false, -1);
}

void GameStatsDlg::onCallback(int nId, int nParam)
{
    RIR_TRACE("GameStatsDlg::onCallback");
    (void)nParam;
    if (nId == ID_CONTINUE)
        endMode();
    else if (nId == ID_TRY_AGAIN)
    {
        DBDApp* pApp = DBDApp::getInstance();
        RIR_ASSERT(pApp != NULL);
        // Try again needs the application's last results. The flag set there is read once the mode
        // ends.
        RIR_ASSERT_TEXT(pApp->hasLastResults(), "getApp()->hasLastResults()");
        pApp->getLastResults()->bTryAgain = true;
        endMode();
    }
}

bool GameStatsDlg::keyDown(int nKey, int nModifiers)
{
    RIR_TRACE("GameStatsDlg::keyDown");
    // Keys that dialogKeyCommand does not turn into ID_CONTINUE go to DBDDialog::keyDown.
    if (dialogKeyCommand(nKey, ID_CONTINUE, NO_KEY_COMMAND) != ID_CONTINUE)
        return DBDDialog::keyDown(nKey, nModifiers);
    // The continue key acts only after the buttons are enabled and only without a try-again
    // button. The key is consumed either way.
    if (m_bButtonsEnabled && !m_pTryAgainButton)
        onCallback(ID_CONTINUE, 0);
    return true;
}
