#include "app/settingsfile.h"

#include "app/userfile.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"
#include "rir2/hash_impl.h"
#include "rir2/list_impl.h"
#include "rir2/memstream.h"
#include "rir2/objectstreamer.h"
#include "rir2/uninterrupted.h"
#include "rir2/zstream.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using RIR::ObjectStreamer;
using RIR::String;
using RIR::ZStream;

namespace
{

// Compression level of the settings file; -1 stands for 9.
const int SETTINGS_ZLIB_LEVEL = -1;
// mkostemp's part of a temporary file's name.
const char* const TEMP_UNIQUE_PART = "XXXXXX";
const int TEMP_UNIQUE_LENGTH = 6;
// A temporary file unchanged for this long belongs to no save under way.
const time_t STALE_TEMP_SECONDS = 60;

// The folder part of a path without its last "/" ("." for a bare name, "/" at the root).
String folderOf(const String& sPath)
{
    const int nSlash = sPath.rfindChar('/');
    return nSlash < 0 ? String(".") : nSlash == 0 ? String("/") : sPath.left(nSlash);
}

// The name after the folder.
String nameOf(const String& sPath)
{
    const int nSlash = sPath.rfindChar('/');
    return nSlash < 0 ? sPath : String(sPath.c_str() + nSlash + 1);
}

// Refuses a table the reader could not read back: every key and value must fit the string
// reader's limit.
void checkLengths(SettingsFile::Table& table)
{
    RIR_TRACE("checkLengths");
    const RIR::List<String> lKeys = table.keys();
    for (int i = 0; i < lKeys.getLength(); ++i)
    {
        const String& sKey = lKeys.get(i);
        const RIR::HashNode<String, String>* pNode = table.findNode(sKey);
        const int nKeyLength = sKey.length();
        const int nValueLength = pNode ? pNode->m_value.length() : 0;
        if (nKeyLength > RIR::STRING_MAX_LENGTH || nValueLength > RIR::STRING_MAX_LENGTH)
            RIR_THROW(BadParmException,
                      String::format("SettingsFile::write : the %s of \"%s\" holds %d bytes, more "
                                     "than the %d a setting can",
                                     nKeyLength > RIR::STRING_MAX_LENGTH ? "key" : "value",
                                     sKey.left(40).c_str(),
                                     nKeyLength > nValueLength ? nKeyLength : nValueLength,
                                     (int)RIR::STRING_MAX_LENGTH)
                          .c_str());
    }
}

// The whole file's bytes: the table through the object streamer into the compressed stream, in
// memory, so that writing the file is one checked transfer of known bytes.
void encodeTable(SettingsFile::Table& table, RIR::MemStream& out)
{
    RIR_TRACE("encodeTable");
    ZStream zip(&out, SETTINGS_ZLIB_LEVEL);
    {
        ObjectStreamer streamer(&zip, false);
        streamer.writeChar(0);
        RIR_TRACE_LINE();
        table.persistTo(streamer);
    }
    RIR_TRACE_LINE();
    zip.finish();
}

[[noreturn]] void raiseWriteError(const char* pszWhat, const String& sPath, int nError)
{
    RIR_THROW(FileAccessException, String::format("SettingsFile::write : can't %s %s (%s)", pszWhat,
                                                  sPath.c_str(), std::strerror(nError))
                                       .c_str());
}

// Writes every byte to the descriptor and makes it durable; the errno of the first failure, 0
// when all went well. A write or sync that keeps being interrupted fails (callUninterrupted).
int writeAll(int nFd, const uint8_t* pData, int nSize)
{
    RIR_TRACE("writeAll");
    if (RIR::writeUninterrupted(nFd, pData, (size_t)nSize) != (size_t)nSize)
        return errno;
    // Synced before the rename, so that a crash of the machine right after it cannot leave an
    // empty file in the old one's place.
    if (callUninterrupted([&] { return ::fsync(nFd); }) != 0 && errno != EINVAL)
        return errno;
    return 0;
}

// Makes the rename durable: the folder's entry is synced too, so that the save reported good is
// the one a crash or a forced read-only remount leaves. The errno of a failure, 0 when it held
// (or the file system cannot sync a folder at all: EINVAL).
int syncFolderOf(const String& sPath)
{
    RIR_TRACE("syncFolderOf");
    const String sFolder = folderOf(sPath);
    const int nFd = callUninterrupted(
        [&] { return ::open(sFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (nFd < 0)
        return errno;
    int nError = 0;
    if (callUninterrupted([&] { return ::fsync(nFd); }) != 0 && errno != EINVAL)
        nError = errno;
    ::close(nFd);
    return nError;
}

// The settings file as the compressed stream reads it: straight from the descriptor, every read
// interrupted by a signal made again (callUninterrupted). A read the system fails (EIO) ends the
// data like the end of the file would, and is remembered: the caller then reports the system's
// failure, not a damaged file.
class DescriptorReader : public RIR::Stream
{
public:
    explicit DescriptorReader(int nFd) : m_nFd(nFd) {}
    ~DescriptorReader() override { ::close(m_nFd); }

    int read(int n, void* pBuffer) override
    {
        if (n <= 0 || m_nError != 0)
            return 0;
        const ssize_t nGot = callUninterrupted([&] { return ::read(m_nFd, pBuffer, (size_t)n); });
        if (nGot < 0)
        {
            m_nError = errno;
            return 0;
        }
        m_nPosition += (long long)nGot;
        return (int)nGot;
    }
    int write(int, const void*) override { return 0; }
    int tell() override { return (int)m_nPosition; }
    void seek(int) override {}
    int size() override { return (int)fileSize(); }
    bool can(int nAccess) override { return (nAccess & ~RIR::SA_READ) == 0; }

    // The size the file has now; -1 when it cannot be had (getError then says why).
    long long fileSize()
    {
        struct stat info;
        if (::fstat(m_nFd, &info) == 0)
            return (long long)info.st_size;
        m_nError = errno;
        return -1;
    }
    // The errno of the first failed read or look at the file; 0 while none failed.
    int getError() const { return m_nError; }

private:
    int m_nFd;
    long long m_nPosition = 0;
    int m_nError = 0;
};

// The table from the open file's bytes: the signature, the ignored byte, the table, and nothing
// after it, neither in the compressed stream nor after it in the file.
void decodeTable(DescriptorReader& file, SettingsFile::Table& table)
{
    RIR_TRACE("decodeTable");
    std::unique_ptr<ZStream> pZip(new ZStream(&file, SETTINGS_ZLIB_LEVEL));
    // Every value must arrive whole: a cut or damaged stream raises instead of reading as 0 or "".
    pZip->setExactReads(true);
    RIR_TRACE_LINE();
    std::unique_ptr<ObjectStreamer> pIn(new ObjectStreamer(pZip.get(), false));
    char cIgnored = 0;
    pIn->readChar(cIgnored);
    RIR_TRACE_LINE();
    table.persistFrom(*pIn);
    // The table must be all there is: the stream ends right after it, complete and with its
    // check held, and the file ends with the stream.
    RIR_TRACE_LINE();
    pZip->checkEnd();
    const long long nFileSize = file.fileSize();
    if (nFileSize >= 0 && pZip->getCompressedCount() != nFileSize)
        RIR_THROW(BadStreamFormatException,
                  String::format("SettingsFile::read : %lld bytes after the compressed data",
                                 nFileSize - pZip->getCompressedCount())
                      .c_str());
    // The unique pointers delete the streamer, then the compressed stream.
}

// Reads the file at pszPath into table. Raises as SettingsFile::read says; *pnSystemError is set
// to the errno when the system failed (the file could not be looked at, opened or read) and
// stays 0 when the file itself is to blame (anything but a regular file, content that fails its
// checks).
void readTable(const char* pszPath, SettingsFile::Table& table, int* pnSystemError)
{
    RIR_TRACE("readTable");
    String sProblem;
    const int nFd = openUserFile(pszPath, O_RDONLY, 0, &sProblem);
    if (nFd < 0)
    {
        const int nError = errno;
        if (!isOddUserFile(pszPath))
            *pnSystemError = nError;
        RIR_THROW(FileAccessException, (String("SettingsFile::read : ") + sProblem).c_str());
    }
    DescriptorReader file(nFd);
    try
    {
        decodeTable(file, table);
    }
    catch (...)
    {
        // The data ended because the system failed to deliver it, not because it is damaged.
        if (file.getError() == 0)
            throw;
    }
    if (file.getError() != 0)
    {
        *pnSystemError = file.getError();
        RIR_THROW(FileAccessException, String::format("SettingsFile::read : can't read %s (%s)",
                                                      pszPath, std::strerror(file.getError()))
                                           .c_str());
    }
}

// Why a read that ran out of memory failed, in the words of a read the system refused so.
String noMemoryReason(const char* pszPath)
{
    return String::format("SettingsFile::read : can't read %s (%s)", pszPath,
                          std::strerror(ENOMEM));
}

} // namespace

void SettingsFile::read(const char* pszPath, Table& table)
{
    RIR_TRACE("SettingsFile::read");
    int nSystemError = 0;
    readTable(pszPath, table, &nSystemError);
}

SettingsFile::ReadResult SettingsFile::load(const char* pszPath, Table& table, String* psReason)
{
    RIR_TRACE("SettingsFile::load");
    String sIgnored;
    String& sReason = psReason ? *psReason : sIgnored;
    struct stat info;
    if (!pszPath || ::lstat(pszPath, &info) != 0)
    {
        const int nError = pszPath ? errno : ENOENT;
        // No file can be there when a folder on its path is missing or is no folder.
        if (nError == ENOENT || nError == ENOTDIR)
            return READ_MISSING;
        sReason = String::format("SettingsFile::read : can't look at %s (%s)", pszPath,
                                 std::strerror(nError));
        return READ_FAILED;
    }
    int nSystemError = 0;
    try
    {
        readTable(pszPath, table, &nSystemError);
        return READ_OK;
    }
    catch (const RIR::OutOfMemoryException&)
    {
        // zlib had no memory for its state or its window: as little about the file.
        nSystemError = ENOMEM;
        sReason = noMemoryReason(pszPath);
    }
    catch (const RIR::Exception& e)
    {
        sReason = e.getMessage();
    }
    catch (const std::bad_alloc&)
    {
        // Out of memory says nothing about the file.
        nSystemError = ENOMEM;
        sReason = noMemoryReason(pszPath);
    }
    catch (const std::exception& e)
    {
        sReason = e.what();
    }
    catch (...)
    {
        sReason = "SettingsFile::read : unknown failure";
    }
    if (nSystemError == ENOENT)
        return READ_MISSING;
    return nSystemError != 0 ? READ_FAILED : READ_DAMAGED;
}

void SettingsFile::write(const char* pszPath, Table& table)
{
    RIR_TRACE("SettingsFile::write");
    const String sPath(pszPath);
    if (sPath.length() == 0)
        RIR_THROW(FileAccessException, "SettingsFile::write : no place for the settings file");
    checkLengths(table);
    RIR::MemStream encoded;
    encodeTable(table, encoded);

    // A name of its own, made exclusively: never one that another save is writing, never a
    // link or FIFO somebody put where a fixed name would be.
    std::string sTemp = std::string(getTempPath(pszPath).c_str()) + TEMP_UNIQUE_PART;
    RIR_TRACE_LINE();
    const int nFd = ::mkostemp(&sTemp[0], O_CLOEXEC);
    if (nFd < 0)
        raiseWriteError("write", sPath, errno);
    int nError = writeAll(nFd, encoded.getBuffer(), encoded.size());
    if (::close(nFd) != 0 && nError == 0)
        nError = errno;
    if (nError != 0)
    {
        ::unlink(sTemp.c_str());
        raiseWriteError("write", sPath, nError);
    }
    RIR_TRACE_LINE();
    if (std::rename(sTemp.c_str(), sPath.c_str()) != 0)
    {
        nError = errno;
        ::unlink(sTemp.c_str());
        raiseWriteError("replace", sPath, nError);
    }
    RIR_TRACE_LINE();
    nError = syncFolderOf(sPath);
    if (nError != 0)
        raiseWriteError("sync the folder of", sPath, nError);
}

bool SettingsFile::keepAside(const char* pszPath, String* psProblem)
{
    RIR_TRACE("SettingsFile::keepAside");
    return setAsideUserFile(pszPath, psProblem);
}

bool SettingsFile::isPresent(const char* pszPath)
{
    RIR_TRACE("SettingsFile::isPresent");
    struct stat info;
    return pszPath != nullptr && ::lstat(pszPath, &info) == 0;
}

int SettingsFile::removeStaleTemps(const char* pszPath)
{
    RIR_TRACE("SettingsFile::removeStaleTemps");
    if (!pszPath || !pszPath[0])
        return 0;
    const String sFolder = folderOf(pszPath);
    const String sPrefix = nameOf(getTempPath(pszPath));
    DIR* pDir = ::opendir(sFolder.c_str());
    if (!pDir)
        return 0;
    const time_t nNow = std::time(nullptr);
    int nRemoved = 0;
    while (const struct dirent* pEntry = ::readdir(pDir))
    {
        const char* pszName = pEntry->d_name;
        if (std::strncmp(pszName, sPrefix.c_str(), (size_t)sPrefix.length()) != 0 ||
            (int)std::strlen(pszName) != sPrefix.length() + TEMP_UNIQUE_LENGTH)
            continue;
        const String sFile = sFolder + "/" + pszName;
        struct stat info;
        if (::lstat(sFile.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            nNow - info.st_mtime < STALE_TEMP_SECONDS)
            continue;
        if (::unlink(sFile.c_str()) == 0)
            ++nRemoved;
    }
    ::closedir(pDir);
    return nRemoved;
}

String SettingsFile::getTempPath(const char* pszPath)
{
    return String(pszPath) + ".tmp";
}

String SettingsFile::getBadPath(const char* pszPath)
{
    return getUserFileBadPath(pszPath, 0);
}
