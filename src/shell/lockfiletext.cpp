/*
 * Reads the start of the lock file and judges whether it holds only a process id. read fills
 * m_sText with one aligned block, either plainly or once with O_DIRECT, and leaves the text
 * unchanged when it fails. isLockFile, getOwner and describe then work on that text alone.
 * describe shows bytes through shownByte, which turns any unprintable byte into an escape.
 */
#include "shell/lockfiletext.h"

#include "rir2/uninterrupted.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace
{

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The byte as a message shows it: itself when it is printable, else an escape.
std::string shownByte(unsigned char c)
{
    switch (c)
    {
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    default:
        break;
    }
    if (c >= 0x20 && c < 0x7f)
        return std::string(1, (char)c);
    static const char s_acHex[] = "0123456789abcdef";
    // A byte with no short escape shows as two hex digits: 0xe9 has high nibble 14 and low nibble
    // 9, which gives "\xe9".
    return std::string("\\x") + s_acHex[c >> 4] + s_acHex[c & 15];
}

std::string shownText(const std::string& sText, size_t nLength)
{
    std::string sShown = "\"";
    for (size_t i = 0; i < nLength && i < sText.size(); ++i)
        sShown += shownByte((unsigned char)sText[i]);
    return sShown + "\"";
}

} // namespace

bool LockFileText::read(int nFd, LockFileRead eRead)
{
    struct FreeBlock
    {
        void operator()(char* p) const { std::free(p); }
    };
    void* pBlock = nullptr;
    // O_DIRECT needs an aligned buffer, so the block is aligned to its own size. posix_memalign
    // reports an error without setting errno, so errno is set by hand.
    if (posix_memalign(&pBlock, LOCK_FILE_READ, LOCK_FILE_READ) != 0)
    {
        errno = ENOMEM;
        return false;
    }
    const std::unique_ptr<char, FreeBlock> pcBlock(static_cast<char*>(pBlock));
    const auto readBlock = [&] {
        // pread reads at offset 0 and leaves the descriptor's file position where it was.
        return RIR::callUninterrupted([&] { return pread(nFd, pcBlock.get(), LOCK_FILE_READ, 0); });
    };
    const int nFlags = fcntl(nFd, F_GETFL);
    if (nFlags == -1)
        return false;
    // A descriptor that an earlier read past the cache could not put back is put back now.
    const int nPlain = nFlags & ~O_DIRECT;
    if (nPlain != nFlags && fcntl(nFd, F_SETFL, nPlain) != 0)
        return false;
    // If setting O_DIRECT is refused, the code falls through to the plain read.
    if (eRead == LOCK_READ_PAST_CACHE && fcntl(nFd, F_SETFL, nPlain | O_DIRECT) == 0)
    {
        const ssize_t nRead = readBlock();
        // The flags are put back before the result is looked at, so a failed restore fails the
        // whole read even when the block came in.
        if (fcntl(nFd, F_SETFL, nPlain) != 0)
            return false;
        if (nRead >= 0)
        {
            m_sText.assign(pcBlock.get(), (size_t)nRead);
            return true;
        }
        // Refused (not taken on this file, or failed on the way to the device): read plainly.
    }
    const ssize_t nRead = readBlock();
    if (nRead < 0)
        return false;
    m_sText.assign(pcBlock.get(), (size_t)nRead);
    return true;
}

bool LockFileText::isLockFile() const
{
    // An empty text passes both tests, so a file that holds nothing counts as a lock file.
    if (m_sText.size() > LOCK_FILE_ID_LENGTH)
        return false;
    for (const char c : m_sText)
    {
        if (!(c >= '0' && c <= '9') && !isBlank(c))
            return false;
    }
    return true;
}

pid_t LockFileText::getOwner() const
{
    if (!isLockFile())
        return 0;
    size_t nAt = 0;
    while (nAt < m_sText.size() && isBlank(m_sText[nAt]))
        ++nAt;
    long nPid = 0;
    // Parsing stops at the first non-digit: " 12345\r\n" gives 12345, and "12 34" gives 12.
    for (; nAt < m_sText.size() && m_sText[nAt] >= '0' && m_sText[nAt] <= '9'; ++nAt)
    {
        nPid = nPid * 10 + (m_sText[nAt] - '0');
        if (nPid > INT_MAX)
            return 0; // no process has such an id
    }
    return (pid_t)nPid;
}

RIR::String LockFileText::describe() const
{
    if (m_sText.empty())
        return "nothing";
    if (m_sText.size() <= LOCK_FILE_ID_LENGTH)
        return shownText(m_sText, m_sText.size()).c_str();
    const size_t nShown = 16;
    // A text of LOCK_FILE_READ bytes may be cut off by the read, so it says "or more". A 30-byte
    // text gives "30 bytes, starting with" and then its first 16 bytes.
    return RIR::String::format(m_sText.size() >= LOCK_FILE_READ ? "%zu bytes or more, starting "
                                                                  "with %s"
                                                                : "%zu bytes, starting with %s",
                               m_sText.size(), shownText(m_sText, nShown).c_str());
}
