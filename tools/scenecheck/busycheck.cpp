// BusyCheck: a busy moment of a saloon day, looked at as the player sees it (busycheck.h).
#include "busycheck.h"
#include "findingnames.h"
#include "ownerink.h"
#include "seenpixels.h"

#include "sceneguests.h"

#include "play/playmode.h"
#include "shell/newfeaturedlg.h"
#include "world/custspot.h"
#include "world/dolly.h"
#include "world/fadetext.h"
#include "world/scene.h"

#include "app/gameapp.h"
#include "gfx/animation.h"
#include "gfx/animsprite.h"

#include "rir2/calltrace.h"
#include "rir2/list_impl.h"

#include <algorithm>
#include <map>

namespace
{

// The frame drawn over the saloon (borders, boards, clock, ledge, labels) lies at these depths and
// up.
const int FRAME_DEPTH = 9999;
const int TABLE_PICTURES = 8;
// A mug in hand stands on its dish: its foot this close to the dish's middle.
const int FOOT_ABOVE = 6;
const int FOOT_BELOW = 10;
// Modes a tip's end may leave over the day (a story day's page shown again), closed in turn.
const int DIALOG_LIMIT = 5;

// "" when the mug of a hand stands on its dish at (nX, nY).
std::string checkOnDish(const Rect& ink, int nX, int nY)
{
    if (ink.isEmpty())
        return "not drawn";
    if (nX < ink.left || nX >= ink.right || ink.bottom < nY - FOOT_ABOVE ||
        ink.bottom > nY + FOOT_BELOW)
        return "drawn at " + pointName(ink.left, ink.top) + "-" + pointName(ink.right, ink.bottom) +
               ", not standing on its dish at " + pointName(nX, nY);
    return "";
}

} // namespace

BusyCheck::BusyCheck(PlayMode& day, SceneGuests& guests)
    : m_day(day), m_guests(guests), m_pixels(true)
{
}

void BusyCheck::add(const std::string& sSubject, const std::string& sProblem)
{
    if (!sProblem.empty())
        m_lFindings.push_back({sSubject, sProblem});
}

LayoutOwner BusyCheck::ownerOf(ScreenPicture& picture, const Customer& customer)
{
    return ::ownerOf(picture, customer, customerName(customer));
}

void BusyCheck::checkWhole(ScreenPicture& picture, const std::string& sName,
                           const std::vector<Sprite*>& lSprites, const std::set<Sprite*>& subjects)
{
    SeenPixels seen;
    seen.ink = inkOfAll(picture, lSprites);
    for (Sprite* pSprite : lSprites)
    {
        const Rect ink = picture.inkOf(*pSprite);
        const int nIndex = picture.drawIndexOf(pSprite);
        for (int y = ink.top; y < ink.bottom; ++y)
            for (int x = ink.left; x < ink.right; ++x)
            {
                if (!picture.covers(*pSprite, x, y, ScreenPicture::VISIBLE_ALPHA))
                    continue;
                Sprite* pTop = picture.topAt(x, y); // null off the screen
                const bool bUnderFrame = pTop != nullptr && pTop != pSprite &&
                                         m_frame.count(pTop) > 0 && subjects.count(pTop) == 0 &&
                                         picture.drawIndexOf(pTop) > nIndex;
                seen.count(!ScreenPicture::isOnScreen(x, y), bUnderFrame ? pTop : nullptr);
            }
    }
    add(sName, seen.problem());
}

void BusyCheck::checkAsking()
{
    RIR_TRACE("BusyCheck::checkAsking");
    ScreenPicture picture(m_pixels, m_day);
    std::vector<LayoutMarker> lBalloons;
    std::set<Sprite*> subjects;
    for (const RIR::SmartPtr<Customer>& pCustomer : m_guests.getCustomers())
        if (pCustomer->getBalloon() && pCustomer->getBalloon()->isVisible())
            subjects.insert(pCustomer->getBalloon().get());
    for (const RIR::SmartPtr<Customer>& pCustomer : m_guests.getCustomers())
    {
        const std::string sName = "the order balloon of " + customerName(*pCustomer);
        RIR::SmartPtr<AnimSprite> pBalloon = pCustomer->getBalloon();
        if (!pBalloon || !pBalloon->isVisible())
        {
            add(sName, "not shown while he asks");
            continue;
        }
        const LayoutMarker balloon{sName, picture.inkOf(*pBalloon), MK_ORDER};
        lBalloons.push_back(balloon);
        add(sName, checkMarker(balloon, ownerOf(picture, *pCustomer)));
        checkWhole(picture, sName, {pBalloon.get()}, subjects);
        checkOverPoster(sName, picture.inkOf(*pBalloon));
    }
    for (const LayoutFinding& finding : checkOrderOverlaps(lBalloons))
        m_lFindings.push_back(finding);
}

void BusyCheck::checkFurniture(ScreenPicture& picture, const std::set<Sprite*>& subjects,
                               const std::string& sWhen)
{
    Scene& scene = *m_day.getScene();
    std::set<Image*> tablePictures;
    for (int n = 0; n < TABLE_PICTURES; ++n)
        if (scene.getTableImage(n))
            tablePictures.insert(scene.getTableImage(n).get());
    for (Sprite* pSprite : picture.getDrawn())
        if (tablePictures.count(pSprite->getImage().get()) > 0)
        {
            const RIR::String sPicture = pSprite->getImage()->getName();
            checkWhole(picture,
                       std::string(sPicture.c_str()) + " at " +
                           pointName(pSprite->getX(), pSprite->getY()) + " " + sWhen,
                       {pSprite}, subjects);
        }
}

void BusyCheck::checkOpening()
{
    RIR_TRACE("BusyCheck::checkOpening");
    // The frame is what the day puts over the saloon as it opens; what comes later over the
    // saloon (balloons, flying money, rising texts) is no frame.
    const RIR::List<RIR::SmartPtr<Sprite>> lSprites = m_day.getSprites();
    for (int n = 0; n < lSprites.getLength(); ++n)
        if (lSprites.get(n)->getZOrder() >= FRAME_DEPTH)
            m_frame.insert(lSprites.get(n).get());
    ScreenPicture picture(m_pixels, m_day);
    m_abOpening = picture.rgb();
    checkFurniture(picture, {}, "as the day opens");
    // The wanted poster's place, whether or not the day shows one: its picture hangs there by
    // the middle of its top edge.
    const Scene& scene = *m_day.getScene();
    RIR::SmartPtr<Image> pPoster = scene.getWantedPoster();
    if (pPoster)
    {
        scene.getWantedPosterPlace(&m_nPosterX, &m_nPosterY, &m_nPosterDepth);
        const int nLeft = m_nPosterX - pPoster->getWidth() / 2;
        m_poster = Rect(nLeft, m_nPosterY, nLeft + pPoster->getWidth(),
                        m_nPosterY + pPoster->getHeight());
    }
}

void BusyCheck::checkMarksNow(ScreenPicture& probe, std::map<const Sprite*, int>* phShown,
                              std::set<const Customer*>* pFound)
{
    for (const RIR::SmartPtr<Customer>& pCustomer : m_guests.getCustomers())
    {
        RIR::SmartPtr<AnimSprite> pMark = pCustomer->getAttachSprite();
        if (!pMark)
            continue;
        // Frames drawn since the mark came, counted from 0 on the frame it appears.
        const int nShown = (*phShown)[pMark.get()]++;
        const std::string sMark = "the mark of " + customerName(*pCustomer);
        const Rect ink = probe.inkOf(*pMark);
        const LayoutOwner owner = ownerOf(probe, *pCustomer);
        m_markGaps.note(markGap(ink, owner), sMark);
        if (pFound->count(pCustomer.get()) > 0)
            continue;
        std::string sProblem = checkMarker({sMark, ink, MK_MARK}, owner);
        if (sProblem.empty())
            sProblem =
                checkMarkAmong(ink, headSkylineOf(probe, *pCustomer, ink.bottom), owner.sName);
        if (sProblem.empty())
            continue;
        pFound->insert(pCustomer.get());
        add(sMark, "on the day's frame " + std::to_string(nShown) + " since it came: " + sProblem);
    }
}

void BusyCheck::checkOverPoster(const std::string& sName, const Rect& ink)
{
    if (!m_poster.isEmpty() && !ink.isEmpty() && ink.overlaps(m_poster))
        add(sName, "drawn at " + rectName(ink) + ", over the wanted poster at " +
                       rectName(m_poster));
}

bool BusyCheck::checkWaiting(std::string* psError)
{
    RIR_TRACE("BusyCheck::checkWaiting");
    // Every frame from the end of the asks until every mark has shown each of its frames: no
    // frame may draw a mark off its customer's head (a mark is placed anew when it comes, on
    // each of its new frames, and whenever its customer's body is).
    {
        ScreenPicture probe(m_pixels, std::vector<GameMode*>{&m_day},
                            [](Sprite*) { return false; });
        std::map<const Sprite*, int> hShown;
        std::set<const Customer*> found;
        if (!m_guests.waitWithMarks(psError, [&]() { checkMarksNow(probe, &hShown, &found); }))
            return false;
    }
    Dolly* pDolly = m_day.getDolly();
    for (int nHand = 0; nHand < 2 && pDolly != nullptr; ++nHand)
        if (pDolly->isHandEmpty(nHand))
            pDolly->putMugInHand(nHand, m_day.createMug());

    ScreenPicture picture(m_pixels, m_day);
    m_abWaiting = picture.rgb();
    std::set<Sprite*> subjects;
    std::vector<Sprite*> lHandMugs;
    for (Sprite* pSprite : picture.getDrawn())
    {
        const RIR::String sName = pSprite->getImage()->getName();
        if (sName.find("mug_ui_") == 0)
        {
            lHandMugs.push_back(pSprite);
            subjects.insert(pSprite);
        }
    }
    if (lHandMugs.size() != 2)
        add("the heroine's hands",
            std::to_string(lHandMugs.size()) + " mugs shown on the counter ledge for two in hand");
    for (Sprite* pMug : lHandMugs)
    {
        const std::string sName = "the mug in hand at " + pointName(pMug->getX(), pMug->getY());
        add(sName, checkOnDish(picture.inkOf(*pMug), pMug->getX(), pMug->getY()));
        checkWhole(picture, sName, {pMug}, subjects);
    }

    checkFurniture(picture, subjects, "with the customers seated");

    // The people (their shadows on the floor, going wherever they walk, left out), and the
    // marks of those who wait.
    for (const RIR::SmartPtr<Customer>& pCustomer : m_guests.getCustomers())
    {
        const std::string sName = customerName(*pCustomer);
        checkWhole(picture, sName, bodyOf(pCustomer->getSprites()), subjects);
        RIR::SmartPtr<AnimSprite> pMark = pCustomer->getAttachSprite();
        const std::string sMark = "the mark of " + sName;
        if (!pMark)
        {
            add(sMark, "not shown while he waits");
            continue;
        }
        add(sMark,
            checkMarker({sMark, picture.inkOf(*pMark), MK_MARK}, ownerOf(picture, *pCustomer)));
        checkWhole(picture, sMark, {pMark.get()}, subjects);
        checkOverPoster(sMark, picture.inkOf(*pMark));
        checkOverPoster("the head of " + sName, ownerOf(picture, *pCustomer).head);
    }
    if (pDolly != nullptr)
        checkWhole(picture, "the heroine", bodyOf(pDolly->getSprites()), subjects);
    // The wanted poster, where the day shows one, lies whole under the frame.
    for (Sprite* pSprite : picture.getDrawn())
        if (pSprite->getX() == m_nPosterX && pSprite->getY() == m_nPosterY &&
            pSprite->getZOrder() == m_nPosterDepth)
            checkWhole(picture, "the wanted poster", {pSprite}, subjects);
    if (m_guests.getThief())
        checkWhole(picture, "the thief", bodyOf(m_guests.getThief()->getSprites()), subjects);
    return true;
}

void BusyCheck::checkInsult(ScreenPicture& picture, Customer& speaker)
{
    const std::string sName = "the insult of " + customerName(speaker);
    RIR::SmartPtr<AnimSprite> pBalloon = speaker.getBalloon();
    add(sName,
        checkMarker({sName, picture.inkOf(*pBalloon), MK_INSULT}, ownerOf(picture, speaker)));
    checkWhole(picture, sName, {pBalloon.get()}, {pBalloon.get()});
    checkOverPoster(sName, picture.inkOf(*pBalloon));
    checkOverPoster("the head of " + customerName(speaker), ownerOf(picture, speaker).head);
}

bool BusyCheck::checkQuarrels(std::string* psError)
{
    RIR_TRACE("BusyCheck::checkQuarrels");
    if (m_day.getMaxFights() < 1)
        return true;
    GameApp* pApp = m_day.getApp();
    for (const std::pair<Customer*, Customer*>& pair : m_guests.getTablePairs())
    {
        // Some guests never quarrel (the lesson's): nothing to see at their table.
        if (!pair.second->acceptsFights())
            continue;
        for (bool bAnswer : {false, true})
        {
            if (!m_guests.quarrel(*pair.first, bAnswer, true, psError))
                return false;
            Customer& speaker = bAnswer ? *pair.second : *pair.first;
            NewFeatureDlg* pTip = dynamic_cast<NewFeatureDlg*>(pApp->getTopMode());
            // Only the frame can hide the balloon and the tip: the rest of the saloon is drawn
            // for the picture of the first quarrel alone.
            const bool bWhole = m_abQuarrel.empty();
            const Sprite* pBalloon = speaker.getBalloon().get();
            ScreenPicture picture(m_pixels, std::vector<GameMode*>{&m_day, pTip},
                                  [&](Sprite* pSprite)
                                  {
                                      return bWhole || pSprite == pBalloon ||
                                             pSprite->getMode() == pTip ||
                                             pSprite->getZOrder() >= FRAME_DEPTH;
                                  });
            if (bWhole)
                m_abQuarrel = picture.rgb();
            checkInsult(picture, speaker);
            const std::string sTip = "the tip about the fight of " + customerName(speaker);
            const std::set<Sprite*> tipSprites = {pTip->getPointer().get(),
                                                  pTip->getBalloon().get()};
            checkWhole(picture, sTip, {pTip->getPointer().get(), pTip->getBalloon().get()},
                       tipSprites);
            const std::vector<LayoutOwner> lFighters = {ownerOf(picture, *pair.first),
                                                        ownerOf(picture, *pair.second)};
            for (const LayoutFinding& finding :
                 checkTip(sTip, picture.inkOf(*pTip->getPointer()),
                          picture.inkOf(*pTip->getBalloon()), lFighters))
                m_lFindings.push_back(finding);
            // The tip is read and closed; whatever its end brings up over the day goes too.
            pTip->endMode();
            for (int n = 0; n < DIALOG_LIMIT && pApp->getTopMode() != &m_day; ++n)
                pApp->getTopMode()->endMode();
            // Both stand now, the opponent answering: the player clicks one to stop them.
            if (bAnswer)
                measureFighters(*pair.first, *pair.second);
        }
        // Stopped by the heroine: the reward's texts rise over the starter, whole.
        const int nTexts = m_day.getFadeTexts().getLength();
        m_guests.makePeace(*pair.first);
        const RIR::List<RIR::SmartPtr<FadeText>>& lTexts = m_day.getFadeTexts();
        std::vector<Sprite*> lReward;
        for (int n = nTexts; n < lTexts.getLength(); ++n)
            if (lTexts.get(n)->pSprite)
                lReward.push_back(lTexts.get(n)->pSprite.get());
        ScreenPicture picture(m_pixels, std::vector<GameMode*>{&m_day},
                              [&](Sprite* pSprite)
                              {
                                  return pSprite->getZOrder() >= FRAME_DEPTH ||
                                         std::find(lReward.begin(), lReward.end(), pSprite) !=
                                             lReward.end();
                              });
        for (Sprite* pText : lReward)
            checkWhole(picture,
                       std::string(pText->getImage()->getName().c_str()) + " over " +
                           customerName(*pair.first),
                       {pText}, {});
    }
    return true;
}

void BusyCheck::measureFighters(Customer& starter, Customer& opponent)
{
    RIR_TRACE("BusyCheck::measureFighters");
    ClickMap map(m_day, m_pixels);
    for (Customer* pFighter : {&starter, &opponent})
    {
        // Only his own spot stops the fight: the seat it stands for answers no to a fighter.
        const RIR::SmartPtr<CustomerSpot> pSpot = pFighter->getCustomerSpot();
        const RIR::SmartPtr<Chair> pChair = pFighter->getChair();
        map.addThing(squareName("fighter on", pChair->getI(), pChair->getJ()),
                     bodyOf(pFighter->getSprites()), {pSpot.get()});
    }
    map.measure();
    if (m_abFight.empty())
        m_abFight = map.picture();
    for (const ClickThing& fighter : map.getThings())
        m_lFighters.push_back(fighter);
}

void BusyCheck::writePictures(const std::string& sStem) const
{
    RIR_TRACE("BusyCheck::writePictures");
    if (!m_abWaiting.empty())
        ScreenPicture::writePng(sStem + "-waiting.png", m_abWaiting);
    if (!m_abQuarrel.empty())
        ScreenPicture::writePng(sStem + "-quarrel.png", m_abQuarrel);
    if (!m_abFight.empty())
        ScreenPicture::writePng(sStem + "-fight.png", m_abFight);
}
