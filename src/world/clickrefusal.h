// ClickRefusal: why a click of the player did not set the heroine to work.
//
// A click on the tap, the sink, a seat, a customer or a mug either sends the heroine, waits in
// the click queue, or is refused; a refused click must tell the player why, or he clicks on and
// on without learning the rules (a customer is served a full mug from the tap, the sink takes only
// mugs that are not full, two hands carry two mugs). explainRefusal names the reason a spot gives
// for refusing both of her hands; the play mode adds the reasons of its own (the queue is full,
// what the click waited for has gone) and shows the reason's text, found in the string table
// under refusalTextKey, where the click was.
//
//     if (!pSpot->canDoAction(pDolly, 0) && !pSpot->canDoAction(pDolly, 1))
//         showNote(refusalTextKey(explainRefusal(*pSpot, *pDolly)));
//
// Main thread only.
#ifndef DBD_WORLD_CLICKREFUSAL_H
#define DBD_WORLD_CLICKREFUSAL_H

class ActionSpot;
class Dolly;

enum ClickRefusal
{
    CR_NONE = 0,        // not refused
    CR_NEED_BEER,       // a thirsty customer, and no full mug in her hands
    CR_EMPTIES_FIRST,   // a thirsty customer, and both hands hold mugs that are not full
    CR_STILL_DRINKING,  // the customer's mug is not empty yet
    CR_NOT_NOW,         // the customer is busy with his bottle, or a seat's mug cannot go now
    CR_LEAVING,         // the customer is on his way out
    CR_HANDS_FULL,      // a mug to take, and a mug in each hand
    CR_FULL_TO_SINK,    // the sink, and only full mugs in her hands
    CR_NOTHING_TO_WASH, // the sink, and her hands are empty
    CR_EMPTY_SEAT,      // a mug for a seat where nobody sits
    CR_MUG_ON_ITS_WAY,  // a thrown mug is flying to the spot
    CR_QUEUE_FULL,      // four clicks wait already (the play mode's)
    CR_GONE,            // what the click waited for has gone (the play mode's)
    CR_COUNT
};

// Why the spot refuses both hands of the heroine now. Proxies are looked through (a click on a
// customer or on a mug is a click on a seat); a spot that would take one of her hands answers
// CR_NONE.
ClickRefusal explainRefusal(ActionSpot& spot, Dolly& dolly);

// The string-table key of the reason's text ("RefuseNeedBeer", ...); "" for CR_NONE and for
// values out of range.
const char* refusalTextKey(ClickRefusal eRefusal);

#endif
