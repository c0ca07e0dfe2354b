// Button, ToggleButton, CustomButton and CustomToggleButton driven through the application's
// input dispatch: their states, sounds and firing, the trigger's target, enabling, and the
// picture search of the custom buttons.
#include "themefixture.h"

#include "ui/button.h"
#include "ui/custombutton.h"
#include "ui/customtogglebutton.h"
#include "ui/togglebutton.h"

namespace
{

// Records each callback as "id/param" in the order it arrives, so a test can check both what fired
// and how often.
class RecMode : public GameMode
{
public:
    void onCallback(int nId, int nParam) override
    {
        m_fired.push_back(std::to_string(nId) + "/" + std::to_string(nParam));
    }
    std::vector<std::string> m_fired;
};

} // namespace

// Fixture whose theme gives the "" button style a 60 x 20 picture for each state, the sounds click
// and hover, and the tooltip style Tooltip, then pushes a RecMode whose controls the tests drive
// through the fake platform's event pump.
class ButtonTest : public ThemeTest
{
protected:
    void SetUp() override
    {
        ThemeTest::SetUp();
        // Four names for a loop that runs to BS_COUNT: the loop index is both the state and the
        // position in this array, so the order must follow the state values.
        const char* const apszStates[] = {"normal", "pushed", "highlight", "disabled"};
        std::string sTheme;
        for (int i = 0; i < BS_COUNT; ++i)
        {
            const std::string sName = std::string("bg_") + apszStates[i];
            // Each state gets a different red (0, 10, 20, 30), so the four pictures differ.
            picture(sName.c_str(), 60, 20, Color(10 * i, 0, 0, 255));
            sTheme += std::string("buttonimage ") + apszStates[i] + " " + sName + "\n";
        }
        sTheme += "buttonsound clicked click\nbuttonsound highlighted hover\n"
                  "buttonstyle Tooltip\nbuttonimage normal bg_normal\n";
        file("b.theme", sTheme);
        m_pApp->loadTheme("b.theme");
        m_pMode = new RecMode();
        m_pApp->pushMode(m_pMode);
    }

    // A button of the "" style at (100, 100) in the mode; 60 x 20 for a short caption.
    template <class T> RIR::SmartPtr<T> add(T* pButton)
    {
        // The log is cleared after the button joins the mode, so played() counts only the sounds
        // that follow.
        RIR::SmartPtr<T> p(pButton);
        p->setPos(100, 100);
        // With bounds hit testing, the 60 x 20 button at (100, 100) covers (110, 110) but not (10,
        // 10), the two points the tests move between.
        p->setHitTestMode(SHT_BOUNDS);
        m_pMode->addControl(p.get());
        clearLog();
        return p;
    }
    void moveTo(int x, int y)
    {
        m_pPlatform->queueMouseMove(x, y);
        m_pPlatform->pumpEvents();
    }
    void press(int nButton = 1)
    {
        // Presses and releases always land at (110, 110), inside the button that add places.
        m_pPlatform->queueMouseDown(nButton, 110, 110);
        m_pPlatform->pumpEvents();
    }
    void release(int nButton = 1)
    {
        m_pPlatform->queueMouseUp(nButton, 110, 110);
        m_pPlatform->pumpEvents();
    }
    // Joins the recorded calls with spaces, "7/0 7/0" for two, and clears them, so each call sees
    // only what fired since the last.
    std::string fired()
    {
        std::string s;
        for (const std::string& sCall : m_pMode->m_fired)
            s += (s.empty() ? "" : " ") + sCall;
        m_pMode->m_fired.clear();
        return s;
    }

    RecMode* m_pMode = nullptr; // owned by the application
};

TEST_F(ButtonTest, StatesSoundsAndFiringThroughTheDispatch)
{
    RIR::SmartPtr<Button> pButton = add(new Button("Go", 7));
    EXPECT_EQ(BS_NORMAL, pButton->getState());
    EXPECT_EQ(m_pMode, pButton->getTarget()) << "no target of its own: the mode";

    moveTo(110, 110);
    EXPECT_EQ(BS_HIGHLIGHTED, pButton->getState());
    EXPECT_EQ(1, played("hover"));
    // The highlight picture is the one the application's image cache holds under this key, not a
    // copy.
    EXPECT_EQ(m_pApp->getImage("b.theme::Btn::::^go_-1_2").get(), pButton->getImage().get());
    press();
    EXPECT_EQ(BS_PRESSED, pButton->getState());
    EXPECT_EQ("", fired()) << "a press fires nothing";
    EXPECT_EQ(nullptr, m_pMode->getFocus().get()) << "a button never takes the focus";
    release();
    EXPECT_EQ(BS_HIGHLIGHTED, pButton->getState());
    EXPECT_EQ(1, played("click"));
    // The button's id 7 goes out with parameter 0 on the release, not on the press.
    EXPECT_EQ("7/0", fired());

    // Mouse button 4 changes nothing; calling onMouseUp(2) directly shows that a right release is
    // refused.
    press(4);
    release(4);
    EXPECT_EQ(BS_HIGHLIGHTED, pButton->getState()) << "only the left button acts";
    EXPECT_FALSE(pButton->onMouseUp(2));
    EXPECT_EQ("", fired());

    moveTo(10, 10);
    EXPECT_EQ(BS_NORMAL, pButton->getState());
    // Entering with the button held looks pressed and is silent.
    m_pPlatform->queueMouseDown(1, 10, 10);
    m_pPlatform->pumpEvents();
    clearLog();
    moveTo(110, 110);
    EXPECT_EQ(BS_PRESSED, pButton->getState());
    EXPECT_EQ(0, played("hover"));
    // The release fires though the press began elsewhere.
    release();
    EXPECT_EQ("7/0", fired());
}

TEST_F(ButtonTest, NoHoverSoundFlagAndDisabledButtons)
{
    RIR::SmartPtr<Button> pButton = add(new Button("Go", 3));
    pButton->setFlags(BF_NO_HOVER_SOUND);
    moveTo(110, 110);
    EXPECT_EQ(BS_HIGHLIGHTED, pButton->getState());
    // With BF_NO_HOVER_SOUND the button still highlights but no sound of any name plays.
    EXPECT_EQ(0, playedAny());
    moveTo(10, 10);

    pButton->setEnabled(false);
    EXPECT_EQ(BS_DISABLED, pButton->getState());
    // Disabling keeps the button among the mode's objects but takes it out of hit testing, so the
    // press and release below reach nothing.
    EXPECT_TRUE(GameMode::isAdded(pButton.get())) << "still drawn";
    EXPECT_EQ(nullptr, m_pMode->controlAt(110, 110).get()) << "out of the controls";
    moveTo(110, 110);
    press();
    release();
    EXPECT_EQ(BS_DISABLED, pButton->getState());
    EXPECT_EQ("", fired());
    // Enabling puts it back under the pointer, which is already at (110, 110).
    pButton->setEnabled(true);
    EXPECT_EQ(pButton.get(), m_pMode->controlAt(110, 110).get());
    // Back among the controls while still disabled, it hears the enter silently; then normal.
    EXPECT_EQ(BS_NORMAL, pButton->getState());
    EXPECT_EQ(pButton.get(), m_pMode->getHover().get());
}

TEST_F(ButtonTest, TargetsHiddenButtonsAndButtonsOutsideAnyMode)
{
    // A second mode on the stack, never pushed, serves only as a target.
    RecMode other;
    RIR::SmartPtr<Button> pOwn(new Button("Own", 1));
    pOwn->setTarget(&other);
    m_pMode->addControl(pOwn.get());
    EXPECT_EQ(&other, pOwn->getTarget()) << "a target of its own stays";
    RIR::SmartPtr<Button> pPlain = add(new Button("Plain", 2));
    // Removal forgets a target that came from the mode but keeps one that was set on the button.
    m_pMode->removeObject(pPlain.get());
    EXPECT_EQ(nullptr, pPlain->getTarget()) << "leaving the mode forgets it";
    m_pMode->removeObject(pOwn.get());
    EXPECT_EQ(&other, pOwn->getTarget());

    // Outside any mode: enabling has no mode to tell, and nothing breaks.
    RIR::SmartPtr<Button> pLoose(new Button("Loose", 4));
    pLoose->setEnabled(false);
    EXPECT_FALSE(pLoose->isEnabled());
    EXPECT_EQ(BS_DISABLED, pLoose->getState());
    pLoose->setEnabled(true);
    EXPECT_EQ(BS_NORMAL, pLoose->getState());
    EXPECT_FALSE(pLoose->hasFocus());

    RIR::SmartPtr<Button> pHidden = add(new Button("Hide", 5));
    pHidden->setVisible(false);
    // The picture taken while hidden must stay the same though the state changes below.
    RIR::SmartPtr<Image> pShown = pHidden->getImage();
    pHidden->setState(BS_PRESSED);
    EXPECT_EQ(pShown.get(), pHidden->getImage().get()) << "a hidden button does not render";
    moveTo(110, 110);
    pHidden->setVisible(true);
    EXPECT_EQ(BS_HIGHLIGHTED, pHidden->getState()) << "shown under the pointer: hover at once";
    pHidden->setVisible(false);
    EXPECT_EQ(BS_NORMAL, pHidden->getState()) << "hiding is leaving";

    // The wanted width follows the width passed to setSize.
    pHidden->setSize(140, 99);
    EXPECT_EQ(140, pHidden->getWantedWidth());
}

TEST_F(ButtonTest, ToggleFlipsOnThePressAndFiresOnlyInAMode)
{
    // A toggle fires on the press, not the release, and stays pressed while checked.
    RIR::SmartPtr<ToggleButton> pToggle = add(new ToggleButton("Sound", 9));
    moveTo(110, 110);
    EXPECT_EQ(BS_HIGHLIGHTED, pToggle->getState());
    EXPECT_EQ(1, played("hover"));
    press();
    EXPECT_TRUE(pToggle->isChecked());
    EXPECT_EQ(BS_PRESSED, pToggle->getState());
    EXPECT_EQ("9/0", fired());
    release();
    EXPECT_EQ(0, played("click")) << "a toggle never clicks";
    EXPECT_EQ(BS_PRESSED, pToggle->getState());
    moveTo(10, 10);
    EXPECT_EQ(BS_PRESSED, pToggle->getState()) << "a checked toggle ignores leave and hover";
    moveTo(110, 110);
    press();
    EXPECT_FALSE(pToggle->isChecked());
    EXPECT_EQ(BS_NORMAL, pToggle->getState());
    EXPECT_EQ("9/0", fired());
    // A press of mouse button 4 is refused and leaves the toggle as it is.
    EXPECT_FALSE(pToggle->onMouseDown(4));

    // Not in any mode: onMouseDown still flips the check and reports the press as taken, though no
    // callback goes out.
    RIR::SmartPtr<ToggleButton> pLoose(new ToggleButton("Loose", 1));
    EXPECT_TRUE(pLoose->onMouseDown(1));
    EXPECT_TRUE(pLoose->isChecked()) << "flips outside a mode, without firing";
    pLoose->setEnabled(false);
    // Checking a disabled toggle leaves its state disabled.
    pLoose->setChecked(true);
    EXPECT_EQ(BS_DISABLED, pLoose->getState());
}

TEST_F(ButtonTest, TooltipsAreButtonPicturesOfTheTooltipStyle)
{
    // A second mode is pushed so the tooltip style is read by a mode made after the theme, which
    // names Tooltip.
    RecMode* pMode = new RecMode();
    m_pApp->pushMode(pMode);
    EXPECT_STREQ("Tooltip", pMode->getTooltipStyle().c_str());
    RIR::SmartPtr<Sprite> pOwner(new Sprite(0, 0, 0));
    pMode->addSprite(pOwner);
    // The tooltip's sprite shows the picture the cache holds under the Tooltip style's key for the
    // text Hint.
    TooltipHandle hTip = pMode->addTooltip(Rect(0, 0, 50, 50), "Hint");
    EXPECT_EQ(m_pApp->getImage("b.theme::Btn::Tooltip::^hint_-1_0").get(),
              hTip->m_value->m_pSprite->getImage().get());
}

// ---- custom buttons ----------------------------------------------------------------------------

TEST_F(ButtonTest, CustomButtonSearchOrder)
{
    // The expected column fixes which name wins when a state has several: c1_dn over c1down,
    // c1_grey over c1gray, d1_high over d1highlight; states with no picture take the normal one,
    // as for a1 and e1.
    struct Case
    {
        std::vector<const char*> pictures;
        const char* pszPrefix;
        std::vector<std::string> expected; // normal, pushed, highlight, disabled
    };
    const Case cases[] = {
        {{"a1"}, "a1", {"a1", "a1", "a1", "a1"}},
        {{"b1_", "b1"}, "b1", {"b1_", "b1_", "b1_", "b1_"}},
        {{"c1up", "c1_dn", "c1down", "c1_o", "c1gray", "c1_grey"},
         "c1",
         {"c1up", "c1_dn", "c1_o", "c1_grey"}},
        {{"d1normal", "d1dn", "d1_down", "d1highlight", "d1_high", "d1disabled"},
         "d1",
         {"d1normal", "d1dn", "d1_high", "d1disabled"}},
        {{"e1_normal", "e1pushed"}, "e1", {"e1_normal", "e1pushed", "e1_normal", "e1_normal"}},
    };
    for (const Case& c : cases)
    {
        // Pictures pile up across the cases; each case uses its own prefix, so the earlier
        // pictures do not match.
        for (const char* pszName : c.pictures)
            picture(pszName, 4, 4);
        RIR::String asNames[BS_COUNT];
        CustomButton::findImageNames(c.pszPrefix, asNames);
        for (int i = 0; i < BS_COUNT; ++i)
            EXPECT_EQ(c.expected[i], asNames[i].c_str()) << c.pszPrefix << " state " << i;
    }
    // failure returns the message of what the lambda raised; an empty string means the button was
    // built without error.
    EXPECT_EQ("", failure([] { CustomButton button(1, "c1"); }));
    EXPECT_NE("", failure([] { CustomButton button(1, "missing"); }))
        << "no normal picture: the cache's error for missingnormal";

    picture("t1normal", 4, 4);
    picture("t1dn", 4, 4);
    picture("t1pushed", 4, 4);
    RIR::String asToggle[BS_COUNT];
    CustomToggleButton::findImageNames("t1", asToggle);
    // With t1dn and t1pushed both present, the toggle takes t1pushed, and highlight falls back to
    // t1normal.
    EXPECT_STREQ("t1pushed", asToggle[BS_PRESSED].c_str()) << "short words are not tried";
    EXPECT_STREQ("t1normal", asToggle[BS_HIGHLIGHTED].c_str());
}

TEST_F(ButtonTest, CustomButtonsShowTheirStatesPictures)
{
    RIR::SmartPtr<Image> apImage[BS_COUNT];
    for (int i = 0; i < BS_COUNT; ++i)
        apImage[i] = blank(60, 20);
    RIR::SmartPtr<CustomButton> pButton =
        add(new CustomButton(5, apImage[0], apImage[1], apImage[2], RIR::SmartPtr<Image>()));
    EXPECT_EQ(apImage[0].get(), pButton->getImage().get());
    moveTo(110, 110);
    EXPECT_EQ(apImage[BS_HIGHLIGHTED].get(), pButton->getImage().get());
    EXPECT_EQ(1, played("hover")) << "the \"\" style's sounds";
    press();
    EXPECT_EQ(apImage[BS_PRESSED].get(), pButton->getImage().get());
    release();
    EXPECT_EQ("5/0", fired());
    // Reloading the theme must not replace the pictures a custom button was given.
    m_pApp->loadTheme("b.theme");
    EXPECT_EQ(apImage[BS_HIGHLIGHTED].get(), pButton->getImage().get()) << "same after restyle";
    pButton->setEnabled(false);
    EXPECT_EQ(nullptr, pButton->getImage().get()) << "a null picture shows nothing";

    // Placed at (300, 300), away from the pointer at (110, 110), so enter is called directly
    // rather than through the pump.
    RIR::SmartPtr<CustomToggleButton> pToggle(
        new CustomToggleButton(6, apImage[0], apImage[1], apImage[2], apImage[3]));
    pToggle->setPos(300, 300);
    pToggle->setHitTestMode(SHT_BOUNDS);
    m_pMode->addControl(pToggle.get());
    pToggle->setChecked(true);
    EXPECT_EQ(apImage[BS_PRESSED].get(), pToggle->getImage().get());
    pToggle->setChecked(false);
    pToggle->onMouseEnter();
    EXPECT_EQ(apImage[BS_HIGHLIGHTED].get(), pToggle->getImage().get());
}

TEST_F(ButtonTest, ASizeOfTheSameWidthKeepsThePicture)
{
    // A table lays its buttons out again on every relayout, at the width they have: the picture
    // made for that width stays.
    RIR::SmartPtr<Button> pButton = add(new Button("Go", 7));
    pButton->setSize(90, 20);
    RIR::SmartPtr<Image> pPicture = pButton->getImage();
    ASSERT_TRUE(pPicture);
    // Only the width decides whether the picture is remade: a new height keeps it, a new width
    // gives a new picture.
    pButton->setSize(90, 35);
    EXPECT_EQ(pPicture.get(), pButton->getImage().get()) << "the height is not used";
    EXPECT_EQ(90, pButton->getWantedWidth());
    pButton->setSize(120, 20);
    EXPECT_EQ(120, pButton->getWantedWidth());
    EXPECT_TRUE(pButton->getImage());
}
