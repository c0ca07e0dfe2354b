// The lock on the game's folder: one game takes it, a second start is told it is held, a lock
// file that cannot be opened keeps the game from starting with the reason, and an odd file in
// the lock's place is set aside without being followed.
#include "shell/singleinstance.h"

#include "rir2/tests/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

const char* const CLASS_NAME = "Quillmoor::dbd";

TEST(SingleInstance, SecondStartOnOneFolderFindsTheLockHeld)
{
    TempFolder tmp;
    const RIR::String sFolder = (tmp.path() + "/").c_str();
    SingleInstance first;
    ASSERT_EQ(SingleInstance::ACQUIRED, first.acquire(sFolder, CLASS_NAME));
    EXPECT_STREQ("", first.getReport().c_str());
    // The file holds the holder's id, for the second start to ask it to the front.
    const std::string sLock = SingleInstance::lockFilePath(sFolder, CLASS_NAME).c_str();
    EXPECT_EQ(0u, TempFolder::readFile(sLock).rfind(std::to_string(getpid()), 0));
    SingleInstance second;
    EXPECT_EQ(SingleInstance::HELD_ELSEWHERE, second.acquire(sFolder, CLASS_NAME));
    // Another window class has a lock of its own.
    SingleInstance other;
    EXPECT_EQ(SingleInstance::ACQUIRED, other.acquire(sFolder, "Quillmoor::other"));
    // Once the first lets go, the next start has it.
    first.release();
    EXPECT_EQ(SingleInstance::ACQUIRED, second.acquire(sFolder, CLASS_NAME));
}

TEST(SingleInstance, LockThatCannotBeOpenedKeepsTheGameFromStarting)
{
    TempFolder tmp;
    // A folder that is not there: no lock file can be made in it.
    const RIR::String sMissing = (tmp.path() + "/missing/").c_str();
    SingleInstance instance;
    EXPECT_EQ(SingleInstance::FAILED, instance.acquire(sMissing, CLASS_NAME));
    const std::string sReport = instance.getReport().c_str();
    EXPECT_NE(std::string::npos, sReport.find("no lock on the game's folder")) << sReport;
    EXPECT_NE(std::string::npos,
              sReport.find(SingleInstance::lockFilePath(sMissing, CLASS_NAME).c_str()))
        << "the report names the lock file: " << sReport;
    // So two games never run on the folder without a lock: the second fails the same way.
    SingleInstance second;
    EXPECT_EQ(SingleInstance::FAILED, second.acquire(sMissing, CLASS_NAME));
}

TEST(SingleInstance, OddFileInTheLocksPlaceIsSetAsideAndNeverFollowed)
{
    struct Case
    {
        const char* pszKind;
        const char* pszWhat;
        void (*make)(const std::string& sPath, const std::string& sTarget);
    };
    const Case aCases[] = {
        {"link", "a symbolic link",
         [](const std::string& sPath, const std::string& sTarget)
         { ASSERT_EQ(0, symlink(sTarget.c_str(), sPath.c_str())); }},
        {"fifo", "a FIFO",
         [](const std::string& sPath, const std::string&)
         { ASSERT_EQ(0, mkfifo(sPath.c_str(), 0600)); }},
        {"folder", "a folder",
         [](const std::string& sPath, const std::string&)
         { ASSERT_EQ(0, mkdir(sPath.c_str(), 0700)); }},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszKind);
        TempFolder tmp;
        const RIR::String sFolder = (tmp.path() + "/").c_str();
        const std::string sLock = SingleInstance::lockFilePath(sFolder, CLASS_NAME).c_str();
        const std::string sTarget = tmp.writeFile("somebody's file", "untouched");
        c.make(sLock, sTarget);
        SingleInstance instance;
        ASSERT_EQ(SingleInstance::ACQUIRED, instance.acquire(sFolder, CLASS_NAME));
        EXPECT_EQ(sLock + " was " + c.pszWhat + "; kept aside as " + sLock + ".bad",
                  instance.getReport().c_str());
        struct stat st;
        ASSERT_EQ(0, lstat(sLock.c_str(), &st));
        EXPECT_TRUE(S_ISREG(st.st_mode)) << "a fresh lock file in its place";
        EXPECT_EQ(0, lstat((sLock + ".bad").c_str(), &st)) << "the odd file kept for a look";
        EXPECT_EQ("untouched", TempFolder::readFile(sTarget));
    }
}

} // namespace
