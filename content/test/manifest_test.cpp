// The content manifest against the built packs.
//
// The packs of the build's game/ folder are opened the way the game opens them (its pack order,
// the "3rdparty" folder among them, then the four text tables) in an application on SDL's image
// and sound back-ends. Every listed name must resolve through the engine's own lookup of its kind,
// inside the pack the manifest names, and decode; every entry of every pack must be claimed by a
// listed name. Each failure names the entry.
#include "loadedcontent.h"
#include "manifest.h"

#include "app/gameapp.h"
#include "gfx/animation.h"
#include "gfx/imageenv.h"
#include "platform/sdl/sdlmusic.h"
#include "platform/sdl/sdlsample.h"
#include "testkit/fakeplatform.h"
#include "ui/theme.h"

#include "rir2/exception.h"
#include "rir2/list_impl.h"
#include "rir2/resourcefile.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace
{

// The names each lookup tries, in the order the back-ends try them.
const char* const PICTURE_EXTENSIONS[] = {".jpg", ".png", ".subimage", nullptr};
const char* const SAMPLE_EXTENSIONS[] = {".ogg", ".wav", ".voc", nullptr};
const char* const MUSIC_EXTENSIONS[] = {".ogg", ".wav", ".xm", nullptr};

// Records the names of the resources and pictures fetched through it, passing every call on to
// the environment it wraps.
class RecordingEnvironment : public ImageEnvironment
{
public:
    // The wrapped environment is not owned; checkEntry installs a recorder only for the length of
    // one animation load and then puts the inner environment back.
    explicit RecordingEnvironment(ImageEnvironment* pInner) : m_pInner(pInner) {}
    bool hasResource(const char* pszName) override { return m_pInner->hasResource(pszName); }
    // The name is stored lowered so that it can be matched against the lowered pack names that
    // EveryPackEntryIsListed compares.
    RIR::SmartPtr<RIR::Resource> getResource(const char* pszName) override
    {
        m_lResources.push_back(lowered(pszName));
        return m_pInner->getResource(pszName);
    }
    // Resolving a name does not fetch anything, so nothing is recorded here; only resources
    // actually read count as claimed.
    RIR::String resolveResourceName(const char* pszName,
                                    const char* const* ppszExtensions) override
    {
        return m_pInner->resolveResourceName(pszName, ppszExtensions);
    }
    RIR::SmartPtr<Image> getImage(const char* pszName) override
    {
        // Pictures are recorded as they were asked for, without an extension; checkEntry resolves
        // each one afterwards through PICTURE_EXTENSIONS to find the pack entry it claims.
        m_lPictures.push_back(pszName);
        return m_pInner->getImage(pszName);
    }
    ImageFactory* getImageFactory() override { return m_pInner->getImageFactory(); }

    // This is public so checkEntry can read it after the load. It may hold the same name more than
    // once, which the per-pack std::set in EveryPackEntryIsListed absorbs.
    std::vector<std::string> m_lResources;
    std::vector<std::string> m_lPictures;

private:
    ImageEnvironment* m_pInner;
};

// Splits on every separator and keeps empty words, turning '~' into a space. "a|b~c||" gives {"a",
// "b c", "", ""}, and "" gives {""}, so the result always has a first word.
std::vector<std::string> splitWords(const std::string& sText, char cSeparator)
{
    std::vector<std::string> lWords;
    std::string sWord;
    for (char c : sText)
    {
        if (c == cSeparator)
        {
            lWords.push_back(sWord);
            sWord.clear();
        }
        else
            sWord += (c == '~') ? ' ' : c;
    }
    lWords.push_back(sWord);
    return lWords;
}

// What the check of one entry found: an error text ("" when it resolved) and the pack entries it
// accounts for.
struct Check
{
    std::string sError;
    std::vector<std::string> lClaimed;
};

// A font or a style of the theme: it must be there (with the "" styles beside a named one), and
// a button style must compose its four states.
Check checkThemeEntry(const ManifestEntry& entry)
{
    Check check;
    // When no theme can be had, gameTheme leaves its reason in check.sError and the entry fails
    // with that reason. Theme entries claim no pack entries.
    Theme* pTheme = gameTheme(&check.sError);
    if (!pTheme)
        return check;
    const char* pszName = entry.sName.c_str();
    try
    {
        if (entry.sKind == "font" && !pTheme->hasFont(pszName))
            check.sError = "is not a font of dolly.theme";
        else if (entry.sKind == "framestyle" && (!pTheme->hasFrameStyle(pszName) ||
                                                 !pTheme->hasFrameStyle("")))
            check.sError = "is not a frame style of dolly.theme (or it has no \"\" style)";
        else if (entry.sKind == "buttonstyle")
        {
            // The named style and the "" style must both exist before the four states are
            // composed.
            if (!pTheme->hasButtonStyle(pszName) || !pTheme->hasButtonStyle(""))
                check.sError = "is not a button style of dolly.theme (or it has no \"\" style)";
            else
                for (int nState = 0; nState < BS_COUNT; ++nState)
                {
                    // The returned images are discarded. Only an RIR::Exception thrown while
                    // composing a state, caught below, fails the entry.
                    pTheme->getButtonImage("Howdy", nState, -1, pszName);
                    pTheme->getButtonImage("Howdy", nState, -1, "");
                }
        }
    }
    catch (const RIR::Exception& e)
    {
        check.sError = std::string("fails: ") + e.getMessage();
    }
    return check;
}

// Theme kinds are checked without any pack. "parts", "anim" and "text" each return from their own
// branch. Every other kind is resolved inside its pack, claimed, and then loaded by the lookup of
// its kind.
Check checkEntry(const ManifestEntry& entry)
{
    if (entry.sKind == "font" || entry.sKind == "buttonstyle" || entry.sKind == "framestyle")
        return checkThemeEntry(entry);
    LoadedContent& c = content();
    GameApp& app = c.app();
    Check check;
    // A single empty extension, so the name is tried exactly as written.
    const char* const BARE[] = {"", nullptr};
    const char* const* ppszExtensions = BARE;
    if (entry.sKind == "picture")
        ppszExtensions = PICTURE_EXTENSIONS;
    else if (entry.sKind == "sample")
        ppszExtensions = SAMPLE_EXTENSIONS;
    else if (entry.sKind == "music")
        ppszExtensions = MUSIC_EXTENSIONS;

    if (entry.sKind == "parts")
    {
        RIR::ResourceProvider* pPack = c.pack(entry.sPack);
        // A pack that is not open gives no names, so the entry ends with "names no picture".
        const RIR::List<RIR::String> lNames = pPack ? pPack->names() : RIR::List<RIR::String>();
        for (int i = 0; i < lNames.getLength(); ++i)
        {
            const std::string sName = lowered(lNames.get(i).c_str());
            // Claims every .png whose lowered name starts with the lowered entry name. "Hat"
            // claims "hat.png" and "hat_2.png" but not "hat.spec". The size test keeps compare
            // inside the string.
            if (sName.rfind(lowered(entry.sName), 0) == 0 && sName.size() > 4 &&
                sName.compare(sName.size() - 4, 4, ".png") == 0)
                check.lClaimed.push_back(sName);
        }
        if (check.lClaimed.empty())
            check.sError = "names no picture";
        return check;
    }
    if (entry.sKind == "anim")
    {
        // The first word names the animation file and the rest are the parts handed to
        // getAnimation: "body|hat~red" loads "body" with the part "hat red".
        const std::vector<std::string> lWords = splitWords(entry.sName, '|');
        RIR::List<RIR::String> lParts;
        for (size_t i = 1; i < lWords.size(); ++i)
            lParts.append(RIR::String(lWords[i].c_str()));
        ManifestEntry file = entry;
        file.sName = lWords[0];
        bool bInPack = false;
        // The file itself must exist as written, and inside the pack the entry names.
        if (c.resolve(file, BARE, &bInPack).empty())
            check.sError = "is missing";
        else if (!bInPack)
            check.sError = "resolves outside " + entry.sPack + ".dat";
        if (!check.sError.empty())
            return check;
        ImageEnvironment* pApp = getImageEnvironment();
        RecordingEnvironment recorder(pApp);
        setImageEnvironment(&recorder);
        try
        {
            // The key is built from the whole entry name, so each entry gets its own cache slot,
            // which is removed again once it has been checked.
            const std::string sKey = "manifest:" + entry.sName;
            RIR::SmartPtr<Animation> pAnim =
                app.getAnimation(lWords[0].c_str(), sKey.c_str(), lParts);
            if (pAnim->getSequenceNames().isEmpty())
                check.sError = "has no sequence";
            app.removeAnimation(sKey.c_str());
        }
        catch (const RIR::Exception& e)
        {
            check.sError = std::string("fails to load: ") + e.getMessage();
        }
        setImageEnvironment(pApp);
        // Whatever the load read is claimed, even when the load failed, so a broken animation is
        // reported once here and not again as unlisted pack entries.
        for (const std::string& sName : recorder.m_lResources)
            check.lClaimed.push_back(sName);
        for (const std::string& sPicture : recorder.m_lPictures)
        {
            ManifestEntry picture = entry;
            picture.sName = sPicture;
            // bInPack is reused for each picture; a picture is claimed only when it resolves
            // inside the entry's pack.
            const std::string sFull = c.resolve(picture, PICTURE_EXTENSIONS, &bInPack);
            if (!sFull.empty() && bInPack)
                check.lClaimed.push_back(lowered(sFull));
        }
        return check;
    }
    if (entry.sKind == "text")
    {
        // Texts come from the string tables, not from any pack, so they claim nothing.
        if (!app.hasString(entry.sName.c_str()))
            check.sError = "is not in the string table";
        else if (std::string(app.getString(entry.sName.c_str())).empty())
            check.sError = "has an empty text";
        return check;
    }
    bool bInPack = false;
    // This covers picture, sample and music, plus any other kind, which is looked up by its bare
    // name and only checked for a size above zero.
    const std::string sFull = c.resolve(entry, ppszExtensions, &bInPack);
    if (sFull.empty())
    {
        check.sError = "is missing";
        return check;
    }
    if (!bInPack)
    {
        check.sError = "resolves to " + sFull + " outside " + entry.sPack + ".dat";
        return check;
    }
    // The entry is claimed before it is loaded, so an entry that fails to decode is still
    // accounted for; the decode failure is reported through sError.
    check.lClaimed.push_back(lowered(sFull));
    try
    {
        if (entry.sKind == "picture")
        {
            if (!app.canLoadImage(entry.sName.c_str()))
                check.sError = "is not found by the image lookup";
            else if (!app.getImage(entry.sName.c_str()))
                check.sError = "does not load as a picture";
            // The canvas side file its load reads (a picture stored cut to what it shows).
            ManifestEntry canvas = entry;
            canvas.sName += ".spec";
            bool bCanvasInPack = false;
            // The side file is optional: it is claimed when it exists inside the pack, and it is
            // no error when it is absent.
            const std::string sCanvas = c.resolve(canvas, BARE, &bCanvasInPack);
            if (!sCanvas.empty() && bCanvasInPack)
                check.lClaimed.push_back(lowered(sCanvas));
        }
        else if (entry.sKind == "sample")
        {
            RIR::SmartPtr<Sample> pSample;
            if (app.canLoadSample(entry.sName.c_str()))
                pSample = app.getSample(entry.sName.c_str());
            // The decode check runs only for an SDL sample with the mixer open; any other sample
            // only has to be found.
            SDLSample* pSDL = dynamic_cast<SDLSample*>(pSample.get());
            if (!pSample)
                check.sError = "is not found by the sample lookup";
            else if (pSDL && app.isAudioOK() && !pSDL->getChunk())
                check.sError = "does not decode as a sample";
        }
        else if (entry.sKind == "music")
        {
            RIR::SmartPtr<Music> pMusic;
            if (app.canLoadMusic(entry.sName.c_str()))
                pMusic = app.getMusic(entry.sName.c_str());
            // This follows the same rule as samples: decoding is checked only for SDLMusic with
            // audio up.
            SDLMusic* pSDL = dynamic_cast<SDLMusic*>(pMusic.get());
            if (!pMusic)
                check.sError = "is not found by the music lookup";
            else if (pSDL && app.isAudioOK() && !pSDL->getMixMusic())
                check.sError = "does not decode as music";
        }
        else if (app.getResource(entry.sName.c_str())->getSize() == 0)
        {
            check.sError = "is empty";
        }
    }
    catch (const RIR::Exception& e)
    {
        check.sError = std::string("fails to load: ") + e.getMessage();
    }
    return check;
}

// The check of every manifest entry, in manifest order, made once for the tests that need them
// (loading every animation of the cast takes most of the test's time).
const std::vector<Check>& allChecks()
{
    // s_bDone is used instead of testing for emptiness because an empty manifest yields an empty
    // list, which must not be rebuilt on every call.
    static std::vector<Check> s_lChecks;
    static bool s_bDone = false;
    if (!s_bDone)
    {
        // There is one check per entry, in manifest order, so allChecks()[i] belongs to
        // lEntries[i].
        for (const ManifestEntry& entry : content().manifest().lEntries)
            s_lChecks.push_back(checkEntry(entry));
        s_bDone = true;
    }
    return s_lChecks;
}

std::string describe(const ManifestEntry& entry)
{
    return "content/manifest.txt:" + std::to_string(entry.nLine) + ": " + entry.sKind + " \"" +
           entry.sName + "\" (" + entry.sPack + ".dat)";
}

} // namespace

TEST(ContentManifest, ReadsWhole)
{
    // Parse errors and pack-loading errors each become a separate failure that does not stop the
    // test.
    for (const std::string& sError : content().manifest().lErrors)
        ADD_FAILURE() << sError;
    for (const std::string& sError : content().loadErrors())
        ADD_FAILURE() << sError;
    EXPECT_FALSE(content().manifest().lEntries.empty());
    // SDL's dummy audio opens the mixer, so samples and music are decoded, not only found.
    EXPECT_TRUE(content().app().isAudioOK()) << "the mixer did not open: sounds go undecoded";
}

TEST(ContentManifest, EveryListedNameResolves)
{
    const std::vector<ManifestEntry>& lEntries = content().manifest().lEntries;
    for (size_t i = 0; i < lEntries.size(); ++i)
        if (!allChecks()[i].sError.empty())
            ADD_FAILURE() << describe(lEntries[i]) << " " << allChecks()[i].sError;
}

TEST(ContentManifest, EveryPackEntryIsListed)
{
    // Claims are kept per pack, so a name claimed in one pack covers nothing in another.
    std::map<std::string, std::set<std::string>> claimed;
    const std::vector<ManifestEntry>& lEntries = content().manifest().lEntries;
    for (size_t i = 0; i < lEntries.size(); ++i)
        for (const std::string& sName : allChecks()[i].lClaimed)
            claimed[lEntries[i].sPack].insert(sName);
    for (const std::string& sPack : gamePacks())
    {
        RIR::ResourceProvider* pPack = content().pack(sPack);
        if (!pPack)
        {
            ADD_FAILURE() << sPack << ".dat is not open";
            continue;
        }
        const RIR::List<RIR::String> lNames = pPack->names();
        for (int i = 0; i < lNames.getLength(); ++i)
        {
            const std::string sName = lowered(lNames.get(i).c_str());
            // operator[] gives a pack that no entry claims an empty set, so every entry of that
            // pack fails.
            EXPECT_TRUE(claimed[sPack].count(sName))
                << sPack << ".dat holds " << sName << ", which content/manifest.txt does not list";
        }
    }
}

TEST(ContentManifest, ReportsMalformedLines)
{
    const Manifest manifest = parseManifest("misc picture cursor\n"
                                            "# a comment line\n"
                                            "misc picture\n"
                                            "nowhere picture cursor\n"
                                            "misc drawing cursor\n"
                                            "misc picture CURSOR  # twice\n"
                                            "lang_en text cursor\n",
                                            "m.txt");
    ASSERT_EQ(2u, manifest.lEntries.size());
    EXPECT_EQ("cursor", manifest.lEntries[0].sName);
    EXPECT_EQ(1, manifest.lEntries[0].nLine);
    EXPECT_EQ("text", manifest.lEntries[1].sKind);
    const std::vector<std::string> lExpected = {
        "m.txt:3: expected \"<pack> <kind> <name>\"", "m.txt:4: unknown pack \"nowhere\"",
        "m.txt:5: unknown kind \"drawing\"", "m.txt:6: picture \"CURSOR\" is listed twice"};
    EXPECT_EQ(lExpected, manifest.lErrors);
}
