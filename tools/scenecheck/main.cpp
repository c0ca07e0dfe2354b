// scenecheck: whether a click on the saloon's pictures reaches what they show, and whether what a
// busy day draws lies whole on the screen and beside its owner, in every saloon.
//
//     scenecheck GAME_DIR [OUT_DIR] [--min PERCENT] [--scene FILE]
//
// Every scene file of the packs in GAME_DIR is loaded as the days that play it load it (the
// scene file of day d is "scene<d>.scene", or the file it is an alias of), once for each number
// of tables placed on it: by its story days (the lesson of day 0 one, day 1 four, the others
// five) and by the timed games and campaign battles (five); with --scene only the one file.
// First the empty saloon as it opens (decorcheck.h, heroinecheck.h): no picture the scene file
// hangs on the wall, lays on the floor or stands in the room may lie off the screen or under the
// frame drawn over the saloon (the clock, the corner boards), and the heroine, at every place she
// works a tap, a sink or a seat from, may not reach past the screen's edge on any frame of her
// work. Then every kind of guest the saloon's days bring walks through the empty saloon on his
// roads (walkcheck.h), every frame looked at: nobody may draw a pixel over the wanted poster (the
// sheriff pinning it excepted) and every "!" stands just over its own head. Into each saloon
// come then an asking customer on every chair that takes customers and, where thieves come (five
// tables), a thief robbing the till (sceneguests.h). Then for every clickable thing
// (scenethings.h: taps, sinks, tables, seated customers, the till and its thief) the pixels it
// draws where no nearer picture covers it are clicked one by one through the day's own click path
// (clickmap.h), and the share that reaches it is printed. In the lesson the pointing glove is
// shown as the lesson shows it, and a click exactly where it points must reach the tap, then the
// first customer's seat:
//
//     scenecheck: scene0.scene, 1 table (story day 0): scene0-1.png
//       tap (6,9)                      100.0% of 6421 pixels
//       ...
//       lesson glove: at (460,345), on the tap, a click reaches the tap (6,9)
//     scenecheck: 10 saloons, 150 things, the least 83.0% (customer on (2,6), scene5.scene, 5 tables); 0 below 80%; 0 layout findings
//
// Then the busy moments of each saloon are staged and looked at (busycheck.h): the tables and
// chairs as the day opens, the customers' orders, their "!" marks as they wait with the heroine
// holding two mugs (every mark on every frame from the one it appears on), and a quarrel with its
// tip at every table. Every picture must lie whole on the screen (none of it off the screen or
// under the frame drawn over the saloon), every marker beside its owner's head and every "!" just
// over it, no two orders may overlap, and no balloon, mark or customer's head may lie over the
// wanted poster (busylayout.h); each finding, and the highest "!" over its head of the walks and
// the busy moments, is printed:
//
//       layout: the mark of the customer on (2,6): drawn at (...), not over the head of ...
//       layout: the undertaker on his way in to the chair (10,6) from above: 219 of his pixels ...
//       marks: the highest stands 12 pixels over the head: the mark of the customer on (7,2)
//
// At every quarrel, while both fighters stand and the opponent answers, each fighter's body is
// clicked pixel by pixel like the things above; a click must reach his own customer spot, the one
// that stops the fight (a click that lands on his table seat does nothing to a fight). Each
// fighter is a thing of the table, held to the same PERCENT:
//
//       fighter on (1,2)                86.0% of 3650 pixels
//
// With OUT_DIR (made when missing), the screen of each saloon goes there as a PNG picture with
// the floor grid, every spot's rectangle and every thing's outline drawn on it, and the pixels a
// click does not reach tinted red ("<file>-<tables>.png"), and its busy moments as they look
// ("<file>-<tables>-waiting.png", "...-quarrel.png"), the first quarrel's fighters drawn the
// same way as the saloon ("...-fight.png"), and the saloon as it opens with every pixel of the
// wall a walking guest reaches tinted blue and the poster outlined, green when nobody crosses it
// ("...-walks.png"). The exit code is 1 when a thing or a fighter falls below PERCENT (default
// 80), the glove points wrong, a layout rule is broken or a saloon cannot be set up (a walk that
// does not come to its end included), 2 for wrong arguments.
#include "busycheck.h"
#include "castday.h"
#include "clickmap.h"
#include "decorcheck.h"
#include "heroinecheck.h"
#include "sceneguests.h"
#include "scenethings.h"
#include "walkcheck.h"

#include "level/gametype.h"
#include "play/playmode.h"

#include "app/gameapp.h"

#include "rir2/exception.h"
#include "rir2/list_impl.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{

const int STORY_DAYS = 45;
const int FULL_TABLES = 5;

struct Options
{
    std::string sGameDir;
    std::string sOutDir;
    double fMinPercent = 80.0;
    std::string sOnly; // the one scene file to check; every one when empty
};

bool parseArgs(int argc, char** argv, Options* pOptions)
{
    std::vector<std::string> lPlain;
    for (int n = 1; n < argc; ++n)
    {
        const std::string sArg = argv[n];
        if (sArg == "--min" && n + 1 < argc)
        {
            char* pEnd = nullptr;
            pOptions->fMinPercent = std::strtod(argv[++n], &pEnd);
            if (pEnd == argv[n] || *pEnd != '\0')
                return false;
        }
        else if (sArg == "--scene" && n + 1 < argc)
            pOptions->sOnly = argv[++n];
        else if (sArg.compare(0, 2, "--") == 0)
            return false;
        else
            lPlain.push_back(sArg);
    }
    if (lPlain.empty() || lPlain.size() > 2)
        return false;
    pOptions->sGameDir = lPlain[0];
    if (lPlain.size() == 2)
        pOptions->sOutDir = lPlain[1];
    return true;
}

// One saloon as a day sets it up: the scene file, the tables the day places, and the day.
struct Layout
{
    std::string sFile;
    int nTables = 0;
    int nGameType = GT_STORY;
    int nLevel = 0;

    // Thieves come only to five tables: the story's first days, which place fewer, have none.
    bool hasThief() const { return nTables == FULL_TABLES; }
    bool isLesson() const { return nGameType == GT_STORY && nLevel == 0; }
};

int storyTables(int nDay)
{
    return nDay == 0 ? 1 : nDay == 1 ? 4 : FULL_TABLES;
}

// The scene file each day plays, by the packs' aliases, with the tables its story day places
// (day 0, the lesson, one; day 1 four; the others five) and the five every timed game and
// campaign battle on it places: one layout per file and table count, set up as the first such
// day (a timed day for five tables: the story's first days place fewer).
std::vector<Layout> findLayouts(const std::string& sGameDir, const std::string& sOnly,
                                std::string* psError)
{
    CastDay day(sGameDir, GT_STORY, 0);
    if (!day.error().empty())
    {
        *psError = day.error();
        return {};
    }
    std::vector<Layout> lLayouts;
    std::set<std::pair<std::string, int>> seen;
    for (int nDay = 0; nDay < STORY_DAYS; ++nDay)
    {
        const RIR::String sName = RIR::String::format("scene%d.scene", nDay);
        const std::string sFile =
            GameApp::getInstance()->resolveResourceName(sName.c_str(), nullptr).c_str();
        for (int nTables : {storyTables(nDay), FULL_TABLES})
        {
            if (!seen.insert({sFile, nTables}).second ||
                (!sOnly.empty() && sFile != sOnly))
                continue;
            const int nType = nTables == storyTables(nDay) ? GT_STORY : GT_TIMED;
            lLayouts.push_back({sFile, nTables, nType, nDay});
        }
    }
    return lLayouts;
}

struct Least
{
    double fShare = 2.0;
    std::string sWhere;
};

// Prints a measured thing's line and counts it, in the saloon sWhere names.
void reportThing(const Options& options, const ClickThing& thing, const std::string& sWhere,
                 Least* pLeast, int* pnThings, int* pnBelow)
{
    const double fShare = thing.share();
    const bool bBelow = fShare * 100.0 < options.fMinPercent;
    std::printf("  %-30s %5.1f%% of %d pixels%s\n", thing.sName.c_str(), fShare * 100.0,
                thing.nPixels, bBelow ? "  << below" : "");
    ++*pnThings;
    if (bBelow)
        ++*pnBelow;
    if (fShare < pLeast->fShare)
    {
        pLeast->fShare = fShare;
        pLeast->sWhere = thing.sName + ", " + sWhere;
    }
}

// Prints the highest "!" of the saloon over its customer's head, of the busy moment and the walks.
void reportMarkGaps(const MarkGapRecord& busy, const MarkGapRecord& walks)
{
    MarkGapRecord highest = busy;
    if (walks.bAny)
        highest.note(walks.nLargest, walks.sMark);
    if (highest.bAny)
        std::printf("  marks: the highest stands %d pixels over the head: %s\n", highest.nLargest,
                    highest.sMark.c_str());
}

// The saloon as it opens: its decorations clear of the frame, and the heroine whole at every
// place she works (not in the lesson, which her work would move on).
std::vector<LayoutFinding> checkSaloonPlaces(PlayMode& day, const Layout& layout, BusyCheck& busy)
{
    ScreenPicture opening(busy.getPixels(), day);
    std::vector<LayoutFinding> lFindings =
        checkDecorations(day, layout.sFile, opening, busy.getPixels(), busy.getFrame());
    if (!layout.isLesson())
        for (const LayoutFinding& finding : checkHeroineAtWork(day, busy.getPixels()))
            lFindings.push_back(finding);
    return lFindings;
}

// Sets the layout up, measures it and prints its things; false when it cannot be set up.
bool checkLayout(const Options& options, const Layout& layout, Least* pLeast, int* pnThings,
                 int* pnBelow, int* pnLayout)
{
    const std::string sTables =
        std::to_string(layout.nTables) + (layout.nTables == 1 ? " table" : " tables");
    std::string sStem = layout.sFile;
    const size_t nDot = sStem.rfind('.');
    if (nDot != std::string::npos)
        sStem.erase(nDot);
    sStem += "-" + std::to_string(layout.nTables);
    const std::string sDay =
        std::string(layout.nGameType == GT_STORY ? "story day " : "timed level ") +
        std::to_string(layout.nLevel);
    std::printf("scenecheck: %s, %s (%s)%s\n", layout.sFile.c_str(), sTables.c_str(), sDay.c_str(),
                options.sOutDir.empty() ? "" : (": " + sStem + ".png").c_str());
    CastDay day(options.sGameDir, layout.nGameType, layout.nLevel);
    if (!day.error().empty())
    {
        std::fprintf(stderr, "scenecheck: %s: %s\n", layout.sFile.c_str(), day.error().c_str());
        return false;
    }
    try
    {
        SceneGuests guests(*day.day());
        // The busy moment's check: what the day draws lies whole on the screen and beside its
        // owner; first the empty saloon.
        BusyCheck busy(*day.day(), guests);
        busy.checkOpening();
        const std::vector<LayoutFinding> lPlaces = checkSaloonPlaces(*day.day(), layout, busy);
        std::string sError;
        // Every kind of guest on his roads through the empty saloon, where the day brings him.
        WalkCheck walks(*day.day(), busy.getPixels(), busy.getPoster(), busy.getPosterDepth());
        if (!walks.walkEveryone(layout.hasThief(), &sError))
        {
            std::fprintf(stderr, "scenecheck: %s: %s\n", layout.sFile.c_str(), sError.c_str());
            return false;
        }
        if (!guests.seatCustomers(&sError) || (layout.hasThief() && !guests.robTill(&sError)))
        {
            std::fprintf(stderr, "scenecheck: %s: %s\n", layout.sFile.c_str(), sError.c_str());
            return false;
        }
        ClickMap map(*day.day());
        addSceneThings(*day.day(), guests, &map);
        map.measure();
        const std::string sWhere = layout.sFile + ", " + sTables;
        for (const ClickThing& thing : map.getThings())
            reportThing(options, thing, sWhere, pLeast, pnThings, pnBelow);
        if (layout.isLesson())
        {
            for (const GloveStep& step : checkLessonGlove(*day.day(), map))
            {
                std::printf("  lesson glove: %s%s\n", step.sText.c_str(),
                            step.bReached ? "" : "  << wrong");
                *pnBelow += step.bReached ? 0 : 1;
            }
        }
        if (!options.sOutDir.empty())
            map.writePicture(options.sOutDir + "/" + sStem + ".png");

        busy.checkAsking();
        if (!busy.checkWaiting(&sError) || !busy.checkQuarrels(&sError))
        {
            std::fprintf(stderr, "scenecheck: %s: %s\n", layout.sFile.c_str(), sError.c_str());
            return false;
        }
        for (const ClickThing& fighter : busy.getFighterReach())
            reportThing(options, fighter, sWhere, pLeast, pnThings, pnBelow);
        for (const std::vector<LayoutFinding>* plFindings :
             {&lPlaces, &busy.getFindings(), &walks.getFindings()})
        {
            for (const LayoutFinding& finding : *plFindings)
                std::printf("  layout: %s: %s\n", finding.sSubject.c_str(),
                            finding.sProblem.c_str());
            *pnLayout += (int)plFindings->size();
        }
        reportMarkGaps(busy.getMarkGaps(), walks.getMarkGaps());
        if (!options.sOutDir.empty())
        {
            busy.writePictures(options.sOutDir + "/" + sStem);
            walks.writePicture(options.sOutDir + "/" + sStem + "-walks.png", busy.getOpening());
        }
    }
    catch (const RIR::Exception& e)
    {
        std::fprintf(stderr, "scenecheck: %s: %s: %s\n", layout.sFile.c_str(), e.getClassName(),
                     e.getMessage());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseArgs(argc, argv, &options))
    {
        std::fprintf(stderr,
                     "usage: scenecheck GAME_DIR [OUT_DIR] [--min PERCENT] [--scene FILE]\n");
        return 2;
    }
    if (!options.sOutDir.empty())
    {
        mkdir(options.sOutDir.c_str(), 0755);
        // The days are loaded from inside the game folder: the pictures' folder is kept whole.
        char* pszReal = realpath(options.sOutDir.c_str(), nullptr);
        if (pszReal == nullptr)
        {
            std::fprintf(stderr, "scenecheck: cannot make %s\n", options.sOutDir.c_str());
            return 1;
        }
        options.sOutDir = pszReal;
        std::free(pszReal);
    }
    std::string sError;
    const std::vector<Layout> lLayouts = findLayouts(options.sGameDir, options.sOnly, &sError);
    if (lLayouts.empty())
    {
        std::fprintf(stderr, "scenecheck: %s\n", sError.empty() ? "no scene files" : sError.c_str());
        return 1;
    }
    Least least;
    int nThings = 0;
    int nBelow = 0;
    int nLayout = 0;
    bool bAllSetUp = true;
    for (const Layout& layout : lLayouts)
        bAllSetUp = checkLayout(options, layout, &least, &nThings, &nBelow, &nLayout) && bAllSetUp;
    std::printf("scenecheck: %d saloons, %d things, the least %.1f%% (%s); %d below %.0f%%; "
                "%d layout findings\n",
                (int)lLayouts.size(), nThings, least.fShare * 100.0, least.sWhere.c_str(), nBelow,
                options.fMinPercent, nLayout);
    return bAllSetUp && nBelow == 0 && nLayout == 0 ? 0 : 1;
}
