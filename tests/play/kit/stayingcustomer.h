// StayingCustomer: a customer who stays where he is whatever he is told, for day tests that
// need someone inside (or on a street square, keeping an entrance taken) without his life going
// on. He takes no clicks: the pointer's hover test asks every character on the day's list.
#ifndef DBD_TESTS_PLAY_KIT_STAYINGCUSTOMER_H
#define DBD_TESTS_PLAY_KIT_STAYINGCUSTOMER_H

#include "play/playmode.h"
#include "world/customer.h"

class StayingCustomer : public Customer
{
public:
    explicit StayingCustomer(CharacterClass eClass = CC_CUSTOMER)
    {
        setCharacterClass(eClass);
        setBool("CP_WANT_CLICKS", false);
        // An undertaker who sits down scares every customer that can be scared away.
        setBool("CP_CAN_BE_SCARED", false);
    }
    void update(float) override {}
};

// Staying customers stand on both street squares in front of the entrances, so that nobody comes
// in (the squares keep them).
inline void keepTheDoorShut(PlayMode* pDay)
{
    for (int nColumn : {0, 10})
    {
        int nX = 0;
        int nY = 0;
        pDay->getScene()->squareToPixel(nColumn, 0, &nX, &nY, 0x24);
        RIR::SmartPtr<Character> pKeeper = new StayingCustomer;
        pKeeper->placeAt(nX, nY);
    }
}

#endif
