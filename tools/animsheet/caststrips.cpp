// Cast strips: the saloon's characters drawn through the game's own code (caststrips.h).
#include "caststrips.h"

#include "castday.h"
#include "castscenes.h"
#include "figurepixels.h"

#include "play/playmode.h"

#include "rir2/list_impl.h"

#include <map>

namespace
{

// Maps each guest kind word of a subject line to the class code handed to createGuest; a word that
// is neither here nor HEROINE makes draw fail.
const std::map<std::string, int> KINDS = {{"customer", CC_CUSTOMER}, {"thief", CC_THIEF},
                                          {"wanted", CC_WANTED},     {"undertaker", CC_UNDERTAKER},
                                          {"patient", CC_PATIENT},   {"sheriff", CC_SHERIFF},
                                          {"cow", CC_COW},           {"special", CC_SPECIAL}};
const char HEROINE[] = "heroine";

// The own properties of the frames the character's sprites show, as markers of frame nFrame.
void addMarkers(Character& character, int nFrame, std::string* psMarkers)
{
    const RIR::List<RIR::SmartPtr<AnimSprite>>& lSprites = character.getSprites();
    for (int n = 0; n < lSprites.getLength(); ++n)
    {
        AnimSprite* pSprite = lSprites.get(n).get();
        // A sprite without an image shows nothing in this frame, so it adds no markers.
        if (pSprite->getImage().isNull())
            continue;
        RIR::SmartPtr<FrameData> pFrame = pSprite->getAnimation()->getFrame(
            pSprite->getSequenceName().c_str(), pSprite->getFrame());
        const RIR::List<RIR::String> lKeys = pFrame->getPropNames();
        for (int k = 0; k < lKeys.getLength(); ++k)
        {
            const std::string sKey = lKeys.get(k).c_str();
            // These two keys are dropped from the markers; every other property of the frame
            // becomes one.
            if (sKey == "zdelta" || sKey == "isshadow")
                continue;
            const RIR::String sValue = pFrame->getProp(sKey.c_str());
            std::string sMarker = std::to_string(nFrame) + ":" + sKey;
            if (sValue.length() > 0)
                sMarker += std::string("=") + sValue.c_str();
            // A marker is added only when the text is not already in the list, so two sprites that
            // show the same property on frame 3 (say "3:step") give one entry.
            if (psMarkers->find(sMarker) == std::string::npos)
                *psMarkers += (psMarkers->empty() ? "" : ",") + sMarker;
        }
    }
}

} // namespace

// The day is built at once; callers check error() before drawing, since a failed load is reported
// there rather than by the constructor.
CastStrips::CastStrips(const std::string& sGameDir) : m_pDay(new CastDay(sGameDir)) {}

CastStrips::~CastStrips() = default;

const std::string& CastStrips::error() const
{
    return m_pDay->error();
}

bool CastStrips::draw(const std::string& sKind, unsigned int nNumber,
                      const std::function<void(const std::string&, const std::vector<CastFrame>&,
                                               const std::string&)>& onScene,
                      std::set<std::string>* pUsed, std::string* psError)
{
    RIR::SmartPtr<Character> pChar;
    // The heroine's number is her outfit; for guests it is passed on unchanged as the look seed.
    if (sKind == HEROINE)
        pChar = m_pDay->createHeroine((int)nNumber);
    else if (KINDS.count(sKind))
        pChar = m_pDay->createGuest(KINDS.at(sKind), nNumber);
    else
    {
        *psError = "no kind of character " + sKind;
        return false;
    }
    const RIR::List<RIR::SmartPtr<AnimSprite>>& lSprites = pChar->getSprites();
    for (int n = 0; n < lSprites.getLength(); ++n)
        pUsed->insert(lSprites.get(n)->getAnimation()->getName().c_str());
    FigurePixels pixels(true);
    for (const CastScene& scene : castScenes(*pChar))
    {
        std::vector<CastFrame> lFrames;
        std::string sMarkers;
        // playScene calls back once per shown frame, so each picture is composed from the
        // character's state at that moment.
        playScene(*pChar, scene,
                  [&](int nFrame)
                  {
                      const Figure figure = pixels.compose(*m_pDay->day(), *pChar);
                      CastFrame frame;
                      frame.nWidth = figure.nWidth;
                      frame.nHeight = figure.nHeight;
                      frame.abRgba = pixels.paint(figure);
                      // The origin is the anchor measured from the figure's top-left: anchor 40
                      // with left 10 gives origin 30.
                      frame.nOriginX = figure.nAnchorX - figure.nLeft;
                      frame.nOriginY = figure.nAnchorY - figure.nTop;
                      addMarkers(*pChar, nFrame, &sMarkers);
                      lFrames.push_back(std::move(frame));
                  });
        onScene(scene.name(), lFrames, sMarkers);
    }
    // The character is dismissed only after all its scenes have been handed to onScene.
    m_pDay->dismiss(pChar);
    return true;
}
