// The pace of the day, as the cast's movements set it.
//
// The customers' states wait for their movements to end: an order balloon shows while its ask
// plays, an insult's balloon while the insult plays, and the thief takes the till's money once per
// play of his theft. So the lengths of these movements are the pace a player meets. A day of the
// built packs dresses every kind of character the way a level does, and each plays every sequence
// of its body in every facing, with every look of its arms, through the character's own animation
// step at the game's frame time, until the arms and legs that play it once have stopped (the end
// the character's states wait for). The lengths are printed as a table, and the test fails for:
// - an insult ("fight_") shorter than 2.0 s: its balloon of up to three lines must be read, and
//   each fighter stands up before the other's first insult ends;
// - an ask ("ask_0_" .. "ask_2_") shorter than 1.8 s, or one that a serve does not cut short: a
//   customer served while he asks drops his gesture there, his arms jumping to just before the
//   last "endseq" frame of their sequence, while his legs play on uncut; so the longer of what
//   the arms play from there and the whole of the legs' sequence must end within 0.1 s;
// - a theft ("steal_") shorter than 1.8 s: each theft's texts stay 2 s on the screen;
// - a body whose layers do not end one movement together (a layer still moving, or frozen,
//   while the others have stopped); only the legs of an ask hold still, in a sequence of one
//   frame that ends at once, so that the state waits for the arms alone.
//
// And a serve during an ask, through the customer's own states: a customer of each kind sits down
// on a chair of the day and is stepped through his own update until he asks (his first, second
// and third ask), at each of the day's frame times. Unserved, he must ask for at least 1.8 s (from
// the step that begins his ask to the one that ends it, as his state sees it; his balloon shows
// all that time). Served at his ask's first step, a quarter, half and three quarters into it and at
// its last step, he must begin his sip ("drink_" on an arm) after his pause between drinks
// ("CP_TIME_BETWEEN_DRINK") and at most 0.2 s more. The figures are printed as a table.
#include "castdaytest.h"
#include "castscenes.h"

#include "play/playmode.h"
#include "world/customer.h"
#include "world/iplaymode.h"
#include "world/paramholder.h"

#include "gfx/animation.h"
#include "gfx/animsprite.h"

#include "rir2/exception.h"
#include "rir2/list_impl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

// The frame time the movements are measured at: 60 frames a second, the application's rate (a
// day asks for 100, a low-resource computer's day for 30; the serve below is stepped at all
// three).
const float FRAME_TIME = 1.0f / 60.0f;
// Longer than any movement: what still plays after it loops.
const float TIME_LIMIT = 20.0f;

const float INSULT_LEAST = 2.0f;
const float ASK_LEAST = 1.8f;
const float THEFT_LEAST = 1.8f;
// The longest an ask may play on after a serve has cut it short.
const float CUT_LEAVES_MOST = 0.1f;

// One scene as the body played it.
struct Played
{
    std::string sKind;
    std::string sScene;   // "ask_0_r", "take_u_carry_2"
    std::string sPrefix;  // what the movement is called without its facing: "ask_0_", "take_"
    int nFrames = 0;      // of the first arm's sequence (the legs' when no arm plays)
    float fFps = 0.0f;
    bool bLoops = false;  // no arm or leg plays it once
    float fLength = 0.0f; // until the arms and legs that play it once have stopped
    // What an ask plays after a serve cuts it short: from the frame before an arm's last "endseq"
    // frame to its end, the longest of the arms, or the legs' whole sequence when that is longer
    // (a serve does not cut the legs); -1 when no arm has such a frame.
    float fCutLeaves = -1.0f;
    // Each layer playing once that stopped more than a frame before or after the others.
    std::vector<std::string> lOutOfStep;
};

std::string movementOf(const CastScene& scene)
{
    return scene.sArmPrefix.empty() ? scene.sPrefix : scene.sArmPrefix;
}

bool playsOnce(const AnimSprite& sprite)
{
    RIR::SmartPtr<Animation> pAnim = sprite.getAnimation();
    const char* pszSeq = sprite.getSequenceName().c_str();
    return sprite.isPlaying() && pAnim && pAnim->hasSequence(pszSeq) &&
           !pAnim->getSequenceLoop(pszSeq);
}

// How long the sequence plays from frame nFrom to its end at its own speed (each frame lasts its
// duration in frames of that speed).
float playsFrom(const Animation& anim, const char* pszSeq, int nFrom)
{
    const float fFps = anim.getSequenceSpeed(pszSeq);
    int nUnits = 0;
    for (int nFrame = std::max(0, nFrom); nFrame < anim.getFrameCount(pszSeq); ++nFrame)
        nUnits += anim.getFrameDuration(pszSeq, nFrame);
    return fFps > 0.0f ? nUnits / fFps : 0.0f;
}

float sequenceLength(const AnimSprite& sprite)
{
    return playsFrom(*sprite.getAnimation(), sprite.getSequenceName().c_str(), 0);
}

bool isAsk(const std::string& sPrefix)
{
    return sPrefix.size() == 6 && sPrefix.compare(0, 4, "ask_") == 0 && sPrefix[5] == '_';
}

Played play(const std::string& sKind, Character& character, const CastScene& scene)
{
    Played played;
    played.sKind = sKind;
    played.sScene = scene.name();
    played.sPrefix = movementOf(scene);
    startScene(character, scene);

    // The sprites that play the movement once, by part; the character waits for its arms and legs.
    struct Layer
    {
        AnimSprite* pSprite;
        int nPart;
        float fStop;
    };
    std::vector<Layer> lLayers;
    for (int nPart = 0; nPart < Character::PART_COUNT; ++nPart)
    {
        const RIR::List<RIR::SmartPtr<AnimSprite>>& lSprites = character.getPartSprites(nPart);
        for (int n = 0; n < lSprites.getLength(); ++n)
            if (playsOnce(*lSprites.get(n)))
                lLayers.push_back({lSprites.get(n).get(), nPart, -1.0f});
    }
    AnimSprite* pShown = character.getPartSprite(Character::PART_RIGHT_ARM).get();
    if (pShown == nullptr || !pShown->getAnimation() ||
        !pShown->getAnimation()->hasSequence(pShown->getSequenceName().c_str()))
        pShown = character.getPartSprite(Character::PART_LEGS).get();
    if (pShown != nullptr && pShown->getAnimation() &&
        pShown->getAnimation()->hasSequence(pShown->getSequenceName().c_str()))
    {
        played.nFrames = pShown->getFrameCount(pShown->getSequenceName().c_str());
        played.fFps = pShown->getAnimation()->getSequenceSpeed(pShown->getSequenceName().c_str());
    }
    bool bWaited = false;
    for (const Layer& layer : lLayers)
        bWaited = bWaited || layer.nPart == Character::PART_RIGHT_ARM ||
                  layer.nPart == Character::PART_LEFT_ARM || layer.nPart == Character::PART_LEGS;
    played.bLoops = !bWaited;
    if (played.bLoops)
        return played;

    for (int nArm = Character::PART_RIGHT_ARM; nArm <= Character::PART_LEFT_ARM; ++nArm)
    {
        RIR::SmartPtr<AnimSprite> pArm = character.getPartSprite(nArm);
        if (!pArm || !pArm->getAnimation())
            continue;
        RIR::SmartPtr<Animation> pAnim = pArm->getAnimation();
        const char* pszSeq = pArm->getSequenceName().c_str();
        if (!pAnim->hasSequence(pszSeq) || pAnim->getSequenceSpeed(pszSeq) <= 0.0f)
            continue;
        const int nFrames = pAnim->getFrameCount(pszSeq);
        int nEnd = -1;
        for (int nFrame = 0; nFrame < nFrames; ++nFrame)
            if (pAnim->hasFrameProp(pszSeq, nFrame, "endseq"))
                nEnd = nFrame;
        // The cut moves an arm to the frame before the last "endseq" one (none before frame 1).
        if (nEnd >= 1)
            played.fCutLeaves = std::max(played.fCutLeaves, playsFrom(*pAnim, pszSeq, nEnd - 1));
    }
    // The legs are not cut: after a serve they play on to their end.
    if (played.fCutLeaves >= 0.0f)
        for (const Layer& layer : lLayers)
            if (layer.nPart == Character::PART_LEGS)
                played.fCutLeaves = std::max(played.fCutLeaves, sequenceLength(*layer.pSprite));
    float fTime = 0.0f;
    bool bAllStopped = false;
    while (!bAllStopped && fTime < TIME_LIMIT)
    {
        character.Character::animate(FRAME_TIME);
        fTime += FRAME_TIME;
        bAllStopped = true;
        for (Layer& layer : lLayers)
        {
            if (layer.fStop < 0.0f && !layer.pSprite->isPlaying())
                layer.fStop = fTime;
            bAllStopped = bAllStopped && layer.fStop >= 0.0f;
        }
    }
    for (const Layer& layer : lLayers)
        if (layer.nPart == Character::PART_RIGHT_ARM || layer.nPart == Character::PART_LEFT_ARM ||
            layer.nPart == Character::PART_LEGS)
            played.fLength = std::max(played.fLength, layer.fStop < 0.0f ? fTime : layer.fStop);
    const float fStep = played.fFps > 0.0f ? 1.0f / played.fFps : 0.0f;
    for (const Layer& layer : lLayers)
    {
        // The legs of an ask hold still and end at once (what a serve leaves, above).
        if (isAsk(played.sPrefix) && layer.nPart == Character::PART_LEGS)
            continue;
        const float fStop = layer.fStop < 0.0f ? TIME_LIMIT : layer.fStop;
        if (fStop > played.fLength + fStep + FRAME_TIME || fStop < played.fLength - fStep - FRAME_TIME)
        {
            char szLine[160];
            std::snprintf(szLine, sizeof szLine, "%s (part %d) ends at %.2f s",
                          layer.pSprite->getAnimation()->getName().c_str(), layer.nPart, fStop);
            played.lOutOfStep.push_back(szLine);
        }
    }
    return played;
}

// The movements each kind's states play (the bodies of several kinds are dressed from the same
// layers, which hold the sequences of them all).
const std::vector<std::string> CUSTOMER_MOVES = {"walk_",   "stand_",      "sitdown_", "standup_",
                                                 "sit_idle_", "ask_0_",    "ask_1_",   "ask_2_",
                                                 "drink_",  "drink_fast_", "throw_",   "fight_"};
const std::vector<std::string> THIEF_MOVES = {"walk_", "stand_", "startsteal_", "steal_",
                                              "endsteal_"};
const std::vector<std::string> SHERIFF_MOVES = {"walk_", "stand_"};
const std::vector<std::string> COW_MOVES = {"walk_", "stand_", "sitdown_", "sitting_",
                                            "standup_"};
const std::vector<std::string> HEROINE_MOVES = {"walk_",           "stand_",
                                                "take_",           "leave_",
                                                "stopfight_",      "stopfight_fast_",
                                                "stopfight_wait_", "stopfight_swap_"};

std::vector<Played> playAll(const std::string& sKind, Character& character,
                            const std::vector<std::string>& lMoves)
{
    std::vector<Played> l;
    for (const CastScene& scene : castScenes(character))
        if (std::find(lMoves.begin(), lMoves.end(), movementOf(scene)) != lMoves.end())
            l.push_back(play(sKind, character, scene));
    return l;
}

// Every kind of character once, and the heroine in every cut of skirt.
const std::vector<Played>& everyScene()
{
    static std::vector<Played> s_lPlayed;
    if (!s_lPlayed.empty() || castDay() == nullptr || !castDay()->error().empty())
        return s_lPlayed;
    struct Kind
    {
        const char* pszName;
        int eClass;
        const std::vector<std::string>* plMoves;
    };
    const Kind aKinds[] = {{"customer", CC_CUSTOMER, &CUSTOMER_MOVES},
                           {"wanted", CC_WANTED, &CUSTOMER_MOVES},
                           {"undertaker", CC_UNDERTAKER, &CUSTOMER_MOVES},
                           {"patient", CC_PATIENT, &CUSTOMER_MOVES},
                           {"special", CC_SPECIAL, &CUSTOMER_MOVES},
                           {"thief", CC_THIEF, &THIEF_MOVES},
                           {"sheriff", CC_SHERIFF, &SHERIFF_MOVES},
                           {"cow", CC_COW, &COW_MOVES}};
    unsigned int nSeed = 1;
    for (const Kind& kind : aKinds)
    {
        RIR::SmartPtr<Character> pChar = castDay()->createGuest(kind.eClass, nSeed++);
        for (const Played& played : playAll(kind.pszName, *pChar, *kind.plMoves))
            s_lPlayed.push_back(played);
        castDay()->dismiss(pChar);
    }
    for (int nOutfit : heroineCuts())
    {
        RIR::SmartPtr<Character> pHeroine = castDay()->createHeroine(nOutfit);
        for (const Played& played : playAll("heroine", *pHeroine, HEROINE_MOVES))
            s_lPlayed.push_back(played);
        castDay()->dismiss(pHeroine);
    }
    return s_lPlayed;
}

// What is wrong with the pace of the movement; "" when nothing.
std::string paceProblem(const Played& played)
{
    char szLine[200] = "";
    if (played.sPrefix == "fight_" && played.fLength < INSULT_LEAST)
        std::snprintf(szLine, sizeof szLine, "an insult of %.2f s, under %.1f s", played.fLength,
                      INSULT_LEAST);
    else if (played.sPrefix == "steal_" && played.fLength < THEFT_LEAST)
        std::snprintf(szLine, sizeof szLine, "a theft of %.2f s, under %.1f s", played.fLength,
                      THEFT_LEAST);
    else if (isAsk(played.sPrefix) && played.fLength < ASK_LEAST)
        std::snprintf(szLine, sizeof szLine, "an ask of %.2f s, under %.1f s", played.fLength,
                      ASK_LEAST);
    else if (isAsk(played.sPrefix) && played.fCutLeaves < 0.0f)
        std::snprintf(szLine, sizeof szLine, "an ask without an \"endseq\" frame after its first");
    else if (isAsk(played.sPrefix) && played.fCutLeaves > CUT_LEAVES_MOST + FRAME_TIME)
        std::snprintf(szLine, sizeof szLine,
                      "an ask that plays %.2f s on after a serve cuts it short, over %.1f s",
                      played.fCutLeaves, CUT_LEAVES_MOST);
    return szLine;
}

// The lengths, one line per kind and movement (its facings and the arms' looks together).
void printTable(const std::vector<Played>& lPlayed)
{
    struct Row
    {
        int nFrames = 0;
        float fFps = 0.0f;
        bool bLoops = true;
        float fLeast = 1e9f;
        float fMost = 0.0f;
        float fCutLeaves = -1.0f;
        int nScenes = 0;
    };
    std::vector<std::pair<std::string, std::string>> lOrder;
    std::map<std::pair<std::string, std::string>, Row> rows;
    for (const Played& played : lPlayed)
    {
        const std::pair<std::string, std::string> key(played.sKind, played.sPrefix);
        if (rows.count(key) == 0)
            lOrder.push_back(key);
        Row& row = rows[key];
        if (row.nScenes++ == 0)
        {
            row.nFrames = played.nFrames;
            row.fFps = played.fFps;
        }
        if (played.bLoops)
            continue;
        row.bLoops = false;
        row.fLeast = std::min(row.fLeast, played.fLength);
        row.fMost = std::max(row.fMost, played.fLength);
        row.fCutLeaves = std::max(row.fCutLeaves, played.fCutLeaves);
    }
    std::printf("%-11s %-18s %6s %5s %13s  %s\n", "kind", "movement", "frames", "fps",
                "seconds", "after a serve");
    for (const auto& key : lOrder)
    {
        const Row& row = rows[key];
        char szLength[32];
        if (row.bLoops)
            std::snprintf(szLength, sizeof szLength, "loops");
        else if (row.fMost - row.fLeast < 0.005f)
            std::snprintf(szLength, sizeof szLength, "%.2f", row.fMost);
        else
            std::snprintf(szLength, sizeof szLength, "%.2f-%.2f", row.fLeast, row.fMost);
        char szCut[32] = "";
        if (row.fCutLeaves >= 0.0f)
            std::snprintf(szCut, sizeof szCut, "%.2f s", row.fCutLeaves);
        std::printf("%-11s %-18s %6d %5.1f %13s  %s\n", key.first.c_str(), key.second.c_str(),
                    row.nFrames, row.fFps, szLength, szCut);
    }
    std::fflush(stdout);
}

// ---- a serve during an ask, through the customer's own states

// The frame times a day is stepped at: its own 100 frames a second, 60 (the application's rate,
// and a display that shows no more), and the 30 of a low-resource computer.
struct Stepping
{
    const char* pszName;
    float fDt;
};
const Stepping STEPPINGS[] = {{"100/s", 0.01f}, {"60/s", 1.0f / 60.0f}, {"30/s", 1.0f / 30.0f}};

// The kinds of customer and how many different asks each makes (a patient one always makes his
// first).
struct AskerKind
{
    const char* pszName;
    int eClass;
    int nAsks;
};
const AskerKind ASKER_KINDS[] = {{"customer", CC_CUSTOMER, 3},
                                 {"wanted", CC_WANTED, 3},
                                 {"undertaker", CC_UNDERTAKER, 3},
                                 {"patient", CC_PATIENT, 1},
                                 {"special", CC_SPECIAL, 3}};

// When in his ask he is served, as a share of the unserved ask: its first step, a quarter, half,
// three quarters, its last step.
const float SERVE_SHARES[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
const int SERVE_COUNT = sizeof SERVE_SHARES / sizeof SERVE_SHARES[0];
// The latest a served customer may begin his sip after his pause between drinks.
const float DRINK_LATE_MOST = 0.2f;
// Longer than anything a customer waits for here.
const float STATE_LIMIT = 60.0f;
// His waits on the chair before each ask: short, so that his later asks come soon (how long he
// waits is the level's matter, not the movements').
const float WAIT_BEFORE_ASK = 0.2f;

// True when an arm plays a sequence whose name begins with pszPrefix.
bool armsPlay(const Customer& customer, const char* pszPrefix)
{
    for (int nArm = Character::PART_RIGHT_ARM; nArm <= Character::PART_LEFT_ARM; ++nArm)
    {
        RIR::SmartPtr<AnimSprite> pArm = customer.getPartSprite(nArm);
        if (pArm && pArm->isPlaying() && pArm->getSequenceName().find(pszPrefix) == 0)
            return true;
    }
    return false;
}

// Steps the customer at fDt until fDone; the seconds stepped, or -1 when it did not come.
template <typename Done> float stepUntil(Customer& customer, float fDt, Done fDone)
{
    int nSteps = 0;
    while (nSteps * fDt < STATE_LIMIT)
    {
        customer.update(fDt);
        ++nSteps;
        if (fDone())
            return nSteps * fDt;
    }
    return -1.0f;
}

// A customer of the kind on the day's first free chair, stepped at fDt from sitting down until he
// begins his ask nAsk ("ask_<nAsk>_"): the step that begins it is done. Null, with *psError set,
// when he does not come to it.
RIR::SmartPtr<Customer> seatAsking(const AskerKind& kind, int nAsk, float fDt, unsigned int nSeed,
                                   std::string* psError)
{
    RIR::SmartPtr<Character> pGuest = castDay()->createGuest(kind.eClass, nSeed);
    RIR::SmartPtr<Customer> pCustomer(dynamic_cast<Customer*>(pGuest.get()));
    if (!pCustomer)
    {
        *psError = "the day made no customer";
        return pCustomer;
    }
    for (int n = 0; n < 4; ++n)
        pCustomer->setFloat(RIR::String::format(CP_TIME_ASK_FMT, n).c_str(), WAIT_BEFORE_ASK);
    if (!seatOnFirstFreeChair(*pCustomer))
    {
        *psError = "no chair he can reach";
        castDay()->dismiss(pGuest);
        return RIR::SmartPtr<Customer>();
    }
    const std::string sAsk = "ask_" + std::to_string(nAsk) + "_";
    Customer& customer = *pCustomer;
    if (stepUntil(customer, fDt, [&]() {
            return customer.getState() == Customer::ST_ASK &&
                   customer.getActivity() == Character::ACT_TO_END &&
                   armsPlay(customer, sAsk.c_str());
        }) < 0.0f)
    {
        *psError = "he never played " + sAsk;
        castDay()->dismiss(pGuest);
        return RIR::SmartPtr<Customer>();
    }
    return pCustomer;
}

// One kind's ask at one frame time, unserved and served at each share of it.
struct ServedAsk
{
    std::string sKind;
    int nAsk = 0;
    const Stepping* pStepping = nullptr;
    std::string sError;
    float fAsk = -1.0f;                  // unserved, as the state waits for it
    float aServedAt[SERVE_COUNT] = {};   // into his ask
    float aDrinksLate[SERVE_COUNT] = {}; // the start of his sip after the serve, minus his pause
};

ServedAsk serveAsk(const AskerKind& kind, int nAsk, const Stepping& stepping)
{
    ServedAsk served;
    served.sKind = kind.pszName;
    served.nAsk = nAsk;
    served.pStepping = &stepping;
    const float fDt = stepping.fDt;
    unsigned int nSeed = 1;
    RIR::SmartPtr<Customer> pCustomer = seatAsking(kind, nAsk, fDt, nSeed++, &served.sError);
    if (!pCustomer)
        return served;
    // His ask began with the step just done; it ends with the step that ends his asking state.
    Customer& unserved = *pCustomer;
    served.fAsk =
        stepUntil(unserved, fDt, [&]() { return unserved.getState() != Customer::ST_ASK; });
    castDay()->dismiss(RIR::SmartPtr<Character>(pCustomer.get()));
    if (served.fAsk < 0.0f)
    {
        served.sError = "his ask never ended";
        return served;
    }
    const int nLastStep = (int)(served.fAsk / fDt + 0.5f); // the steps he asks for
    for (int nServe = 0; nServe < SERVE_COUNT; ++nServe)
    {
        pCustomer = seatAsking(kind, nAsk, fDt, nSeed++, &served.sError);
        if (!pCustomer)
            return served;
        Customer& customer = *pCustomer;
        const int nStep =
            std::max(1, std::min(nLastStep, (int)(SERVE_SHARES[nServe] * nLastStep + 0.5f)));
        for (int n = 1; n < nStep; ++n)
            customer.update(fDt);
        if (customer.getState() != Customer::ST_ASK || !customer.canServeMug())
        {
            served.sError = "he no longer asked when served";
            return served;
        }
        served.aServedAt[nServe] = nStep * fDt;
        customer.serveMug(IPlayMode::getPlayMode()->createMug());
        const float fDrinks = stepUntil(customer, fDt, [&]() { return armsPlay(customer, "drink"); });
        served.aDrinksLate[nServe] = fDrinks < 0.0f
                                         ? STATE_LIMIT
                                         : fDrinks - customer.getFloat(CP_TIME_BETWEEN_DRINK);
        castDay()->dismiss(RIR::SmartPtr<Character>(pCustomer.get()));
    }
    return served;
}

const std::vector<ServedAsk>& everyServedAsk()
{
    static std::vector<ServedAsk> s_lServed;
    if (!s_lServed.empty() || castDay() == nullptr || !castDay()->error().empty())
        return s_lServed;
    for (const AskerKind& kind : ASKER_KINDS)
        for (int nAsk = 0; nAsk < kind.nAsks; ++nAsk)
            for (const Stepping& stepping : STEPPINGS)
                s_lServed.push_back(serveAsk(kind, nAsk, stepping));
    return s_lServed;
}

void printServedTable(const std::vector<ServedAsk>& lServed)
{
    std::printf("\n%-11s %-7s %6s %8s  %s\n", "kind", "ask", "steps", "unserved",
                "served at (s) > begins his sip (s after his pause)");
    for (const ServedAsk& served : lServed)
    {
        std::printf("%-11s ask_%d_  %6s %7.2fs ", served.sKind.c_str(), served.nAsk,
                    served.pStepping->pszName, served.fAsk);
        if (!served.sError.empty())
            std::printf(" %s", served.sError.c_str());
        else
            for (int n = 0; n < SERVE_COUNT; ++n)
                std::printf("  %.2f>%+.2f", served.aServedAt[n], served.aDrinksLate[n]);
        std::printf("\n");
    }
    std::fflush(stdout);
}

TEST(Pace, MovementsLastAsLongAsTheDayNeeds)
{
    REQUIRE_CAST_DAY();
    const std::vector<Played>& lPlayed = everyScene();
    ASSERT_FALSE(lPlayed.empty());
    printTable(lPlayed);
    std::vector<std::string> lProblems;
    for (const Played& played : lPlayed)
    {
        const std::string sProblem = paceProblem(played);
        if (!sProblem.empty())
            lProblems.push_back(played.sKind + " " + played.sScene + ": " + sProblem);
    }
    EXPECT_TRUE(lProblems.empty()) << listed(lProblems, "problems");
}

// The movements the pace rests on are there to be measured.
TEST(Pace, EveryPacingMovementIsPlayed)
{
    REQUIRE_CAST_DAY();
    std::set<std::string> seen;
    for (const Played& played : everyScene())
        if (!played.bLoops)
            seen.insert(played.sKind + " " + played.sPrefix);
    for (const char* pszNeeded : {"customer fight_", "customer ask_0_", "customer ask_1_",
                                  "customer ask_2_", "thief steal_", "thief startsteal_"})
        EXPECT_EQ(1u, seen.count(pszNeeded)) << pszNeeded << " was not played";
}

TEST(Pace, LayersOfABodyEndTogether)
{
    REQUIRE_CAST_DAY();
    std::vector<std::string> lProblems;
    for (const Played& played : everyScene())
        for (const std::string& s : played.lOutOfStep)
            lProblems.push_back(played.sKind + " " + played.sScene + " (" +
                                std::to_string(played.fLength).substr(0, 4) + " s): " + s);
    EXPECT_TRUE(lProblems.empty()) << listed(lProblems, "problems");
}

// A customer asks long enough to be read, and a serve at any moment of his ask has him drink
// after his pause, not after the rest of his ask.
TEST(Pace, AServeDuringAnAskIsAnsweredAtOnce)
{
    REQUIRE_CAST_DAY();
    const std::vector<ServedAsk>& lServed = everyServedAsk();
    ASSERT_FALSE(lServed.empty());
    printServedTable(lServed);
    std::vector<std::string> lProblems;
    for (const ServedAsk& served : lServed)
    {
        char szWho[64];
        std::snprintf(szWho, sizeof szWho, "%s ask_%d_ at %s: ", served.sKind.c_str(),
                      served.nAsk, served.pStepping->pszName);
        char szLine[160];
        if (!served.sError.empty())
        {
            lProblems.push_back(szWho + served.sError);
            continue;
        }
        if (served.fAsk < ASK_LEAST)
        {
            std::snprintf(szLine, sizeof szLine, "asks for %.2f s unserved, under %.1f s",
                          served.fAsk, ASK_LEAST);
            lProblems.push_back(szWho + std::string(szLine));
        }
        for (int n = 0; n < SERVE_COUNT; ++n)
            if (served.aDrinksLate[n] < 0.0f || served.aDrinksLate[n] > DRINK_LATE_MOST)
            {
                std::snprintf(szLine, sizeof szLine,
                              "served %.2f s into his ask, begins his sip %+.2f s after his pause"
                              " (0 to %.1f s)",
                              served.aServedAt[n], served.aDrinksLate[n], DRINK_LATE_MOST);
                lProblems.push_back(szWho + std::string(szLine));
            }
    }
    EXPECT_TRUE(lProblems.empty()) << listed(lProblems, "problems");
}

} // namespace
