// Resources, the folder provider and the memory provider.
#include "rir2/exception.h"
#include "rir2/file.h"
#include "rir2/fsprovider.h"
#include "rir2/memprovider.h"
#include "rir2/memstream.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

using namespace RIR;

TEST(Resource, OwnsWhatItAllocatesAndViewsWhatItIsGiven)
{
    // No data: a fresh zero-filled buffer that goes with the resource, whatever the flag says
    // (ASan reports a leak otherwise).
    for (bool bOwns : {true, false})
    {
        // Each pass asks for 10 bytes with no data. The test expects ownsData to be true even when
        // bOwns is false, because the resource allocated the buffer itself.
        SmartPtr<Resource> p(new Resource(10, nullptr, bOwns));
        EXPECT_EQ(p->getSize(), 10);
        ASSERT_NE(p->getData(), nullptr);
        EXPECT_TRUE(p->ownsData());
        // All ten bytes are checked, so a buffer left uninitialised would fail here.
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(p->getData()[i], 0);
    }
    // Given bytes are used in place, never copied, and left alone when not owned.
    static uint8_t s_abBytes[] = {'a', 'b', 0, 'c'};
    {
        // The four bytes hold a zero at index 2. asString gives "ab", so it stops at the first
        // zero, while the stream below still reports all 4 bytes.
        SmartPtr<Resource> p(new Resource(4, s_abBytes, false));
        EXPECT_EQ(p->getData(), s_abBytes);
        EXPECT_EQ(p->asString(), "ab");
        // The unique_ptr deletes the stream, so getStream hands the caller a new object. That
        // stream reads the resource's bytes but does not allow writes.
        std::unique_ptr<MemStream> pStream(p->getStream());
        EXPECT_TRUE(pStream->can(SA_READ));
        EXPECT_FALSE(pStream->can(SA_WRITE));
        EXPECT_EQ(pStream->size(), 4);
        uint8_t ab[4] = {};
        EXPECT_EQ(pStream->read(4, ab), 4);
        EXPECT_EQ(memcmp(ab, s_abBytes, 4), 0);
    }
    // The static array still reads 'a' after the resource that viewed it has been released.
    EXPECT_EQ(s_abBytes[0], 'a');
    // An owned buffer from new[] is freed with the resource.
    {
        // The buffer is handed over with bOwns true, and nothing else in this block frees it.
        uint8_t* pBytes = new uint8_t[3]{'x', 'y', 'z'};
        SmartPtr<Resource> p(new Resource(3, pBytes, true));
        EXPECT_EQ(p->asString(), "xyz"); // exactly the size: no terminator needed
    }
    // A size of -1 is refused with BadParmException.
    EXPECT_THROW(Resource(-1, nullptr, true), BadParmException);
}

TEST(FilesystemResourceProvider, FolderGetsOneSeparator)
{
    struct Case
    {
        const char* pszFolder;
        const char* pszFolderOut;
    } cases[] = {
        {"3rdparty", "3rdparty/"},
        {"3rdparty/", "3rdparty/"},
        {"3rdparty\\", "3rdparty/"},
        {"data\\3rdparty", "data/3rdparty/"},
        {"/", "/"},
        {"", "./"},
        {nullptr, "./"},
    };
    // Every result ends in exactly one '/' and backslashes become '/'. Both "" and nullptr fall
    // back to "./", and "/" stays as it is rather than becoming "//".
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszFolder ? c.pszFolder : "(null)");
        FilesystemResourceProvider provider(c.pszFolder);
        EXPECT_EQ(provider.getFolder(), c.pszFolderOut);
    }
}

TEST(FilesystemResourceProvider, NamesMapToTheBaseNameInTheFolder)
{
    FilesystemResourceProvider provider("3rdparty");
    struct Case
    {
        const char* pszName;
        const char* pszPath;
    } cases[] = {
        {"fonts/big.ttf", "3rdparty/big.ttf"},
        {"fonts\\big.ttf", "3rdparty/big.ttf"},
        {"a/b\\c/Big.TTF", "3rdparty/Big.TTF"},
        {"a\\b/c\\big.ttf", "3rdparty/big.ttf"},
        {"../../etc/passwd", "3rdparty/passwd"},
        {"big.ttf", "3rdparty/big.ttf"},
        {"fonts/", "3rdparty/"},
    };
    // mapName keeps only the text after the last '/' or '\\', with its case unchanged, and puts
    // the folder in front. So "../../etc/passwd" maps to "3rdparty/passwd" and cannot leave the
    // folder, and a name ending in a separator maps to the folder itself.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(provider.mapName(c.pszName), c.pszPath);
    }
}

TEST(FilesystemResourceProvider, LoadsFilesOfItsFolderByExactName)
{
    TempFolder tmp;
    tmp.makeFolder("res/sub");
    // The contents hold a zero at position 3; the length constructor keeps all 8 bytes.
    tmp.writeFile("res/Logo.png", std::string("PNG\0data", 8));
    tmp.writeFile("res/empty.txt", "");
    tmp.writeFile("outside.txt", "secret");
    FilesystemResourceProvider provider(tmp.at("res").c_str());

    EXPECT_TRUE(provider.exists("Logo.png"));
    // Leading folders are dropped as mapName drops them, so this name finds res/Logo.png.
    EXPECT_TRUE(provider.exists("pictures/Logo.png"));
    EXPECT_FALSE(provider.exists("logo.png")); // the file system decides case
    EXPECT_FALSE(provider.exists("sub"));      // a folder is no resource
    // The name maps to res/outside.txt, which does not exist.
    EXPECT_FALSE(provider.exists("../outside.txt"));
    EXPECT_FALSE(provider.exists(""));

    SmartPtr<Resource> p(provider.load("x\\Logo.png"));
    // load returns a resource with no other holder, so this handle's count is 1.
    EXPECT_EQ(p->getRefCount(), 1);
    ASSERT_EQ(p->getSize(), 8);
    EXPECT_EQ(memcmp(p->getData(), "PNG\0data", 8), 0);
    EXPECT_TRUE(p->ownsData());

    SmartPtr<Resource> pEmpty(provider.load("empty.txt"));
    EXPECT_EQ(pEmpty->getSize(), 0);

    // The message quotes the full mapped path, not the name that was asked for.
    const std::string sMissing = tmp.at("res/missing.png");
    try
    {
        provider.load("missing.png");
        ADD_FAILURE() << "no exception";
    }
    catch (const FileAccessException& e)
    {
        EXPECT_EQ(std::string(e.getMessage()), "File::File : '" + sMissing + "' does not exist");
    }
    EXPECT_THROW(provider.load("../outside.txt"), FileAccessException);

    // A folder is never enumerated.
    EXPECT_TRUE(provider.names().isEmpty());
}

TEST(FilesystemResourceProvider, ListsItsFolderOnceAndAgainOnRescan)
{
    TempFolder tmp;
    tmp.makeFolder("res");
    tmp.writeFile("res/old.txt", "old");
    tmp.writeFile("res/gone.txt", "gone");
    FilesystemResourceProvider provider(tmp.at("res").c_str());
    ASSERT_TRUE(provider.exists("old.txt"));

    // Names that are not there are answered from the listing: no look-up on disk fails.
    const int64_t nFailedBefore = getFailedFileLookups();
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE(provider.exists("missing.png.subimage"));
    // The failed-lookup count is unchanged, so none of the 100 queries reached the disk.
    EXPECT_EQ(nFailedBefore, getFailedFileLookups());

    // Changes of the folder show after a rescan, not before.
    tmp.writeFile("res/new.txt", "new");
    std::filesystem::remove(tmp.at("res/gone.txt"));
    EXPECT_FALSE(provider.exists("new.txt"));
    // The stale listing still reports the file, but loading it goes to the disk and fails.
    EXPECT_TRUE(provider.exists("gone.txt"));
    EXPECT_THROW(provider.load("gone.txt"), FileAccessException);
    provider.rescan();
    EXPECT_TRUE(provider.exists("new.txt"));
    EXPECT_FALSE(provider.exists("gone.txt"));
    EXPECT_EQ(SmartPtr<Resource>(provider.load("new.txt"))->asString(), "new");

    // A folder that is not there holds nothing; listing it is one failed look-up.
    FilesystemResourceProvider missing(tmp.at("nowhere").c_str());
    const int64_t nBeforeMissing = getFailedFileLookups();
    EXPECT_FALSE(missing.exists("old.txt"));
    EXPECT_FALSE(missing.exists("new.txt"));
    // Two calls on the missing folder add just one failed lookup, so the failed listing is kept
    // and not retried on every call.
    EXPECT_EQ(nBeforeMissing + 1, getFailedFileLookups());
}

TEST(MemoryResourceProvider, NamesAreComparedLowerCased)
{
    MemoryResourceProvider provider;
    Resource* pLogo = new Resource(3, nullptr, true);
    provider.add("Logo.PNG", pLogo);
    // add takes one reference: the count goes from 0 to 1, and the provider is the only holder.
    EXPECT_EQ(pLogo->getRefCount(), 1);

    for (const char* pszName : {"logo.png", "LOGO.PNG", "Logo.PNG"})
    {
        SCOPED_TRACE(pszName);
        EXPECT_TRUE(provider.exists(pszName));
        // The stored resource itself, shared.
        EXPECT_EQ(provider.load(pszName), pLogo);
    }
    EXPECT_FALSE(provider.exists("logo"));
    // mapName returns the name unchanged, not lowered.
    EXPECT_EQ(provider.mapName("Logo.PNG"), "Logo.PNG");

    provider.add("DiziDor::SystemFont.png", new Resource(1, nullptr, true));
    List<String> lNames = provider.names();
    ASSERT_EQ(lNames.getLength(), 2);
    // names reports the keys in lower case.
    EXPECT_NE(lNames.indexOf("logo.png"), -1);
    EXPECT_NE(lNames.indexOf("dizidor::systemfont.png"), -1);

    try
    {
        provider.load("Missing.PNG");
        ADD_FAILURE() << "no exception";
    }
    catch (const FatalErrorException& e)
    {
        // The message shows the lowered key that was looked up.
        EXPECT_STREQ(e.getMessage(), "Hash key not found : \"missing.png\"");
    }
}

TEST(MemoryResourceProvider, AddReplacesAndKeepsResourcesAlive)
{
    SmartPtr<Resource> pLoaded;
    {
        MemoryResourceProvider provider;
        SmartPtr<Resource> pFirst(new Resource(1, nullptr, true));
        provider.add("a.txt", pFirst.get());
        // One reference belongs to pFirst and one to the table.
        EXPECT_EQ(pFirst->getRefCount(), 2);

        Resource* pSecond = new Resource(2, nullptr, true);
        provider.add("A.TXT", pSecond);
        // The first one is released by the table, the second one is served.
        EXPECT_EQ(pFirst->getRefCount(), 1);
        EXPECT_EQ(provider.names().getLength(), 1);
        pLoaded = provider.load("a.txt");
        EXPECT_EQ(pLoaded.get(), pSecond);
        // The two references are the provider's table and pLoaded.
        EXPECT_EQ(pLoaded->getRefCount(), 2);
    }
    // The provider is gone; the caller's handle keeps the resource.
    EXPECT_EQ(pLoaded->getRefCount(), 1);
    EXPECT_EQ(pLoaded->getSize(), 2);
}

TEST(ResourceProvider, ProvidersAreDeletedThroughTheBase)
{
    TempFolder tmp;
    tmp.writeFile("r.txt", "folder text");
    // Both providers are held only through the base pointer, so delete must reach each derived
    // destructor.
    ResourceProvider* apProviders[2] = {new MemoryResourceProvider(),
                                        new FilesystemResourceProvider(tmp.path().c_str())};
    static_cast<MemoryResourceProvider*>(apProviders[0])
        ->add("r.txt", new Resource(11, (void*)"memory text", false));
    const char* apszExpected[2] = {"memory text", "folder text"};
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(apProviders[i]->exists("r.txt"));
        SmartPtr<Resource> p(apProviders[i]->load("r.txt"));
        EXPECT_EQ(p->asString(), apszExpected[i]);
        // The provider is deleted while p still holds its resource; p is released afterwards, at
        // the end of the iteration.
        delete apProviders[i];
    }
}
