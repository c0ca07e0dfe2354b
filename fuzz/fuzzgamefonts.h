// The game's fonts for a fuzz target: the font blocks of the game's theme file ("dolly.theme" of
// the content folder, DBD_THEME_FILE), drawn on the SDL back-end's TrueType factory from the
// DejaVu faces the build found (DBD_FONT_FOLDER), the same faces the content packs hold.
#ifndef FUZZ_FUZZGAMEFONTS_H
#define FUZZ_FUZZGAMEFONTS_H

#include "app/gameapp.h"
#include "gfx/fontfactorytable.h"
#include "platform/sdl/sdlttffactory.h"
#include "ui/theme.h"

#include "rir2/fsprovider.h"
#include "rir2/memprovider.h"
#include "rir2/resource.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The lines "font NAME {" to "}" of the theme text, and the names of those fonts in file order.
inline std::string fuzzFontBlocks(const std::string& sTheme, std::vector<std::string>* pNames)
{
    std::istringstream in(sTheme);
    std::string sOut;
    std::string sLine;
    bool bInBlock = false;
    while (std::getline(in, sLine))
    {
        std::istringstream words(sLine);
        std::string sFirst;
        std::string sName;
        words >> sFirst >> sName;
        if (!bInBlock && sFirst == "font")
        {
            bInBlock = true;
            pNames->push_back(sName);
        }
        if (bInBlock)
            sOut += sLine + "\n";
        if (bInBlock && sFirst == "}")
            bInBlock = false;
    }
    return sOut;
}

// Registers the TrueType factory, lets the application read the faces from the font folder, and
// returns the game theme's font blocks (their names into *pNames). Aborts when the theme file
// cannot be read: a target without the game's fonts would test nothing.
inline std::string fuzzUseGameFonts(GameApp* pApp, std::vector<std::string>* pNames)
{
    static RIR::SmartPtr<SDLTTFFactory> s_pFactory = new SDLTTFFactory();
    FontFactoryTable::registerFactory("TrueType", s_pFactory.get());
    pApp->addProvider(new RIR::FilesystemResourceProvider(DBD_FONT_FOLDER), false);
    std::ifstream in(DBD_THEME_FILE, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string sBlocks = fuzzFontBlocks(text.str(), pNames);
    if (pNames->empty())
    {
        std::fprintf(stderr, "no font blocks in %s\n", DBD_THEME_FILE);
        std::abort();
    }
    return sBlocks;
}

// A resource of the bytes under the name, in a new memory provider added to the application.
inline void fuzzAddFile(GameApp* pApp, const char* pszName, const std::string& sBytes)
{
    RIR::MemoryResourceProvider* pFiles = new RIR::MemoryResourceProvider();
    uint8_t* pCopy = new uint8_t[sBytes.size() + 1];
    std::memcpy(pCopy, sBytes.data(), sBytes.size());
    pFiles->add(pszName, new RIR::Resource((int)sBytes.size(), pCopy, true));
    pApp->addProvider(pFiles, true);
}

// Every glyph of the named fonts of the application's theme, measured and drawn once: each
// character U+0001 to U+00FF on the TrueType faces, each byte on the bitmap font. The fonts keep
// the glyphs they make (the TrueType faces those below U+0100, the bitmap font its glyphs in each
// colour), so an input would otherwise leave behind the glyphs it used first; libFuzzer takes an
// input that allocates more than it frees for a possible leak and runs it again under the leak
// checker. Made before the first input, the glyphs are there already.
inline void fuzzWarmFonts(GameApp* pApp, const std::vector<std::string>& asNames)
{
    RIR::SmartPtr<Image> pTarget = pApp->createImage(256, 128, true);
    for (const std::string& sName : asNames)
    {
        RIR::SmartPtr<Font> pFont = pApp->getTheme()->getFont(sName.c_str());
        auto warm = [&](const char* pszText)
        {
            pFont->getTextWidth(pszText);
            pFont->drawString(pTarget, 8, 8, pszText);
        };
        for (int c = 1; c < 256; ++c)
        {
            // The byte itself (what a bitmap font draws), and beyond ASCII the character as
            // UTF-8.
            const char acByte[2] = {(char)c, 0};
            warm(acByte);
            if (c >= 0x80)
            {
                const char acUtf8[3] = {(char)(0xC0 | (c >> 6)), (char)(0x80 | (c & 0x3F)), 0};
                warm(acUtf8);
            }
        }
    }
}

#endif
