// Scene guests: asking customers on the chairs and a thief at the till (sceneguests.h).
#include "sceneguests.h"

#include "castday.h"

#include "play/playmode.h"
#include "shell/newfeaturedlg.h"
#include "world/scene.h"

#include "app/gameapp.h"

#include "rir2/calltrace.h"
#include "rir2/list_impl.h"

namespace
{

// The game's frame time at its usual 100 frames a second.
const float FRAME_SECONDS = 0.01f;
// Longer than a customer sits before his first ask, and than the thief's first move at the till.
const float STATE_LIMIT = 60.0f;
const int SQUARE_CENTRE = 0x24;
// Longer than every frame of a customer's "!" mark has shown once (four frames at six a second
// at the slowest).
const float MARK_WATCH = 1.0f;
// The one-time tip a fight brings.
const char* const TIP_FEATURE = "Fight";

} // namespace

template <typename Done> bool SceneGuests::stepUntil(Character& guest, float fLimit, Done fDone)
{
    for (float t = 0.0f; t < fLimit; t += FRAME_SECONDS)
    {
        if (fDone())
            return true;
        guest.update(FRAME_SECONDS);
    }
    return fDone();
}

template <typename Done>
bool SceneGuests::stepUntil(const std::vector<Character*>& lGuests, float fLimit, Done fDone,
                            const std::function<void()>& fEachStep)
{
    if (fEachStep)
        fEachStep();
    for (float t = 0.0f; t < fLimit; t += FRAME_SECONDS)
    {
        if (fDone())
            return true;
        for (Character* pGuest : lGuests)
            pGuest->update(FRAME_SECONDS);
        if (fEachStep)
            fEachStep();
    }
    return fDone();
}

bool SceneGuests::seatCustomers(std::string* psError)
{
    RIR_TRACE("SceneGuests::seatCustomers");
    Scene* pScene = m_day.getScene();
    while (pScene->hasFreeChair())
    {
        RIR::SmartPtr<Customer> pCustomer(
            dynamic_cast<Customer*>(m_day.createCharacter(CC_CUSTOMER).get()));
        if (!pCustomer)
        {
            *psError = "the day made no customer";
            return false;
        }
        // His own moves (how long he sits before asking) the same in every run.
        pCustomer->getRandom().seed((unsigned int)m_lCustomers.size() + 1);
        // The day started him with a chair of his own choice; he takes the first free chair in
        // the order the level offers them instead, welcomes a partner on the chair across the
        // table, does not leave before the check is done, and sits straight down on it.
        if (!seatOnFirstFreeChair(*pCustomer))
        {
            *psError = "a customer found no chair he can reach";
            return false;
        }
        m_day.addCharacter(RIR::SmartPtr<Character>(pCustomer.get()));
        m_lCustomers.push_back(pCustomer);
        Customer& customer = *pCustomer;
        const bool bAsks = stepUntil(customer, STATE_LIMIT, [&customer]() {
            return customer.getState() == Customer::ST_ASK;
        });
        if (!bAsks)
        {
            *psError = "a seated customer never asked for a drink";
            return false;
        }
    }
    // Each is early in his ask: the arm on its way up, the balloon shown.
    advance(0.3f);
    return true;
}

bool SceneGuests::robTill(std::string* psError)
{
    RIR_TRACE("SceneGuests::robTill");
    Scene* pScene = m_day.getScene();
    m_pThief = dynamic_cast<Thief*>(m_day.createCharacter(CC_THIEF).get());
    if (!m_pThief)
    {
        *psError = "the day made no thief";
        return false;
    }
    int nI = 0;
    int nJ = 0;
    int nHeading = 0;
    pScene->getRegisterPlace(&nI, &nJ, &nHeading);
    int nX = 0;
    int nY = 0;
    pScene->squareToPixel(nI, nJ, &nX, &nY, SQUARE_CENTRE);
    m_pThief->placeAt(nX, nY);
    m_day.addCharacter(RIR::SmartPtr<Character>(m_pThief.get()));
    m_pThief->clearQueuedStates();
    m_pThief->setState(Thief::ST_AT_REGISTER);
    Thief& thief = *m_pThief;
    if (!stepUntil(thief, STATE_LIMIT, [&thief]() { return thief.getState() == Thief::ST_STEAL; }))
    {
        *psError = "the thief never started robbing the till";
        return false;
    }
    return true;
}

bool SceneGuests::waitWithMarks(std::string* psError, const std::function<void()>& fEachStep)
{
    RIR_TRACE("SceneGuests::waitWithMarks");
    std::vector<Character*> lAll;
    for (const RIR::SmartPtr<Customer>& pCustomer : m_lCustomers)
        lAll.push_back(pCustomer.get());
    const auto waiting = [](const Customer& customer) {
        return customer.getState() == Customer::ST_SEATED && customer.hasAttachSprite();
    };
    const bool bAll = stepUntil(
        lAll, STATE_LIMIT,
        [&]() {
            for (const RIR::SmartPtr<Customer>& pCustomer : m_lCustomers)
                if (!waiting(*pCustomer))
                    return false;
            return true;
        },
        fEachStep);
    if (!bAll)
    {
        *psError = "a customer did not come to wait with his mark after his ask";
        return false;
    }
    // Every frame of the marks' loops shows.
    stepUntil(lAll, MARK_WATCH, []() { return false; }, fEachStep);
    for (const RIR::SmartPtr<Customer>& pCustomer : m_lCustomers)
        if (!waiting(*pCustomer))
        {
            *psError = "a customer stopped waiting with his mark";
            return false;
        }
    return true;
}

std::vector<std::pair<Customer*, Customer*>> SceneGuests::getTablePairs() const
{
    std::vector<std::pair<Customer*, Customer*>> lPairs;
    for (const RIR::SmartPtr<Customer>& pCustomer : m_lCustomers)
    {
        RIR::SmartPtr<Chair> pChair = pCustomer->getChair();
        RIR::SmartPtr<Customer> pOpposite = pCustomer->getOpponent();
        if (pChair && pChair->isRight() && pOpposite)
            lPairs.push_back({pCustomer.get(), pOpposite.get()});
    }
    return lPairs;
}

bool SceneGuests::quarrel(Customer& starter, bool bAnswer, bool bTip, std::string* psError)
{
    RIR_TRACE("SceneGuests::quarrel");
    RIR::SmartPtr<Customer> pOpponent = starter.getOpponent();
    if (!pOpponent)
    {
        *psError = "nobody sits opposite the fighter";
        return false;
    }
    GameApp* pApp = m_day.getApp();
    const std::vector<Character*> lFighters = {&starter, pOpponent.get()};
    if (!starter.isFighting())
    {
        if (m_day.getMaxFights() < 1)
        {
            *psError = "the day allows no fights";
            return false;
        }
        // Both wait on their chairs (an ask ends first); then the starter picks the fight.
        if (!stepUntil(lFighters, STATE_LIMIT, [&]() {
                return starter.getState() == Customer::ST_SEATED &&
                       pOpponent->getState() == Customer::ST_SEATED;
            }))
        {
            *psError = "the customers at the table did not come to wait";
            return false;
        }
        starter.clearQueuedStates();
        starter.setState(Customer::ST_FIGHT_CHECK);
        if (!stepUntil(lFighters, STATE_LIMIT, [&]() { return starter.isFighting(); }))
        {
            *psError = "the customer did not pick the fight";
            return false;
        }
    }
    Customer& speaker = bAnswer ? *pOpponent : starter;
    if (bTip)
        pApp->setSetting(NewFeatureDlg::settingKey(TIP_FEATURE).c_str(), "TRUE");
    const bool bSpoke = stepUntil(lFighters, STATE_LIMIT, [&]() {
        return speaker.getState() == Customer::ST_INSULT && speaker.getBalloon() &&
               speaker.getBalloon()->isVisible();
    });
    if (!bSpoke)
    {
        *psError = bAnswer ? "the challenged customer did not answer" : "no insult was said";
        return false;
    }
    if (bTip && !stepUntil(lFighters, STATE_LIMIT, [&]() {
            return dynamic_cast<NewFeatureDlg*>(pApp->getTopMode()) != nullptr;
        }))
    {
        *psError = "the tip about the fight did not come";
        return false;
    }
    return true;
}

void SceneGuests::makePeace(Customer& starter)
{
    RIR_TRACE("SceneGuests::makePeace");
    // The heroine steps in as a click on the fighter has her do: the reward shows.
    RIR::SmartPtr<CustomerSpot> pSpot = starter.getCustomerSpot();
    if (starter.isFighting() && pSpot && m_day.getDolly())
        pSpot->doAction(m_day.getDolly(), 0);
    if (starter.isFighting())
        starter.stopFight();
    RIR::SmartPtr<Customer> pOpponent = starter.getOpponent();
    std::vector<Character*> lFighters = {&starter};
    if (pOpponent)
        lFighters.push_back(pOpponent.get());
    stepUntil(lFighters, STATE_LIMIT, [&]() {
        for (Character* pFighter : lFighters)
            if (pFighter->getState() == Customer::ST_SIT_DOWN)
                return false;
        return true;
    });
}

void SceneGuests::advance(float fSeconds)
{
    RIR_TRACE("SceneGuests::advance");
    for (float t = 0.0f; t < fSeconds; t += FRAME_SECONDS)
    {
        for (const RIR::SmartPtr<Customer>& pCustomer : m_lCustomers)
            pCustomer->update(FRAME_SECONDS);
        if (m_pThief)
            m_pThief->update(FRAME_SECONDS);
    }
}
