// The mode stack: the hooks of push, pop, end and suspend, transitions, the modal run, the update
// walk, the drawing order and the deletion of ended modes.
#include "test_mode_fixture.h"

#include "rir2/exception.h"
#include "rir2/tests/raises.h"
#include "testkit/modeframedrawer.h"

#include <cstdint>
#include <type_traits>

// The build stops if GameMode gains a copy constructor or loses its virtual destructor; the
// application deletes modes through GameMode pointers (see ExitAndShutdownReachTheModes), which
// needs the virtual destructor.
static_assert(!std::is_copy_constructible_v<GameMode>, "a mode is one screen");
static_assert(std::has_virtual_destructor_v<GameMode>, "the application deletes modes");

namespace
{

// Formats a pointer as "0x" plus eight upper-case hex digits, the form the fatal-error messages
// below are compared against; a null pointer gives "0x00000000".
std::string addressOf(const void* p)
{
    return RIR::String::format("0x%08X", (unsigned)(uintptr_t)p).c_str();
}

// A transition that writes its lead-in to the journal.
class RecTransition : public TransitionMode
{
public:
    // The deletion counter is optional: the destructor bumps it only when one is given, so tests
    // can count how many transitions the stack or a mode has deleted.
    RecTransition(Journal& journal, int* pnDeleted = nullptr)
        : m_journal(journal), m_pnDeleted(pnDeleted)
    {
    }
    ~RecTransition() override
    {
        if (m_pnDeleted)
            ++*m_pnDeleted;
    }
    // Writes kind, target name and ending flag, e.g. "t.leadIn(1,level,1)" when a mode ends and
    // "t.leadIn(1,next,0)" when one is pushed; a target that is not a RecMode (or null) is named
    // "?".
    void leadIn(int nKind, GameMode* pTarget, int nEnding) override
    {
        RecMode* pMode = dynamic_cast<RecMode*>(pTarget);
        m_journal.push_back("t.leadIn(" + std::to_string(nKind) + "," +
                            (pMode ? pMode->m_sName : std::string("?")) + "," +
                            std::to_string(nEnding) + ")");
    }
    void onStart() override { m_journal.push_back("t.start"); }
    void onActivate() override { m_journal.push_back("t.activate"); }

    // A reference, so the journal must outlive every transition that writes to it.
    Journal& m_journal;
    int* m_pnDeleted;
};

// Adds nothing: push, mode, heard, frame, restart, app and video come from ModeTestBase, and
// heard() hands back the journal as one line and empties it, so each check sees only the hooks
// since the last call.
class ModeStackTest : public ModeTestBase
{
};

// ---- push, pop, end, suspend -------------------------------------------------------------------

TEST_F(ModeStackTest, PushCoversTheTopStartsOnceAndActivatesOnlyTheTop)
{
    RecMode* pMenu = push("menu");
    EXPECT_EQ("menu.start menu.activate", heard());
    EXPECT_EQ(MS_RUNNING, pMenu->getState());

    RecMode* pLevel = mode("level");
    const int nRedraws = video()->getInvalidateCount();
    app().pushMode(pLevel);
    EXPECT_EQ("menu.deactivate(level) level.start level.activate", heard());
    EXPECT_EQ(pLevel, app().getTopMode());
    EXPECT_EQ(2, app().getModeCount());
    // Indices count down from the top: 0 is the top mode, so 1 is the menu just below the level.
    EXPECT_EQ(pMenu, app().getMode(1));
    EXPECT_EQ(nRedraws + 1, video()->getInvalidateCount());

    // A mode whose start pushes another is covered at once and never activated.
    RecMode* pStory = mode("story");
    // Story's start pushes scene before story can be activated, so story is deactivated without
    // ever hearing activate, yet its state is still running.
    pStory->m_onStart = [&] { push("scene"); };
    app().pushMode(pStory);
    EXPECT_EQ("level.deactivate(story) story.start story.deactivate(scene) scene.start "
              "scene.activate",
              heard());
    EXPECT_EQ("scene", static_cast<RecMode*>(app().getTopMode())->m_sName);
    EXPECT_EQ(MS_RUNNING, pStory->getState());

    // With four modes on the stack the valid indices are 0 to 3; index 4 is refused with a fatal
    // error naming the index and the count.
    EXPECT_EQ("List index out of range : 4 (have 4)",
              messageOf<RIR::FatalErrorException>([&] { app().getMode(4); }));
}

TEST_F(ModeStackTest, EndActivatesTheModeBelowBeforeTheEndedOneHearsOfIt)
{
    int nDeleted = 0;
    RecMode* pLevel = push("level");
    RecMode* pDialog = push("dialog");
    pDialog->m_pnDeleted = &nDeleted;
    heard();

    // The order is end, then the mode below is activated, then ended; the ended mode leaves the
    // stack at once but stays in memory until the frame ends.
    pDialog->endMode();
    EXPECT_EQ("dialog.end level.activate dialog.ended", heard());
    EXPECT_EQ(MS_ENDED, pDialog->getState());
    EXPECT_EQ(pLevel, app().getTopMode());
    EXPECT_EQ(0, nDeleted) << "deleted at the end of the frame, not before";
    frame();
    EXPECT_EQ(1, nDeleted);
    // Only level updates in this frame: the ended dialog was taken off the stack and is deleted at
    // this frame's end.
    EXPECT_EQ("level.update", heard()) << "the ended mode is not updated again";
}

TEST_F(ModeStackTest, SuspendedModeComesBackWithoutASecondStart)
{
    RecMode* pLevel = push("level");
    RecMode* pPause = push("pause");
    heard();
    // Suspending fires no end or ended hook, only suspend and the activation of the mode below, so
    // the mode can be pushed again later.
    pPause->suspendMode();
    EXPECT_EQ("pause.suspend level.activate", heard());
    EXPECT_EQ(MS_SUSPENDED, pPause->getState());
    frame();
    EXPECT_EQ(pLevel, app().getTopMode());

    app().pushMode(pPause);
    EXPECT_EQ("level.update level.deactivate(pause) pause.activate", heard());
    EXPECT_EQ(MS_RUNNING, pPause->getState());
}

TEST_F(ModeStackTest, OnlyTheTopModeMayEndOrSuspend)
{
    RecMode* pLevel = push("level");
    RecMode* pDialog = push("dialog");
    heard();
    // Built from the real pointers so the comparison holds wherever the allocator places the
    // modes.
    const std::string sAddresses =
        " [this = " + addressOf(pLevel) + ", topmost = " + addressOf(pDialog) + "]";
    EXPECT_EQ("Only the topmost mode can call endMode()" + sAddresses,
              messageOf<RIR::FatalErrorException>([&] { pLevel->endMode(); }));
    EXPECT_EQ("Only the topmost mode can call suspendMode()" + sAddresses,
              messageOf<RIR::FatalErrorException>([&] { pLevel->suspendMode(); }));
    EXPECT_EQ(pDialog, app().getTopMode());
    EXPECT_EQ(MS_RUNNING, pLevel->getState());
    // Both refused calls leave the stack, the state and the journal untouched: no hook runs before
    // the check.
    EXPECT_EQ("", heard());

    // A mode that is on no stack at all: the top is printed as 0.
    std::unique_ptr<RecMode> pLoose(mode("loose"));
    // A mode on no stack still gets the message, naming the current top (the dialog) as the
    // topmost.
    EXPECT_EQ("Only the topmost mode can call endMode() [this = " + addressOf(pLoose.get()) +
                  ", topmost = " + addressOf(pDialog) + "]",
              messageOf<RIR::FatalErrorException>([&] { pLoose->endMode(); }));
    pDialog->endMode();
    // Ending both empties the stack, so the next message prints the missing top as a zero pointer.
    pLevel->endMode();
    EXPECT_EQ("Only the topmost mode can call suspendMode() [this = " + addressOf(pLoose.get()) +
                  ", topmost = 0x00000000]",
              messageOf<RIR::FatalErrorException>([&] { pLoose->suspendMode(); }));
}

TEST_F(ModeStackTest, ModesCannotBePushedTwice)
{
    RecMode* pLevel = push("level");
    EXPECT_EQ("Assertion failed : pMode->getState() == MS_NEW || pMode->getState() == "
              "MS_SUSPENDED",
              messageOf<RIR::AssertFailException>([&] { app().pushMode(pLevel); }));
    pLevel->endMode();
    EXPECT_EQ("Assertion failed : pMode->getState() == MS_NEW || pMode->getState() == "
              "MS_SUSPENDED",
              messageOf<RIR::AssertFailException>([&] { app().pushMode(pLevel); }));
    // The ended level was popped and the second push was refused, so nothing is left on the stack.
    EXPECT_EQ(0, app().getModeCount());
}

TEST_F(ModeStackTest, PoppingTheLastModeLeavesAQuietEmptyStack)
{
    RecMode* pOnly = push("only");
    heard();
    const int nRedraws = video()->getInvalidateCount();
    const int nFrames = video()->getFrameCount();
    // With nothing below, ending the last mode activates nothing and asks for no redraw, and the
    // following frame draws nothing and calls no hook.
    pOnly->endMode();
    EXPECT_EQ("only.end only.ended", heard());
    EXPECT_EQ(nullptr, app().getTopMode());
    EXPECT_EQ(nRedraws, video()->getInvalidateCount());
    frame();
    EXPECT_EQ(nFrames, video()->getFrameCount()) << "nothing to draw";
    EXPECT_EQ("", heard());
}

TEST_F(ModeStackTest, EndModesAboveEndsFromTheTop)
{
    RecMode* pMenu = push("menu");
    push("a");
    push("b");
    heard();
    pMenu->endModesAbove();
    // Each mode above menu is ended in turn from the top, each end activating the mode just below
    // before its own ended hook, so a is activated and then ended.
    EXPECT_EQ("b.end a.activate b.ended a.end menu.activate a.ended", heard());
    EXPECT_EQ(pMenu, app().getTopMode());

    std::unique_ptr<RecMode> pLoose(mode("loose"));
    // endModesAbove asserts that its mode is on the stack.
    EXPECT_EQ("Assertion failed : bOnStack",
              messageOf<RIR::AssertFailException>([&] { pLoose->endModesAbove(); }));
}

// ---- transitions -------------------------------------------------------------------------------

TEST_F(ModeStackTest, TransitionsLeadInAndTakeTheTop)
{
    int nDeleted = 0;
    RecMode* pLevel = push("level");
    RecTransition* pOut = new RecTransition(m_journal, &nDeleted);
    pLevel->setTransition(pOut);
    heard();

    // Ending with a transition pushes the transition instead; the mode stays running.
    pLevel->endMode();
    // Ending with a transition set leads the transition in with ending flag 1 and pushes it over
    // the level; the level hears deactivate with "?" because the transition is not a RecMode, and
    // it is neither ended nor popped.
    EXPECT_EQ("t.leadIn(1,level,1) level.deactivate(?) t.start t.activate", heard());
    EXPECT_EQ(pOut, app().getTopMode());
    EXPECT_EQ(MS_RUNNING, pLevel->getState());
    EXPECT_EQ(nullptr, pLevel->getTransition()) << "the stack holds it now";

    // Pushing with a transition leads in to the mode and pushes the transition.
    RecMode* pNext = mode("next");
    RecTransition* pIn = new RecTransition(m_journal, &nDeleted);
    app().pushModeWithTransition(pNext, pIn);
    // With ending flag 0 the target is only led in to: next is not started or pushed, so this test
    // still owns it and must delete it.
    EXPECT_EQ("t.leadIn(1,next,0) t.start t.activate", heard());
    EXPECT_EQ(pIn, app().getTopMode());
    delete pNext; // never pushed: its owner deletes it

    // Both ways of starting a transition assert that one is given.
    EXPECT_EQ("Assertion failed : pTransition",
              messageOf<RIR::AssertFailException>(
                  [&] { app().pushModeWithTransition(pLevel, nullptr); }));
    EXPECT_EQ("Assertion failed : pTransition",
              messageOf<RIR::AssertFailException>([&] { pLevel->startTransition(nullptr); }));

    // A transition replaced or left unused goes with its mode.
    pLevel->setTransition(new RecTransition(m_journal, &nDeleted));
    // Setting a second transition deletes the one it replaces, hence one deletion so far.
    pLevel->setTransition(new RecTransition(m_journal, &nDeleted));
    EXPECT_EQ(1, nDeleted);
    m_pApp.reset();
    // Destroying the application deletes pOut and pIn from the stack and the transition the level
    // still holds: 1 + 3 = 4.
    EXPECT_EQ(4, nDeleted);
}

// ---- the modal run -----------------------------------------------------------------------------

TEST_F(ModeStackTest, ModalRunStepsFramesUntilTheModeLeaves)
{
    int nDeleted = 0;
    RecMode* pLevel = push("level", MF_ACTIVE | MF_VISIBLE | MF_INPUT_THROUGH);
    RecMode* pDialog = mode("dialog", MF_ACTIVE | MF_UPDATE_THROUGH | MF_INPUT_THROUGH);
    pDialog->m_pnDeleted = &nDeleted;
    int nUpdates = 0;
    // Ends the dialog on its third update, which is what makes runModal return.
    pDialog->m_onUpdate = [&]
    {
        if (++nUpdates == 3)
            pDialog->endMode();
    };
    heard();
    // Pushes the dialog and steps frames until it leaves the top; the journal shows the level is
    // never updated meanwhile.
    app().runModal(pDialog);
    EXPECT_EQ(MF_ACTIVE | MF_VISIBLE | MF_SEE_THROUGH, pDialog->getFlags())
        << "nothing below is updated or given input";
    EXPECT_EQ(3, nUpdates);
    EXPECT_EQ("level.deactivate(dialog) dialog.start dialog.activate dialog.update dialog.update "
              "dialog.update dialog.end level.activate dialog.ended",
              heard());
    EXPECT_EQ(0, nDeleted) << "a modal frame leaves ended modes to the outer loop";
    EXPECT_EQ(pLevel, app().getTopMode());
    frame();
    EXPECT_EQ(1, nDeleted);
}

// A mode asked for where the stack must not change (here, inside an update) goes on top once the
// frame is over, never during a modal run (which it would end), and is deleted unstarted when the
// application goes first.
TEST_F(ModeStackTest, ModeQueuedForTheFrameEndGoesOnTopAfterTheFrameOutsideModalRuns)
{
    RecMode* pLevel = push("level");
    RecMode* pNotice = mode("notice");
    pLevel->m_onUpdate = [&]
    {
        // Queued rather than pushed, since the stack is being walked; the push happens once the
        // frame's update walk is done.
        app().pushModeAtFrameEnd(pNotice);
        // Cleared so the level queues the notice only once.
        pLevel->m_onUpdate = nullptr;
    };
    heard();
    frame();
    EXPECT_EQ("level.update level.deactivate(notice) notice.start notice.activate", heard());
    EXPECT_EQ(pNotice, app().getTopMode());

    // Queued in a modal run: the run goes on to its end, the outer frame pushes it.
    RecMode* pDialog = mode("dialog");
    RecMode* pSecond = mode("second");
    int nUpdates = 0;
    pDialog->m_onUpdate = [&]
    {
        if (++nUpdates == 1)
            app().pushModeAtFrameEnd(pSecond);
        else
            pDialog->endMode();
    };
    app().runModal(pDialog);
    EXPECT_EQ(2, nUpdates);
    EXPECT_EQ(pNotice, app().getTopMode());
    heard();
    frame();
    EXPECT_EQ("notice.update notice.deactivate(second) second.start second.activate", heard());

    // Still queued when the application goes: deleted, never started.
    int nDeleted = 0;
    RecMode* pLeft = mode("left");
    pLeft->m_pnDeleted = &nDeleted;
    app().pushModeAtFrameEnd(pLeft);
    heard();
    // The queued mode is deleted with the application without any hook: no start, no journal line.
    restart();
    EXPECT_EQ(1, nDeleted);
    EXPECT_EQ("", heard());
}

// ---- the update walk ---------------------------------------------------------------------------

TEST_F(ModeStackTest, UpdateWalkFollowsTheFlags)
{
    struct Case
    {
        const char* pszName;
        int nTopFlags;
        int nMiddleFlags;
        const char* pszUpdated;
    };
    const int AV = MF_ACTIVE | MF_VISIBLE;
    // The walk goes down from the top: an active mode is updated, and the walk goes on below only
    // while the mode just passed has MF_UPDATE_THROUGH; an inactive mode is skipped but can still
    // pass the walk on, as in "inactive passes on".
    const Case cases[] = {
        {"opaque top", AV, AV, "top.update"},
        {"see-through only", AV | MF_SEE_THROUGH, AV, "top.update"},
        {"update-through", AV | MF_UPDATE_THROUGH, AV, "top.update middle.update"},
        {"through twice", AV | MF_UPDATE_THROUGH, AV | MF_UPDATE_THROUGH,
         "top.update middle.update bottom.update"},
        {"inactive passes on", MF_VISIBLE | MF_UPDATE_THROUGH, AV, "middle.update"},
        {"inactive, not through", MF_VISIBLE, AV, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // A fresh application for each case, so no mode or flag carries over between cases.
        restart();
        push("bottom");
        push("middle", c.nMiddleFlags);
        push("top", c.nTopFlags);
        heard();
        frame();
        EXPECT_EQ(c.pszUpdated, heard());
    }
}

TEST_F(ModeStackTest, UpdateWalkAroundPushesAndEndsDuringTheWalk)
{
    const int THROUGH = MF_ACTIVE | MF_VISIBLE | MF_UPDATE_THROUGH;
    // A mode that pushes another during its update is not updated twice, and the new mode waits
    // for the next frame.
    push("bottom");
    RecMode* pLevel = push("level", THROUGH);
    bool bPushed = false;
    pLevel->m_onUpdate = [&]
    {
        if (!bPushed)
            push("popup");
        bPushed = true;
    };
    heard();
    frame();
    // The walk goes on below the level to bottom without updating the level again, and the popup
    // pushed during the walk waits for the next frame; being opaque, it is then the only mode
    // updated.
    EXPECT_EQ("level.update level.deactivate(popup) popup.start popup.activate bottom.update",
              heard());
    frame();
    EXPECT_EQ("popup.update", heard());

    // A mode that lets updates through and ends itself in its update: the mode that moves up
    // into its place is passed over in that frame, the walk goes on after it.
    restart();
    push("c");
    push("b", THROUGH);
    RecMode* pA = push("a", THROUGH);
    pA->m_onUpdate = [&] { pA->endMode(); };
    heard();
    frame();
    // When a ends, b moves up into its place and is passed over in this frame; the walk goes on to
    // c because a let updates through.
    EXPECT_EQ("a.update a.end b.activate a.ended c.update", heard());
    frame();
    EXPECT_EQ("b.update c.update", heard());
}

// ---- drawing -----------------------------------------------------------------------------------

TEST_F(ModeStackTest, FirstDrawnModeIsTheFirstOpaqueOneFromTheTop)
{
    // An empty stack gives -1.
    EXPECT_EQ(-1, app().getFirstDrawnModeIndex());
    const int AV = MF_ACTIVE | MF_VISIBLE;
    RecMode* pB = push("b", AV | MF_SEE_THROUGH);
    RecMode* pA = push("a", AV | MF_SEE_THROUGH);
    EXPECT_EQ(1, app().getFirstDrawnModeIndex()) << "all see-through: the last index";
    pA->setFlags(AV);
    // Index 0 is the top: an opaque top hides everything below it.
    EXPECT_EQ(0, app().getFirstDrawnModeIndex());
    pA->setFlags(AV | MF_SEE_THROUGH);
    pB->setFlags(AV);
    EXPECT_EQ(1, app().getFirstDrawnModeIndex());
}

TEST_F(ModeStackTest, FrameDrawsFromTheFirstOpaqueModeUpThenTheCursor)
{
    // Records each drawn sprite's label property, and "cursor" for the cursor sprite, so the
    // frame's drawing order can be compared as a string.
    video()->setFrameDrawer(modeFrameDrawer(m_pApp.get()));
    auto labelled = [&](GameMode* pMode, const char* pszLabel, int nZ)
    {
        // Returned to the caller so the sprite can still be changed after it is added, as the
        // hidden one is.
        RIR::SmartPtr<Sprite> pSprite = new Sprite(picture(4, 4), 0, 0, nZ);
        pSprite->setProperty("label", (void*)pszLabel);
        pMode->addSprite(pSprite);
        return pSprite;
    };
    const int AV = MF_ACTIVE | MF_VISIBLE;
    RecMode* pMenu = push("menu");
    labelled(pMenu, "menu", 0);
    // Opaque with MF_CLEAR_SCREEN, so the menu below is never drawn and the screen is cleared
    // before the level's sprites.
    RecMode* pLevel = push("level", AV | MF_CLEAR_SCREEN);
    labelled(pLevel, "fg", 5);
    // Added after fg but with z 0, so it is drawn first: the expected order is bg then fg.
    labelled(pLevel, "bg", 0);
    RIR::SmartPtr<Sprite> pHidden = labelled(pLevel, "hidden", 1);
    pHidden->setVisible(false);
    pLevel->addSprite(new Sprite(RIR::SmartPtr<Image>(), 0, 0, 2)); // nothing to show
    // Though visible, the hud lacks MF_ACTIVE and does not appear among the frame's draws.
    RecMode* pHud = push("hud", MF_VISIBLE | MF_SEE_THROUGH);       // visible but inactive
    labelled(pHud, "hud", 0);
    RecMode* pDialog = push("dialog", AV | MF_SEE_THROUGH);
    labelled(pDialog, "dialog", 0);
    video()->setCursorImage(picture(2, 2));
    ASSERT_TRUE(video()->isSoftwareCursor());
    m_pPlatform->setMousePos(30, 40);

    RIR::SmartPtr<RecordingLog> pLog = m_pPlatform->getLog();
    pLog->clear();
    frame();
    EXPECT_EQ("bg fg dialog cursor", std::string(video()->getFrameDraws().join(" ").c_str()));
    // One clear per frame, made before the first sprite of the mode that asks for it.
    EXPECT_EQ(1, pLog->countCalls("video.clear"));
    EXPECT_LT(pLog->indexOf("video.clear"), pLog->indexOf("video.draw(bg)"))
        << "the screen is cleared before the mode that asks for it";
    EXPECT_EQ(30, video()->getCursorSprite()->getX());
    EXPECT_EQ(40, video()->getCursorSprite()->getY());

    // Without the software cursor the driver shows the system pointer: no cursor sprite drawn.
    video()->setSoftwareCursor(false);
    pDialog->endMode();
    frame();
    // After the dialog ends the level is the top; with the software cursor off, no cursor sprite
    // is drawn.
    EXPECT_EQ("bg fg", std::string(video()->getFrameDraws().join(" ").c_str()));
}

TEST_F(ModeStackTest, FlagChangesAskForARedrawOnlyWhenTheDrawingChanges)
{
    struct Case
    {
        const char* pszName;
        int nFrom;
        int nTo;
        bool bRedraw;
    };
    const int AV = MF_ACTIVE | MF_VISIBLE;
    // Only changes to the visible, active or see-through bits ask for a redraw; MF_CLEAR_SCREEN
    // and the through flags do not, nor does setting the same flags again.
    const Case cases[] = {
        {"clear screen added", AV, AV | MF_CLEAR_SCREEN, false},
        {"input through added", AV, AV | MF_INPUT_THROUGH | MF_UPDATE_THROUGH, false},
        {"visible removed", AV, MF_ACTIVE, true},
        {"see-through added", AV, AV | MF_SEE_THROUGH, true},
        {"active removed", AV, MF_VISIBLE, true},
        {"same word", AV, AV, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Made but never pushed, so the unique_ptr deletes it; setFlags asks for a redraw even for
        // a mode on no stack.
        std::unique_ptr<RecMode> pMode(mode("m", c.nFrom));
        const int nBefore = video()->getInvalidateCount();
        pMode->setFlags(c.nTo);
        EXPECT_EQ(c.nTo, pMode->getFlags());
        EXPECT_EQ(nBefore + (c.bRedraw ? 1 : 0), video()->getInvalidateCount());
    }
    // A new mode starts as MF_ACTIVE | MF_VISIBLE, which is what the addFlags result below builds
    // on.
    std::unique_ptr<RecMode> pMode(mode("m"));
    pMode->addFlags(MF_SEE_THROUGH | MF_INPUT_THROUGH);
    EXPECT_EQ(MF_ACTIVE | MF_VISIBLE | MF_SEE_THROUGH | MF_INPUT_THROUGH, pMode->getFlags());
    pMode->removeFlags(MF_ACTIVE | MF_INPUT_THROUGH);
    EXPECT_EQ(MF_VISIBLE | MF_SEE_THROUGH, pMode->getFlags());
    EXPECT_FALSE(pMode->isActive());
    EXPECT_TRUE(pMode->isVisible());
    // setVideoParameter passes the value on to the video driver.
    pMode->setVideoParameter(7);
    EXPECT_EQ(7, video()->getParameter());
}

TEST_F(ModeStackTest, ExitAndShutdownReachTheModes)
{
    int nDeleted = 0;
    RecMode* pA = push("a");
    RecMode* pB = push("b");
    pA->m_pnDeleted = &nDeleted;
    pB->m_pnDeleted = &nDeleted;
    heard();
    app().onExit();
    // onExit calls each mode's exit hook from the top down.
    EXPECT_EQ("b.exit a.exit", heard());
    m_pApp.reset();
    EXPECT_EQ(2, nDeleted);
    EXPECT_EQ("", heard()) << "shutdown deletes without calling any hook";
}

// ---- modes without an application or a video driver --------------------------------------------

TEST(GameModeAlone, NeedsNoVideoDriverToBeMade)
{
    TempFolder folder;
    openLog(folder.at("app.log").c_str());
    Journal journal;
    {
        // A mode made with no application: getApp gives null, the default flags and state hold,
        // the button mask is -1, and setFlags and setVideoParameter return with no video driver.
        std::unique_ptr<RecMode> pMode(new RecMode(journal, "orphan")); // no application at all
        EXPECT_EQ(nullptr, pMode->getApp());
        EXPECT_EQ(MF_ACTIVE | MF_VISIBLE, pMode->getFlags());
        EXPECT_EQ(MS_NEW, pMode->getState());
        EXPECT_EQ(-1, pMode->getMouseButtonMask());
        pMode->setFlags(0);
        pMode->setVideoParameter(1);
    }
    {
        GameApp app; // no platform, so no video driver
        std::unique_ptr<RecMode> pMode(new RecMode(journal, "early"));
        // A mode made while a GameApp exists picks that application up, even with no platform
        // behind it.
        EXPECT_EQ(&app, pMode->getApp());
        pMode->setFlags(MF_VISIBLE);
    }
    closeLog();
}

} // namespace
