// The layout rules on small made-up screens.
#include "layoutrules.h"

#include <gtest/gtest.h>

TEST(LayoutRules, EmptyScreenHasNoFinding)
{
    EXPECT_TRUE(checkLayout({}, {}, LayoutCheckOptions()).empty());
}
