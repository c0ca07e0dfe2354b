// The tools' screenshots (--screenshot FILE, screentour's pictures): a frame written as PNG or
// BMP into a file of its own, read back pixel for pixel; a hard link (a second name of another
// file), a symbolic link or a FIFO at the path is refused with its reason and left as it was.
#include "screenshot.h"

#include "app/pngreader.h"
#include "platform/d3d7/d3d7videodriver.h"
#include "rir2/tests/tempfolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

// A 3 x 2 frame of six colours.
FrameCapture smallFrame()
{
    FrameCapture capture;
    capture.nWidth = 3;
    capture.nHeight = 2;
    capture.lPixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x102030, 0xFFFFFF, 0x000000};
    return capture;
}

// The pixels of a written screenshot as 0x00RRGGBB words, row by row; empty when it cannot be
// read.
std::vector<uint32_t> pixelsOf(const std::string& sPath, bool bBmp)
{
    std::vector<uint32_t> lPixels;
    if (bBmp)
    {
        SDL_Surface* pSurface = SDL_LoadBMP(sPath.c_str());
        if (!pSurface)
            return lPixels;
        for (int y = 0; y < pSurface->h; ++y)
            for (int x = 0; x < pSurface->w; ++x)
            {
                const Uint8* p = (const Uint8*)pSurface->pixels + y * pSurface->pitch +
                                 x * pSurface->format->BytesPerPixel;
                Uint32 nPixel = 0;
                std::memcpy(&nPixel, p, pSurface->format->BytesPerPixel);
                Uint8 r = 0, g = 0, b = 0;
                SDL_GetRGB(nPixel, pSurface->format, &r, &g, &b);
                lPixels.push_back(((uint32_t)r << 16) | ((uint32_t)g << 8) | b);
            }
        SDL_FreeSurface(pSurface);
        return lPixels;
    }
    const std::string sBytes = TempFolder::readFile(sPath);
    DecodedPicture picture;
    if (!decodePng((const uint8_t*)sBytes.data(), sBytes.size(), &picture, nullptr))
        return lPixels;
    const std::vector<uint8_t> abRGBA = picture.toRGBA();
    for (size_t i = 0; i + 3 < abRGBA.size(); i += 4)
        lPixels.push_back(((uint32_t)abRGBA[i] << 16) | ((uint32_t)abRGBA[i + 1] << 8) |
                          abRGBA[i + 2]);
    return lPixels;
}

} // namespace

TEST(Screenshot, WrittenOnlyIntoAFileOfItsOwn)
{
    const FrameCapture capture = smallFrame();
    for (const char* pszName : {"shot.png", "shot.bmp"})
    {
        SCOPED_TRACE(pszName);
        const bool bBmp = std::string(pszName).find(".bmp") != std::string::npos;
        TempFolder folder;
        const std::string sPath = folder.at(pszName);
        // Made new, then written over (an earlier shot of the same name).
        for (int nTime = 0; nTime < 2; ++nTime)
        {
            std::string sProblem;
            ASSERT_TRUE(
                demokit::writeScreenshot(capture, sPath, demokit::SHOT_BMP_BY_NAME, &sProblem))
                << sProblem;
            EXPECT_EQ(capture.lPixels, pixelsOf(sPath, bBmp));
        }

        const std::string sOther = folder.writeFile("dbdconfig.dat", "the player's settings");
        const std::string sTarget = folder.writeFile("target", "somebody's file");
        struct Case
        {
            const char* pszWhat;
            std::string sPath;
            std::string sProblem;
        };
        const std::string sLink = folder.at(std::string("link-") + pszName);
        const std::string sHard = folder.at(std::string("hard-") + pszName);
        const std::string sFifo = folder.at(std::string("fifo-") + pszName);
        ASSERT_EQ(0, symlink(sTarget.c_str(), sLink.c_str()));
        ASSERT_EQ(0, link(sOther.c_str(), sHard.c_str()));
        ASSERT_EQ(0, mkfifo(sFifo.c_str(), 0600));
        const Case aCases[] = {
            {"a hard link", sHard, sHard + " is a hard link, not a file of its own"},
            {"a symbolic link", sLink, sLink + " is a symbolic link, not a regular file"},
            {"a FIFO nobody reads", sFifo, sFifo + " is a FIFO, not a regular file"},
        };
        for (const Case& c : aCases)
        {
            SCOPED_TRACE(c.pszWhat);
            std::string sProblem;
            EXPECT_FALSE(
                demokit::writeScreenshot(capture, c.sPath, demokit::SHOT_BMP_BY_NAME, &sProblem));
            EXPECT_EQ(c.sProblem, sProblem);
        }
        EXPECT_EQ("the player's settings", TempFolder::readFile(sOther));
        EXPECT_EQ("somebody's file", TempFolder::readFile(sTarget));
        EXPECT_TRUE(std::filesystem::is_symlink(sLink));
        EXPECT_TRUE(std::filesystem::is_fifo(sFifo));
    }
}
