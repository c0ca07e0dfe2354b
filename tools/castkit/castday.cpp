// CastDay: a saloon day on the game's packs for the cast tools (castday.h).
#include "castday.h"

#include "level/diffmanager.h"
#include "level/gametype.h"
#include "play/playmode.h"
#include "shell/dbdapp.h"
#include "shell/loadingdlg.h"
#include "world/chair.h"
#include "world/dolly.h"
#include "world/paramholder.h"
#include "world/scene.h"
#include "world/worldrandom.h"

#include "app/log.h"
#include "gfx/fontfactorytable.h"
#include "platform/sdl/sdlttffactory.h"
#include "testkit/fakeplatform.h"
#include "testkit/memimagefactory.h"

#include "rir2/exception.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

const int DAY_SECONDS = 180;
const int DIFFICULTY = 2;
// Caps the loader loop in the constructor: at 0.01 s per update, 10000 updates are 100 seconds of
// simulated time, and a day still not loaded after that is reported through error() instead of
// looping on.
const int LOADER_FRAME_LIMIT = 10000;
// The square the cast stands on: the middle of the floor.
const int FLOOR_I = 5;
const int FLOOR_J = 7;
const int SQUARE_BOTTOM_CENTRE = 0x14;

// The platform maker handed to DBDApp ignores both its arguments and gives the fake platform an
// in-memory image factory, so pictures load without a window.
IPlatform* makeFakePlatform(GameApp*, int)
{
    FakePlatform* pPlatform = new FakePlatform();
    pPlatform->adoptImageFactory(new MemImageFactory());
    return pPlatform;
}

// Only asks whether stat succeeds, so a directory of that name counts too; it tells a folder
// holding the packs from any other before the working folder changes.
bool fileExists(const std::string& sPath)
{
    struct stat st;
    return stat(sPath.c_str(), &st) == 0;
}

} // namespace

CastDay::CastDay(const std::string& sGameDir, int nGameType, int nLevel) : m_pDay(nullptr)
{
    // mkdtemp rewrites the trailing XXXXXX in place, so the template must be a writable array; on
    // success szTemplate holds the new folder's path.
    char szTemplate[] = "/tmp/castday.XXXXXX";
    if (mkdtemp(szTemplate) == nullptr)
    {
        m_sError = "cannot make a temporary folder";
        return;
    }
    // m_sFolder is set only once the folder exists, so the destructor deletes nothing when mkdtemp
    // failed.
    m_sFolder = szTemplate;
    openLog((m_sFolder + "/dbd.log").c_str());
    GameApp::setConfigPath((m_sFolder + "/dbdconfig.dat").c_str());
    // Each early return leaves m_pDay null; placeOnFloor, createGuest, createHeroine and dismiss
    // all go through m_pDay, so callers must check error() first.
    if (!fileExists(sGameDir + "/misc.dat"))
    {
        m_sError = "no packs in " + sGameDir;
        return;
    }
    // The old folder is remembered only when getcwd succeeds; a longer path leaves m_sOldFolder
    // empty, and the destructor then stays where it is.
    char szOld[4096];
    if (getcwd(szOld, sizeof(szOld)) != nullptr)
        m_sOldFolder = szOld;
    // The packs are opened by relative name, so the process must sit in the game folder for the
    // whole life of the CastDay.
    if (chdir(sGameDir.c_str()) != 0)
    {
        m_sError = "cannot enter " + sGameDir;
        return;
    }
    // Registered by name before the application starts, and unregistered in the destructor only
    // after the application is gone.
    m_pFonts = new SDLTTFFactory();
    FontFactoryTable::registerFactory("TrueType", m_pFonts.get());
    const FirstModes modes = {nullptr, nullptr, nullptr};
    try
    {
        m_pApp.reset(new DBDApp(&makeFakePlatform, modes));
        m_pApp->onInit();
        // Its generator, the world's and the C library's are all seeded with 1 before the day is
        // built, so loading comes out the same on every run.
        DifficultyManager* pRules = new DifficultyManager(nGameType, DAY_SECONDS, DIFFICULTY, nLevel);
        pRules->getRandom().seed(1);
        worldRandom().seed(1);
        std::srand(1);
        m_pDay = new PlayMode(pRules, 1);
        m_pApp->pushMode(m_pDay);
        // Drives the day's own update in steps of 0.01 s until it is loaded, at most
        // LOADER_FRAME_LIMIT times; the application's main loop is never run.
        for (int n = 0; !m_pDay->isLoaded() && n < LOADER_FRAME_LIMIT; ++n)
            m_pDay->update(0.01f);
        if (!m_pDay->isLoaded())
            m_sError = "the day did not load";
        // The loading dialog ends on its next update and uncovers the day.
        if (dynamic_cast<LoadingDlg*>(m_pApp->getTopMode()) != nullptr)
            m_pApp->getTopMode()->update(0.0f);
    }
    catch (const RIR::Exception& e)
    {
        // An exception during start-up or loading ends up in error() as class name and message;
        // whatever was built is torn down by the destructor as usual.
        m_sError = std::string(e.getClassName()) + ": " + e.getMessage();
    }
}

CastDay::~CastDay()
{
    // Guests go first while the application and day still exist, then the application, then the
    // font factory.
    m_lGuests.clear();
    m_pApp.reset();
    if (m_pFonts)
    {
        FontFactoryTable::unregisterFactory("TrueType");
        m_pFonts->clearCache();
    }
    if (!m_sOldFolder.empty() && chdir(m_sOldFolder.c_str()) != 0)
        std::perror("castday: chdir");
    closeLog();
    // Only the two files named here are removed, so rmdir leaves the folder in place if anything
    // else was written into it.
    if (!m_sFolder.empty())
    {
        std::remove((m_sFolder + "/dbd.log").c_str());
        std::remove((m_sFolder + "/dbdconfig.dat").c_str());
        rmdir(m_sFolder.c_str());
    }
}

void CastDay::placeOnFloor(Character* pCharacter)
{
    int nX = 0;
    int nY = 0;
    // Converts the floor square to pixels with SQUARE_BOTTOM_CENTRE as the anchor argument;
    // direction 0 is facing right.
    m_pDay->getScene()->squareToPixel(FLOOR_I, FLOOR_J, &nX, &nY, SQUARE_BOTTOM_CENTRE);
    pCharacter->placeAt(nX, nY);
    pCharacter->setDirection(0);
}

RIR::SmartPtr<Character> CastDay::createGuest(int eClass, unsigned int nSeed)
{
    RIR_TRACE("CastDay::createGuest");
    // The day's generator and std::rand are reseeded before each guest, so one class and seed give
    // the same look whatever guests came before.
    m_pDay->getRandom().seed(nSeed);
    std::srand(nSeed);
    RIR::SmartPtr<Character> pGuest = m_pDay->createCharacter(eClass);
    placeOnFloor(pGuest.get());
    // Kept until the destructor; dismiss never takes a character out of this list.
    m_lGuests.push_back(pGuest);
    return pGuest;
}

RIR::SmartPtr<Character> CastDay::createHeroine(int nOutfit)
{
    RIR_TRACE("CastDay::createHeroine");
    // Made directly as a Dolly with startLevel rather than through createCharacter, and no
    // generator is reseeded here.
    RIR::SmartPtr<Dolly> pHeroine = new Dolly;
    pHeroine->startLevel(nOutfit);
    placeOnFloor(pHeroine.get());
    m_lGuests.push_back(RIR::SmartPtr<Character>(pHeroine.get()));
    return RIR::SmartPtr<Character>(pHeroine.get());
}

bool seatOnFirstFreeChair(Customer& customer)
{
    RIR_TRACE("seatOnFirstFreeChair");
    // The chair held so far is emptied first, so it does not keep naming him when chooseChair
    // picks another.
    if (customer.getChair())
        customer.getChair()->setCustomer(RIR::SmartPtr<Character>());
    customer.setBool(CP_PICK_FIRST_CHAIR, true);
    customer.setBool(CP_ACCEPT_PARTNERS, true);
    customer.setBool(CP_LEAVE_ON_ABANDON, false);
    // On failure the old chair is already freed and the three flags stay set.
    if (!customer.chooseChair())
        return false;
    // Queued states are dropped so the sit-down state is the one that runs next.
    customer.clearQueuedStates();
    customer.setState(Customer::ST_SIT_DOWN);
    return true;
}

void CastDay::dismiss(const RIR::SmartPtr<Character>& pCharacter)
{
    RIR_TRACE("CastDay::dismiss");
    // The chair is free again for the next guest.
    const RIR::List<RIR::SmartPtr<Chair>>& lChairs = m_pDay->getScene()->getChairs();
    // Every chair of the scene is scanned, not only the customer's own, so a character that never
    // was a customer is handled the same way.
    for (int n = 0; n < lChairs.getLength(); ++n)
        if (lChairs.get(n)->getCustomer() == pCharacter)
            lChairs.get(n)->setCustomer(RIR::SmartPtr<Character>());
    pCharacter->unmarkSquares();
    const RIR::List<RIR::SmartPtr<AnimSprite>>& lSprites = pCharacter->getSprites();
    for (int n = 0; n < lSprites.getLength(); ++n)
        m_pDay->removeObject(RIR::SmartPtr<Sprite>(lSprites.get(n).get()));
    // A customer who sat down gives back his seat at the table and leaves no spot to click.
    Customer* pCustomer = dynamic_cast<Customer*>(pCharacter.get());
    if (pCustomer == nullptr)
        return;
    // Wraps the same customer so the table spot's customer can be compared as a
    // SmartPtr<Customer>.
    const RIR::SmartPtr<Customer> pSelf(pCustomer);
    RIR::SmartPtr<Chair> pChair = pCustomer->getChair();
    if (pChair && pChair->getTableSpot() && pChair->getTableSpot()->getCustomer() == pSelf)
        pChair->getTableSpot()->setCustomer(RIR::SmartPtr<Customer>());
    // The spot and the customer hold each other: the spot lets go.
    const RIR::SmartPtr<ActionSpot> pSpot(pCustomer->getCustomerSpot().get());
    // Taken out of the scene only if the scene still lists it, but detached either way.
    if (pSpot && m_pDay->getScene()->getSpots().indexOf(pSpot) >= 0)
        m_pDay->getScene()->removeSpot(pSpot);
    if (pSpot)
        pSpot->detach();
    if (pCustomer->getBalloon())
        m_pDay->removeObject(RIR::SmartPtr<Sprite>(pCustomer->getBalloon().get()));
}
