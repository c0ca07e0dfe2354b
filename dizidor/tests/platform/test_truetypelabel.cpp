// A label on a TrueType face shows texts of 100000 characters, of every shape (one word, words,
// lines, characters of several bytes, bytes that are no UTF-8), in a picture no larger than the
// largest a label makes, with the text kept whole.
#include "platform/sdl/sdlttffactory.h"

#include "dejavuface.h"

#include "app/gameapp.h"
#include "app/log.h"
#include "gfx/image.h"
#include "testkit/fakeplatform.h"
#include "testkit/memimagefactory.h"
#include "ui/label.h"
#include "ui/theme.h"

#include "rir2/list_impl.h"
#include "rir2/memprovider.h"
#include "rir2/resource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Fixture that builds a GameApp on a FakePlatform whose images live in memory, serves the bytes of
// DejaVu Sans from a memory provider under the name sans.ttf, and puts the font that SDLTTFFactory
// makes from the arguments sans.ttf and 15 into a theme as Theme::Default, so a Label made in a
// test renders with that face.
class TrueTypeLabelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        openLog("/dev/null");
        GameApp::setConfigPath("/dev/null");
        m_pApp.reset(new GameApp());
        FakePlatform* pPlatform = new FakePlatform();
        pPlatform->adoptImageFactory(new MemImageFactory());
        m_pApp->setPlatform(pPlatform);
        m_pApp->init(800, 600, 0, RIR::SmartPtr<Image>());
        const std::vector<char> abFace = readDejaVuSans();
        // A fatal failure in SetUp keeps the test body from running; the vector is empty when
        // readDejaVuSans finds no face file.
        ASSERT_FALSE(abFace.empty()) << "DejaVuSans.ttf not found: run scripts/deps.sh";
        RIR::MemoryResourceProvider* pFiles = new RIR::MemoryResourceProvider();
        // The vector dies when SetUp returns, so its bytes are copied into a heap buffer that is
        // handed to the Resource with the flag true.
        uint8_t* pData = new uint8_t[abFace.size()];
        std::memcpy(pData, abFace.data(), abFace.size());
        pFiles->add("sans.ttf", new RIR::Resource((int)abFace.size(), pData, true));
        m_pApp->addProvider(pFiles, true);
        // Kept in a field so that TearDown can clear this factory's cache.
        m_pFonts = new SDLTTFFactory();
        RIR::List<RIR::String> lArgs;
        lArgs.append("sans.ttf");
        lArgs.append("15");
        RIR::SmartPtr<Theme> pTheme = new Theme();
        pTheme->addFont("Theme::Default", m_pFonts->createFont(lArgs));
        m_pApp->setTheme(pTheme);
    }
    void TearDown() override
    {
        // The app, with the theme that holds the font, is released before the factory's cache is
        // cleared, and the log is closed last.
        m_pApp.reset();
        // Null when SetUp stopped at the assertion, before the factory was made.
        if (m_pFonts)
            m_pFonts->clearCache();
        closeLog();
    }

    std::unique_ptr<GameApp> m_pApp;
    RIR::SmartPtr<SDLTTFFactory> m_pFonts;
};

// True at the first pixel with alpha above zero; a picture with no pixels gives false.
bool showsInk(Image* pImage)
{
    for (int y = 0; y < pImage->getHeight(); ++y)
        for (int x = 0; x < pImage->getWidth(); ++x)
            if (pImage->getPixelAt(x, y).a > 0)
                return true;
    return false;
}

// Appends whole pieces until the length reaches nChars bytes, so it may overshoot: "Bartholomew "
// is 12 bytes, and 8334 pieces give 100008. The count is bytes, so pieces of several-byte
// characters give fewer characters.
std::string repeated(const std::string& sPiece, size_t nChars)
{
    std::string s;
    while (s.size() < nChars)
        s += sPiece;
    return s;
}

} // namespace

TEST_F(TrueTypeLabelTest, AHundredThousandCharactersShowInOnePicture)
{
    struct Case
    {
        const char* pszWhat;
        std::string sText;
        int nFixedWidth;
        int nAlign;
    } const cases[] = {
        {"one word", std::string(100000, 'W'), 0, 0x21},
        {"one word, centred", std::string(100000, 'W'), 0, 0x24},
        {"words in a fixed width", repeated("Bartholomew ", 100000), 167, 0x21},
        {"lines", repeated("a line\n", 100000), 0, 0x21},
        {"several bytes a character", repeated("\xC3\x91" "and\xC3\xBA \xE6\xBC\xA2 ", 100000), 0,
         0x22},
        {"bytes that are no UTF-8", repeated("\xF0\x9F\xC3 \xFF", 100000), 300, 0x21},
    };
    // Every case uses a three-line label; a fixed width of 0 is passed when the case sets none.
    for (const Case& c : cases)
    {
        Label label("", 0, 0, 0, c.nFixedWidth, true);
        label.setAlignment(c.nAlign);
        label.setLineCount(3);
        label.setText(c.sText.c_str());
        // The text must come back byte for byte, including the bytes that are no UTF-8.
        EXPECT_EQ(c.sText, label.getText().c_str()) << c.pszWhat;
        RIR::SmartPtr<Image> pImage = label.getImage();
        // ASSERT ends the whole test at the first case with no picture; the later checks would
        // dereference it.
        ASSERT_TRUE(pImage) << c.pszWhat;
        EXPECT_LE(pImage->getWidth(), (int)Label::MAX_PICTURE_SIDE) << c.pszWhat;
        EXPECT_LE(pImage->getHeight(), (int)Label::MAX_PICTURE_SIDE) << c.pszWhat;
        EXPECT_TRUE(showsInk(pImage.get())) << c.pszWhat;
    }
}
