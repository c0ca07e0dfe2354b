// The lock on the game's folder: one game takes it, a second start on the folder is told it is
// held whatever its window class, and still is once the lock file is deleted; a folder that
// cannot be opened keeps the game from starting with the reason; an odd file in the lock file's
// place is set aside without being followed.
#include "shell/singleinstance.h"

#include "rir2/tests/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

RIR::String folderOf(const TempFolder& tmp)
{
    return (tmp.path() + "/").c_str();
}

TEST(SingleInstance, OneGamePerFolderEvenWithoutItsLockFile)
{
    TempFolder tmp;
    const RIR::String sFolder = folderOf(tmp);
    SingleInstance first;
    ASSERT_EQ(SingleInstance::ACQUIRED, first.acquire(sFolder));
    EXPECT_STREQ("", first.getReport().c_str());
    // The file holds the holder's id, for the second start to ask it to the front.
    const std::string sLock = SingleInstance::lockFilePath(sFolder).c_str();
    EXPECT_EQ(tmp.path() + "/dbd.lock", sLock);
    EXPECT_EQ(std::to_string(getpid()) + "\n", TempFolder::readFile(sLock));
    SingleInstance second;
    EXPECT_EQ(SingleInstance::HELD_ELSEWHERE, second.acquire(sFolder));
    // The folder is locked, not the file: with the file deleted, a second start still finds
    // the game there, in this process and in another one.
    ASSERT_EQ(0, std::remove(sLock.c_str()));
    EXPECT_EQ(SingleInstance::HELD_ELSEWHERE, second.acquire(sFolder));
    const pid_t nChild = fork();
    ASSERT_GE(nChild, 0);
    if (nChild == 0)
    {
        first.release(); // the child's copy of the descriptor, not the parent's lock
        SingleInstance other;
        _exit(other.acquire(sFolder) == SingleInstance::HELD_ELSEWHERE ? 0 : 1);
    }
    int nStatus = 0;
    ASSERT_EQ(nChild, waitpid(nChild, &nStatus, 0));
    EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) << "another process got the lock";
    // Once the first lets go, the next start has it.
    first.release();
    EXPECT_EQ(SingleInstance::ACQUIRED, second.acquire(sFolder));
}

TEST(SingleInstance, FolderThatCannotBeOpenedKeepsTheGameFromStarting)
{
    TempFolder tmp;
    // A folder that is not there: there is nothing to lock.
    const RIR::String sMissing = (tmp.path() + "/missing/").c_str();
    SingleInstance instance;
    EXPECT_EQ(SingleInstance::FAILED, instance.acquire(sMissing));
    EXPECT_EQ("no lock on the game's folder: can't open " + tmp.path() +
                  "/missing/ (No such file or directory)",
              instance.getReport().c_str());
    // So two games never run on the folder without a lock: the second fails the same way.
    SingleInstance second;
    EXPECT_EQ(SingleInstance::FAILED, second.acquire(sMissing));
}

TEST(SingleInstance, OddFileInTheLockFilesPlaceIsSetAsideAndNeverFollowed)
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
        const RIR::String sFolder = folderOf(tmp);
        const std::string sLock = SingleInstance::lockFilePath(sFolder).c_str();
        const std::string sTarget = tmp.writeFile("somebody's file", "untouched");
        c.make(sLock, sTarget);
        SingleInstance instance;
        ASSERT_EQ(SingleInstance::ACQUIRED, instance.acquire(sFolder));
        EXPECT_EQ(sLock + " was " + c.pszWhat + "; kept aside as " + sLock + ".bad",
                  instance.getReport().c_str());
        struct stat st;
        ASSERT_EQ(0, lstat(sLock.c_str(), &st));
        EXPECT_TRUE(S_ISREG(st.st_mode)) << "a fresh lock file in its place";
        EXPECT_EQ(0, lstat((sLock + ".bad").c_str(), &st)) << "the odd file kept for a look";
        EXPECT_EQ("untouched", TempFolder::readFile(sTarget));
    }
}

// An odd file that cannot be set aside (every place for a copy taken) costs only the raise: the
// folder is locked all the same, and the report says what is missing.
TEST(SingleInstance, LockFileThatCannotBeMadeStillLocksTheFolder)
{
    TempFolder tmp;
    const RIR::String sFolder = folderOf(tmp);
    const std::string sLock = SingleInstance::lockFilePath(sFolder).c_str();
    ASSERT_EQ(0, mkfifo(sLock.c_str(), 0600));
    tmp.writeFile("dbd.lock.bad", "1");
    for (int i = 1; i <= 4; ++i)
        tmp.writeFile("dbd.lock.bad." + std::to_string(i), "1");
    SingleInstance first;
    ASSERT_EQ(SingleInstance::ACQUIRED, first.acquire(sFolder));
    EXPECT_EQ(sLock + " is a FIFO and cannot be kept aside: every place for a copy is taken (" +
                  sLock + ".bad to " + sLock +
                  ".bad.4); a second start cannot bring this game to the front",
              first.getReport().c_str());
    SingleInstance second;
    EXPECT_EQ(SingleInstance::HELD_ELSEWHERE, second.acquire(sFolder));
}

} // namespace
