// Owner ink: where a person is drawn (ownerink.h).
#include "ownerink.h"
#include "findingnames.h"

#include "gfx/animation.h"
#include "gfx/animsprite.h"

#include "rir2/list_impl.h"

#include <algorithm>

namespace
{

// The head's layer of bare skin, under the hair and the hat, is an animation of this name.
const char* const SKIN_ANIMATION = "_skin_";
// A head drawn by the coat is taken as tall as a head under a tall hat, from the body's top.
const int COAT_HEAD_HEIGHT = 80;

} // namespace

// Keeps the sprites in their list order and drops only those that ScreenPicture::isFloorShadow
// picks out, so a shadow on the floor never widens a body or a head.
std::vector<Sprite*> bodyOf(const RIR::List<RIR::SmartPtr<AnimSprite>>& lSprites)
{
    std::vector<Sprite*> lOut;
    for (int n = 0; n < lSprites.getLength(); ++n)
        if (!ScreenPicture::isFloorShadow(lSprites.get(n).get()))
            lOut.push_back(lSprites.get(n).get());
    return lOut;
}

// Starts from an empty Rect and grows it by the union with each sprite's inkOf, so a sprite that
// draws nothing adds nothing.
Rect inkOfAll(ScreenPicture& picture, const std::vector<Sprite*>& lSprites)
{
    Rect all;
    for (Sprite* pSprite : lSprites)
        all = all.getUnion(picture.inkOf(*pSprite));
    return all;
}

LayoutOwner ownerOf(ScreenPicture& picture, const Character& person, const std::string& sName)
{
    LayoutOwner owner;
    owner.sName = sName;
    owner.body = inkOfAll(picture, bodyOf(person.getSprites()));
    const std::vector<Sprite*> lHead = bodyOf(person.getPartSprites(Character::PART_HEAD));
    owner.head = inkOfAll(picture, lHead);
    // Where the head part draws nothing, the head is taken from the body's top instead: a body
    // drawn in rows 100 to 300 gets a head of rows 100 to 180, and a body only 50 rows tall is all
    // head.
    if (owner.head.isEmpty() && !owner.body.isEmpty())
        owner.head = Rect(owner.body.left, owner.body.top, owner.body.right,
                          std::min(owner.body.bottom, owner.body.top + COAT_HEAD_HEIGHT));
    std::vector<Sprite*> lSkin;
    for (Sprite* pSprite : lHead)
    {
        AnimSprite* pAnim = dynamic_cast<AnimSprite*>(pSprite);
        // The bare head is made of those head sprites whose animation name holds the skin layer's
        // name; the hair and the hat stay out of it.
        if (pAnim != nullptr && pAnim->getAnimation() &&
            pAnim->getAnimation()->getName().find(SKIN_ANIMATION) >= 0)
            lSkin.push_back(pSprite);
    }
    owner.skin = inkOfAll(picture, lSkin);
    return owner;
}

HeadSkyline headSkylineOf(ScreenPicture& picture, const Character& person, int nBelow)
{
    HeadSkyline sky;
    const std::vector<Sprite*> lHead = bodyOf(person.getPartSprites(Character::PART_HEAD));
    Rect ink = inkOfAll(picture, lHead);
    // Rows from the mark's foot down are cut off. A cut that leaves no rows returns the empty
    // skyline.
    ink.bottom = std::min(ink.bottom, nBelow);
    if (ink.isEmpty() || ink.bottom < ink.top)
        return sky;
    sky.nLeft = ink.left;
    // There is one entry per column of the clipped ink. Each starts at NO_HEAD until a covered
    // pixel lowers it.
    sky.anTop.assign(ink.right - ink.left, HeadSkyline::NO_HEAD);
    for (Sprite* pSprite : lHead)
        picture.eachCovered(*pSprite, ink, ScreenPicture::COVERING_ALPHA,
                            [&](int x, int y)
                            {
                                // Each pixel covered at COVERING_ALPHA inside the ink pulls its
                                // column's entry up to its row.
                                int& nTop = sky.anTop[x - sky.nLeft];
                                nTop = std::min(nTop, y);
                            });
    return sky;
}

std::string customerName(const Customer& customer)
{
    const RIR::SmartPtr<Chair> pChair = customer.getChair();
    return pChair ? squareName("the customer on", pChair->getI(), pChair->getJ())
                  : std::string("a customer");
}
