// The cast day of a content test program (castdaytest.h).
#include "castdaytest.h"

#include "world/dollyoutfit.h"

#include <set>
#include <sstream>
#include <utility>

namespace
{

CastDay* g_pDay = nullptr;

// gtest runs this once around the whole program: SetUp builds the day before the first test and
// TearDown deletes it after the last.
class CastDayEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { g_pDay = new CastDay(DBD_CONTENT_GAME_DIR); }
    void TearDown() override
    {
        delete g_pDay;
        g_pDay = nullptr;
    }
};

// gtest takes ownership of the environment; the pointer is kept only so that registration runs
// during static initialisation.
const ::testing::Environment* const g_pEnvironment =
    ::testing::AddGlobalTestEnvironment(new CastDayEnvironment);

} // namespace

CastDay* castDay()
{
    return g_pDay;
}

std::vector<int> heroineCuts()
{
    std::vector<int> lOutfits;
    std::set<std::pair<int, bool>> cuts;
    for (int nOutfit = 0; nOutfit < DOLLY_OUTFIT_COUNT; ++nOutfit)
    {
        const DollyOutfit& outfit = getDollyOutfit(nOutfit);
        // insert's second is false for a pair already seen, so only the first outfit of each cut
        // is kept.
        if (cuts.insert({outfit.nPants, outfit.bBareLegs}).second)
            lOutfits.push_back(nOutfit);
    }
    return lOutfits;
}

std::string listed(const std::vector<std::string>& lLines, const char* pszWhat)
{
    std::ostringstream out;
    out << lLines.size() << " " << pszWhat;
    // The count covers every line, but only 40 are listed.
    for (size_t n = 0; n < lLines.size() && n < 40; ++n)
        out << "\n  " << lLines[n];
    return out.str();
}
