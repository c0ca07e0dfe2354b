// Scene walkers: every kind of guest alone on his roads through the saloon (scenewalkers.h).
#include "scenewalkers.h"
#include "findingnames.h"

#include "play/playmode.h"
#include "world/cow.h"
#include "world/customer.h"
#include "world/paramholder.h"
#include "world/scene.h"
#include "world/thief.h"

#include "app/gameapp.h"
#include "gfx/animsprite.h"

#include "rir2/calltrace.h"
#include "rir2/list_impl.h"

#include <cstdlib>
#include <vector>

namespace
{

// The game's frame time at its usual 100 frames a second.
const float FRAME_SECONDS = 0.01f;
// Longer than any step of a visit takes: a walk across the saloon, a sit-down, an ask.
const float STEP_LIMIT = 60.0f;
// Longer than every frame of a customer's "!" mark has shown once (four frames at six a second
// at the slowest).
const float MARK_WATCH = 1.0f;
// How long the thief robs the till and the cow sits in the doorway before they are sent away.
const float STAY = 1.0f;
const int SQUARE_CENTRE = 0x24;
// The street's squares beside the door, where the guests come in from in turn.
const int BESIDE_DOOR[] = {4, 6};
// Modes a guest's tip may leave over the day, closed in turn.
const int DIALOG_LIMIT = 5;

// Which of a chair's two stand squares the next Chair::findStandPos tries first is the C
// library's next rand() (even: the square two rows below first). The generator is seeded so that
// it is the wanted one.
void steerStandSquare(bool bBelowFirst)
{
    for (unsigned int nSeed = 1;; ++nSeed)
    {
        std::srand(nSeed);
        if (((std::rand() & 1) == 0) == bBelowFirst)
        {
            std::srand(nSeed);
            return;
        }
    }
}

std::string guestName(int eClass)
{
    switch (eClass)
    {
    case CC_WANTED:
        return "the wanted man";
    case CC_UNDERTAKER:
        return "the undertaker";
    case CC_PATIENT:
        return "the patient customer";
    case CC_SPECIAL:
        return "the special customer";
    case CC_THIEF:
        return "the thief";
    case CC_SHERIFF:
        return "the sheriff";
    case CC_COW:
        return "the cow";
    default:
        return "a customer";
    }
}

} // namespace

RIR::SmartPtr<Character> SceneWalkers::arrive(int eClass, std::string* psError)
{
    RIR_TRACE("SceneWalkers::arrive");
    RIR::SmartPtr<Character> pGuest = m_day.createCharacter(eClass);
    if (!pGuest)
    {
        *psError = "the day did not make " + guestName(eClass);
        return pGuest;
    }
    // His own moves (how long he waits, where he sits) the same in every run.
    Customer* pCustomer = dynamic_cast<Customer*>(pGuest.get());
    if (pCustomer != nullptr)
        pCustomer->getRandom().seed(++m_nSeed);
    Scene* pScene = m_day.getScene();
    pScene->reserveCorridor(RIR::SmartPtr<WalkingObject>(pGuest.get()), Scene::CORRIDOR_IN,
                            pGuest->getBool(CP_EXCLUSIVE_ENTER));
    int nX = 0;
    int nY = 0;
    pScene->squareToPixel(BESIDE_DOOR[m_nArrivals++ % 2], 0, &nX, &nY, SQUARE_CENTRE);
    pGuest->placeAt(nX, nY);
    return pGuest;
}

bool SceneWalkers::stepUntil(Character& guest, const std::string& sGuest, const std::string& sDoing,
                             float fLimit, const std::function<bool()>& fDone,
                             const WalkWatch& fWatch)
{
    WalkFrame frame;
    frame.pGuest = &guest;
    frame.sGuest = sGuest;
    frame.sDoing = sDoing;
    for (float t = 0.0f; t < fLimit; t += FRAME_SECONDS)
    {
        if (fDone())
            return true;
        guest.update(FRAME_SECONDS);
        fWatch(frame);
    }
    return fDone();
}

void SceneWalkers::dismiss(const RIR::SmartPtr<Character>& pGuest)
{
    RIR_TRACE("SceneWalkers::dismiss");
    const RIR::List<RIR::SmartPtr<AnimSprite>>& lSprites = pGuest->getSprites();
    for (int n = 0; n < lSprites.getLength(); ++n)
        m_day.removeObject(RIR::SmartPtr<Sprite>(lSprites.get(n).get()));
    if (pGuest->hasAttachSprite())
        pGuest->removeAttachSprite();
    Customer* pCustomer = dynamic_cast<Customer*>(pGuest.get());
    if (pCustomer != nullptr && pCustomer->getBalloon())
        m_day.removeObject(RIR::SmartPtr<Sprite>(pCustomer->getBalloon().get()));
    pGuest->unmarkSquares();
    Scene* pScene = m_day.getScene();
    const RIR::SmartPtr<WalkingObject> pWalker(pGuest.get());
    for (int nMode : {Scene::CORRIDOR_IN, Scene::CORRIDOR_OUT})
        if (pScene->hasCorridorReservation(pWalker, nMode))
            pScene->unreserveCorridor(pWalker, nMode);
    GameApp* pApp = m_day.getApp();
    for (int n = 0; n < DIALOG_LIMIT && pApp->getTopMode() != &m_day; ++n)
        pApp->getTopMode()->endMode();
}

bool SceneWalkers::visitChair(int eClass, const RIR::SmartPtr<Chair>& pChair, bool bBelowFirst,
                              const WalkWatch& fWatch, std::string* psError)
{
    RIR_TRACE("SceneWalkers::visitChair");
    const std::string sGuest = guestName(eClass);
    const std::string sChair = squareName("the chair", pChair->getI(), pChair->getJ());
    RIR::SmartPtr<Character> pGuest = arrive(eClass, psError);
    if (!pGuest)
        return false;
    Customer* pCustomer = dynamic_cast<Customer*>(pGuest.get());
    if (pCustomer == nullptr)
    {
        *psError = sGuest + " is no customer";
        return false;
    }
    Customer& customer = *pCustomer;
    // The chair he chose at his start goes back; the chair given him is the first free one while
    // he holds every other free chair for a moment.
    if (customer.getChair())
        customer.getChair()->setCustomer(RIR::SmartPtr<Character>());
    customer.setBool(CP_PICK_FIRST_CHAIR, true);
    customer.setBool(CP_ACCEPT_PARTNERS, true);
    customer.setBool(CP_LEAVE_ON_ABANDON, false);
    std::vector<Chair*> lHeld;
    const RIR::List<RIR::SmartPtr<Chair>>& lChairs = m_day.getScene()->getChairs();
    for (int n = 0; n < lChairs.getLength(); ++n)
        if (lChairs.get(n) != pChair && lChairs.get(n)->isFreeForNewcomer())
        {
            lChairs.get(n)->setCustomer(pGuest);
            lHeld.push_back(lChairs.get(n).get());
        }
    const bool bTaken = customer.chooseChair() && customer.getChair() == pChair;
    for (Chair* pHeld : lHeld)
        pHeld->setCustomer(RIR::SmartPtr<Character>());
    if (!bTaken)
    {
        *psError = sGuest + " cannot take " + sChair;
        dismiss(pGuest);
        return false;
    }

    const std::string sIn = bBelowFirst ? " from below" : " from above";
    const std::string sOut = bBelowFirst ? " upwards" : " downwards";
    // Nothing draws from the generator between here and his choice of the square he walks to.
    steerStandSquare(bBelowFirst);
    bool bDone = stepUntil(
        customer, sGuest, "on his way in to " + sChair + sIn, STEP_LIMIT,
        [&]() { return customer.getState() == Customer::ST_SIT_DOWN; }, fWatch);
    // Seated, he asks at once rather than after his first wait.
    bDone = bDone && stepUntil(
                         customer, sGuest, "sitting down on " + sChair, STEP_LIMIT,
                         [&]()
                         {
                             if (customer.getState() == Customer::ST_SEATED)
                                 customer.setWaitTimeIfWaiting(0.0f);
                             return customer.getState() == Customer::ST_ASK;
                         },
                         fWatch);
    bDone = bDone && stepUntil(
                         customer, sGuest, "asking on " + sChair, STEP_LIMIT,
                         [&]() { return customer.getState() == Customer::ST_SEATED; }, fWatch);
    if (!bDone)
    {
        *psError = sGuest + " did not come to sit, ask and wait on " + sChair;
        dismiss(pGuest);
        return false;
    }
    // He waits, with his mark unless he is of the patient kind, until every frame of it has
    // shown.
    customer.setWaitTimeIfWaiting(MARK_WATCH + 1.0f);
    stepUntil(
        customer, sGuest, "waiting on " + sChair, MARK_WATCH, []() { return false; }, fWatch);
    // The square he stands up onto is chosen as he leaves the table, after standing up.
    steerStandSquare(!bBelowFirst);
    customer.clearQueuedStates();
    customer.setState(Customer::ST_STAND_UP);
    customer.queueState(Customer::ST_LEAVE_TABLE);
    bDone = stepUntil(
        customer, sGuest, "on his way out from " + sChair + sOut, STEP_LIMIT,
        [&]() { return customer.getState() == Character::ST_LEAVE; }, fWatch);
    dismiss(pGuest);
    if (!bDone)
        *psError = sGuest + " did not go out from " + sChair;
    return bDone;
}

bool SceneWalkers::robTill(const WalkWatch& fWatch, std::string* psError)
{
    RIR_TRACE("SceneWalkers::robTill");
    RIR::SmartPtr<Character> pGuest = arrive(CC_THIEF, psError);
    Thief* pThief = dynamic_cast<Thief*>(pGuest.get());
    if (pThief == nullptr)
    {
        if (psError->empty())
            *psError = "the thief is no thief";
        return false;
    }
    Thief& thief = *pThief;
    const std::string sGuest = guestName(CC_THIEF);
    bool bDone = stepUntil(
        thief, sGuest, "on his way to the till", STEP_LIMIT, [&]() { return thief.isAtRegister(); },
        fWatch);
    // He robs it until he is sent away, or gives up when the till is empty.
    if (bDone &&
        !stepUntil(
            thief, sGuest, "robbing the till", STAY, [&]() { return thief.isLeaving(); }, fWatch))
        thief.expel();
    bDone = bDone && stepUntil(
                         thief, sGuest, "on his way out", STEP_LIMIT,
                         [&]() { return thief.getState() == Character::ST_LEAVE; }, fWatch);
    dismiss(pGuest);
    if (!bDone)
        *psError = "the thief did not rob the till and go (state " +
                   std::to_string(thief.getState()) +
                   (thief.isAtRegister() ? ", at the till)" : ")");
    return bDone;
}

bool SceneWalkers::pinPoster(const WalkWatch& fWatch, std::string* psError)
{
    RIR_TRACE("SceneWalkers::pinPoster");
    RIR::SmartPtr<Character> pGuest = arrive(CC_SHERIFF, psError);
    if (!pGuest)
        return false;
    Character& sheriff = *pGuest;
    Scene* pScene = m_day.getScene();
    int nStandX = 0;
    int nStandY = 0;
    pScene->getPosterStandPixel(&nStandX, &nStandY);
    const int nSquareW = pScene->getSquareWidth();
    const int nSquareH = pScene->getSquareHeight();
    // Under the poster, and within a square of it on his way there and back.
    const WalkWatch fPinning = [&](const WalkFrame& frame)
    {
        WalkFrame pinning = frame;
        int nX = 0;
        int nY = 0;
        sheriff.getPos(&nX, &nY);
        pinning.bPinning = std::abs(nX - nStandX) < nSquareW && std::abs(nY - nStandY) < nSquareH;
        if (pinning.bPinning)
            pinning.sDoing = "pinning the poster";
        fWatch(pinning);
    };
    const bool bDone = stepUntil(
        sheriff, guestName(CC_SHERIFF), "on his way", STEP_LIMIT * 2,
        [&]() { return sheriff.getState() == Character::ST_LEAVE; }, fPinning);
    dismiss(pGuest);
    if (!bDone)
        *psError = "the sheriff did not pin the poster and go";
    return bDone;
}

bool SceneWalkers::visitDoor(const WalkWatch& fWatch, std::string* psError)
{
    RIR_TRACE("SceneWalkers::visitDoor");
    RIR::SmartPtr<Character> pGuest = arrive(CC_COW, psError);
    if (!pGuest)
        return false;
    Character& cow = *pGuest;
    const std::string sGuest = guestName(CC_COW);
    bool bDone = stepUntil(
        cow, sGuest, "on her way to the door", STEP_LIMIT,
        [&]()
        { return cow.getState() == Cow::ST_SITTING || cow.getState() == Character::ST_LEAVE; },
        fWatch);
    if (bDone && cow.getState() == Cow::ST_SITTING)
    {
        stepUntil(
            cow, sGuest, "sitting in the doorway", STAY, []() { return false; }, fWatch);
        cow.expel();
    }
    bDone = bDone && stepUntil(
                         cow, sGuest, "on her way out", STEP_LIMIT,
                         [&]() { return cow.getState() == Character::ST_LEAVE; }, fWatch);
    dismiss(pGuest);
    if (!bDone)
        *psError = "the cow did not come to the door and go";
    return bDone;
}
