// Scene guests: asking customers on the chairs and a thief at the till (sceneguests.h).
#include "sceneguests.h"

#include "play/playmode.h"
#include "world/paramholder.h"
#include "world/scene.h"

#include "rir2/calltrace.h"
#include "rir2/list_impl.h"

namespace
{

// The game's frame time at its usual 100 frames a second.
const float FRAME_SECONDS = 0.01f;
// Longer than a customer sits before his first ask, and than the thief's first move at the till.
const float STATE_LIMIT = 60.0f;
const int SQUARE_CENTRE = 0x24;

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
        // The day started him with a chair of his own choice; he takes the first free chair in
        // the order the level offers them instead, welcomes a partner on the chair across the
        // table and does not leave before the check is done.
        if (pCustomer->getChair())
            pCustomer->getChair()->setCustomer(RIR::SmartPtr<Character>());
        pCustomer->setBool(CP_PICK_FIRST_CHAIR, true);
        pCustomer->setBool(CP_ACCEPT_PARTNERS, true);
        pCustomer->setBool(CP_LEAVE_ON_ABANDON, false);
        // His own moves (how long he sits before asking) the same in every run.
        pCustomer->getRandom().seed((unsigned int)m_lCustomers.size() + 1);
        if (!pCustomer->chooseChair())
        {
            *psError = "a customer found no chair he can reach";
            return false;
        }
        m_day.addCharacter(RIR::SmartPtr<Character>(pCustomer.get()));
        m_lCustomers.push_back(pCustomer);
        // Straight onto the chair: the state that sits him down places him on it.
        pCustomer->clearQueuedStates();
        pCustomer->setState(Customer::ST_SIT_DOWN);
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
    // Each is half-way through his ask: the arm up, the balloon shown.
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
