#include "app/registry.h"

#include "app/datafolder.h"
#include "app/userfile.h"

#include "rir2/calltrace.h"
#include "rir2/list.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

struct RegistryKey
{
    RIR::String m_sPath; // normalised, "" for the root
    bool m_bForWrite;
};

namespace
{

const char* const DEFAULT_SUBFOLDER = "Quillmoor/DustbowlDolly";
const char* const DEFAULT_FILE_NAME = "registry.txt";

RegistryKey g_currentUserRoot = {RIR::String(), false};

// Keys handed out by openRegistryKey and not closed yet.
std::set<const RegistryKey*>& openKeys()
{
    static std::set<const RegistryKey*>* s_pKeys = new std::set<const RegistryKey*>();
    return *s_pKeys;
}

RIR::String& registryFileOverride()
{
    static RIR::String* s_pPath = new RIR::String();
    return *s_pPath;
}

// One line of the store: a key, a value of a key, or a line kept as read.
struct Record
{
    enum Type
    {
        RT_KEY,
        RT_VALUE,
        RT_OTHER
    };
    Type m_nType;
    RIR::String m_sKey;  // normalised key path (RT_KEY, RT_VALUE)
    RIR::String m_sName; // value name (RT_VALUE)
    RIR::String m_sText; // value text (RT_VALUE) or the whole line (RT_OTHER)
};

// The parts of a key path joined by single backslashes.
RIR::String normaliseKey(const char* pszPath)
{
    RIR_TRACE("normaliseKey");
    if (!pszPath)
        return "";
    return RIR::String(pszPath).split("\\").join("\\");
}

// The path of pszSubKey below the key hRoot.
RIR::String joinKey(const RegistryKey* pRoot, const char* pszSubKey)
{
    RIR_TRACE("joinKey");
    const RIR::String sSub = normaliseKey(pszSubKey);
    if (pRoot->m_sPath.length() == 0)
        return sSub;
    if (sSub.length() == 0)
        return pRoot->m_sPath;
    return pRoot->m_sPath + "\\" + sSub;
}

bool isValidHandle(const RegistryKey* pKey)
{
    return pKey == &g_currentUserRoot || (pKey && openKeys().count(pKey) > 0);
}

bool sameText(const RIR::String& a, const RIR::String& b)
{
    return a.toLower() == b.toLower();
}

std::string escapeField(const RIR::String& sText)
{
    std::string sOut;
    for (const char* p = sText.c_str(); *p; ++p)
    {
        switch (*p)
        {
        case '%':
            sOut += "%25";
            break;
        case '\t':
            sOut += "%09";
            break;
        case '\n':
            sOut += "%0A";
            break;
        case '\r':
            sOut += "%0D";
            break;
        case '#':
            sOut += "%23";
            break;
        default:
            sOut += *p;
        }
    }
    return sOut;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Undoes escapeField; a "%" not followed by two hex digits stays as it is. A "%00" would end
// the text early and is kept as written.
RIR::String unescapeField(const std::string& sField)
{
    std::string sOut;
    for (size_t i = 0; i < sField.size(); ++i)
    {
        if (sField[i] == '%' && i + 2 < sField.size() && hexDigit(sField[i + 1]) >= 0 &&
            hexDigit(sField[i + 2]) >= 0)
        {
            const char c = (char)(hexDigit(sField[i + 1]) * 16 + hexDigit(sField[i + 2]));
            if (c != 0)
            {
                sOut += c;
                i += 2;
                continue;
            }
        }
        sOut += sField[i];
    }
    return RIR::String(sOut.c_str());
}

// The whole store file into *psAll; a missing file (or folder) reads as empty. False when a file
// is there but cannot be read whole: no permission, a read error, reads that signals keep
// interrupting (callUninterrupted), something other than a regular file in its place.
bool readStoreFile(std::string* psAll)
{
    RIR_TRACE("readStoreFile");
    // A per-user file: no link followed, no FIFO waited on.
    const int nFd = openUserFile(getRegistryFile().c_str(), O_RDONLY, 0, nullptr);
    if (nFd < 0)
        return errno == ENOENT || errno == ENOTDIR;
    char aChunk[4096];
    ssize_t nRead;
    while ((nRead = callUninterrupted([&] { return ::read(nFd, aChunk, sizeof aChunk); })) > 0)
        psAll->append(aChunk, (size_t)nRead);
    ::close(nFd);
    return nRead == 0;
}

// Reads the store into *paRecords; a missing file is an empty store. False when the file could
// not be read whole (readStoreFile): the store is then empty and must not be written, or the
// write would replace what could not be read.
bool loadStore(std::vector<Record>* paRecords)
{
    RIR_TRACE("loadStore");
    std::vector<Record>& aRecords = *paRecords;
    aRecords.clear();
    std::string sAll;
    if (!readStoreFile(&sAll))
        return false;

    size_t nStart = 0;
    while (nStart < sAll.size())
    {
        size_t nEnd = sAll.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = sAll.size();
        std::string sLine = sAll.substr(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        // A file edited with carriage-return line ends reads the same.
        if (!sLine.empty() && sLine.back() == '\r')
            sLine.pop_back();

        std::vector<std::string> aFields;
        size_t nFrom = 0;
        for (;;)
        {
            const size_t nTab = sLine.find('\t', nFrom);
            aFields.push_back(sLine.substr(nFrom, nTab == std::string::npos ? nTab : nTab - nFrom));
            if (nTab == std::string::npos)
                break;
            nFrom = nTab + 1;
        }
        Record rec;
        if (!sLine.empty() && sLine[0] != '#' && aFields.size() == 1)
        {
            rec.m_nType = Record::RT_KEY;
            rec.m_sKey = normaliseKey(unescapeField(aFields[0]).c_str());
        }
        else if (!sLine.empty() && sLine[0] != '#' && aFields.size() == 3)
        {
            rec.m_nType = Record::RT_VALUE;
            rec.m_sKey = normaliseKey(unescapeField(aFields[0]).c_str());
            rec.m_sName = unescapeField(aFields[1]);
            rec.m_sText = unescapeField(aFields[2]);
        }
        else
        {
            rec.m_nType = Record::RT_OTHER;
            rec.m_sText = RIR::String(sLine.data(), (int)sLine.size());
        }
        aRecords.push_back(rec);
    }
    return true;
}

// Writes the store whole through a temporary file renamed over the old one.
bool saveStore(const std::vector<Record>& aRecords)
{
    RIR_TRACE("saveStore");
    std::string sAll;
    for (const Record& rec : aRecords)
    {
        if (rec.m_nType == Record::RT_OTHER)
            sAll += rec.m_sText.c_str();
        else
        {
            sAll += escapeField(rec.m_sKey);
            if (rec.m_nType == Record::RT_VALUE)
            {
                sAll += '\t';
                sAll += escapeField(rec.m_sName);
                sAll += '\t';
                sAll += escapeField(rec.m_sText);
            }
        }
        sAll += '\n';
    }

    const RIR::String sPath = getRegistryFile();
    if (sPath.length() == 0)
        return false;
    // A name of its own, made exclusively: no link put at a fixed name is written through.
    std::string sTemp = std::string(sPath.c_str()) + ".tmpXXXXXX";
    RIR_TRACE_LINE();
    const int nFd = ::mkostemp(&sTemp[0], O_CLOEXEC);
    if (nFd < 0)
        return false;
    // Straight to the descriptor, every write interrupted by a signal made again
    // (writeUninterrupted): a buffered stream would give up on the first interruption.
    bool bOk = RIR::writeUninterrupted(nFd, sAll.data(), sAll.size()) == sAll.size();
    bOk = ::close(nFd) == 0 && bOk;
    if (bOk)
        bOk = std::rename(sTemp.c_str(), sPath.c_str()) == 0;
    if (!bOk)
        std::remove(sTemp.c_str());
    return bOk;
}

// Whether the key sPath or a key below it is in the store; the root always exists.
bool keyExists(const std::vector<Record>& aRecords, const RIR::String& sPath)
{
    RIR_TRACE("keyExists");
    if (sPath.length() == 0)
        return true;
    const RIR::String sLower = sPath.toLower();
    const RIR::String sPrefix = sLower + "\\";
    for (const Record& rec : aRecords)
    {
        if (rec.m_nType == Record::RT_OTHER)
            continue;
        const RIR::String sKey = rec.m_sKey.toLower();
        if (sKey == sLower || std::strncmp(sKey.c_str(), sPrefix.c_str(), sPrefix.length()) == 0)
            return true;
    }
    return false;
}

} // namespace

const HKEY HKEY_CURRENT_USER = &g_currentUserRoot;

void setRegistryFile(const char* pszPath)
{
    RIR_TRACE("setRegistryFile");
    registryFileOverride() = pszPath;
}

RIR::String getRegistryFile()
{
    RIR_TRACE("getRegistryFile");
    const RIR::String& sOverride = registryFileOverride();
    if (sOverride.length() > 0)
        return sOverride;
    // Without its folder there is no store, never one in another folder.
    const RIR::String sFolder = getDataFolder(DEFAULT_SUBFOLDER);
    return sFolder.length() == 0 ? RIR::String() : sFolder + DEFAULT_FILE_NAME;
}

bool createRegistryKey(HKEY hRoot, const char* pszSubKey)
{
    RIR_TRACE("createRegistryKey");
    try
    {
        if (!isValidHandle(hRoot))
            return false;
        const RIR::String sPath = joinKey(hRoot, pszSubKey);
        std::vector<Record> aRecords;
        if (!loadStore(&aRecords))
            return false;
        if (keyExists(aRecords, sPath))
            return true;
        Record rec;
        rec.m_nType = Record::RT_KEY;
        rec.m_sKey = sPath;
        aRecords.push_back(rec);
        return saveStore(aRecords);
    }
    catch (...)
    {
        return false;
    }
}

HKEY openRegistryKey(HKEY hRoot, const char* pszSubKey, bool bForWrite)
{
    RIR_TRACE("openRegistryKey");
    try
    {
        if (!isValidHandle(hRoot))
            return nullptr;
        const RIR::String sPath = joinKey(hRoot, pszSubKey);
        std::vector<Record> aRecords;
        loadStore(&aRecords);
        if (!keyExists(aRecords, sPath))
            return nullptr;
        RegistryKey* pKey = new RegistryKey{sPath, bForWrite};
        openKeys().insert(pKey);
        return pKey;
    }
    catch (...)
    {
        return nullptr;
    }
}

void closeRegistryKey(HKEY hKey)
{
    RIR_TRACE("closeRegistryKey");
    if (hKey == HKEY_CURRENT_USER || openKeys().erase(hKey) == 0)
        return;
    delete hKey;
}

bool writeRegistryString(HKEY hRoot, const char* pszSubKey, const char* pszValueName,
                         const char* pszText)
{
    RIR_TRACE("writeRegistryString");
    try
    {
        HKEY hKey = openRegistryKey(hRoot, pszSubKey, true);
        if (!hKey)
            return false;
        const RIR::String sPath = hKey->m_sPath;
        closeRegistryKey(hKey);

        const RIR::String sName = pszValueName;
        std::vector<Record> aRecords;
        if (!loadStore(&aRecords))
            return false;
        bool bReplaced = false;
        for (Record& rec : aRecords)
        {
            if (rec.m_nType == Record::RT_VALUE && sameText(rec.m_sKey, sPath) &&
                sameText(rec.m_sName, sName))
            {
                rec.m_sText = pszText;
                bReplaced = true;
                break;
            }
        }
        if (!bReplaced)
        {
            Record rec;
            rec.m_nType = Record::RT_VALUE;
            rec.m_sKey = sPath;
            rec.m_sName = sName;
            rec.m_sText = pszText;
            aRecords.push_back(rec);
        }
        return saveStore(aRecords);
    }
    catch (...)
    {
        return false;
    }
}

int readRegistryValue(HKEY hRoot, const char* pszSubKey, const char* pszValueName, void* pBuffer,
                      int nSize)
{
    RIR_TRACE("readRegistryValue");
    try
    {
        if (!pBuffer || nSize <= 0)
            return 0;
        HKEY hKey = openRegistryKey(hRoot, pszSubKey, false);
        if (!hKey)
            return 0;
        const RIR::String sPath = hKey->m_sPath;
        closeRegistryKey(hKey);

        const RIR::String sName = pszValueName;
        std::vector<Record> aRecords;
        loadStore(&aRecords);
        for (const Record& rec : aRecords)
        {
            if (rec.m_nType == Record::RT_VALUE && sameText(rec.m_sKey, sPath) &&
                sameText(rec.m_sName, sName))
            {
                const int nBytes = rec.m_sText.length() + 1;
                if (nBytes > nSize)
                    return 0;
                std::memcpy(pBuffer, rec.m_sText.c_str(), (size_t)nBytes);
                return nBytes;
            }
        }
        return 0;
    }
    catch (...)
    {
        return 0;
    }
}
