// GameApp's resource lookup: the providers in search order, the alias tables read from them, the
// lookup by name and extension list, the built-in resources and the installed languages.
//
// The search order is the provider list: index 0 first. Within one provider the caller's
// extensions are tried in their order, so an earlier provider outranks a better extension in a
// later one. A name is replaced at most once by "resource-alias.txt" (exact case), and the name
// asked for is then not tried. Lookups never throw for a missing name; getResource does.
#include "app/gameapp.h"

#include "app/iplatform.h"
#include "app/log.h"
#include "app/systemfont.h"
#include "gfx/animationscript.h"
#include "gfx/imagefactory.h"

#include "rir2/calltrace.h"
#include "rir2/directory.h"
#include "rir2/exception.h"
#include "rir2/file.h"
#include "rir2/fsprovider.h"
#include "rir2/hash_impl.h"
#include "rir2/list_impl.h"
#include "rir2/lowercasetext.h"
#include "rir2/memprovider.h"
#include "rir2/resourcefile.h"
#include "rir2/tokenfilereader.h"
#include "rir2/uninterrupted.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{

const char* const IMAGE_ALIAS_FILE = "image-alias.txt";
const char* const RESOURCE_ALIAS_FILE = "resource-alias.txt";
// The one-entry list of the bare name.
const char* const BARE_NAME[] = {"", nullptr};

// A name with one extension, as the lookup asks the providers for it: as given, and lowered
// and hashed for the packs.
struct Candidate
{
    std::string sName; // the name with a non-empty extension
    const char* pszName = nullptr;
    RIR::LowerCaseText lowered;
    int32_t nHash = 0;
};

// The candidates of the lookup in progress on this thread. They stay from one lookup to the
// next, with their memory: a level's load looks up some ten thousand names.
thread_local std::vector<std::unique_ptr<Candidate>> t_lCandidates;

// The provider that has pszName (after its alias) with one of the extensions, searched in
// lSearchOrder; the name found in *ppszFound (valid until the next lookup on this thread).
// Null, with *ppszFound null, when none has it.
RIR::ResourceProvider*
lookUp(const std::vector<std::pair<RIR::ResourceProvider*, RIR::ResourceFile*>>& lSearchOrder,
       const RIR::Hash<RIR::String, RIR::String>& hAliases, const char* pszName,
       const char* const* ppszExtensions, const char** ppszFound)
{
    *ppszFound = nullptr;
    if (!pszName)
        pszName = "";
    RIR::setTraceParams(pszName);
    // One step only: the replacement is not looked up again.
    const RIR::Hash<RIR::String, RIR::String>::Node* pAlias = hAliases.findNodeByText(pszName);
    if (pAlias)
        pszName = pAlias->m_value.c_str();
    if (!ppszExtensions || !ppszExtensions[0])
        ppszExtensions = BARE_NAME;

    // The name with each extension, made once for every provider (the bare name is the name),
    // and lowered and hashed once for every pack.
    size_t nExtensions = 0;
    while (ppszExtensions[nExtensions])
        ++nExtensions;
    while (t_lCandidates.size() < nExtensions)
        t_lCandidates.emplace_back(new Candidate);
    for (size_t e = 0; e < nExtensions; ++e)
    {
        Candidate& candidate = *t_lCandidates[e];
        candidate.pszName = pszName;
        if (*ppszExtensions[e])
        {
            candidate.sName.assign(pszName).append(ppszExtensions[e]);
            candidate.pszName = candidate.sName.c_str();
        }
        candidate.lowered.assign(candidate.pszName);
        candidate.nHash = RIR::hashString(candidate.lowered.c_str());
    }

    for (const std::pair<RIR::ResourceProvider*, RIR::ResourceFile*>& provider : lSearchOrder)
    {
        for (size_t e = 0; e < nExtensions; ++e)
        {
            const Candidate& candidate = *t_lCandidates[e];
            const bool bExists =
                provider.second
                    ? provider.second->existsLowerCased(candidate.lowered.c_str(), candidate.nHash)
                    : provider.first->exists(candidate.pszName);
            if (bExists)
            {
                *ppszFound = candidate.pszName;
                return provider.first;
            }
        }
    }
    return nullptr;
}

// Why the file at pszPath cannot be opened for reading as a pack: "" when it opens and is a
// regular file. Otherwise *pnError is the errno of the failed open (0 for a file that opens but is
// no regular file, which holds no pack and may never end or never answer) and the reason is the
// system's words for it, or "not a regular file".
RIR::String whyPackCannotBeOpened(const char* pszPath, int* pnError)
{
    RIR_TRACE("whyPackCannotBeOpened");
    // An empty path names no file, as the system says of it.
    *pnError = ENOENT;
    if (!*pszPath)
        return std::strerror(*pnError);
    // Without blocking: a FIFO opens at once, to be refused below.
    const int nFd =
        RIR::callUninterrupted([&] { return ::open(pszPath, O_RDONLY | O_NONBLOCK | O_CLOEXEC); });
    if (nFd < 0)
    {
        *pnError = errno;
        return std::strerror(*pnError);
    }
    *pnError = 0;
    struct stat st;
    RIR::String sWhy;
    if (fstat(nFd, &st) != 0)
    {
        *pnError = errno;
        sWhy = std::strerror(*pnError);
    }
    else if (S_ISDIR(st.st_mode))
        sWhy = std::strerror(EISDIR);
    else if (!S_ISREG(st.st_mode))
        sWhy = "not a regular file";
    ::close(nFd);
    return sWhy;
}

// The error of reading the whole file at pszPath: errno of the open or of the first read that
// fails, 0 when every byte is read.
int readError(const char* pszPath)
{
    RIR_TRACE("readError");
    const int nFd = RIR::callUninterrupted([&] { return ::open(pszPath, O_RDONLY | O_CLOEXEC); });
    if (nFd < 0)
        return errno;
    std::vector<char> aBuffer(1 << 16);
    ssize_t nRead = 0;
    do
        nRead = RIR::callUninterrupted([&] { return ::read(nFd, aBuffer.data(), aBuffer.size()); });
    while (nRead > 0);
    const int nError = nRead < 0 ? errno : 0;
    ::close(nFd);
    return nError;
}

// Ends the adding of a pack with the fatal error that names the file and why.
[[noreturn]] void throwPackError(const RIR::String& sMessage)
{
    RIR_THROW(FatalErrorException, sMessage.c_str());
}

} // namespace

// ---- providers ---------------------------------------------------------------------------------

GameApp::ProviderNode* GameApp::firstProvider()
{
    return m_lProviders.isEmpty() ? nullptr : m_lProviders.getNode(0);
}

void GameApp::updateSearchOrder()
{
    RIR_TRACE("GameApp::updateSearchOrder");
    m_lSearchOrder.clear();
    for (ProviderNode* pNode = firstProvider(); pNode; pNode = pNode->m_pNext)
        m_lSearchOrder.emplace_back(pNode->m_value,
                                    dynamic_cast<RIR::ResourceFile*>(pNode->m_value));
}

GameApp::ProviderNode* GameApp::addProvider(RIR::ResourceProvider* pProvider, bool bFront)
{
    RIR_TRACE("GameApp::addProvider");
    RIR_ASSERT(pProvider);
    ProviderNode* pNode = bFront ? m_lProviders.prepend(pProvider) : m_lProviders.append(pProvider);
    updateSearchOrder();
    // A script read before may now come from this provider, or under an alias it brings.
    m_hAnimationScripts.clear();
    readAliases(pProvider);
    return pNode;
}

RIR::ResourceProvider* GameApp::removeProvider(ProviderNode* pNode)
{
    RIR_TRACE("GameApp::removeProvider");
    RIR_ASSERT(pNode);
    m_hAnimationScripts.clear();
    RIR::ResourceProvider* pProvider = m_lProviders.removeNode(pNode);
    updateSearchOrder();
    return pProvider;
}

GameApp::ProviderNode* GameApp::addResourceFile(const char* pszPath, bool bFront)
{
    RIR_TRACE("GameApp::addResourceFile");
    const RIR::String sPath(pszPath);
    RIR::setTraceParams(sPath.c_str());
    logPrintf("G: +%s\n", sPath.c_str());
    // A file that is not there keeps the error number of its failed open; one that is there (or
    // may be: a folder on the way that may not be searched) but cannot be opened says so.
    int nOpenError = 0;
    const RIR::String sWhyNot = whyPackCannotBeOpened(sPath.c_str(), &nOpenError);
    if (nOpenError == ENOENT || nOpenError == ENOTDIR)
        throwPackError(RIR::String::format("Resource file %s not found [%d] (%s)", sPath.c_str(),
                                           nOpenError, sWhyNot.c_str()));
    if (sWhyNot.length() > 0)
        throwPackError(RIR::String::format("Resource file %s cannot be read (%s)", sPath.c_str(),
                                           sWhyNot.c_str()));
    RIR_TRACE_LINE();
    RIR::ResourceFile* pPack = nullptr;
    try
    {
        pPack = new RIR::ResourceFile(sPath.c_str());
    }
    catch (const RIR::Exception&)
    {
        // The pack reads its header and index without asking why a read came short, so a file
        // the system fails to read would be reported as a damaged pack: when its bytes cannot be
        // read to the end, that is said instead.
        RIR_TRACE_LINE();
        const int nReadError = readError(sPath.c_str());
        if (nReadError != 0)
            throwPackError(RIR::String::format("Resource file %s cannot be read (%s)",
                                               sPath.c_str(), std::strerror(nReadError)));
        throw;
    }
    return addProvider(pPack, bFront);
}

GameApp::ProviderNode* GameApp::addResourceFolder(const char* pszFolder, bool bFront)
{
    RIR_TRACE("GameApp::addResourceFolder");
    const RIR::String sFolder(pszFolder);
    logPrintf("G: +%s\n", sFolder.c_str());
    return addProvider(new RIR::FilesystemResourceProvider(sFolder.c_str()), bFront);
}

// ---- aliases -----------------------------------------------------------------------------------

void GameApp::readAliases(RIR::ResourceProvider* pProvider)
{
    RIR_TRACE("GameApp::readAliases");
    RIR_ASSERT(pProvider);
    if (pProvider->exists(IMAGE_ALIAS_FILE))
    {
        RIR_TRACE_LINE();
        RIR::SmartPtr<RIR::Resource> pFile(pProvider->load(IMAGE_ALIAS_FILE));
        readAliasFile(pFile.get(), m_hImageAliases);
    }
    if (pProvider->exists(RESOURCE_ALIAS_FILE))
    {
        RIR_TRACE_LINE();
        RIR::SmartPtr<RIR::Resource> pFile(pProvider->load(RESOURCE_ALIAS_FILE));
        readAliasFile(pFile.get(), m_hResourceAliases);
    }
}

void GameApp::readAliasFile(RIR::Resource* pResource, RIR::Hash<RIR::String, RIR::String>& hAliases)
{
    RIR_TRACE("GameApp::readAliasFile");
    RIR_ASSERT(pResource);
    // Both columns are lower-cased: aliases match lower-case requests only.
    const RIR::String sText = pResource->asString().toLower();
    RIR::TokenFileReader reader(sText.c_str());
    // A malformed line fails here, before anything of this file is merged.
    RIR::SmartPtr<RIR::Hash<RIR::String, RIR::String>> pRead = reader.readAsHash();
    hAliases.merge(*pRead);
    hAliases.rehashToFit();
}

// ---- lookup ------------------------------------------------------------------------------------

void GameApp::findResource(RIR::String& sFullName, const char* pszName,
                           RIR::ResourceProvider** pResFile, const char* const* ppszExtensions)
{
    RIR_TRACE("GameApp::findResource");
    RIR_ASSERT(pResFile);
    const char* pszFound = nullptr;
    *pResFile = lookUp(m_lSearchOrder, m_hResourceAliases, pszName, ppszExtensions, &pszFound);
    if (*pResFile)
        sFullName = (*pResFile)->mapName(pszFound);
    else
        sFullName = "";
}

RIR::String GameApp::resolveResourceName(const char* pszName, const char* const* ppszExtensions)
{
    RIR_TRACE("GameApp::resolveResourceName");
    const char* pszFound = nullptr;
    RIR::ResourceProvider* pProvider =
        lookUp(m_lSearchOrder, m_hResourceAliases, pszName, ppszExtensions, &pszFound);
    return pProvider ? pProvider->mapName(pszFound) : RIR::String();
}

bool GameApp::hasResource(const char* pszName)
{
    RIR_TRACE("GameApp::hasResource");
    const char* pszFound = nullptr;
    return lookUp(m_lSearchOrder, m_hResourceAliases, pszName, BARE_NAME, &pszFound) != nullptr;
}

RIR::SmartPtr<RIR::Resource> GameApp::getResource(const char* pszName)
{
    RIR_TRACE("GameApp::getResource");
    RIR::String sFullName;
    RIR::ResourceProvider* pProvider = nullptr;
    findResource(sFullName, pszName, &pProvider, BARE_NAME);
    if (sFullName.length() > 0 && pProvider)
    {
        RIR_TRACE_LINE();
        RIR::SmartPtr<RIR::Resource> pResource(pProvider->load(sFullName.c_str()));
        if (pResource)
            return pResource;
    }
    const RIR::String sMessage = RIR::String::format(
        "GameApp::getResource() : Resource '%s' not found", pszName ? pszName : "");
    RIR_THROW(ResourceException, sMessage.c_str());
}

RIR::List<RIR::String> GameApp::getResourceNames()
{
    RIR_TRACE("GameApp::getResourceNames");
    RIR::List<RIR::String> lNames;
    const int nProviders = m_lProviders.getLength();
    for (int i = 0; i < nProviders; ++i)
        lNames.appendAll(m_lProviders.get(i)->names());
    return lNames;
}

void GameApp::dumpResourceNames()
{
    RIR_TRACE("GameApp::dumpResourceNames");
    const RIR::List<RIR::String> lNames = getResourceNames();
    logPrintf("U: ----- Resource names -----\n");
    for (int i = 0; i < lNames.getLength(); ++i)
        logPrintf("U: %s\n", lNames.get(i).c_str());
    logPrintf("U: --------------------------\n");
}

void GameApp::rescanResources()
{
    RIR_TRACE("GameApp::rescanResources");
    m_hAnimationScripts.clear();
    for (ProviderNode* pNode = firstProvider(); pNode; pNode = pNode->m_pNext)
    {
        RIR::FilesystemResourceProvider* pFolder =
            dynamic_cast<RIR::FilesystemResourceProvider*>(pNode->m_value);
        if (pFolder)
            pFolder->rescan();
    }
}

// ---- built-in resources ------------------------------------------------------------------------

void GameApp::addSystemResources()
{
    RIR_TRACE("GameApp::addSystemResources");
    // The two built-in pictures need the platform's image factory; a platform without pictures
    // (a headless test platform) goes without them.
    if (m_pPlatform && m_pPlatform->getImageFactory())
    {
        // A half-transparent black patch and an invisible placeholder, kept for good.
        RIR::SmartPtr<Image> pPatch = createImage(80, 60, false);
        pPatch->setAlpha(128);
        addImage("greyoverlaypatch", pPatch, true);
        RIR::SmartPtr<Image> pEmpty = createImage(2, 2, true);
        addImage("empty", pEmpty, true);
    }

    // Searched before every pack and folder.
    RIR::MemoryResourceProvider* pBuiltIn = new RIR::MemoryResourceProvider();
    addProvider(pBuiltIn, true);
    int nSize = 0;
    const uint8_t* pBytes = getSystemFontPng(&nSize);
    // A view over program data: neither copied nor owned.
    pBuiltIn->add(SYSTEM_FONT_RESOURCE,
                  new RIR::Resource(nSize, const_cast<uint8_t*>(pBytes), false));
}

// ---- languages ---------------------------------------------------------------------------------

RIR::SmartPtr<RIR::Hash<RIR::String, RIR::List<RIR::String>>>
GameApp::findLanguages(const RIR::List<RIR::String>& lPackBaseNames, const char* pszDefaultLanguage,
                       bool bKeepIncomplete)
{
    RIR_TRACE("GameApp::findLanguages");
    typedef RIR::Hash<RIR::String, RIR::List<RIR::String>> LanguageTable;
    RIR::SmartPtr<LanguageTable> pLanguages(new LanguageTable(LanguageTable::DEFAULT_BUCKETS));
    const int nPacks = lPackBaseNames.getLength();

    RIR::SmartPtr<RIR::Directory> pFolder(new RIR::Directory("."));
    const RIR::List<RIR::SmartPtr<RIR::DirEntry>> lEntries = pFolder->getEntries();
    for (int e = 0; e < lEntries.getLength(); ++e)
    {
        const RIR::SmartPtr<RIR::DirEntry> pEntry = lEntries.get(e);
        // A folder is no pack, whatever its name.
        if (pEntry->isFolder())
            continue;
        const RIR::String& sFile = pEntry->getName();
        const RIR::String sBase = sFile.replaceAll(".dat", "").toLower();
        const int nUnderscore = sBase.findChar('_');
        const RIR::String sLanguage =
            nUnderscore >= 0 ? sBase.from(nUnderscore + 1) : RIR::String(pszDefaultLanguage);

        int nPack = -1;
        for (int i = 0; i < nPacks && nPack < 0; ++i)
        {
            const RIR::String& sPackBase = lPackBaseNames.getNode(i)->m_value;
            if (std::strncmp(sBase.c_str(), sPackBase.c_str(), (size_t)sPackBase.length()) == 0)
                nPack = i;
        }
        if (nPack < 0)
            continue;

        if (!pLanguages->contains(sLanguage))
        {
            RIR::List<RIR::String> lSlots;
            for (int i = 0; i < nPacks; ++i)
                lSlots.append(RIR::String());
            pLanguages->set(sLanguage, lSlots);
        }
        pLanguages->get(sLanguage).getNode(nPack)->m_value = sFile;
    }

    if (!bKeepIncomplete)
    {
        const RIR::List<RIR::String> lCodes = pLanguages->keys();
        for (int i = 0; i < lCodes.getLength(); ++i)
        {
            const RIR::String sCode = lCodes.get(i);
            if (pLanguages->get(sCode).indexOf(RIR::String()) >= 0)
                pLanguages->remove(sCode);
        }
    }
    return pLanguages;
}

RIR::String GameApp::chooseLanguage(RIR::Hash<RIR::String, RIR::List<RIR::String>>& hLanguages,
                                    const RIR::List<RIR::String>& lPreferred)
{
    RIR_TRACE("GameApp::chooseLanguage");
    for (int i = 0; i < lPreferred.getLength(); ++i)
    {
        const RIR::String sCode = lPreferred.get(i);
        if (hLanguages.contains(sCode))
            return sCode;
    }
    if (!hLanguages.isEmpty())
        return hLanguages.keys().get(0);
    return RIR::String();
}

RIR::List<RIR::String> GameApp::getLanguageFiles(const RIR::List<RIR::String>& lPackBaseNames,
                                                 const RIR::List<RIR::String>& lPreferred,
                                                 const char* pszDefaultLanguage)
{
    RIR_TRACE("GameApp::getLanguageFiles");
    RIR::SmartPtr<RIR::Hash<RIR::String, RIR::List<RIR::String>>> pLanguages =
        findLanguages(lPackBaseNames, pszDefaultLanguage, false);
    const RIR::String sCode = chooseLanguage(*pLanguages, lPreferred);
    if (sCode.length() == 0)
        RIR_THROW(FatalErrorException, "No installed languages found");
    return pLanguages->get(sCode);
}

RIR::String GameApp::getLanguage(const RIR::List<RIR::String>& lPackBaseNames,
                                 const RIR::List<RIR::String>& lPreferred,
                                 const char* pszDefaultLanguage)
{
    RIR_TRACE("GameApp::getLanguage");
    RIR::SmartPtr<RIR::Hash<RIR::String, RIR::List<RIR::String>>> pLanguages =
        findLanguages(lPackBaseNames, pszDefaultLanguage, false);
    const RIR::String sCode = chooseLanguage(*pLanguages, lPreferred);
    if (sCode.length() == 0)
        RIR_THROW(FatalErrorException, "No installed languages found");
    return sCode;
}
