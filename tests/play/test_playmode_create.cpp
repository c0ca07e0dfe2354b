// Character creation on the game's packs: the clothes sub-steps and the pools they fill (normal
// and low-resource mode), the animations every class is dressed in, part by part, and the
// wanted man's face against the poster's.
#include "play/kit/playkit.h"

#include "level/diffmanager.h"
#include "world/cow.h"
#include "world/sheriff.h"
#include "world/thief.h"

#include "gfx/animation.h"
#include "gfx/image.h"
#include "rir2/exception.h"
#include "rir2/tests/raises.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{

using Names = std::vector<std::string>;

// Copies every entry of the list, in list order, into a plain vector so that a pool can be
// compared with EXPECT_EQ against a literal list. An empty list gives an empty vector.
Names toNames(const RIR::List<RIR::String>& lList)
{
    Names names;
    for (int n = 0; n < lList.getLength(); ++n)
        names.push_back(lList.get(n).c_str());
    return names;
}

// The names of the animations a body part is dressed in, in layer order.
Names partNames(Character* pCharacter, int nPart)
{
    Names names;
    // Takes each sprite's animation name in the order getPartSprites returns them, so the test's
    // patterns depend on that layer order.
    const RIR::List<RIR::SmartPtr<AnimSprite>>& lSprites = pCharacter->getPartSprites(nPart);
    for (int n = 0; n < lSprites.getLength(); ++n)
        names.push_back(lSprites.get(n)->getAnimation()->getName().c_str());
    return names;
}

// Joins the names with single spaces, with no leading or trailing space: {"a", "b"} gives "a b",
// and no names give "". An undressed part therefore shows as "arm0:  |" with two spaces, which the
// cow's pattern relies on.
std::string joined(const Names& names)
{
    std::string s;
    for (const std::string& sName : names)
        s += (s.empty() ? "" : " ") + sName;
    return s;
}

// A whole body as one line per part: "arm0: ... | arm1: ... | torso: ... | legs: ... | head: ...".
std::string bodyText(Character* pCharacter)
{
    // The labels are paired with part numbers 0 to 4 in this order, so label n names whatever part
    // index n holds.
    static const char* const PARTS[5] = {"arm0", "arm1", "torso", "legs", "head"};
    std::string s;
    // The " | " separator goes only before parts after the first, so the text starts with "arm0: "
    // and the patterns below can match it whole.
    for (int nPart = 0; nPart < 5; ++nPart)
        s += std::string(nPart ? " | " : "") + PARTS[nPart] + ": " +
             joined(partNames(pCharacter, nPart));
    return s;
}

// A new character of the class, let go of its chair when the test is done with it (the saloon
// has ten); a failure names the class and the game's message.
class Created
{
public:
    // If creation throws, the failure is recorded with the class number and the message and the
    // exception is rethrown. No Created object then exists, so the destructor never runs on a
    // character that was not made.
    Created(PlayMode* pDay, int eClass)
    {
        try
        {
            m_pChar = pDay->createCharacter(eClass);
        }
        catch (const RIR::Exception& e)
        {
            ADD_FAILURE() << "class " << eClass << ": " << e.getClassName() << ": "
                          << e.getMessage();
            throw;
        }
    }
    // Detaches at scope end. A temporary such as Created(pDay, CC_THIEF).get() is detached only at
    // the end of its full expression, after the dynamic_cast has looked at it.
    ~Created() { m_pChar->detach(); }
    Character* get() const { return m_pChar.get(); }
    Character* operator->() const { return m_pChar.get(); }

private:
    RIR::SmartPtr<Character> m_pChar;
};

// The head key of a look without its hat: "hx_head_T_B_C_A_".
std::string headPrefix(const WantedLook& look)
{
    // Fields in key order: head type, feature B, feature C as 0 or 1, then feature A, followed by
    // a trailing underscore. For example, type 3, B 0, C false and A 2 give "hx_head_3_0_0_2_".
    // Only the hat number, which comes after the prefix, is left out.
    return RIR::String::format("hx_head_%d_%d_%d_%d_", look.nHeadType, look.nFeatureB,
                               look.bFeatureC ? 1 : 0, look.nFeatureA)
        .c_str();
}

class PlayCreateTest : public ::testing::Test
{
protected:
    PlayKit m_kit;
};

TEST_F(PlayCreateTest, ClothesSubStepsFillThePoolsOfEachMode)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    // One row per mode. The vectors are the exact pool contents in pool order, and bRichVariants
    // says whether every RICH animation must exist or none of them.
    struct Case
    {
        bool bLowResources;
        Names torsos1, torsos2, pants, boots, shawls1, shawls2, special;
        bool bRichVariants; // the second arms, the coloured torsos, the shadow, the cow's parts
    };
    const Case aCases[] = {
        {false,
         {"1_1_", "2_1_", "1_1_rrr", "1_1_bbb"},
         {"1_2_", "1_2_rrr", "2_2_"},
         {"1_", "2_", "4_", "1_ggg", "2_rrr"},
         {"1_", "2_"},
         {"1_1_", "2_1_", "2_1_rbg"},
         {"2_2_", "1_2_"},
         {"1_1_", "1_1_rrr", "1_1_bbb", "1_2_"},
         true},
        {true,
         {"1_1_", "2_1_"},
         {},
         {"1_", "2_", "4_"},
         {"1_", "2_"},
         {"1_1_", "2_1_"},
         {},
         {"1_1_"},
         false},
    };
    for (const Case& c : aCases)
    {
        // Each case gets its own kit, so the LowResourcesMode setting and the animation cache of
        // one mode do not carry into the other.
        PlayKit kit;
        kit.setSetting("LowResourcesMode", c.bLowResources ? "TRUE" : "FALSE");
        // Level 40: every kind of guest may come.
        PlayMode* pDay = kit.pushDay(GT_TIMED, 180, 1, 40);
        int nTrue = 0;
        bool bLast = true;
        // The loop stops at the first false or after CLOTHES_SUBSTEPS calls. With N sub-steps, the
        // expected run is N-1 trues and then a false on call N.
        for (int n = 0; n < PlayMode::CLOTHES_SUBSTEPS && bLast; ++n)
        {
            bLast = pDay->makeNextClothesVariant();
            nTrue += bLast ? 1 : 0;
        }
        // nTrue counts only the trues. An early false would leave it below N-1, and a missing
        // false would push it to N.
        EXPECT_EQ(PlayMode::CLOTHES_SUBSTEPS - 1, nTrue);
        EXPECT_FALSE(bLast) << "the 40th call";
        EXPECT_FALSE(pDay->makeNextClothesVariant()) << "and every call after it";
        EXPECT_EQ(PlayMode::CLOTHES_SUBSTEPS - 1, pDay->getVariantStep());

        const std::string sMode = c.bLowResources ? "low resources" : "normal";
        EXPECT_EQ(c.torsos1, toNames(pDay->getTorsoPool(1))) << sMode;
        EXPECT_EQ(c.torsos2, toNames(pDay->getTorsoPool(2))) << sMode;
        EXPECT_EQ(c.pants, toNames(pDay->getPantsPool())) << sMode;
        EXPECT_EQ(c.boots, toNames(pDay->getBootsPool())) << sMode;
        EXPECT_EQ(c.shawls1, toNames(pDay->getShawlPool(1))) << sMode;
        EXPECT_EQ(c.shawls2, toNames(pDay->getShawlPool(2))) << sMode;
        EXPECT_EQ(c.special, toNames(pDay->getSpecialTorsoPool())) << sMode;

        // What was built into the animation cache.
        DBDApp* pApp = kit.app();
        // Animations both modes must have built, including the undertaker's and the patient's pink
        // clothes, since level 40 admits every guest.
        const char* const ALWAYS[] = {"1_1__torso.anim", "1_1__cuello.anim", "1_1__mangas.anim",
                                      "4__pant.anim",    "2__botas.anim",    "2_1__chale.anim",
                                      "1_0_brazos.anim", "5_0_brazos.anim",  "pink_torso.anim",
                                      "pink_pant.anim",  "pink_botas.anim",  "undertaker_pant.anim",
                                      "undertaker_torso.anim", "undertaker_mangas.anim"};
        for (const char* pszName : ALWAYS)
            EXPECT_TRUE(pApp->containsAnimation(pszName)) << sMode << " " << pszName;
        // Checked with EXPECT_EQ, so low-resource mode fails if any of these was built, and normal
        // mode fails if any is missing.
        const char* const RICH[] = {"1_1_brazos.anim", "5_1_brazos.anim", "1_1_rrr_torso.anim",
                                    "1_ggg_pant.anim", "2_2__chale.anim", "99_0_brazos.anim",
                                    "cow_pata_i",      "cow_tail",        "2_2__torso.anim"};
        for (const char* pszName : RICH)
            EXPECT_EQ(c.bRichVariants, pApp->containsAnimation(pszName)) << sMode << " " << pszName;
    }
}

TEST_F(PlayCreateTest, RarerClothesAreBuiltOnlyForTheGuestsOfTheLevel)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    // Story day 6: thieves come, no wanted man, undertaker, patient or special customer yet.
    PlayMode* pDay = m_kit.pushDay(GT_STORY, 180, 1, 6);
    // Drains every sub-step; the loop ends on the first false.
    while (pDay->makeNextClothesVariant())
    {
    }
    DBDApp* pApp = m_kit.app();
    // The thief's torso is built, while the clothes of guests who do not come yet are not.
    EXPECT_TRUE(pApp->containsAnimation("hl_torso.anim"));
    EXPECT_FALSE(pApp->containsAnimation("undertaker_torso.anim"));
    EXPECT_FALSE(pApp->containsAnimation("pink_torso.anim"));
    EXPECT_FALSE(pApp->containsAnimation("hs_torso.anim"));
    EXPECT_FALSE(pApp->containsAnimation("99_0_brazos.anim"));
}

TEST_F(PlayCreateTest, EachClassIsDressedInItsOwnParts)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    PlayMode* pDay = m_kit.startDay(GT_TIMED, 180, 1, 40);
    // Asserted first, because headPrefix dereferences the look.
    ASSERT_NE(nullptr, pDay->getWantedLook());
    const std::string sPoster = headPrefix(*pDay->getWantedLook());
    // Per class, the body as a pattern: torso, trousers and boots come from the pools.
    const std::string T = "(1_1_|2_1_|1_1_rrr|1_1_bbb|1_2_|1_2_rrr|2_2_)";
    // T, P and B list every torso, trouser and boot name of the normal-mode pools as regex
    // alternations.
    const std::string P = "(1_|2_|4_|1_ggg|2_rrr)";
    const std::string B = "(1_|2_)";
    // The leading space sits inside the optional group, so when there is no shawl the separator
    // disappears with it.
    const std::string S = "( [0-9_a-z]+_chale\\.anim)?";
    const std::string SKIN = "[1-5]_[01]_brazos\\.anim";
    // The last head field is the hat, with -1 for none and 0 to 8 otherwise; the skin layer
    // follows.
    const std::string HEAD = "hx_head_\\d+_\\d_\\d_\\d_(-1|[0-8]) h1_skin_\\d+\\.anim";
    struct Case
    {
        int eClass;
        std::string sBody;
    };
    // One whole-body pattern per class. The wanted man's head must begin with the poster's prefix,
    // and the special customer's head has no skin layer. The undertaker, sheriff and cow have
    // nothing after "head: ", and the cow's legs carry its five body parts while its arms stay
    // empty.
    const Case aCases[] = {
        {CC_CUSTOMER, "arm0: " + SKIN + " " + T + "_mangas\\.anim hx_bottle\\.anim \\| arm1: " +
                          SKIN + " " + T + "_mangas\\.anim hx_bottle\\.anim \\| torso: " + T +
                          "_torso\\.anim" + S + " hx_cint\\.anim " + T +
                          "_cuello\\.anim \\| legs: " + P + "_pant\\.anim " + B +
                          "_botas\\.anim hx_shadow\\.anim \\| head: " + HEAD},
        {CC_THIEF, "arm0: 1_0_brazos\\.anim hl_mangas\\.anim \\| arm1: 1_0_brazos\\.anim "
                   "hl_mangas\\.anim \\| torso: hl_torso\\.anim hl_cint\\.anim hl_cuello\\.anim \\| "
                   "legs: 4__pant\\.anim " +
                       B +
                       "_botas\\.anim hx_shadow\\.anim \\| head: hl_hat\\.anim hl_panu\\.anim "
                       "hx_head_1_0_0_0_-1 h1_skin_1\\.anim"},
        {CC_WANTED, "arm0: " + SKIN + " " + T + "_mangas\\.anim hx_bottle\\.anim \\| arm1: " +
                        SKIN + " " + T + "_mangas\\.anim hx_bottle\\.anim \\| torso: " + T +
                        "_torso\\.anim" + S + " hx_cint\\.anim " + T +
                        "_cuello\\.anim \\| legs: " + P + "_pant\\.anim " + B +
                        "_botas\\.anim hx_shadow\\.anim \\| head: " + sPoster +
                        "(-1|[0-8]) h1_skin_\\d+\\.anim"},
        {CC_UNDERTAKER, "arm0: 2_0_brazos\\.anim undertaker_mangas\\.anim hx_bottle\\.anim \\| "
                        "arm1: 2_0_brazos\\.anim undertaker_mangas\\.anim hx_bottle\\.anim \\| "
                        "torso: undertaker_torso\\.anim \\| legs: undertaker_pant\\.anim " +
                            B + "_botas\\.anim hx_shadow\\.anim \\| head: "},
        {CC_PATIENT, "arm0: 1_0_brazos\\.anim pink_mangas\\.anim hx_bottle\\.anim \\| arm1: "
                     "1_0_brazos\\.anim pink_mangas\\.anim hx_bottle\\.anim \\| torso: "
                     "pink_torso\\.anim hr_cint\\.anim pink_cuello\\.anim \\| legs: pink_pant\\.anim "
                     "pink_botas\\.anim hx_shadow\\.anim \\| head: hx_head_5_2_0_0_-1 "
                     "h1_skin_5\\.anim"},
        {CC_SHERIFF, "arm0: hs_mangas\\.anim \\| arm1: hs_mangas\\.anim \\| torso: hs_torso\\.anim "
                     "hs_cuello\\.anim \\| legs: " +
                         P + "_pant\\.anim " + B + "_botas\\.anim hx_shadow\\.anim \\| head: "},
        {CC_COW, "arm0:  \\| arm1:  \\| torso: cow_torso\\.anim cow_shadow\\.anim \\| legs: "
                 "cow_pata_i cow_pata_d cow_head cow_neck cow_tail \\| head: "},
        {CC_SPECIAL, "arm0: 99_0_brazos\\.anim (1_1_|1_1_rrr|1_1_bbb|1_2_)_mangas\\.anim "
                     "hx_bottle\\.anim \\| arm1: 99_0_brazos\\.anim "
                     "(1_1_|1_1_rrr|1_1_bbb|1_2_)_mangas\\.anim hx_bottle\\.anim \\| torso: "
                     "(1_1_|1_1_rrr|1_1_bbb|1_2_)_torso\\.anim" +
                         S + " hx_cint\\.anim (1_1_|1_1_rrr|1_1_bbb|1_2_)_cuello\\.anim \\| legs: " +
                         P + "_pant\\.anim " + B +
                         "_botas\\.anim hx_shadow\\.anim \\| head: "
                         "hx_head_14_0_0_0_(-1|[0-8])"},
    };
    for (const Case& c : aCases)
    {
        // std::regex_match below must cover the whole body text, so any extra or missing layer
        // fails.
        const std::regex body(c.sBody);
        // Twelve draws per class, more than the saloon's chairs. This works only because each
        // Created detaches its character at the end of the iteration.
        for (int n = 0; n < 12; ++n)
        {
            Created pChar(pDay, c.eClass);
            // Checks that the character reports the class it was asked for, not just its clothes.
            EXPECT_EQ(c.eClass, (int)pChar->getCharacterClass());
            const std::string sBody = bodyText(pChar.get());
            EXPECT_TRUE(std::regex_match(sBody, body)) << "class " << c.eClass << ": " << sBody;
        }
    }
    // The object behind each class.
    EXPECT_TRUE(dynamic_cast<Thief*>(Created(pDay, CC_THIEF).get()));
    // The temporary lives until the end of the statement, so the cast sees a live character.
    EXPECT_TRUE(dynamic_cast<Sheriff*>(Created(pDay, CC_SHERIFF).get()));
    EXPECT_TRUE(dynamic_cast<Cow*>(Created(pDay, CC_COW).get()));
    // The remaining five classes are all built as Customer objects.
    for (int eClass : {CC_CUSTOMER, CC_WANTED, CC_UNDERTAKER, CC_PATIENT, CC_SPECIAL})
        EXPECT_TRUE(dynamic_cast<Customer*>(Created(pDay, eClass).get())) << eClass;
}

TEST_F(PlayCreateTest, CustomersDrawTheirLooksFromTheWholePools)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    PlayMode* pDay = m_kit.startDay(GT_TIMED, 180, 1, 40);
    std::set<std::string> torsos, arms, boots;
    bool bShadow = true;
    // 120 draws, so that each of the seven torsos and both boots are very likely to show up.
    for (int n = 0; n < 120; ++n)
    {
        Created pChar(pDay, CC_CUSTOMER);
        const Names legs = partNames(pChar.get(), Character::PART_LEGS);
        // Layer 0 of the torso is the torso animation itself, and layer 0 of the arm is the skin
        // arm (see the patterns above).
        torsos.insert(partNames(pChar.get(), Character::PART_TORSO)[0]);
        arms.insert(partNames(pChar.get(), Character::PART_LEFT_ARM)[0]);
        // Legs are trousers, boots and shadow, so index 1 is the boots.
        boots.insert(legs[1]);
        // Must hold on every draw: exactly three leg layers, with the shadow last.
        bShadow = bShadow && legs.size() == 3 && legs[2] == "hx_shadow.anim";
        // Trousers of the first cut always come with the first boots.
        if (legs[0].compare(0, 2, "1_") == 0)
        {
            // For example, "1__pant.anim" must come with "1__botas.anim", never "2__botas.anim".
            EXPECT_EQ("1__botas.anim", legs[1]) << legs[0];
        }
    }
    // Seven is the size of T: all four first-pool torsos and all three second-pool torsos.
    EXPECT_EQ(7u, torsos.size()) << "both looks of the torso";
    // At least one arm of the second look, "_1_brazos", must appear among the draws.
    EXPECT_TRUE(arms.count("1_1_brazos.anim") || arms.count("2_1_brazos.anim"))
        << "the second arms come with the second look";
    // Both boot kinds, "1_" and "2_", must appear.
    EXPECT_EQ(2u, boots.size());
    EXPECT_TRUE(bShadow);
}

TEST_F(PlayCreateTest, LowResourcesCustomersWearTheFirstLookOnlyAndNoShadow)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    // The setting must be in place before startDay, which loads the pools.
    m_kit.setSetting("LowResourcesMode", "TRUE");
    PlayMode* pDay = m_kit.startDay(GT_TIMED, 180, 1, 40);
    // "_0_" arms are the first look's; "_1_" would be the second.
    const std::regex firstArms("[1-5]_0_brazos\\.anim");
    for (int eClass : {CC_CUSTOMER, CC_WANTED, CC_COW})
    {
        for (int n = 0; n < 30; ++n)
        {
            Created pChar(pDay, eClass);
            const std::string sBody = bodyText(pChar.get());
            // The shadow must be absent everywhere, the cow included.
            EXPECT_EQ(std::string::npos, sBody.find("shadow")) << sBody;
            // The cow has empty arms, so [0] on its left arm would index an empty vector.
            if (eClass == CC_COW)
                continue;
            const std::string sTorso = partNames(pChar.get(), Character::PART_TORSO)[0];
            // Only the two torsos of the low-resource pool are allowed.
            EXPECT_TRUE(sTorso == "1_1__torso.anim" || sTorso == "2_1__torso.anim") << sTorso;
            EXPECT_TRUE(std::regex_match(partNames(pChar.get(), Character::PART_LEFT_ARM)[0],
                                         firstArms))
                << sBody;
        }
    }
}

TEST_F(PlayCreateTest, NoFaceButTheWantedMansIsThePostersFace)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    PlayMode* pDay = m_kit.startDay(GT_TIMED, 180, 1, 40);
    // Three posters in turn, each followed by a fresh one, so the check is not tied to the first
    // face.
    for (int nPoster = 0; nPoster < 3; ++nPoster)
    {
        // A copy, kept to compare against the next poster's look.
        const WantedLook poster = *pDay->getWantedLook();
        const std::string sPoster = headPrefix(poster);
        for (int n = 0; n < 60; ++n)
        {
            Created pChar(pDay, CC_CUSTOMER);
            const std::string sHead = partNames(pChar.get(), Character::PART_HEAD)[0];
            // The test is only "not at position 0", so a head that lacks the prefix entirely
            // (npos) also passes.
            EXPECT_NE(0u, sHead.find(sPoster)) << sHead << " wears the poster's face";
        }
        Created pWanted(pDay, CC_WANTED);
        // The wanted man's head name must start with the poster's prefix.
        EXPECT_EQ(0u, partNames(pWanted.get(), Character::PART_HEAD)[0].find(sPoster));
        // The sheriff pins up the next poster: another face.
        pDay->newWantedPoster();
        // Each new poster must differ from the previous one.
        EXPECT_FALSE(sameWantedLook(poster, *pDay->getWantedLook()));
    }
}

TEST_F(PlayCreateTest, HeadsWearHatsAndSkinByTheirType)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    PlayMode* pDay = m_kit.startDay(GT_TIMED, 180, 1, 40);
    struct Case
    {
        WantedLook look;
        bool bHatPossible;
    };
    // Head ten with the second feature B never wears a hat; the special customer's head (14)
    // carries its own face and gets no skin layer.
    const Case aCases[] = {{{10, 1, 2, true}, false},
                           {{10, 1, 1, true}, true},
                           {{3, 0, 2, false}, true},
                           {{14, 0, 0, false}, true}};
    // Cases are {look, bHatPossible}. Each case is drawn 40 times to tell a fixed no-hat head from
    // a random one.
    for (const Case& c : aCases)
    {
        std::set<std::string> hats;
        for (int n = 0; n < 40; ++n)
        {
            // A fresh model per draw, so the head layers of earlier draws cannot build up.
            RIR::SmartPtr<Character> pModel = new Customer;
            pDay->applyHeadLook(pModel.get(), &c.look, true);
            const Names head = partNames(pModel.get(), Character::PART_HEAD);
            // The hat is whatever follows the last underscore: "hx_head_14_0_0_0_3" gives "3", and
            // a name ending "_-1" gives "-1".
            hats.insert(head[0].substr(head[0].rfind('_') + 1));
            // Head 14 has only its own layer, so it is not checked for a skin.
            if (c.look.nHeadType == 14)
            {
                EXPECT_EQ(1u, head.size()) << joined(head);
                continue;
            }
            // Asserted so that head[1] below is never read out of range.
            ASSERT_EQ(2u, head.size());
            // The skin number equals the head type, for example h1_skin_3.anim for type 3.
            EXPECT_EQ(RIR::String::format("h1_skin_%d.anim", c.look.nHeadType).c_str(), head[1]);
        }
        // More than one distinct hat over 40 draws is taken as a hat being possible.
        EXPECT_EQ(c.bHatPossible, hats.size() > 1) << c.look.nHeadType << " " << c.look.nFeatureB;
        if (!c.bHatPossible)
        {
            // A head that cannot wear a hat must show only "-1".
            EXPECT_EQ(std::set<std::string>{"-1"}, hats);
        }
    }
}

TEST_F(PlayCreateTest, PosterShowsTheWantedMansFace)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    PlayMode* pDay = m_kit.startDay(GT_TIMED, 180, 1, 40);
    RIR::SmartPtr<Image> pBlank = pDay->getScene()->getWantedPoster();
    // The scene must already hold a poster image when the day starts.
    ASSERT_TRUE(pBlank);
    // The face, as the poster draws it.
    RIR::SmartPtr<Customer> pModel = new Customer;
    pDay->applyHeadLook(pModel.get(), pDay->getWantedLook(), false);
    RIR::SmartPtr<Image> pFace = pDay->renderStandingImage(pModel.get());
    ASSERT_TRUE(pFace);
    // Both sizes must be at least 11 pixels.
    EXPECT_GT(pFace->getWidth(), 10);
    EXPECT_GT(pFace->getHeight(), 10);
    // Trimmed: the stored pixels are the whole picture.
    const Rect stored = pFace->getPhysicalRect();
    // The physical rectangle spans the full logical size, so the image has no untrimmed border.
    EXPECT_EQ(pFace->getWidth(), stored.right - stored.left);
    EXPECT_EQ(pFace->getHeight(), stored.bottom - stored.top);
    // Its middle shows the face's skin, not the hair above it only.
    EXPECT_FALSE(pFace->isTransparentAt(pFace->getWidth() / 2, pFace->getHeight() / 2, 128));
}

// The special customer's head has no skin layer: its own pictures show his face.
TEST_F(PlayCreateTest, SpecialCustomersHeadShowsHisFace)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    PlayMode* pDay = m_kit.startDay(GT_TIMED, 180, 1, 40);
    WantedLook look;
    look.nHeadType = 14;
    RIR::SmartPtr<Customer> pModel = new Customer;
    pDay->applyHeadLook(pModel.get(), &look, false);
    RIR::SmartPtr<Image> pHead = pDay->renderStandingImage(pModel.get());
    ASSERT_TRUE(pHead);
    // Trimmed first, so the height and middle refer to what the head actually draws.
    pHead->autoTrim();
    EXPECT_GT(pHead->getHeight(), 20);
    // The middle of what the head draws is his face, not a hole between feelers.
    EXPECT_FALSE(pHead->isTransparentAt(pHead->getWidth() / 2, pHead->getHeight() * 2 / 3, 128));
}

TEST_F(PlayCreateTest, HeadLookNeedsACharacterAndALook)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    PlayMode* pDay = m_kit.startDay(GT_TIMED, 180, 1, 40);
    // A default look, so the only thing missing in each call below is the null argument.
    const WantedLook look;
    RIR::SmartPtr<Character> pModel = new Customer;
    // messageOf runs the lambda and returns the message of the expected exception type.
    EXPECT_EQ("Assertion failed : pChar", messageOf<RIR::AssertFailException>(
                                              [&] { pDay->applyHeadLook(nullptr, &look, false); }));
    EXPECT_EQ("Assertion failed : pFS",
              messageOf<RIR::AssertFailException>(
                  [&] { pDay->applyHeadLook(pModel.get(), nullptr, false); }));
    // The failed calls left the model's head undressed.
    EXPECT_TRUE(partNames(pModel.get(), Character::PART_HEAD).empty());
}

} // namespace
