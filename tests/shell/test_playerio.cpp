// Player profiles: the keys, deleting with the shift, the default-name flag, ids from an
// injected clock (unique even within one second), findPlayerByUID, selecting, and the first
// automatic player made from the login name.
#include "shellfixture.h"

#include "shell/playerio.h"

#include "rir2/exception.h"
#include "rir2/tests/raises.h"

namespace
{

// One player slot as plain strings. operator== compares it whole, and operator<< prints it in
// failure messages.
struct Slot
{
    std::string sName;
    std::string sUID;
    bool bDefault;
};

class PlayerTest : public ShellStoreTest
{
protected:
    // Stores the slots from 0 up, the rest free.
    void storeSlots(const std::vector<Slot>& slots)
    {
        // Slots from the vector go in from 0 up. The rest of the list stays default-built, that is
        // free, and all of it is saved.
        PlayerList list;
        for (size_t i = 0; i < slots.size(); ++i)
        {
            list.sName[i] = slots[i].sName.c_str();
            list.uid[i] = slots[i].sUID.c_str();
            list.defaultName[i] = slots[i].bDefault;
        }
        savePlayerList(list);
    }
    // The ten slots as stored.
    std::vector<Slot> slots() const
    {
        PlayerList list;
        loadPlayerList(list);
        std::vector<Slot> result;
        for (int i = 0; i < PLAYER_SLOTS; ++i)
            result.push_back({list.sName[i].c_str(), list.uid[i].c_str(), list.defaultName[i]});
        return result;
    }
};

// Declared in the test's namespace, where gtest's EXPECT_EQ on Slot and on vectors of Slot finds
// it.
bool operator==(const Slot& a, const Slot& b)
{
    return a.sName == b.sName && a.sUID == b.sUID && a.bDefault == b.bDefault;
}

std::ostream& operator<<(std::ostream& out, const Slot& s)
{
    return out << "{" << s.sName << "," << s.sUID << "," << s.bDefault << "}";
}

// A slot with no keys reads like this: empty name, empty id and the flag off.
const Slot FREE = {"", "", false};

} // namespace

// Each slot's keys end in the slot index. Slot 4's "true" reads as false because only the exact
// text "TRUE" sets the flag.
TEST_F(PlayerTest, SlotsLiveUnderTheirKeys)
{
    set("SavedPlayerName_3", "Anna");
    set("SavedPlayerUID_3", "00000001000000000");
    set("SavedPlayerNameDefault_3", "TRUE");
    set("SavedPlayerNameDefault_4", "true");
    const std::vector<Slot> stored = slots();
    EXPECT_EQ((Slot{"Anna", "00000001000000000", true}), stored[3]);
    EXPECT_FALSE(stored[4].bDefault) << "only exactly TRUE is true";
    EXPECT_EQ(FREE, stored[0]) << "missing keys read as a free slot";

    // Changing one flag rewrites the keys of all ten slots, so slot 9 now has an empty name and
    // "FALSE". This happens in the settings only, not in the file.
    setDefaultPlayerName(3, false);
    EXPECT_EQ("FALSE", setting("SavedPlayerNameDefault_3"));
    EXPECT_EQ("", setting("SavedPlayerName_9")) << "all ten slots written";
    EXPECT_EQ("FALSE", setting("SavedPlayerNameDefault_9"));
    EXPECT_TRUE(savedFile().empty()) << "the settings file is not written";
}

// Deleting slot n moves every later slot up by one and frees the last one. A free slot moves like
// any other, so {A, FREE, C} without slot 0 becomes {FREE, C}.
TEST_F(PlayerTest, DeleteShiftsLaterSlotsUp)
{
    const Slot A = {"A", "AAAA", true};
    const Slot B = {"B", "BBBB", false};
    const Slot C = {"C", "CCCC", false};
    const Slot J = {"J", "JJJJ", true};
    struct Case
    {
        const char* pszName;
        std::vector<Slot> before;
        int nDelete;
        std::vector<Slot> after; // slots 0.. (the rest free)
    };
    const std::vector<Case> cases = {
        {"first of three", {A, B, C}, 0, {B, C}},
        {"middle", {A, B, C}, 1, {A, C}},
        {"last used", {A, B, C}, 2, {A, B}},
        {"a gap moves up too", {A, FREE, C}, 0, {FREE, C}},
        {"slot 9 only empties slot 9",
         {A, B, C, A, B, C, A, B, C, J},
         9,
         {A, B, C, A, B, C, A, B, C}},
        {"slot 0 of a full list", {J, B, C, A, B, C, A, B, C, A}, 0, {B, C, A, B, C, A, B, C, A}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Clears all slots first, so nothing from the previous case stays behind.
        storeSlots(std::vector<Slot>(PLAYER_SLOTS, FREE));
        storeSlots(c.before);
        deletePlayer(c.nDelete);
        std::vector<Slot> expected = c.after;
        // Pads the expected slots with free ones up to PLAYER_SLOTS, because slots() returns all
        // ten.
        expected.resize(PLAYER_SLOTS, FREE);
        EXPECT_EQ(expected, slots());
    }
}

TEST_F(PlayerTest, DefaultFlagFollowsAddRenameAndSet)
{
    // With -1 the player goes into the lowest free slot. Given a slot index, it replaces that slot
    // but keeps the slot's default flag, while renaming clears the flag.
    const int nSlot = addPlayer("Anna", -1);
    ASSERT_EQ(0, nSlot);
    EXPECT_FALSE(isDefaultPlayerName(0));
    setDefaultPlayerName(0, true);
    EXPECT_TRUE(isDefaultPlayerName(0));

    EXPECT_EQ(0, addPlayer("Bob", 0)) << "replacing a used slot";
    EXPECT_TRUE(isDefaultPlayerName(0)) << "addPlayer leaves the flag as it was";
    EXPECT_EQ("Bob", slots()[0].sName);

    const std::string sUID = slots()[0].sUID;
    renamePlayer(0, "Robert");
    EXPECT_FALSE(isDefaultPlayerName(0));
    EXPECT_EQ((Slot{"Robert", sUID, false}), slots()[0]) << "the id stays";
}

// The id is 16 uppercase hex digits: the low 32 bits of the clock, then the high 32 bits. For
// example, 0x1ABCDEF02 gives "ABCDEF02" then "00000001", and -1 gives all F.
TEST_F(PlayerTest, IdsComeFromTheClockAndStayUnique)
{
    struct Case
    {
        int64_t nTime;
        const char* pszId;
    };
    const Case cases[] = {
        {0x12345678, "1234567800000000"},
        {0x1ABCDEF02LL, "ABCDEF0200000001"},
        {0, "0000000000000000"},
        {-1, "FFFFFFFFFFFFFFFF"},
    };
    for (const Case& c : cases)
    {
        s_nTime = c.nTime;
        EXPECT_EQ(c.pszId, std::string(makeTimeId().c_str()));
    }

    // Within one clock value, the first eight digits count up past the ids already taken:
    // 50000000, 50000001, 50000002.
    s_nTime = 0x50000000;
    EXPECT_EQ(0, addPlayer("A", -1));
    EXPECT_EQ(1, addPlayer("B", -1)) << "the same second";
    EXPECT_EQ(2, addPlayer("C", -1));
    EXPECT_EQ("5000000000000000", slots()[0].sUID);
    EXPECT_EQ("5000000100000000", slots()[1].sUID) << "counted up past the taken id";
    EXPECT_EQ("5000000200000000", slots()[2].sUID);

    // Ids 50000000 to 50000002 are taken while slot 0 is replaced, so the new player gets
    // 50000003.
    EXPECT_EQ(0, addPlayer("D", 0)) << "a replaced player's id is not handed on";
    EXPECT_EQ("5000000300000000", slots()[0].sUID);

    s_nTime = 0x60000000;
    EXPECT_EQ(3, addPlayer("E", -1));
    EXPECT_EQ("6000000000000000", slots()[3].sUID) << "a new second needs no counting";
}

// With all ten slots used, -1 is returned and the stored slots stay exactly as they were.
TEST_F(PlayerTest, AddIntoAFullListWritesNothing)
{
    std::vector<Slot> full;
    for (int i = 0; i < PLAYER_SLOTS; ++i)
        full.push_back({"P" + std::to_string(i), "ID" + std::to_string(i), i == 4});
    storeSlots(full);
    EXPECT_EQ(-1, addPlayer("Late", -1));
    EXPECT_EQ(full, slots());
}

TEST_F(PlayerTest, FindPlayerByUID)
{
    storeSlots({{"A", "X1", false}, FREE, {"C", "X2", false}, {"D", "X1", false}, FREE});
    struct Case
    {
        const char* pszUID;
        int nSlot;
    };
    // The lookup is an exact, case-sensitive match, and the lowest slot wins. An empty id finds
    // the lowest free slot, which is 1 here.
    const Case cases[] = {
        {"X1", 0},           // duplicates: the lower slot
        {"X2", 2},  {"", 1}, // the lowest free slot
        {"x1", -1},          // exact match only
        {"X", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nSlot, findPlayerByUID(c.pszUID)) << c.pszUID;

    // Every slot is used, so there is no free slot for the empty id to find.
    storeSlots(std::vector<Slot>(PLAYER_SLOTS, {"P", "ID", false}));
    EXPECT_EQ(-1, findPlayerByUID("")) << "no free slot";
}

TEST_F(PlayerTest, SelectCopiesNameAndIdOfAUsedSlot)
{
    storeSlots({{"Anna", "A1", false}, FREE});
    // Selecting copies the slot's name and id into PlayerName and PlayerUID. A later rename
    // changes only the slot.
    selectPlayer(0);
    EXPECT_EQ("Anna", setting("PlayerName"));
    EXPECT_EQ("A1", setting("PlayerUID"));
    renamePlayer(0, "Annie");
    EXPECT_EQ("Anna", setting("PlayerName")) << "a copy, until selected again";

    // Bad input raises RIR::AssertFailException with the condition as its message: an empty slot
    // for select, an index of 10 for delete. The current player stays unchanged.
    EXPECT_EQ("Assertion failed : pData.sName[nIdx].getLength() > 0",
              messageOf<RIR::AssertFailException>([] { selectPlayer(1); }));
    EXPECT_EQ("Assertion failed : nIdx >= 0 && nIdx < PLAYER_SLOTS",
              messageOf<RIR::AssertFailException>([] { deletePlayer(10); }));
    EXPECT_EQ("A1", setting("PlayerUID"));
}

TEST_F(PlayerTest, LoginNameFilter)
{
    // Gives the text "DefaultPlayerName" the value "Stranger", which is used wherever a login name
    // is refused.
    loadTexts("DefaultPlayerName Stranger\n");
    struct Case
    {
        const char* pszLogin;
        const char* pszName;
    };
    // Each login maps to the expected name. The empty login and the refused ones give "Stranger",
    // and the others are kept as they are.
    const Case cases[] = {
        {"Anna", "Anna"},         {"Administrator", "Stranger"},
        {"SUSUMU", "Stranger"},   {"theUser2", "Stranger"},
        {"", "Stranger"},         {"Usual", "Stranger"},
        {"Hank Doe", "Hank Doe"}, {"adm", "adm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pszName, std::string(chooseDefaultPlayerName(c.pszLogin).c_str()))
            << c.pszLogin;
}

TEST_F(PlayerTest, FirstPlayerIsMadeOnceFromTheLoginName)
{
    loadTexts("DefaultPlayerName Stranger\n");
    // With no players, one is made in slot 0 from the filtered login name, flagged as default and
    // selected. Its id matches what the clock value 0x12345678 gives in the id table.
    EXPECT_EQ(0, ensureDefaultPlayer("Administrator"));
    EXPECT_EQ((Slot{"Stranger", "1234567800000000", true}), slots()[0]);
    EXPECT_EQ("Stranger", setting("PlayerName"));
    EXPECT_EQ("1234567800000000", setting("PlayerUID"));

    storeSlots({FREE, FREE, {"Cid", "C9", false}});
    // When any player already exists, the lowest used slot (2 here) is selected and no new player
    // is made.
    EXPECT_EQ(2, ensureDefaultPlayer("Anna")) << "an existing player is selected";
    EXPECT_EQ("C9", setting("PlayerUID"));
    EXPECT_EQ(FREE, slots()[0]);
}

TEST_F(PlayerTest, NamesAreCutToTheNameEntrysLengthWhenRead)
{
    // Names of 100000 characters in a damaged or hostile store: read as their first 16
    // characters (UTF-8 characters, not bytes); what is stored stays until the game writes it.
    const std::string sHuge = std::string(100000, 'N');
    // The name is 20 characters of two UTF-8 bytes each, so cutting it to 16 characters keeps the
    // first 32 bytes.
    std::string sWide;
    for (int i = 0; i < 20; ++i)
        sWide += "\xC3\x91"; // 20 characters of two bytes
    set("SavedPlayerName_1", sHuge.c_str());
    set("SavedPlayerUID_1", "ID1");
    set("SavedPlayerName_2", sWide.c_str());
    set("PlayerName", sHuge.c_str());
    const std::vector<Slot> stored = slots();
    EXPECT_EQ(std::string(16, 'N'), stored[1].sName);
    EXPECT_EQ(sWide.substr(0, 32), stored[2].sName);
    EXPECT_EQ(std::string(16, 'N'), std::string(getCurrentPlayerName().c_str()));
    // Reading cuts only the copy. The stored keys keep their full length until the game writes
    // them.
    EXPECT_EQ(sHuge, setting("SavedPlayerName_1"));
    EXPECT_EQ(sHuge, setting("PlayerName"));
    // Selecting stores the name as read; a name given to add or rename is cut too.
    selectPlayer(1);
    EXPECT_EQ(std::string(16, 'N'), setting("PlayerName"));
    const int nSlot = addPlayer(sHuge.c_str(), 3);
    EXPECT_EQ(std::string(16, 'N'), setting("SavedPlayerName_3"));
    renamePlayer(nSlot, ("Bartholomew " + sHuge).c_str());
    // "Bartholomew " is 12 characters, so 4 of the N's fit into the 16.
    EXPECT_EQ("Bartholomew NNNN", setting("SavedPlayerName_3"));
    EXPECT_EQ("Stranger", std::string(boundPlayerName("Stranger").c_str()));
}

TEST_F(PlayerTest, NamesAreReadWithoutControlCharacters)
{
    // Dropped before the cut, so a name keeps as many characters as it can show.
    set("SavedPlayerName_0", (std::string(20, '\n') + "Ann\tMarie\r\x7F\x01 Lee-Smithson").c_str());
    set("SavedPlayerUID_0", "ID0");
    set("PlayerName", "Bob\n===");
    // Control characters go first, then the cut, so "AnnMarie Lee-Smithson" (21 characters)
    // becomes its first 16.
    EXPECT_EQ("AnnMarie Lee-Smi", slots()[0].sName);
    EXPECT_EQ("Bob===", std::string(getCurrentPlayerName().c_str()));
    // UTF-8 text other than control characters stays as it is.
    const std::string sAccented = std::string("\xC3\x91") + "and\xC3\xBA";
    // Multibyte UTF-8 characters that are not control characters pass through unchanged.
    EXPECT_EQ(sAccented, std::string(boundPlayerName(sAccented.c_str()).c_str()));
    // When every character is a control character, an empty string is left.
    EXPECT_EQ("", std::string(withoutControlCharacters("\n\r\t\x1B").c_str()));
}
