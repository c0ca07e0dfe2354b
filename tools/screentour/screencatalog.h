// ScreenCatalog: every screen and dialog of the game, each opened on the stage with its longest
// real texts, for the layout check and the contact sheet of the screens.
//
// An entry opens its screen on a reset stage (screenstage.h) and may then step it on to further
// moments (the captions of a chapter scene, the rivals of the opponent page, the orders of the
// campaign map); the check looks at every moment, the contact sheet at the first. Families of
// texts (the 45 pre-level pages, the five exit questions, the tips) are one entry per text; only
// a few of each family go on the sheet.
//
//     for (const ScreenEntry& entry : gameScreens())
//     {
//         stage.reset();
//         entry.open(stage);
//         do { ...look at the frame... } while (entry.next && entry.next(stage));
//     }
#ifndef DBD_TOOLS_SCREENTOUR_SCREENCATALOG_H
#define DBD_TOOLS_SCREENTOUR_SCREENCATALOG_H

#include <functional>
#include <string>
#include <vector>

class ScreenStage;

struct ScreenEntry
{
    std::string sName;
    std::function<void(ScreenStage&)> open;
    // Steps on to the next moment; false when there is none (the frame is then unchanged).
    std::function<bool(ScreenStage&)> next;
    // Shown on the contact sheet.
    bool bSheet = true;
    // How many modes from the top make the screen (a dialog over its own page counts two).
    int nLayers = 1;
    // The screen scrolls: texts moving across the screen's edge are not off it.
    bool bScrolls = false;
};

std::vector<ScreenEntry> gameScreens();

// An entry of one moment.
ScreenEntry screenEntry(const std::string& sName, std::function<void(ScreenStage&)> open,
                        bool bSheet = true);

// The parts of the catalogue, one file each.
void addShellScreens(std::vector<ScreenEntry>& lScreens);
void addStoryScreens(std::vector<ScreenEntry>& lScreens);
void addLevelScreens(std::vector<ScreenEntry>& lScreens);
void addCampaignScreens(std::vector<ScreenEntry>& lScreens);

#endif
