// The fixture of the OpenGL pixel tests: a GLRenderDisplay of SIZE x SIZE pixels on the X
// server of DISPLAY or DBD_GL_DISPLAY, with the 3-D driver's projection, textures owned by the
// fixture, quads drawn as the driver draws them and the picture read back.
//
// These tests need an X server with OpenGL: the test command starts Xvfb (software rendering by
// llvmpipe) and names it in DBD_GL_DISPLAY; a DISPLAY of the user's works too. Without one they
// are skipped, unless DBD_REQUIRE_GL is set (as the test command does when it started Xvfb), in
// which case they fail.
#ifndef DIZIDOR_TESTS_PLATFORM_GLPIXELTEST_H
#define DIZIDOR_TESTS_PLATFORM_GLPIXELTEST_H

#include "platform/gl/glrenderdisplay.h"
#include "platform/gl/texturecopy.h"
#include "testkit/savedvariable.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

const int SIZE = 64;

struct SurfaceDeleter
{
    void operator()(SDL_Surface* pSurface) const { SDL_FreeSurface(pSurface); }
};

::testing::AssertionResult colourNear(uint32_t nActual, uint32_t nExpected, int nTolerance = 2)
{
    for (int nShift = 0; nShift <= 16; nShift += 8)
    {
        int nDiff = (int)((nActual >> nShift) & 0xFF) - (int)((nExpected >> nShift) & 0xFF);
        if (nDiff > nTolerance || nDiff < -nTolerance)
        {
            char szText[64];
            snprintf(szText, sizeof(szText), "0x%06X instead of 0x%06X",
                     (unsigned)(nActual & 0xFFFFFF), (unsigned)(nExpected & 0xFFFFFF));
            return ::testing::AssertionFailure() << szText;
        }
    }
    return ::testing::AssertionSuccess();
}

class GLPixelTest : public ::testing::Test
{
protected:
    virtual bool wantsStencil() const { return false; }

    void SetUp() override
    {
        std::string sWhy = openDisplay();
        if (!sWhy.empty())
        {
            if (getenv("DBD_REQUIRE_GL"))
                FAIL() << sWhy;
            GTEST_SKIP() << sWhy;
        }
        m_pDevice = m_display.getGLDevice();
        // The 3-D driver's projection: logical pixels, y downward, depth -1 to 1.
        ASSERT_EQ(RENDER_OK,
                  m_pDevice->setTransform(TRANSFORM_PROJECTION,
                                          RenderMatrix::orthoOffCenter(
                                              0.0f, (float)SIZE, (float)SIZE, 0.0f, -1.0f, 1.0f)));
    }

    void TearDown() override
    {
        m_lTextures.clear();
        m_display.release();
        if (m_bVideoStarted)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // An empty text when the display is open; else why not.
    std::string openDisplay()
    {
        const char* pszDisplay = getenv("DISPLAY");
        if (!pszDisplay || !*pszDisplay)
            pszDisplay = getenv("DBD_GL_DISPLAY");
        if (!pszDisplay || !*pszDisplay)
            return "no X display for the OpenGL tests (DISPLAY and DBD_GL_DISPLAY unset; "
                   "scripts/test.sh starts Xvfb)";
        m_lEnv.emplace_back(new EnvSetting("DISPLAY", pszDisplay));
        m_lEnv.emplace_back(new EnvSetting("SDL_VIDEODRIVER", "x11"));
        m_lEnv.emplace_back(new EnvSetting("LIBGL_ALWAYS_SOFTWARE", "1"));
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0)
            return std::string("SDL video on display ") + pszDisplay + " : " + SDL_GetError();
        m_bVideoStarted = true;
        DisplayMode mode = DisplayMode();
        mode.nWidth = SIZE;
        mode.nHeight = SIZE;
        mode.bStencil = wantsStencil();
        RenderResult eResult = m_display.setMode(mode);
        if (eResult != RENDER_OK)
            return std::string("OpenGL mode on display ") + pszDisplay + " : " +
                   renderResultName(eResult) + " " + SDL_GetError();
        return std::string();
    }

    // A texture of w x h texels (powers of two) with the colours given row by row as
    // 0xAARRGGBB, owned by the fixture.
    RenderTexture* makeTexture(int nWidth, int nHeight, bool bAlpha,
                               const std::vector<uint32_t>& lTexels)
    {
        RenderTexture* pTexture = nullptr;
        EXPECT_EQ(RENDER_OK, m_pDevice->createTexture(nWidth, nHeight, bAlpha, &pTexture));
        if (!pTexture)
            return nullptr;
        m_lTextures.emplace_back(pTexture);
        if (!lTexels.empty())
            writeTexels(pTexture, lTexels);
        return pTexture;
    }

    // Releases a texture made by makeTexture.
    void dropTexture(RenderTexture* pTexture)
    {
        for (size_t i = 0; i < m_lTextures.size(); ++i)
            if (m_lTextures[i].get() == pTexture)
            {
                m_lTextures.erase(m_lTextures.begin() + (std::ptrdiff_t)i);
                return;
            }
    }

    static void writeTexels(RenderTexture* pTexture, const std::vector<uint32_t>& lTexels)
    {
        TextureLock lock;
        ASSERT_EQ(RENDER_OK, pTexture->lock(&lock));
        for (int y = 0; y < lock.nHeight; ++y)
        {
            uint8_t* pRow = (uint8_t*)lock.pPixels + y * lock.nPitch;
            for (int x = 0; x < lock.nWidth; ++x)
            {
                uint32_t c = lTexels[(size_t)(y * lock.nWidth + x)];
                pRow[x * 4 + 0] = (uint8_t)(c >> 16);
                pRow[x * 4 + 1] = (uint8_t)(c >> 8);
                pRow[x * 4 + 2] = (uint8_t)c;
                pRow[x * 4 + 3] = (uint8_t)(c >> 24);
            }
        }
        ASSERT_EQ(RENDER_OK, pTexture->unlock());
    }

    // A sprite's quad as the 3-D driver draws it: corners top-left, top-right, bottom-left,
    // bottom-right, moved half a pixel up and left.
    void drawQuad(float fX, float fY, float fWidth, float fHeight, uint32_t nColor,
                  float fU0 = 0.0f, float fU1 = 1.0f)
    {
        const float x0 = fX - 0.5f;
        const float y0 = fY - 0.5f;
        const float x1 = x0 + fWidth;
        const float y1 = y0 + fHeight;
        RenderVertex aQuad[4] = {{x0, y0, 0.0f, nColor, fU0, 0.0f},
                                 {x1, y0, 0.0f, nColor, fU1, 0.0f},
                                 {x0, y1, 0.0f, nColor, fU0, 1.0f},
                                 {x1, y1, 0.0f, nColor, fU1, 1.0f}};
        ASSERT_EQ(RENDER_OK, m_pDevice->drawPrimitive(PRIM_TRIANGLE_STRIP, aQuad, 4));
    }

    void setBlend(uint32_t nSrc, uint32_t nDest)
    {
        ASSERT_EQ(RENDER_OK, m_pDevice->setRenderState(RS_BLEND, 1));
        ASSERT_EQ(RENDER_OK, m_pDevice->setRenderState(RS_BLEND_SRC, nSrc));
        ASSERT_EQ(RENDER_OK, m_pDevice->setRenderState(RS_BLEND_DEST, nDest));
    }

    void clearTo(uint32_t nColor)
    {
        ASSERT_EQ(RENDER_OK, m_pDevice->clear(RenderDevice::CLEAR_COLOR, nColor, 0.0f, 0));
    }

    // The whole picture, 0x00RRGGBB row by row.
    std::vector<uint32_t> grab()
    {
        std::vector<uint32_t> lPixels((size_t)SIZE * SIZE);
        EXPECT_EQ(RENDER_OK, m_pDevice->readPixels(0, 0, SIZE, SIZE, lPixels.data()));
        return lPixels;
    }

    uint32_t pixel(int nX, int nY)
    {
        uint32_t nPixel = 0;
        EXPECT_EQ(RENDER_OK, m_pDevice->readPixels(nX, nY, 1, 1, &nPixel));
        return nPixel;
    }

    std::vector<std::unique_ptr<EnvSetting>> m_lEnv;
    bool m_bVideoStarted = false;
    GLRenderDisplay m_display;
    GLRenderDevice* m_pDevice = nullptr;
    std::vector<std::unique_ptr<RenderTexture>> m_lTextures;
};

class GLStencilPixelTest : public GLPixelTest
{
protected:
    bool wantsStencil() const override { return true; }
};


} // namespace

#endif
