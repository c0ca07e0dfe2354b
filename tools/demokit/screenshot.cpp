#include "screenshot.h"

#include "app/pngwriter.h"
#include "app/userfile.h"
#include "platform/d3d7/d3d7videodriver.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <strings.h>
#include <vector>

namespace demokit
{

namespace
{

// Room for the headers of a BMP picture SDL writes (14 and 40 bytes, more in newer forms).
const size_t BMP_HEADER_ROOM = 1024;

} // namespace

bool writeScreenshot(const FrameCapture& capture, const std::string& sPath,
                     ScreenshotFormat eFormat, std::string* psProblem)
{
    const bool bBmp = eFormat == SHOT_BMP_BY_NAME && sPath.size() >= 4 &&
                      strcasecmp(sPath.c_str() + sPath.size() - 4, ".bmp") == 0;
    std::vector<uint8_t> abRGB;
    abRGB.reserve(capture.lPixels.size() * 3);
    for (uint32_t nPixel : capture.lPixels)
    {
        abRGB.push_back((uint8_t)(nPixel >> 16));
        abRGB.push_back((uint8_t)(nPixel >> 8));
        abRGB.push_back((uint8_t)nPixel);
    }
    std::vector<uint8_t> abFile;
    if (bBmp)
    {
        // SDL writes the BMP into memory (its headers, then rows padded to 4 bytes), and the file
        // is written as every other.
        const size_t nRow = ((size_t)capture.nWidth * 3 + 3) & ~(size_t)3;
        abFile.resize(BMP_HEADER_ROOM + nRow * (size_t)capture.nHeight);
        SDL_Surface* pSurface =
            SDL_CreateRGBSurfaceFrom(abRGB.data(), capture.nWidth, capture.nHeight, 24,
                                     capture.nWidth * 3, 0x0000FF, 0x00FF00, 0xFF0000, 0);
        SDL_RWops* pOut = SDL_RWFromMem(abFile.data(), (int)abFile.size());
        const bool bMade = pSurface && pOut && SDL_SaveBMP_RW(pSurface, pOut, 0) == 0;
        if (bMade)
            abFile.resize((size_t)SDL_RWtell(pOut));
        if (pOut)
            SDL_FreeRW(pOut);
        if (pSurface)
            SDL_FreeSurface(pSurface);
        if (!bMade)
        {
            if (psProblem)
                *psProblem = std::string("can't make the BMP picture (") + SDL_GetError() + ")";
            return false;
        }
    }
    else
        abFile = encodePng(capture.nWidth, capture.nHeight, 3, abRGB.data());
    // Only into a regular file of its own name: never through a link, into a FIFO or a device,
    // or over a second name of another file.
    RIR::String sProblem;
    if (writeUserFile(sPath.c_str(), abFile.data(), abFile.size(), &sProblem))
        return true;
    if (psProblem)
        *psProblem = sProblem.c_str();
    return false;
}

bool saveScreenshot(const char* pszProgram, D3D7VideoDriver* pVideo, const std::string& sPath,
                    const std::string& sDisplay, ScreenshotFormat eFormat)
{
    FrameCapture capture;
    if (!pVideo || !pVideo->takeFrameCapture(&capture))
    {
        std::fprintf(stderr, "%s: %s keeps no pixels: no screenshot\n", pszProgram,
                     sDisplay.c_str());
        return false;
    }
    std::string sProblem;
    if (!writeScreenshot(capture, sPath, eFormat, &sProblem))
    {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", pszProgram, sPath.c_str(),
                     sProblem.c_str());
        return false;
    }
    return true;
}

} // namespace demokit
