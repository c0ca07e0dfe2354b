// ScreenCatalog: the whole list, in the order a player meets the screens (screencatalog.h).
#include "screencatalog.h"

#include <utility>

std::vector<ScreenEntry> gameScreens()
{
    std::vector<ScreenEntry> lScreens;
    addShellScreens(lScreens);
    addStoryScreens(lScreens);
    addLevelScreens(lScreens);
    addCampaignScreens(lScreens);
    return lScreens;
}

ScreenEntry screenEntry(const std::string& sName, std::function<void(ScreenStage&)> open,
                        bool bSheet)
{
    ScreenEntry e;
    e.sName = sName;
    e.open = std::move(open);
    e.bSheet = bSheet;
    return e;
}
