// The null display on SDL's dummy video driver, and the choice of display.
#include "platform/gl/glrenderdisplay.h"
#include "platform/gl/nullrenderdisplay.h"
#include "platform/gl/renderdisplayfactory.h"
#include "testkit/savedvariable.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{

class NullDisplayTest : public ::testing::Test
{
protected:
    // Both settings are made when the fixture is built, before SetUp. SDL video then starts on the
    // dummy driver, and DBD_RENDERER is given as nullptr.
    NullDisplayTest() : m_driver("SDL_VIDEODRIVER", "dummy"), m_renderer("DBD_RENDERER", nullptr) {}

    // SDL_InitSubSystem returns 0 on success.
    void SetUp() override { ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError(); }
    // Closing video after each test gives the next one a fresh start.
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    EnvSetting m_driver;
    EnvSetting m_renderer;
};

TEST_F(NullDisplayTest, SetsAnSDLModeAndAcceptsAWholeFrame)
{
    NullRenderDisplay display;
    DisplayMode mode = DisplayMode();
    mode.nWidth = 320;
    mode.nHeight = 200;
    mode.nDepth = 32;
    ASSERT_EQ(RENDER_OK, display.setMode(mode));
    ASSERT_NE(nullptr, SDL_GetVideoSurface());
    EXPECT_EQ(320, SDL_GetVideoSurface()->w);
    EXPECT_EQ(32, display.getBitsPerPixel());
    EXPECT_FALSE(display.getDevice()->hasStencilBuffer());

    RenderDevice* pDevice = display.getDevice();
    RenderTexture* pRaw = nullptr;
    // The raw texture is handed to unique_ptr, so it is deleted when the test ends.
    ASSERT_EQ(RENDER_OK, pDevice->createTexture(512, 64, true, &pRaw));
    std::unique_ptr<RenderTexture> pTexture(pRaw);
    TextureLock lock;
    ASSERT_EQ(RENDER_OK, pTexture->lock(&lock));
    ASSERT_NE(nullptr, lock.pPixels);
    // Index 511 is the last texel of the first row.
    EXPECT_EQ(0u, ((const uint32_t*)lock.pPixels)[511]);
    ASSERT_EQ(RENDER_OK, pTexture->unlock());

    // A triangle strip takes its corners in the order top-left, top-right, bottom-left,
    // bottom-right.
    RenderVertex aQuad[4] = {{0, 0, 0, 0xFFFFFFFF, 0, 0},
                             {10, 0, 0, 0xFFFFFFFF, 1, 0},
                             {0, 10, 0, 0xFFFFFFFF, 0, 1},
                             {10, 10, 0, 0xFFFFFFFF, 1, 1}};
    EXPECT_EQ(RENDER_OK, display.testCooperativeLevel());
    EXPECT_EQ(RENDER_OK, pDevice->beginScene());
    EXPECT_EQ(RENDER_OK,
              pDevice->clear(RenderDevice::CLEAR_COLOR | RenderDevice::CLEAR_STENCIL, 0, 0.0f, 0));
    EXPECT_EQ(RENDER_OK, pDevice->setRenderState(RS_BLEND, 1));
    EXPECT_EQ(RENDER_OK, pDevice->setTexture(pTexture.get()));
    EXPECT_EQ(RENDER_OK, pDevice->drawPrimitive(PRIM_TRIANGLE_STRIP, aQuad, 4));
    EXPECT_EQ(RENDER_OK, pDevice->endScene());
    EXPECT_EQ(RENDER_OK, display.present());

    // Releasing the display marks its textures lost, and present then reports that there is no
    // device.
    display.release();
    EXPECT_TRUE(pTexture->isLost());
    EXPECT_EQ(RENDER_ERR_NO_DEVICE, display.present());
}

TEST_F(NullDisplayTest, TheDummyDriverGetsTheNullDisplayUnlessToldOtherwise)
{
    std::unique_ptr<RenderDisplay> pDisplay(createRenderDisplay());
    EXPECT_STREQ("Null", pDisplay->getName());
    {
        // The inner scope limits the "gl" choice to this block.
        EnvSetting choice("DBD_RENDERER", "gl");
        pDisplay.reset(createRenderDisplay());
        EXPECT_STREQ("OpenGL", pDisplay->getName());
        // The dummy driver has no OpenGL: the mode fails cleanly.
        DisplayMode mode = DisplayMode();
        mode.nWidth = 64;
        mode.nHeight = 64;
        // The mode fails and leaves no device.
        EXPECT_EQ(RENDER_ERR_MODE_FAILED, pDisplay->setMode(mode));
        EXPECT_EQ(nullptr, pDisplay->getDevice());
    }
    EnvSetting choice("DBD_RENDERER", "null");
    pDisplay.reset(createRenderDisplay());
    EXPECT_STREQ("Null", pDisplay->getName());
}

} // namespace
