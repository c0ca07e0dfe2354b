// The DejaVu face the build also draws the built-in sheet from (package fonts-dejavu-core), for
// the TrueType tests.
#ifndef DIZIDOR_TESTS_PLATFORM_DEJAVUFACE_H
#define DIZIDOR_TESTS_PLATFORM_DEJAVUFACE_H

#include <fstream>
#include <iterator>
#include <vector>

// The bytes of DejaVuSans.ttf from the first system folder that has it; empty when none does.
inline std::vector<char> readDejaVuSans()
{
    for (const char* pszPath :
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
          "/usr/share/fonts/dejavu/DejaVuSans.ttf"})
    {
        std::ifstream file(pszPath, std::ios::binary);
        if (file)
            return std::vector<char>(std::istreambuf_iterator<char>(file), {});
    }
    return {};
}

#endif
