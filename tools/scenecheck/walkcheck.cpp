// WalkCheck: every kind of guest on every road of a saloon (walkcheck.h).
#include "walkcheck.h"
#include "findingnames.h"
#include "ownerink.h"

#include "level/diffmanager.h"
#include "play/playmode.h"
#include "world/customer.h"
#include "world/dolly.h"
#include "world/paramholder.h"
#include "world/scene.h"

#include "gfx/animsprite.h"

#include "rir2/calltrace.h"
#include "rir2/list_impl.h"

#include <algorithm>

namespace
{

// A moving guest's reach over the wall is gathered for the picture on every this many frames.
const int GATHER_EVERY = 4;
// The kinds of customer that visit every chair with every kind of guest.
const int CUSTOMER_KINDS[] = {CC_CUSTOMER, CC_WANTED, CC_UNDERTAKER, CC_PATIENT, CC_SPECIAL};
// The walk picture: the wall a guest drew on, tinted this way; the poster's outline.
const uint8_t REACHED[3] = {40, 90, 255};
const uint8_t POSTER_CLEAR[3] = {60, 230, 60};
const uint8_t POSTER_CROSSED[3] = {255, 40, 40};

} // namespace

WalkCheck::WalkCheck(PlayMode& day, FigurePixels& pixels, const Rect& poster, int nPosterDepth)
    : m_day(day), m_probe(pixels, std::vector<GameMode*>{&day}, [](Sprite*) { return false; }),
      m_poster(poster), m_nPosterDepth(nPosterDepth),
      m_nWallBottom(std::min(ScreenPicture::HEIGHT, day.getScene()->getFloorStart())),
      m_abReached((size_t)ScreenPicture::WIDTH * std::max(0, m_nWallBottom), 0)
{
}

void WalkCheck::add(const std::string& sKey, const std::string& sSubject,
                    const std::string& sProblem)
{
    if (!sProblem.empty() && m_found.insert(sKey).second)
        m_lFindings.push_back({sSubject, sProblem});
}

int WalkCheck::overPoster(Sprite& sprite)
{
    if (!sprite.isVisible() || !sprite.getImage() || sprite.getZOrder() <= m_nPosterDepth)
        return 0;
    // A sprite showing the same picture at the same place as at its last look covers the same
    // pixels.
    Drawn& last = m_hLast[&sprite];
    Drawn now;
    now.pImage = sprite.getImage().get();
    now.nX = sprite.getX();
    now.nY = sprite.getY();
    now.fScaleX = sprite.getScaleX();
    now.fScaleY = sprite.getScaleY();
    now.fRotation = sprite.getRotation();
    const bool bSame = now.pImage == last.pImage && now.nX == last.nX && now.nY == last.nY &&
                       now.fScaleX == last.fScaleX && now.fScaleY == last.fScaleY &&
                       now.fRotation == last.fRotation;
    if (!bSame)
    {
        last = now;
        // A picture whose canvas lies wholly on the floor reaches no wall (its pixels unread).
        last.bOnFloor = sprite.getBounds().top >= m_nWallBottom;
        if (!last.bOnFloor)
        {
            last.wall =
                m_probe.inkOf(sprite).intersect(Rect(0, 0, ScreenPicture::WIDTH, m_nWallBottom));
            const Rect over = last.wall.intersect(m_poster);
            if (!over.isEmpty())
                m_probe.eachCovered(sprite, over, ScreenPicture::VISIBLE_ALPHA,
                                    [&](int, int) { ++last.nOver; });
        }
    }
    // The wall it reaches is gathered for the picture once it stands still, and every few
    // frames while it moves.
    if (!last.bOnFloor && !last.bGathered && !last.wall.isEmpty() &&
        (bSame || m_nFrame % GATHER_EVERY == 0))
    {
        last.bGathered = true;
        m_probe.eachCovered(sprite, last.wall, ScreenPicture::VISIBLE_ALPHA,
                            [&](int nX, int nY)
                            { m_abReached[(size_t)nY * ScreenPicture::WIDTH + nX] = 1; });
    }
    return last.nOver;
}

void WalkCheck::watch(const WalkFrame& frame)
{
    ++m_nFrame;
    Character& guest = *frame.pGuest;
    Customer* pCustomer = dynamic_cast<Customer*>(&guest);
    const std::string sWho = frame.sGuest + " " + frame.sDoing;
    // What he draws: his body, his balloon, his mark.
    std::vector<Sprite*> lDrawn;
    const RIR::List<RIR::SmartPtr<AnimSprite>>& lSprites = guest.getSprites();
    for (int n = 0; n < lSprites.getLength(); ++n)
        lDrawn.push_back(lSprites.get(n).get());
    RIR::SmartPtr<AnimSprite> pMark = guest.getAttachSprite();
    if (pMark)
        lDrawn.push_back(pMark.get());
    if (pCustomer != nullptr && pCustomer->getBalloon())
        lDrawn.push_back(pCustomer->getBalloon().get());
    if (!frame.bPinning && !m_poster.isEmpty())
    {
        int nOver = 0;
        Rect over;
        for (Sprite* pSprite : lDrawn)
        {
            const int nPixels = overPoster(*pSprite);
            if (nPixels > 0)
                over = over.getUnion(m_probe.inkOf(*pSprite).intersect(m_poster));
            nOver += nPixels;
        }
        // One finding a road, telling the most pixels a frame of it draws over the poster.
        if (nOver > 0)
        {
            const std::string sProblem = std::to_string(nOver) +
                                         " of his pixels drawn over the wanted poster at " +
                                         rectName(m_poster) + " (in " + rectName(over) + ")";
            auto it = m_hOverPoster.find(sWho);
            if (it == m_hOverPoster.end())
            {
                m_hOverPoster[sWho] = {m_lFindings.size(), nOver};
                m_lFindings.push_back({sWho, sProblem});
            }
            else if (nOver > it->second.second)
            {
                it->second.second = nOver;
                m_lFindings[it->second.first].sProblem = sProblem;
            }
        }
    }
    // A waiting customer's mark stands just over his own head.
    if (pCustomer != nullptr && pMark && pMark->isVisible() &&
        pCustomer->getState() == Customer::ST_SEATED)
    {
        const std::string sMark = "the mark of " + frame.sGuest + " " + frame.sDoing;
        const LayoutOwner owner = ownerOf(m_probe, *pCustomer, frame.sGuest);
        const Rect ink = m_probe.inkOf(*pMark);
        m_markGaps.note(markGap(ink, owner), sMark);
        add("mark: " + sWho, sMark, checkMarker({sMark, ink, MK_MARK}, owner));
        add("mark: " + sWho, sMark,
            checkMarkAmong(ink, headSkylineOf(m_probe, *pCustomer, ink.bottom), owner.sName));
    }
}

bool WalkCheck::walkEveryone(bool bEveryKind, std::string* psError)
{
    RIR_TRACE("WalkCheck::walkEveryone");
    DifficultyManager* pRules = m_day.getRules();
    if (bEveryKind)
    {
        // The clothes of the kinds the day's own rules leave out.
        if (!pRules->isUndertakerEnabled())
            m_day.makeUndertakerClothes();
        if (!pRules->isPatientEnabled())
            m_day.makePinkClothes();
        if (!pRules->isSpecialEnabled())
            m_day.makeSpecialArms();
    }
    // The heroine stands on her square at the counter, where in some saloons the thief's road to
    // the till goes by: in a game she walks off it soon. She gives it up while the guests walk.
    Dolly* pDolly = m_day.getDolly();
    float fDollyX = 0.0f;
    float fDollyY = 0.0f;
    if (pDolly != nullptr)
    {
        fDollyX = pDolly->getX();
        fDollyY = pDolly->getY();
        pDolly->unmarkSquares();
    }
    const bool bWalked = walkAll(bEveryKind, psError);
    if (pDolly != nullptr)
        pDolly->setPos(fDollyX, fDollyY);
    return bWalked;
}

bool WalkCheck::walkAll(bool bEveryKind, std::string* psError)
{
    DifficultyManager* pRules = m_day.getRules();
    SceneWalkers walkers(m_day);
    const WalkWatch fWatch = [this](const WalkFrame& frame) { watch(frame); };
    const RIR::List<RIR::SmartPtr<Chair>> lChairs = m_day.getScene()->getChairs();
    for (int eClass : CUSTOMER_KINDS)
    {
        // The wanted man wears the poster's face: none before the day's first poster.
        if ((!bEveryKind && eClass != CC_CUSTOMER) ||
            (eClass == CC_WANTED && m_day.getWantedLook() == nullptr))
            continue;
        for (int n = 0; n < lChairs.getLength(); ++n)
            for (bool bBelowFirst : {true, false})
                if (!walkers.visitChair(eClass, lChairs.get(n), bBelowFirst, fWatch, psError))
                    return false;
    }
    if (bEveryKind && (!walkers.robTill(fWatch, psError) || !walkers.pinPoster(fWatch, psError)))
        return false;
    if ((bEveryKind || pRules->isCowEnabled()) && !walkers.visitDoor(fWatch, psError))
        return false;
    return true;
}

void WalkCheck::writePicture(const std::string& sPath, const std::vector<uint8_t>& abSaloon) const
{
    RIR_TRACE("WalkCheck::writePicture");
    std::vector<uint8_t> abOut = abSaloon;
    for (size_t n = 0; n < m_abReached.size(); ++n)
        if (m_abReached[n])
            for (int c = 0; c < 3; ++c)
                abOut[n * 3 + c] = (uint8_t)((abOut[n * 3 + c] + REACHED[c]) / 2);
    bool bCrossed = false;
    for (const LayoutFinding& finding : m_lFindings)
        bCrossed = bCrossed || finding.sProblem.find("wanted poster") != std::string::npos;
    const uint8_t* pOutline = bCrossed ? POSTER_CROSSED : POSTER_CLEAR;
    const Rect frame = m_poster.intersect(Rect(0, 0, ScreenPicture::WIDTH, ScreenPicture::HEIGHT));
    for (int y = frame.top; y < frame.bottom; ++y)
        for (int x = frame.left; x < frame.right; ++x)
            if (y == frame.top || y == frame.bottom - 1 || x == frame.left || x == frame.right - 1)
                std::copy(pOutline, pOutline + 3,
                          &abOut[((size_t)y * ScreenPicture::WIDTH + x) * 3]);
    ScreenPicture::writePng(sPath, abOut);
}
