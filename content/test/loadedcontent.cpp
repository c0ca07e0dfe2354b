/*
 * Opens the game's built packs once per test executable, through a GameApp on a FakePlatform with
 * SDL's image and audio back-ends, then loads the four text tables and reads the build's manifest.
 * Failures while loading are kept as messages in loadErrors() rather than thrown, so tests can
 * report them. content() builds the one LoadedContent on its first call and keeps it until the
 * program exits. gameTheme() calls content() before making its own static theme, which is then
 * destroyed first. pack() and resolve() let a test check that a manifest entry is found in the
 * pack the manifest names for it.
 */
#include "loadedcontent.h"

#include "gfx/fontfactorytable.h"
#include "platform/sdl/sdlaudiodriver.h"
#include "platform/sdl/sdlimagefactory.h"
#include "platform/sdl/sdlttffactory.h"
#include "testkit/fakeplatform.h"
#include "ui/theme.h"

#include "rir2/exception.h"
#include "rir2/list_impl.h"
#include "rir2/resourcefile.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace
{

// Loaded in this order after the packs; a table that fails is recorded and the later ones are
// still tried.
const char* const TEXT_TABLES[] = {"messages.txt", "credits.txt", "story.txt", "private.txt"};

// The game's theme, read once from the packs with the TrueType fonts the game's platform gives.
// It goes before the application does (it is made after it), and the factory's cache of faces
// is emptied then, as the platform does at shutdown.
class LoadedTheme
{
public:
    // The TrueType factory is registered before the theme loads, so the theme's fonts can be made
    // from it.
    LoadedTheme() : m_pFactory(new SDLTTFFactory())
    {
        FontFactoryTable::registerFactory("TrueType", m_pFactory.get());
        try
        {
            RIR::SmartPtr<Theme> pTheme = new Theme();
            pTheme->load("dolly.theme");
            m_pTheme = pTheme;
        }
        catch (const RIR::Exception& e)
        {
            // On failure m_pTheme stays null and only the message is kept.
            m_sError = std::string("dolly.theme fails to load: ") + e.getMessage();
        }
    }
    ~LoadedTheme()
    {
        // The theme is let go first, then the factory is unregistered and its cache of faces
        // emptied.
        m_pTheme.release();
        FontFactoryTable::unregisterFactory("TrueType");
        m_pFactory->clearCache();
    }

    RIR::SmartPtr<SDLTTFFactory> m_pFactory;
    RIR::SmartPtr<Theme> m_pTheme;
    std::string m_sError;
};

std::string readFile(const std::string& sPath)
{
    // A file that cannot be opened yields an empty string rather than an exception.
    std::ifstream in(sPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::string lowered(std::string s)
{
    // The cast to unsigned char keeps negative char values out of tolower, for which they are
    // undefined.
    for (char& c : s)
        c = (char)std::tolower((unsigned char)c);
    return s;
}

LoadedContent::LoadedContent() : m_pPlatform(new FakePlatform(true))
{
    // Video is started only when it is not already running. setenv with 0 keeps any driver already
    // chosen in the environment, and the dummy driver lets the tests run without a display.
    if (!SDL_WasInit(SDL_INIT_VIDEO))
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // The failure is recorded and loading goes on.
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) < 0)
            m_lLoadErrors.push_back(std::string("SDL_Init failed: ") + SDL_GetError());
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    m_pPlatform->adoptImageFactory(new SDLImageFactory());
    m_pPlatform->setAudioDriver(new SDLAudioDriver());
    // The application owns its platform and deletes it when it goes.
    m_app.setPlatform(m_pPlatform);

    const std::string sManifest = DBD_CONTENT_MANIFEST;
    m_manifest = parseManifest(readFile(sManifest), "content/manifest.txt");
    try
    {
        // A throw here, or from any pack, skips the packs that remain and is recorded once; the
        // text tables below are tried anyway.
        m_app.init(800, 600, 0, RIR::SmartPtr<Image>());
        const std::string sGame = DBD_CONTENT_GAME_DIR;
        for (const std::string& sPack : gamePacks())
        {
            // The folder comes after the first seven packs, as in the game.
            if (sPack == "characters1")
                m_app.addResourceFolder((sGame + "/3rdparty/").c_str(), false);
            const std::string sPath = sGame + "/" + sPack + ".dat";
            GameApp::ProviderNode* pNode = m_app.addResourceFile(sPath.c_str(), false);
            // Maps the pack's name to its provider, which pack() and resolve() look up.
            m_hPacks[sPack] = pNode->m_value;
        }
    }
    catch (const RIR::Exception& e)
    {
        m_lLoadErrors.push_back(std::string("opening the packs: ") + e.getMessage());
    }
    for (const char* pszTable : TEXT_TABLES)
    {
        try
        {
            m_app.loadStrings(pszTable);
        }
        catch (const RIR::Exception& e)
        {
            m_lLoadErrors.push_back(std::string("text table ") + pszTable + ": " +
                                    e.getMessage());
        }
    }
}

LoadedContent::~LoadedContent()
{
    // The application's caches are purged before the members are destroyed.
    m_app.purgeCaches();
}

RIR::ResourceProvider* LoadedContent::pack(const std::string& sPack)
{
    auto it = m_hPacks.find(sPack);
    return it == m_hPacks.end() ? nullptr : it->second;
}

std::string LoadedContent::resolve(const ManifestEntry& entry, const char* const* ppszExtensions,
                                   bool* pbInPack)
{
    RIR::String sFull;
    RIR::ResourceProvider* pProvider = nullptr;
    // findResource fills in the full name and the provider that had it. When the entry's pack did
    // not open, pack() gives null, so *pbInPack is false.
    m_app.findResource(sFull, entry.sName.c_str(), &pProvider, ppszExtensions);
    *pbInPack = pProvider && pProvider == pack(entry.sPack);
    return sFull.c_str();
}

LoadedContent& content()
{
    // Built on the first call; the unique_ptr deletes it at exit.
    static std::unique_ptr<LoadedContent> s_pContent(new LoadedContent());
    return *s_pContent;
}

Theme* gameTheme(std::string* psError)
{
    // Making the content first ensures s_theme is constructed later, so it is destroyed earlier,
    // while the application still exists.
    content();
    static LoadedTheme s_theme;
    *psError = s_theme.m_sError;
    return s_theme.m_pTheme.get();
}
