// PlayMode: cash, statistics, fade texts, flying images, mugs, insults and animated sprites.
#include "play/playmode.h"

#include "play/daylog.h"

#include "level/cashbag.h"
#include "level/diffmanager.h"
#include "level/fadealpha.h"
#include "level/insultrotation.h"
#include "world/chair.h"
#include "world/tablespot.h"

#include "app/gameapp.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"

#include <cmath>
#include <cstdio>

namespace
{

// Screen position of the cash bag. getCashBagPos returns it, and flyImage uses it as the target
// when both target coordinates are -1.
const int CASH_BAG_X = 730;
const int CASH_BAG_Y = 440;
const int FLY_DEPTH = 10002;
const float FLY_SPEED = 1.5f;
// flyImage passes nY - FLY_ARC as the arc height, so a flight starting at y 300 bends through y
// 150.
const int FLY_ARC = 150; // the arc's control point lies this far above the start
// Sound index played by updateFlyThings when a flying thing that carries money lands.
const int SOUND_TILL = 15;

} // namespace

// nAmount may be negative, but the asserted rule is that the total never drops below zero. The
// change is logged with the day time before the bag picture and label are redrawn.
void PlayMode::addCash(int nAmount)
{
    m_nCash += nAmount;
    RIR_ASSERT(m_nCash >= 0);
    logDayCash(m_fElapsed, nAmount, m_nCash);
    refreshCashBag();
}

// Does nothing until the bag sprite exists, and it then also needs m_pCashLabel. The picture is
// "bolsa_N", where N comes from cashBagLevel of the cash against the difficulty's goal. The label
// reads like "$120".
void PlayMode::refreshCashBag()
{
    if (!m_pCashBag)
        return;
    const int nLevel = cashBagLevel(m_nCash, cashBagGoal(*m_pDifficultyManager));
    RIR::SmartPtr<Image> pBag = getImage(RIR::String::format("bolsa_%d", nLevel).c_str());
    pBag->setInsPointByAlign(0x24);
    m_pCashBag->setImage(pBag);
    m_pCashLabel->setText(RIR::String::format("$%d", m_nCash).c_str());
}

void PlayMode::getCashBagPos(int* pX, int* pY) const
{
    *pX = CASH_BAG_X;
    *pY = CASH_BAG_Y;
}

// Returns the index it was given, not the new count. The log gets the new count.
int PlayMode::incStat(int nIndex)
{
    RIR_ASSERT(nIndex >= 0 && nIndex < STAT_COUNT);
    ++m_anStats[nIndex];
    logDayStat(m_fElapsed, nIndex, m_anStats[nIndex]);
    return nIndex;
}

int PlayMode::getStat(int nIndex) const
{
    RIR_ASSERT(nIndex >= 0 && nIndex < STAT_COUNT);
    return m_anStats[nIndex];
}

void PlayMode::setScoreTotal(int nTotal)
{
    // The trace parameters hold the new total first, then the old one.
    RIR_TRACE("PlayMode::setScoreTotal");
    RIR::setTraceParams(RIR::String::format("%d ; %d", nTotal, m_nScoreTotal).c_str());
    RIR_ASSERT(nTotal >= 0);
    m_nScoreTotal = nTotal;
}

// Throws when the picture cannot be loaded, but only after the record's fields are set. On success
// the sprite is added to the scene and the record to the update list. Sway stays off unless
// showFadeText is called.
RIR::SmartPtr<FadeText> PlayMode::addFadeText(const char* pszImage, int nX, int nY, int nDepth,
                                              float fRiseSpeed, float fDuration)
{
    RIR_TRACE("PlayMode::addFadeText");
    RIR::SmartPtr<FadeText> pText = new FadeText;
    pText->sName = pszImage;
    pText->fY = (float)nY;
    pText->fDuration = fDuration;
    pText->fRiseSpeed = fRiseSpeed;
    pText->nX = nX;
    if (!getApp()->canLoadImage(pszImage))
        RIR_THROW(FatalErrorException,
                  RIR::String::format("Image %s not found\n", pszImage).c_str());
    RIR::SmartPtr<Image> pImage = getImage(pszImage);
    pImage->setInsPointByAlign(0x24);
    pText->pSprite = new Sprite(pImage, nX, nY, nDepth);
    addSprite(pText->pSprite);
    m_lFadeTexts.append(pText);
    return pText;
}

// Steps zero time with bForce, so the sprite jumps at once to its swayed position.
void PlayMode::showFadeText(const RIR::SmartPtr<FadeText>& pText, float fAmplitude,
                            float fFrequency, float fPhase)
{
    RIR_ASSERT_TEXT(pText, "pFT");
    pText->bSway = true;
    pText->fSwayAmplitude = fAmplitude;
    pText->fSwayFrequency = fFrequency;
    pText->fSwayPhase = fPhase;
    stepFadeText(pText, 0.0f, true);
}

// Returns false once the elapsed time reaches the duration, without moving the sprite, and
// updateFadeTexts then drops it. fY is kept as a float so that slow rises add up: at 20 px/s and
// dt 0.016 it rises 0.32 px a frame. The sprite moves only when the whole-pixel y changes, unless
// bForce is set.
bool PlayMode::stepFadeText(const RIR::SmartPtr<FadeText>& pText, float fDt, bool bForce)
{
    FadeText& text = *pText;
    text.fElapsed += fDt;
    if (text.fElapsed >= text.fDuration)
        return false;
    int nX = text.nX;
    if (text.bSway)
        nX += (int)(std::sin(text.fSwayFrequency * text.fElapsed + text.fSwayPhase) *
                    text.fSwayAmplitude);
    text.fY -= text.fRiseSpeed * fDt;
    if (bForce || text.pSprite->getY() != (int)text.fY)
        text.pSprite->setPos(nX, (int)text.fY);

    // The picture is swapped only when the alpha level changes. A prepared "<name>_alpha<level>"
    // picture is used if one can be loaded.
    const int nLevel = fadeAlphaLevel(text.fElapsed, text.fDuration);
    if (nLevel != text.nAlphaLevel)
    {
        GameApp* pApp = getApp();
        const RIR::String sName = RIR::String::format("%s_alpha%d", text.sName.c_str(), nLevel);
        RIR::SmartPtr<Image> pImage;
        if (pApp->canLoadImage(sName.c_str()))
            pImage = getImage(sName.c_str());
        else
        {
            // Made once from the base picture and kept in the cache under the faded name.
            pImage = getImage(text.sName.c_str())->clone(true);
            pImage->multiplyAlpha(nLevel);
            pApp->addImage(sName.c_str(), pImage);
        }
        text.pSprite->setImage(pImage);
        text.nAlphaLevel = nLevel;
    }
    return true;
}

void PlayMode::updateFadeTexts(float fDt)
{
    // n advances only for texts that are kept, because removeAt shifts the later entries down.
    for (int n = 0; n < m_lFadeTexts.getLength();)
    {
        RIR::SmartPtr<FadeText> pText = m_lFadeTexts.get(n);
        if (stepFadeText(pText, fDt, false))
        {
            ++n;
            continue;
        }
        m_lFadeTexts.removeAt(n);
        removeObject(pText->pSprite);
    }
}

void PlayMode::flyImage(const char* pszImage, int nX, int nY, int nCash, int nTargetX, int nTargetY)
{
    RIR_TRACE("PlayMode::flyImage");
    // -1 for both coordinates means "fly to the cash bag".
    if (nTargetX == -1 && nTargetY == -1)
        getCashBagPos(&nTargetX, &nTargetY);
    RIR::SmartPtr<Image> pImage;
    if (getApp()->canLoadImage(pszImage))
        pImage = getImage(pszImage);
    else
    {
        // A missing picture must not stop the money: a red box flies in its place.
        std::printf("WARNING : Image %s not found\n", pszImage);
        pImage = createImage(50, 25, false);
        pImage->fill(Color(255, 0, 0, 255));
        pImage->setInsPointByAlign(0x24);
        getApp()->addImage(pszImage, pImage);
    }
    RIR::SmartPtr<Sprite> pSprite = new Sprite(pImage, nX, nY, FLY_DEPTH);
    addSprite(pSprite);
    RIR::SmartPtr<FlyThing> pThing = new FlyThing(pSprite, FLY_SPEED);
    pThing->setCashValue(nCash);
    pThing->setPath(nX, nY, nTargetX, nTargetY, nY - FLY_ARC);
    m_lFlyThings.append(pThing);
}

// The first pass updates every thing and pays out the value of those that have landed. The second
// pass removes the landed ones in the same call, so each landing pays out once. The till sound is
// placed at the sprite's x.
void PlayMode::updateFlyThings(float fDt)
{
    for (int n = 0; n < m_lFlyThings.getLength(); ++n)
    {
        RIR::SmartPtr<FlyThing> pThing = m_lFlyThings.get(n);
        pThing->update(fDt);
        if (pThing->isDone() && pThing->getCashValue() != 0)
        {
            addCash(pThing->getCashValue());
            playSound(SOUND_TILL, pThing->getSprite()->getX());
        }
    }
    for (int n = 0; n < m_lFlyThings.getLength();)
    {
        RIR::SmartPtr<FlyThing> pThing = m_lFlyThings.get(n);
        if (!pThing->isDone())
        {
            ++n;
            continue;
        }
        removeObject(pThing->getSprite());
        m_lFlyThings.removeAt(n);
    }
}

// Pays out every thing still in flight at once and zeroes its value. When those things later land,
// updateFlyThings adds nothing and plays no sound.
void PlayMode::cashInFlyThings()
{
    for (int n = 0; n < m_lFlyThings.getLength(); ++n)
    {
        RIR::SmartPtr<FlyThing> pThing = m_lFlyThings.get(n);
        addCash(pThing->getCashValue());
        pThing->setCashValue(0);
    }
}

// nHand is 0 or 1. A hand without a sprite is ignored, a null mug hides the hand, and otherwise
// the picture comes from the mug's current frame property "uiimage".
void PlayMode::showHandMug(int nHand, Mug* pMug)
{
    RIR_ASSERT(nHand == 0 || nHand == 1);
    RIR::SmartPtr<Sprite> pHand = m_pHandSprite[nHand];
    if (!pHand)
        return;
    if (pMug == nullptr)
    {
        pHand->setVisible(false);
        return;
    }
    const RIR::String sImage = pMug->getSprite()->getFrameProp("uiimage");
    pHand->setImage(getImage(sImage.c_str()));
    pHand->setVisible(true);
}

RIR::SmartPtr<Mug> PlayMode::createMug()
{
    // A full mug of "mug.anim" on this play screen.
    return IPlayMode::createMug();
}

void PlayMode::scareCustomers(Customer* pScarer)
{
    (void)pScarer;
    // The dynamic_cast skips characters that are not customers. Every customer that canBeScared is
    // asked to leave, and pScarer is not consulted.
    for (int n = 0; n < m_lCharacters.getLength(); ++n)
    {
        Customer* pCustomer = dynamic_cast<Customer*>(m_lCharacters.get(n).get());
        if (pCustomer != nullptr && pCustomer->canBeScared())
            pCustomer->requestLeave();
    }
}

// In the tutorial the answer is always yes. Otherwise the number of empty mugs standing at table
// places decides, through the difficulty manager.
bool PlayMode::shouldThrowEmptyMug()
{
    if (m_bTutorial)
        return true;
    int nEmpty = 0;
    const RIR::List<RIR::SmartPtr<Chair>>& lChairs = m_pScene->getChairs();
    for (int n = 0; n < lChairs.getLength(); ++n)
    {
        RIR::SmartPtr<TableSpot> pSpot = lChairs.get(n)->getTableSpot();
        // A table place without a mug has nothing to count (asking it for its mug is an error).
        if (!pSpot || !pSpot->hasMug())
            continue;
        if (pSpot->getMug()->isEmpty())
            ++nEmpty;
    }
    return m_pDifficultyManager->shouldThrowEmptyMug(nEmpty);
}

RIR::String PlayMode::nextInsult()
{
    return ::nextInsult(m_lInsults, m_Random);
}

// Each call also raises stat 4. A repeated id is therefore listed and counted again, while
// isFightStopped only tests whether the id is present.
void PlayMode::addStoppedFight(int nFightId)
{
    m_lStoppedFights.append(nFightId);
    incStat(4);
}

bool PlayMode::isFightStopped(int nFightId)
{
    return m_lStoppedFights.indexOf(nFightId) != -1;
}

void PlayMode::addAnimSprite(const RIR::SmartPtr<AnimSprite>& pSprite)
{
    m_lAnimSprites.append(pSprite);
}

void PlayMode::updateAnimSprites(float fDt)
{
    // Every animated sprite is stepped first, then the tutorial pointer.
    for (int n = 0; n < m_lAnimSprites.getLength(); ++n)
        m_lAnimSprites.get(n)->update(fDt);
    updateTutorialPointer(fDt);
}
