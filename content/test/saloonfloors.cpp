// The floors of the game's saloons (saloonfloors.h).
#include "saloonfloors.h"

#include "level/diffmanager.h"

#include "app/gameapp.h"

#include "rir2/exception.h"
#include "rir2/list_impl.h"
#include "rir2/resource.h"
#include "rir2/tokenfilereader.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{

// The tile set a scene file's "floortype" line names; -1 when it has none.
int tileSetOf(const RIR::String& sText)
{
    // Each nextLine call reads one line of the scene text. The first line whose first token is
    // "floortype" in any case and has a second token decides the result, so any later "floortype"
    // lines are ignored.
    RIR::TokenFileReader reader(sText.c_str());
    while (!reader.isEmpty())
    {
        reader.nextLine();
        const RIR::List<RIR::String>& lTokens = reader.getTokens();
        if (lTokens.getLength() >= 2 && lTokens.get(0).toLower() == "floortype")
            return std::atoi(lTokens.get(1).c_str());
    }
    // This is reached when no line matches, including for empty text. saloonFloors treats a
    // negative set as a fatal error.
    return -1;
}

// The tile pictures of the set: "piso_<set>", else its variants "piso_<set>_a" onwards.
std::vector<RIR::SmartPtr<Image>> tilesOf(GameApp& app, int nTileSet)
{
    std::vector<RIR::SmartPtr<Image>> lTiles;
    // For example, set 3 gives "piso_3".
    const std::string sName = "piso_" + std::to_string(nTileSet);
    if (app.canLoadImage(sName.c_str()))
        lTiles.push_back(app.getImage(sName.c_str()));
    else
        for (char c = 'a'; c <= 'z'; ++c)
        {
            const std::string sVariant = sName + "_" + c;
            // The variants end at the first letter that cannot load. If "piso_3_a" and "piso_3_b"
            // load but "piso_3_c" does not, then "piso_3_d" is never tried.
            if (!app.canLoadImage(sVariant.c_str()))
                break;
            lTiles.push_back(app.getImage(sVariant.c_str()));
        }
    // This throws when neither the plain name nor its "_a" variant loads.
    if (lTiles.empty())
        RIR_THROW(FatalErrorException, ("No floor tiles " + sName).c_str());
    return lTiles;
}

} // namespace

std::array<uint8_t, 3> meanColour(const std::vector<const PicturePixels*>& lPictures)
{
    double afSum[3] = {0.0, 0.0, 0.0};
    double fWeight = 0.0;
    for (const PicturePixels* pPicture : lPictures)
        for (int y = pPicture->nTop; y < pPicture->nBottom; ++y)
            for (int x = pPicture->nLeft; x < pPicture->nRight; ++x)
            {
                // A pixel counts by its alpha share. For example, red 200 at alpha 255 and red 100
                // at alpha 0 average to 200.
                const double fAlpha = pPicture->alphaAt(x, y) / 255.0;
                for (int c = 0; c < 3; ++c)
                    afSum[c] += pPicture->rgbAt(x, y)[c] * fAlpha;
                fWeight += fAlpha;
            }
    std::array<uint8_t, 3> colour = {{0, 0, 0}};
    for (int c = 0; c < 3; ++c)
        colour[c] = (uint8_t)std::lround(fWeight > 0.0 ? afSum[c] / fWeight : 0.0);
    return colour;
}

std::string SaloonFloor::name() const
{
    // This holds six hex digits and the terminator, since each channel from 0 to 255 prints
    // exactly two digits.
    char szColour[8];
    std::snprintf(szColour, sizeof szColour, "%02x%02x%02x", colour[0], colour[1], colour[2]);
    return "tiles " + std::to_string(nTileSet) + " (from day " + std::to_string(nFirstDay) +
           ") " + szColour;
}

std::vector<SaloonFloor> saloonFloors(FigurePixels& pixels)
{
    GameApp* pApp = GameApp::getInstance();
    RIR_ASSERT(pApp != NULL);
    std::vector<SaloonFloor> lFloors;
    // Days run in ascending order, so the first day that names a set becomes its nFirstDay, and
    // later days with the same set are skipped.
    for (int nDay = 0; nDay < DifficultyManager::STORY_LEVELS; ++nDay)
    {
        const std::string sScene = "scene" + std::to_string(nDay) + ".scene";
        const int nTileSet = tileSetOf(pApp->getResource(sScene.c_str())->asString());
        if (nTileSet < 0)
            RIR_THROW(FatalErrorException, (sScene + " names no floor").c_str());
        bool bKnown = false;
        for (const SaloonFloor& floor : lFloors)
            bKnown = bKnown || floor.nTileSet == nTileSet;
        if (bKnown)
            continue;
        SaloonFloor floor;
        floor.nTileSet = nTileSet;
        floor.nFirstDay = nDay;
        std::vector<const PicturePixels*> lTiles;
        for (const RIR::SmartPtr<Image>& pTile : tilesOf(*pApp, nTileSet))
            lTiles.push_back(&pixels.pixelsOf(pTile));
        floor.colour = meanColour(lTiles);
        lFloors.push_back(floor);
    }
    return lFloors;
}
