// GameApp::purgeImagePixels on the SDL image back-end: the cached pictures and the frames of the
// cached animations let go of the pixels the packs give again, and show the same pixels when
// they are read again; pixels drawn by the program stay.
#include "app/gameapp.h"
#include "app/log.h"
#include "gfx/animation.h"
#include "gfx/image.h"
#include "platform/sdl/sdlimage.h"
#include "platform/sdl/sdlimagefactory.h"
#include "platform/sdl/surface.h"
#include "testkit/fakeplatform.h"
#include "testkit/testpng.h"

#include "rir2/memprovider.h"
#include "rir2/resource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// Copies the bytes into a new buffer, so the resource does not point into the vector, which is
// often a temporary that is gone once the call returns.
RIR::Resource* resourceOf(const std::vector<uint8_t>& ab)
{
    uint8_t* pData = new uint8_t[ab.size()];
    std::memcpy(pData, ab.data(), ab.size());
    return new RIR::Resource((int)ab.size(), pData, true);
}

// Reads every pixel row by row, so two reads of the same picture compare index by index; after the
// purge, reading makes the image show its pixels again.
std::vector<Color> pixelsOf(Image* pImage)
{
    std::vector<Color> aPixels;
    for (int y = 0; y < pImage->getHeight(); ++y)
        for (int x = 0; x < pImage->getWidth(); ++x)
            aPixels.push_back(pImage->getPixelAt(x, y));
    return aPixels;
}

// The cast holds here only because every image in the test comes from the SDLImageFactory given to
// the platform.
bool hasPixels(Image* pImage)
{
    return dynamic_cast<SDLImage*>(pImage)->getSurface()->hasPixels();
}

} // namespace

TEST(ImagePixelsPurgeTest, PicturesAndFramesLetGoOfWhatThePacksGiveAgain)
{
    openLog("/dev/null");
    GameApp::setConfigPath("/dev/null");
    {
        // The app lives in this inner block so that it is destroyed before closeLog below.
        GameApp app;
        FakePlatform* pPlatform = new FakePlatform();
        pPlatform->adoptImageFactory(new SDLImageFactory());
        app.setPlatform(pPlatform);
        app.init(800, 600, 0, RIR::SmartPtr<Image>());

        std::vector<uint8_t> abDoor;
        // Six distinct RGBA pixels for the 3 x 2 picture: pixel 0 is (0, 200, 7, 255) and pixel 1
        // is (40, 170, 7, 255).
        for (int i = 0; i < 3 * 2; ++i)
            abDoor.insert(abDoor.end(), {(uint8_t)(40 * i), (uint8_t)(200 - 30 * i), 7, 255});
        RIR::MemoryResourceProvider* pFiles = new RIR::MemoryResourceProvider();
        pFiles->add("door.png", resourceOf(encodeTestPng(3, 2, 4, abDoor.data())));
        // Frame 0 of sequence s is door after the channel remap; frame 1 is the flipped clone,
        // door_m.
        const std::string sScript = "load door\nclone door door_m\nhflip door_m\nremap gbr all\n"
                                    "seq s\nadd door\nadd door_m\n";
        pFiles->add("door.anim", resourceOf(std::vector<uint8_t>(sScript.begin(), sScript.end())));
        app.addProvider(pFiles, true);

        RIR::SmartPtr<Image> pDoor = app.getImage("door");
        RIR::SmartPtr<Animation> pAnim = app.getAnimationByName("door.anim");
        Image* pFrame = pAnim->getFrameImage("s", 0).get();
        Image* pMirrored = pAnim->getFrameImage("s", 1).get();
        RIR::SmartPtr<Image> pDrawn = app.createImage(2, 2, true);
        pDrawn->fill(Color(1, 2, 3, 4));
        app.addImage("drawn", pDrawn);
        // Pixels are taken before the purge, so they can be compared with what is read after it.
        const std::vector<Color> aDoor = pixelsOf(pDoor.get());
        const std::vector<Color> aFrame = pixelsOf(pFrame);

        app.purgeImagePixels();
        EXPECT_FALSE(hasPixels(pDoor.get()));
        EXPECT_FALSE(hasPixels(pFrame));
        EXPECT_FALSE(hasPixels(pMirrored)) << "the mirrored clone shares the frame's copy";
        EXPECT_TRUE(hasPixels(pDrawn.get()));

        // Read again, they are what they were.
        EXPECT_EQ(aDoor.size(), pixelsOf(pDoor.get()).size());
        for (size_t i = 0; i < aDoor.size(); ++i)
        {
            EXPECT_EQ(aDoor[i], pixelsOf(pDoor.get())[i]) << i;
            EXPECT_EQ(aFrame[i], pixelsOf(pFrame)[i]) << i;
        }
        // Door's pixel 0, (0, 200, 7), becomes (200, 7, 0, 255) in the frame, so the remap really
        // reached it.
        EXPECT_EQ(Color(aDoor[0].g, aDoor[0].b, aDoor[0].r, 255), aFrame[0]);
        // The drawn image kept its own filled pixels through the purge.
        EXPECT_EQ(Color(1, 2, 3, 4), pDrawn->getPixelAt(1, 1));
    }
    closeLog();
}
