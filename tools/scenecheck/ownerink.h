// Owner ink: where a person of the saloon is drawn, as the layout rules (busylayout.h) see him.
//
// His body is every sprite of his but the shadow lying on the floor; his head the sprites of his
// head part (hair and hat included) and his bare head the head's layer of skin. A person whose
// head is drawn by his coat (the undertaker: his head part is empty) has the top of his drawn
// body for a head, as tall as a head with a hat.
//
//     ScreenPicture picture(pixels, *pDay);
//     LayoutOwner owner = ownerOf(picture, *pCustomer, customerName(*pCustomer));
//     if (owner.head.top - markInk.bottom > MARK_HEAD_GAP) ...
#ifndef DBD_TOOLS_SCENECHECK_OWNERINK_H
#define DBD_TOOLS_SCENECHECK_OWNERINK_H

#include "busylayout.h"
#include "markamong.h"
#include "screenpicture.h"

#include "world/customer.h"

#include <string>
#include <vector>

// The sprites but the shadow on the floor.
std::vector<Sprite*> bodyOf(const RIR::List<RIR::SmartPtr<AnimSprite>>& lSprites);
// The union of the sprites' drawn rectangles; empty when none draws.
Rect inkOfAll(ScreenPicture& picture, const std::vector<Sprite*>& lSprites);
// The person as drawn now, named sName.
LayoutOwner ownerOf(ScreenPicture& picture, const Character& person, const std::string& sName);
// The skyline of the person's head part as drawn now (hair, hat and all it wears) above the
// screen row nBelow, which is all a mark whose foot is there needs; empty when it draws nothing
// there.
HeadSkyline headSkylineOf(ScreenPicture& picture, const Character& person, int nBelow);
// "the customer on (2,6)", by his chair; "a customer" without one.
std::string customerName(const Customer& customer);

#endif
