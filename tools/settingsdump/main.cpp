// settingsdump: prints the keys and values of a settings file, one "key=value" line each, in key
// order; or, the other way round, writes a settings file from such lines.
//
//     settingsdump FILE
//     settingsdump --load FILE < LINES     every line "key=value" (the key up to the first "=")
//
// Exit status: 0 done, 1 the file cannot be read or written (the reason on standard error),
// 2 usage or a line without "=".
#include "app/settingsfile.h"

#include "rir2/exception.h"
#include "rir2/hash_impl.h"
#include "rir2/list_impl.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace
{

int dump(const char* pszPath)
{
    SettingsFile::Table table;
    SettingsFile::read(pszPath, table);
    const RIR::List<RIR::String> lKeys = table.keys();
    std::vector<std::string> lines;
    for (int i = 0; i < lKeys.getLength(); ++i)
        lines.push_back(std::string(lKeys.get(i).c_str()) + "=" + table.get(lKeys.get(i)).c_str());
    std::sort(lines.begin(), lines.end());
    for (const std::string& s : lines)
        std::printf("%s\n", s.c_str());
    return 0;
}

int load(const char* pszPath)
{
    SettingsFile::Table table;
    std::string sLine;
    while (std::getline(std::cin, sLine))
    {
        const size_t nEquals = sLine.find('=');
        if (nEquals == std::string::npos)
        {
            std::fprintf(stderr, "settingsdump: a line without '=': %.40s\n", sLine.c_str());
            return 2;
        }
        table.set(RIR::String(sLine.substr(0, nEquals).c_str()),
                  RIR::String(sLine.substr(nEquals + 1).c_str()));
    }
    SettingsFile::write(pszPath, table);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool bLoad = argc == 3 && std::strcmp(argv[1], "--load") == 0;
    if (argc != 2 && !bLoad)
    {
        std::fputs("usage: settingsdump FILE | settingsdump --load FILE < LINES\n", stderr);
        return 2;
    }
    try
    {
        return bLoad ? load(argv[2]) : dump(argv[1]);
    }
    catch (const RIR::Exception& e)
    {
        std::fprintf(stderr, "settingsdump: %s\n", e.getMessage());
        return 1;
    }
}
