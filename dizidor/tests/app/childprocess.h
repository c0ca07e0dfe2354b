// The child processes that tests run their checks in (EXPECT_EXIT), and another account such a
// child may act as.
//
// A child that acts as another account keeps root as its saved ids and takes root back just
// before it ends. What runs at the exit reads files by their path in the checkout (the leak
// checker its suppressions file), and another account may not reach them where the checkout
// stands in a private folder (root's home, a folder made by mktemp -d: mode 0700). While the
// checks run, the real and effective ids are the account's, and so is every file access.
#ifndef DIZIDOR_TESTS_APP_CHILDPROCESS_H
#define DIZIDOR_TESTS_APP_CHILDPROCESS_H

#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <string>
#include <unistd.h>

// Makes nUid and nGid the real and effective user and group ids, without supplementary groups;
// root stays the saved ids. Needs root. False (errno set) when that cannot be done.
inline bool actAsAccount(uid_t nUid, gid_t nGid)
{
    return setgroups(0, nullptr) == 0 && setresgid(nGid, nGid, 0) == 0 &&
           setresuid(nUid, nUid, 0) == 0;
}

// Ends the child process with nCode (what EXPECT_EXIT in the parent sees), as root again when it
// acts as another account (actAsAccount), so that the work done at the exit has the rights the
// test started with.
[[noreturn]] inline void leaveChild(int nCode)
{
    uid_t nReal = 0;
    uid_t nEffective = 0;
    uid_t nSaved = 0;
    if (getresuid(&nReal, &nEffective, &nSaved) == 0 && nEffective != 0 && nSaved == 0)
    {
        if (seteuid(0) != 0 || setegid(0) != 0)
            std::fprintf(stderr, "could not take root back before the exit\n");
    }
    std::exit(nCode);
}

// Ends the child process the checks run in: the reason on standard error, exit 1.
[[noreturn]] inline void failInChild(const std::string& sWhat)
{
    std::fprintf(stderr, "%s\n", sWhat.c_str());
    leaveChild(1);
}

#endif
