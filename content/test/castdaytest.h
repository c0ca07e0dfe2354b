// The cast day of a content test program: one saloon day of the built packs (castday.h), made
// before the program's first test and gone after its last, shared by all its tests. A test that
// needs it starts with REQUIRE_CAST_DAY(): it is skipped when the build has no packs and fails
// when the day could not be loaded.
//
//     TEST(Cast, Something)
//     {
//         REQUIRE_CAST_DAY();
//         RIR::SmartPtr<Character> pGuest = castDay()->createGuest(CC_THIEF, 7);
//     }
#ifndef DBD_CONTENT_TEST_CASTDAYTEST_H
#define DBD_CONTENT_TEST_CASTDAYTEST_H

#include "castday.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The day; null outside the program's tests.
CastDay* castDay();

// The heroine's outfits (0..8) that show each cut of skirt and legs once: the first outfit of
// each pair of skirt and bare legs.
std::vector<int> heroineCuts();

// The lines for a failure message: their count with sWhat ("3 faults"), then the first 40 of them,
// one to a line.
std::string listed(const std::vector<std::string>& lLines, const char* pszWhat);

#define REQUIRE_CAST_DAY()                                                                         \
    do                                                                                             \
    {                                                                                              \
        ASSERT_NE(nullptr, castDay());                                                             \
        if (castDay()->error().find("no packs") == 0)                                              \
            GTEST_SKIP() << castDay()->error();                                                    \
        ASSERT_EQ("", castDay()->error());                                                         \
    } while (0)

#endif
