// User and machine queries: the login name from the account entry when there is one, the
// account's home folder whatever HOME says, and the forms of the OS and memory figures the log
// prints.
#include "app/sysinfo.h"

#include "testkit/savedvariable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <sys/utsname.h>
#include <unistd.h>

namespace
{

TEST(SysInfo, UserAndHomeComeFromTheAccount)
{
    SavedVariable savedUser("USER");
    SavedVariable savedHome("HOME");
    const struct passwd* pEntry = getpwuid(geteuid());

    setenv("USER", "someone-else", 1);
    if (pEntry)
        EXPECT_STREQ(pEntry->pw_name, getUserName().c_str()) << "the account entry goes first";
    else
        EXPECT_STREQ("someone-else", getUserName().c_str());

    // The account's home, whatever HOME says.
    for (const char* pszHome : {"/home/from-env", "relative", ""})
    {
        setenv("HOME", pszHome, 1);
        EXPECT_STREQ(pEntry ? pEntry->pw_dir : "", getAccountHomeFolder().c_str()) << pszHome;
    }
}

TEST(SysInfo, FiguresForTheLog)
{
    struct utsname info;
    ASSERT_EQ(0, uname(&info));
    const std::string sOS = getOSVersionText().c_str();
    EXPECT_EQ(0u, sOS.find(std::string(info.sysname) + " ")) << sOS;
    EXPECT_EQ(sOS.size() - 1, sOS.find("[" + std::string(info.release) + "]") +
                                  std::string(info.release).size() + 1)
        << sOS;

    int nAvailable = -1;
    int nTotal = -1;
    getMemoryStatus(&nAvailable, &nTotal);
    EXPECT_GT(nTotal, 0);
    EXPECT_GT(nAvailable, 0);
    EXPECT_LE(nAvailable, nTotal);
    getMemoryStatus(nullptr, nullptr); // either pointer may be left out
}

} // namespace
