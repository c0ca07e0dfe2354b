// Cast scenes: what a character's body plays, played through its own code (castscenes.h).
#include "castscenes.h"

#include "world/customer.h"
#include "world/headsitoffsets.h"

#include "rir2/calltrace.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

namespace
{

const char* const FACINGS[4] = {"r", "l", "u", "d"};
const float FRAME_TIME = 1.0f / 60.0f;
const int STEP_LIMIT = 60 * 30; // no movement lasts half a minute

int facingOf(const std::string& s)
{
    for (int n = 0; n < 4; ++n)
        if (s == FACINGS[n])
            return n;
    return -1;
}

std::vector<std::string> words(const std::string& s)
{
    std::vector<std::string> l;
    std::string sWord;
    std::istringstream in(s);
    while (std::getline(in, sWord, '_'))
        l.push_back(sWord);
    return l;
}

std::string joinWords(const std::vector<std::string>& l, size_t nFrom, size_t nTo)
{
    std::string s;
    for (size_t i = nFrom; i < nTo; ++i)
        s += l[i] + "_";
    return s;
}

// A sequence name cut at its direction code: the last facing word (the body's) or the last
// facing word after the arm's side word (an arm's "r_u"), with a prefix before it.
struct Decoded
{
    std::string sPrefix;
    int nDir = -1;
    std::string sRest; // "" or "_..." after the code
};

bool decode(const std::string& sName, int nSide, Decoded* pOut)
{
    const std::vector<std::string> l = words(sName);
    for (size_t k = l.size(); k-- > 1;)
    {
        const int nDir = facingOf(l[k]);
        if (nDir < 0)
            continue;
        size_t nCode = k;
        if (nSide >= 0)
        {
            if (k < 2 || l[k - 1] != FACINGS[nSide])
                continue;
            nCode = k - 1;
        }
        pOut->sPrefix = joinWords(l, 0, nCode);
        pOut->nDir = nDir;
        pOut->sRest.clear();
        for (size_t i = k + 1; i < l.size(); ++i)
            pOut->sRest += "_" + l[i];
        return true;
    }
    return false;
}

// The sequence names of the part's sprites; a shadow's own sequences (the shadow is shared by
// characters that move differently) are not the part's.
std::set<std::string> sequenceNames(const Character& character, int nPart)
{
    std::set<std::string> names;
    const RIR::List<RIR::SmartPtr<AnimSprite>>& lSprites = character.getPartSprites(nPart);
    for (int n = 0; n < lSprites.getLength(); ++n)
    {
        RIR::SmartPtr<Animation> pAnim = lSprites.get(n)->getAnimation();
        const RIR::List<RIR::String> l = pAnim->getSequenceNames();
        for (int i = 0; i < l.getLength(); ++i)
            if (!pAnim->getSequence(l.get(i).c_str())->hasProp("isshadow", true))
                names.insert(l.get(i).c_str());
    }
    return names;
}

bool startsWith(const std::string& s, const std::string& sStart)
{
    return s.compare(0, sStart.size(), sStart) == 0;
}

// The legs' prefix an arms-only movement's body plays in that facing: the longest one the arms'
// prefix starts with, else standing.
std::string bodyPrefixFor(const std::set<std::tuple<std::string, int, std::string>>& body,
                          const std::string& sArmPrefix, int nDir)
{
    std::string sBest = "stand_";
    for (const auto& b : body)
        if (std::get<1>(b) == nDir && std::get<2>(b).empty() &&
            startsWith(sArmPrefix, std::get<0>(b)) && std::get<0>(b).size() > sBest.size())
            sBest = std::get<0>(b);
    return sBest;
}

// The key of what the body shows: every sprite's picture and place.
std::vector<std::tuple<const void*, int, int, bool>> shownState(Character& character)
{
    std::vector<std::tuple<const void*, int, int, bool>> l;
    const RIR::List<RIR::SmartPtr<AnimSprite>>& lSprites = character.getSprites();
    for (int n = 0; n < lSprites.getLength(); ++n)
    {
        AnimSprite* p = lSprites.get(n).get();
        l.emplace_back(p->getImage().get(), p->getX(), p->getY(), p->isVisible());
    }
    return l;
}

// How long the part sprites' sequences take to play through once (a frame lasts its duration in
// units of the sprite's frame time).
float playingTime(Character& character)
{
    float fLongest = 0.0f;
    const RIR::List<RIR::SmartPtr<AnimSprite>>& lSprites = character.getSprites();
    for (int n = 0; n < lSprites.getLength(); ++n)
    {
        AnimSprite* p = lSprites.get(n).get();
        if (!p->isPlaying())
            continue;
        const char* pszSeq = p->getSequenceName().c_str();
        RIR::SmartPtr<Animation> pAnim = p->getAnimation();
        const int nUnits = pAnim->getFrameDuration(pszSeq, p->getFrame());
        if (nUnits <= 0)
            continue;
        int nTotal = 0;
        for (int nFrame = 0; nFrame < p->getFrameCount(pszSeq); ++nFrame)
            nTotal += pAnim->getFrameDuration(pszSeq, nFrame);
        fLongest = std::max(fLongest, (float)nTotal * p->getFrameTime() / (float)nUnits);
    }
    return fLongest;
}

// Whether a part sprite still plays a sequence that does not loop.
bool playsOnce(Character& character)
{
    const RIR::List<RIR::SmartPtr<AnimSprite>>& lSprites = character.getSprites();
    for (int n = 0; n < lSprites.getLength(); ++n)
    {
        AnimSprite* p = lSprites.get(n).get();
        if (p->isPlaying() && !p->getAnimation()->getSequenceLoop(p->getSequenceName().c_str()))
            return true;
    }
    return false;
}

} // namespace

std::string CastScene::name() const
{
    if (!sArmPrefix.empty())
        return sArmPrefix + FACINGS[nDir] + sArmVariant;
    return sPrefix + FACINGS[nDir] + sSuffix + sArmVariant;
}

std::vector<CastScene> castScenes(const Character& character)
{
    RIR_TRACE("castScenes");
    std::set<std::tuple<std::string, int, std::string>> body;
    for (const std::string& s : sequenceNames(character, Character::PART_LEGS))
    {
        Decoded d;
        if (decode(s, -1, &d))
            body.insert(std::make_tuple(d.sPrefix, d.nDir, d.sRest));
    }
    // The arms' names cut at their codes, to see which legs' sequences the arms play as well.
    std::set<std::tuple<std::string, int, std::string>> arms;
    bool bArms = false;
    for (int nArm = Character::PART_RIGHT_ARM; nArm <= Character::PART_LEFT_ARM; ++nArm)
        for (const std::string& s : sequenceNames(character, nArm))
        {
            Decoded d;
            bArms = true;
            if (decode(s, nArm == Character::PART_RIGHT_ARM ? 0 : 1, &d))
                arms.insert(std::make_tuple(d.sPrefix, d.nDir, d.sRest));
        }
    std::map<std::string, CastScene> scenes;
    for (const auto& b : body)
    {
        // The legs' half of a movement whose arms play sequences of their own is played with
        // those (below), never with arms that show nothing.
        bool bArmsPlay = !bArms;
        for (const auto& a : arms)
            bArmsPlay = bArmsPlay ||
                        (std::get<0>(a) == std::get<0>(b) && std::get<1>(a) == std::get<1>(b) &&
                         startsWith(std::get<2>(a), std::get<2>(b)));
        if (!bArmsPlay)
            continue;
        CastScene scene;
        scene.sPrefix = std::get<0>(b);
        scene.nDir = std::get<1>(b);
        scene.sSuffix = std::get<2>(b);
        scenes[scene.name()] = scene;
    }
    for (int nArm = Character::PART_RIGHT_ARM; nArm <= Character::PART_LEFT_ARM; ++nArm)
        for (const std::string& s : sequenceNames(character, nArm))
        {
            Decoded d;
            if (!decode(s, nArm == Character::PART_RIGHT_ARM ? 0 : 1, &d))
                continue;
            CastScene scene;
            scene.nDir = d.nDir;
            bool bFollows = false;
            for (const auto& b : body)
                if (std::get<0>(b) == d.sPrefix && std::get<1>(b) == d.nDir &&
                    startsWith(d.sRest, std::get<2>(b)))
                {
                    // The longest suffix of the legs that the arms' name goes on from.
                    if (bFollows && scene.sSuffix.size() >= std::get<2>(b).size())
                        continue;
                    bFollows = true;
                    scene.sPrefix = d.sPrefix;
                    scene.sSuffix = std::get<2>(b);
                    scene.sArmVariant = d.sRest.substr(scene.sSuffix.size());
                }
            if (!bFollows)
            {
                scene.sPrefix = bodyPrefixFor(body, d.sPrefix, d.nDir);
                scene.sArmPrefix = d.sPrefix;
                scene.sArmVariant = d.sRest;
            }
            scenes[scene.name()] = scene;
        }
    std::vector<CastScene> l;
    for (const auto& s : scenes)
        l.push_back(s.second);
    return l;
}

void startScene(Character& character, const CastScene& scene)
{
    RIR_TRACE("startScene");
    character.setDirection(scene.nDir);
    for (int nArm = Character::PART_RIGHT_ARM; nArm <= Character::PART_LEFT_ARM; ++nArm)
        character.setPartVariant(nArm, scene.sArmVariant.c_str(), "");
    for (int nPart = Character::PART_TORSO; nPart < Character::PART_COUNT; ++nPart)
        character.setPartVariant(nPart, "", "");
    character.playAnimOnce(scene.sPrefix.c_str(), scene.sSuffix.c_str());
    if (!scene.sArmPrefix.empty())
        for (int nArm = Character::PART_RIGHT_ARM; nArm <= Character::PART_LEFT_ARM; ++nArm)
            character.setPartAnim(nArm, scene.sArmPrefix.c_str(), "");
}

int playScene(Character& character, const CastScene& scene,
              const std::function<void(int nFrame)>& onFrame)
{
    RIR_TRACE("playScene");
    startScene(character, scene);

    // A customer on a chair places the head as the table of sitting says, on each new frame of
    // the legs while they sit down or stand up.
    Customer* pCustomer = dynamic_cast<Customer*>(&character);
    RIR::SmartPtr<AnimSprite> pLegs = character.getPartSprite(Character::PART_LEGS);
    int nLastSitFrame = -1;
    auto placeSittingHead = [&]()
    {
        if (!pCustomer || !pLegs)
            return;
        const std::string sSeq = pLegs->getSequenceName().c_str();
        const bool bSit = sSeq.find("sitdown_") != std::string::npos;
        const bool bStand = sSeq.find("standup_") != std::string::npos;
        if ((!bSit && !bStand) || pLegs->getFrame() == nLastSitFrame)
            return;
        nLastSitFrame = pLegs->getFrame();
        HeadSitOffsets::placeHeads(character.getPartSprites(Character::PART_HEAD), *pLegs,
                                   HeadSitOffsets::indexOfFrame(nLastSitFrame, bStand),
                                   scene.nDir == 1);
    };
    placeSittingHead();

    int nShown = 0;
    onFrame(nShown++);
    auto last = shownState(character);
    // A looping sequence plays for its time; one played once until it stops, since each of its
    // frames lasts until the first step that reaches its end.
    const float fTime = playingTime(character);
    float fElapsed = 0.0f;
    for (int nStep = 0; nStep < STEP_LIMIT; ++nStep)
    {
        const bool bOnce = playsOnce(character);
        if (fElapsed >= fTime && !bOnce)
            break;
        // The body's own step (placement, depths, the sprites' frames); what the kinds add to
        // it reacts to their states (sips, throws, a chair), which posing does not go through,
        // except the sitting head, placed above as a customer on a chair places it.
        character.Character::animate(FRAME_TIME);
        fElapsed += FRAME_TIME;
        placeSittingHead();
        auto now = shownState(character);
        if (now != last && (fElapsed < fTime || bOnce))
        {
            onFrame(nShown++);
            last = now;
        }
    }
    return nShown;
}
