#include "app/settingsfile.h"

#include "app/userfile.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"
#include "rir2/file.h"
#include "rir2/hash_impl.h"
#include "rir2/list_impl.h"
#include "rir2/memstream.h"
#include "rir2/objectstreamer.h"
#include "rir2/zstream.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using RIR::File;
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
// when all went well.
int writeAll(int nFd, const uint8_t* pData, int nSize)
{
    RIR_TRACE("writeAll");
    int nDone = 0;
    while (nDone < nSize)
    {
        const ssize_t nWritten = ::write(nFd, pData + nDone, (size_t)(nSize - nDone));
        if (nWritten < 0)
        {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (nWritten == 0)
            return ENOSPC;
        nDone += (int)nWritten;
    }
    // Synced before the rename, so that a crash of the machine right after it cannot leave an
    // empty file in the old one's place.
    if (::fsync(nFd) != 0 && errno != EINVAL)
        return errno;
    return 0;
}

// Best effort: records the rename in the folder itself. A failure changes nothing that a later
// save would not repair, so it is not reported.
void syncFolderOf(const String& sPath)
{
    RIR_TRACE("syncFolderOf");
    const int nFd = ::open(folderOf(sPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (nFd < 0)
        return;
    ::fsync(nFd);
    ::close(nFd);
}

} // namespace

void SettingsFile::read(const char* pszPath, Table& table)
{
    RIR_TRACE("SettingsFile::read");
    String sProblem;
    const int nFd = openUserFile(pszPath, O_RDONLY, 0, &sProblem);
    if (nFd < 0)
        RIR_THROW(FileAccessException, (String("SettingsFile::read : ") + sProblem).c_str());
    std::unique_ptr<File> pFile(new File(nFd, pszPath, RIR::FOM_READ));
    std::unique_ptr<ZStream> pZip(new ZStream(pFile.get(), SETTINGS_ZLIB_LEVEL));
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
    const int nFileSize = pFile->size();
    if (pZip->getCompressedCount() != nFileSize)
        RIR_THROW(BadStreamFormatException,
                  String::format("SettingsFile::read : %d bytes after the compressed data",
                                 nFileSize - pZip->getCompressedCount())
                      .c_str());
    // The unique pointers delete the streamer, then the compressed stream, then the file.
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
    syncFolderOf(sPath);
}

bool SettingsFile::keepAside(const char* pszPath)
{
    RIR_TRACE("SettingsFile::keepAside");
    return setAsideUserFile(pszPath);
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
