// A small tmpfs for tests that need a file system of their own (a full disk, a read-only
// folder). Mounting needs root; the tests skip with a message otherwise.
#ifndef DIZIDOR_TESTS_APP_TMPFSMOUNT_H
#define DIZIDOR_TESTS_APP_TMPFSMOUNT_H

#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

// In a mount namespace of the calling process's own, so that nobody else sees the mount and it
// goes with the process: a tmpfs with the options at sFolder. False (errno set) when that cannot
// be done.
inline bool mountTmpfs(const std::string& sFolder, const char* pszOptions)
{
    return unshare(CLONE_NEWNS) == 0 &&
           mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tmpfs", sFolder.c_str(), "tmpfs", 0, pszOptions) == 0;
}

// Whether mountTmpfs works here, tried in a child process.
inline bool canMountTmpfs(const std::string& sFolder)
{
    const pid_t nChild = fork();
    if (nChild == 0)
        _exit(mountTmpfs(sFolder, "size=4k") ? 0 : 1);
    int nStatus = 0;
    return nChild > 0 && waitpid(nChild, &nStatus, 0) == nChild && WIFEXITED(nStatus) &&
           WEXITSTATUS(nStatus) == 0;
}

#endif
