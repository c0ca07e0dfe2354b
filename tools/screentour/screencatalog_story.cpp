// ScreenCatalog: the story's pages: the chapter scenes (title page and pictures with their
// captions), the town newspaper of every day, the endings and the story viewer (screencatalog.h).
#include "screencatalog.h"
#include "screenstage.h"

#include "shell/dbdapp.h"

#include "shell/interlevelmode.h"

#include "app/gameapp.h"

#include "rir2/calltrace.h"

namespace
{

// The most updates a scene may take to show its next caption.
const int CAPTION_STEPS = 2000;
// A chapter's title page has revealed all of it (and still holds) after this many seconds.
const float TITLE_PAGE_SECONDS = 6.0f;

InterLevelMode* topScene(ScreenStage& stage)
{
    return dynamic_cast<InterLevelMode*>(stage.app()->getTopMode());
}

RIR::String captionOf(InterLevelMode* pScene)
{
    return pScene->getCaption() ? pScene->getCaption()->getText() : RIR::String();
}

// Steps the scene on until its caption changes; false once the scene is over.
bool nextCaption(ScreenStage& stage)
{
    RIR_TRACE("nextCaption");
    InterLevelMode* pScene = topScene(stage);
    if (!pScene)
        return false;
    const RIR::String sOld = captionOf(pScene);
    for (int n = 0; n < CAPTION_STEPS; ++n)
    {
        pScene->skipStep();
        stage.run(ScreenStage::STEP);
        pScene = topScene(stage);
        if (!pScene)
            return false;
        if (captionOf(pScene).length() > 0 && !(captionOf(pScene) == sOld))
        {
            // The caption's picture fades in over it: shown at once (no update follows, which
            // would end the picture's hold).
            pScene->skipStep();
            return true;
        }
    }
    return false;
}

// A scene of pictures with captions, looked at once per caption.
ScreenEntry captionScene(const std::string& sName, int nEntry, bool bSheet)
{
    ScreenEntry e;
    e.sName = sName;
    e.bSheet = bSheet;
    e.open = [nEntry](ScreenStage& stage)
    {
        InterLevelMode* pScene = stage.push(new InterLevelMode(nEntry, nullptr));
        stage.run(ScreenStage::STEP);
        if (captionOf(pScene).length() == 0)
            nextCaption(stage);
        else
            pScene->skipStep();
    };
    e.next = &nextCaption;
    return e;
}

} // namespace

void addStoryScreens(std::vector<ScreenEntry>& lScreens)
{
    RIR_TRACE("addStoryScreens");
    for (int nChapter = 0; nChapter < 10; ++nChapter)
    {
        const int nEntry = nChapter * 5;
        ScreenEntry title;
        title.sName = "chapter " + std::to_string(nChapter + 1) + ", title page";
        title.bSheet = nChapter == 0 || nChapter == 8;
        // Looked at once the title, the name and the row of chapters have faded in.
        title.open = [nEntry](ScreenStage& stage)
        {
            stage.push(new InterLevelMode(nEntry, nullptr));
            stage.run(TITLE_PAGE_SECONDS);
        };
        lScreens.push_back(title);
        lScreens.push_back(captionScene("chapter " + std::to_string(nChapter + 1) + ", pictures",
                                        nEntry, nChapter == 0));
    }
    for (int nDay = 1; nDay < InterLevelMode::ILE_LAST; ++nDay)
    {
        if (nDay % 5 == 0)
            continue;
        ScreenEntry paper;
        paper.sName = "newspaper after day " + std::to_string(nDay);
        paper.bSheet = nDay == 1 || nDay == 11;
        paper.open = [nDay](ScreenStage& stage)
        {
            stage.push(new InterLevelMode(nDay, nullptr));
            stage.run(1.0f);
        };
        lScreens.push_back(paper);
    }
    lScreens.push_back(captionScene("story or campaign lost", InterLevelMode::ILE_LOST, true));
    lScreens.push_back(captionScene("campaign won", InterLevelMode::ILE_WON, true));
    ScreenEntry viewer;
    viewer.sName = "story viewer";
    viewer.open = [](ScreenStage& stage)
    {
        stage.app()->setSetting("LastInterlevel", "45");
        stage.push(new InterLevelMode(InterLevelMode::ILE_VIEWER, nullptr));
        stage.run(TITLE_PAGE_SECONDS);
    };
    lScreens.push_back(viewer);
}
