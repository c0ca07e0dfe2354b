// Player profiles in the settings store (see playerio.h).
#include "shell/playerio.h"

#include "shell/appstore.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"

#include <ctime>
#include <string>

namespace
{

// The id clock unless setIdClock installs another: whole seconds from std::time, widened to 64
// bits.
int64_t systemClock()
{
    return (int64_t)std::time(nullptr);
}

// Read by addPlayer and makeTimeId each time a new id is made.
IdClock s_pIdClock = systemClock;

void checkSlot(int nIdx)
{
    RIR_ASSERT(nIdx >= 0 && nIdx < PLAYER_SLOTS);
}

// Example: ("SavedPlayerUID_", 3) gives "SavedPlayerUID_3".
RIR::String slotKey(const char* pszPrefix, int nIdx)
{
    return RIR::String::format("%s%d", pszPrefix, nIdx);
}

// Compares ids only, so an empty pszUID matches the first slot that has no id.
int findIn(const PlayerList& pData, const char* pszUID)
{
    for (int i = 0; i < PLAYER_SLOTS; ++i)
        if (pData.uid[i] == pszUID)
            return i;
    return -1;
}

} // namespace

RIR::String withoutControlCharacters(const RIR::String& sText)
{
    RIR_TRACE("withoutControlCharacters");
    const char* pszText = sText.c_str();
    const char* p = pszText;
    // The scan stops at the first byte to drop. Bytes of 0x80 and above pass, so multi-byte UTF-8
    // characters are kept whole.
    while (*p && (unsigned char)*p >= 0x20 && *p != 0x7F)
        ++p;
    if (!*p)
        return sText; // the usual case: nothing to drop, nothing copied
    // Example: "Ann\tBo" keeps "Ann" from the scan, the loop drops the tab, and the result is
    // "AnnBo".
    std::string sKept(pszText, (size_t)(p - pszText));
    for (; *p; ++p)
    {
        if ((unsigned char)*p >= 0x20 && *p != 0x7F)
            sKept += *p;
    }
    return RIR::String(sKept.c_str());
}

RIR::String boundPlayerName(const RIR::String& sName)
{
    RIR_TRACE("boundPlayerName");
    // Cleaning comes before the cut, so dropped bytes use up none of the MAX_PLAYER_NAME_LENGTH
    // characters.
    return withoutControlCharacters(sName).utf8Left(MAX_PLAYER_NAME_LENGTH);
}

RIR::String getCurrentPlayerName()
{
    RIR_TRACE("getCurrentPlayerName");
    return boundPlayerName(getStoredValue("PlayerName"));
}

void loadPlayerList(PlayerList& pData)
{
    RIR_TRACE("loadPlayerList");
    for (int i = 0; i < PLAYER_SLOTS; ++i)
    {
        pData.sName[i] = boundPlayerName(getStoredValue(slotKey("SavedPlayerName_", i).c_str()));
        pData.uid[i] = getStoredValue(slotKey("SavedPlayerUID_", i).c_str());
        pData.defaultName[i] =
            getStoredValue(slotKey("SavedPlayerNameDefault_", i).c_str()) == "TRUE";
    }
}

void savePlayerList(const PlayerList& pData)
{
    RIR_TRACE("savePlayerList");
    for (int i = 0; i < PLAYER_SLOTS; ++i)
    {
        setStoredValue(slotKey("SavedPlayerName_", i).c_str(), pData.sName[i].c_str());
        setStoredValue(slotKey("SavedPlayerUID_", i).c_str(), pData.uid[i].c_str());
        setStoredValue(slotKey("SavedPlayerNameDefault_", i).c_str(),
                       pData.defaultName[i] ? "TRUE" : "FALSE");
    }
}

void selectPlayer(int nIdx)
{
    RIR_TRACE("selectPlayer");
    checkSlot(nIdx);
    PlayerList pData;
    loadPlayerList(pData);
    // The check runs on the freshly loaded list, so a slot freed since the caller looked is
    // refused as well.
    if (pData.sName[nIdx].length() == 0)
        RIR_THROW(AssertFailException, "Assertion failed : pData.sName[nIdx].getLength() > 0");
    setStoredValue("PlayerName", pData.sName[nIdx].c_str());
    setStoredValue("PlayerUID", pData.uid[nIdx].c_str());
}

int addPlayer(const char* pszName, int nIdx)
{
    RIR_TRACE("addPlayer");
    PlayerList pData;
    loadPlayerList(pData);
    if (nIdx == -1)
    {
        // A slot counts as free by its name alone; the loop stops at the first free one.
        for (int i = 0; i < PLAYER_SLOTS && nIdx == -1; ++i)
            if (pData.sName[i].length() == 0)
                nIdx = i;
        if (nIdx == -1)
            return -1;
    }
    checkSlot(nIdx);

    // The time's id, counted up past every id a slot holds, the replaced one included (the new
    // player must not inherit the old one's saves).
    int64_t nTime = s_pIdClock();
    RIR::String sUID = formatTimeId(nTime);
    // Example: the clock gives 100 and slot 4 holds formatTimeId(100), so formatTimeId(101) is
    // tried next, and so on until no slot holds the id.
    while (findIn(pData, sUID.c_str()) != -1)
        sUID = formatTimeId(++nTime);

    pData.sName[nIdx] = boundPlayerName(pszName);
    pData.uid[nIdx] = sUID;
    savePlayerList(pData);
    return nIdx;
}

void renamePlayer(int nIdx, const char* pszName)
{
    RIR_TRACE("renamePlayer");
    checkSlot(nIdx);
    PlayerList pData;
    loadPlayerList(pData);
    pData.sName[nIdx] = boundPlayerName(pszName);
    pData.defaultName[nIdx] = false;
    savePlayerList(pData);
}

void deletePlayer(int nIdx)
{
    RIR_TRACE("deletePlayer");
    checkSlot(nIdx);
    PlayerList pData;
    loadPlayerList(pData);
    // Example: deleting slot 2 copies 3 into 2 and 4 into 3, up to 9 into 8; slot 9 is then
    // emptied below.
    for (int k = nIdx; k < PLAYER_SLOTS - 1; ++k)
    {
        pData.sName[k] = pData.sName[k + 1];
        pData.uid[k] = pData.uid[k + 1];
        pData.defaultName[k] = pData.defaultName[k + 1];
    }
    pData.sName[PLAYER_SLOTS - 1] = "";
    pData.uid[PLAYER_SLOTS - 1] = "";
    pData.defaultName[PLAYER_SLOTS - 1] = false;
    savePlayerList(pData);
}

bool isPlayerSlotUsed(int nIdx)
{
    RIR_TRACE("isPlayerSlotUsed");
    checkSlot(nIdx);
    PlayerList pData;
    loadPlayerList(pData);
    return pData.sName[nIdx].length() > 0;
}

bool isDefaultPlayerName(int nIdx)
{
    RIR_TRACE("isDefaultPlayerName");
    checkSlot(nIdx);
    PlayerList pData;
    loadPlayerList(pData);
    return pData.defaultName[nIdx];
}

void setDefaultPlayerName(int nIdx, bool bDefault)
{
    RIR_TRACE("setDefaultPlayerName");
    checkSlot(nIdx);
    PlayerList pData;
    loadPlayerList(pData);
    pData.defaultName[nIdx] = bDefault;
    savePlayerList(pData);
}

int findPlayerByUID(const char* pszUID)
{
    RIR_TRACE("findPlayerByUID");
    PlayerList pData;
    loadPlayerList(pData);
    return findIn(pData, pszUID);
}

void setIdClock(IdClock pClock)
{
    // Null restores systemClock, so s_pIdClock always holds a callable clock.
    s_pIdClock = pClock ? pClock : systemClock;
}

RIR::String formatTimeId(int64_t nTime)
{
    // Negative times keep their two's-complement bits. Example: 0x100000002 gives "00000002" and
    // then "00000001", making "0000000200000001".
    const uint64_t nBits = (uint64_t)nTime;
    return RIR::String::format("%08X%08X", (unsigned)(nBits & 0xFFFFFFFFu),
                               (unsigned)(nBits >> 32));
}

RIR::String makeTimeId()
{
    RIR_TRACE("makeTimeId");
    return formatTimeId(s_pIdClock());
}

RIR::String chooseDefaultPlayerName(const char* pszLoginName)
{
    RIR_TRACE("chooseDefaultPlayerName");
    const RIR::String sLogin(pszLoginName);
    if (sLogin.length() == 0)
        return getText("DefaultPlayerName");
    const RIR::String sLower = sLogin.toLower();
    // find gives -1 when a word is absent. Any of the three words anywhere in the name, as in
    // "Administrator", falls back to the default text.
    if (sLower.find("usu") != -1 || sLower.find("admin") != -1 || sLower.find("user") != -1)
        return getText("DefaultPlayerName");
    return sLogin;
}

int ensureDefaultPlayer(const char* pszLoginName)
{
    RIR_TRACE("ensureDefaultPlayer");
    PlayerList pData;
    loadPlayerList(pData);
    for (int i = 0; i < PLAYER_SLOTS; ++i)
    {
        // The lowest used slot is selected, whatever "PlayerUID" held before.
        if (pData.sName[i].length() > 0)
        {
            selectPlayer(i);
            return i;
        }
    }
    RIR::String sName = chooseDefaultPlayerName(pszLoginName);
    if (sName.length() == 0) // a text table that maps the key to nothing
        sName = "DefaultPlayerName";
    // With no used slot, every name is empty, so -1 makes addPlayer take slot 0.
    const int nIdx = addPlayer(sName.c_str(), -1);
    // addPlayer keeps the slot's old flag, so the default flag is set afterwards.
    setDefaultPlayerName(nIdx, true);
    selectPlayer(nIdx);
    return nIdx;
}
