/*
 * Serves resources from one folder on disk, found by base name. The constructor turns backslashes
 * in the folder into slashes and ends the folder with '/', using "./" when it is empty. exists
 * lists the folder once into a set of file names this process can read, and rescan drops that set
 * so the next exists lists again. load and mapName strip any folder part from the requested name
 * and use the provider's folder. load opens the file directly and does not consult the listing.
 */
#include "rir2/fsprovider.h"

#include "rir2/calltrace.h"
#include "rir2/directory.h"
#include "rir2/file.h"

#include <memory>

namespace RIR
{

FilesystemResourceProvider::FilesystemResourceProvider(const char* pszFolder)
    : m_sFolder(pszFolder), m_bListed(false), m_hFiles(Hash<String, bool>::DEFAULT_BUCKETS)
{
    RIR_TRACE("FilesystemResourceProvider::FilesystemResourceProvider");
    if (m_sFolder.length() == 0)
    {
        m_sFolder = "./";
        return;
    }
    // For example, "data\\gfx" becomes "data/gfx/".
    m_sFolder = m_sFolder.replaceAll("\\", "/");
    if (*m_sFolder.at(-1) != '/')
        m_sFolder += "/";
}

String FilesystemResourceProvider::baseName(const char* pszName)
{
    RIR_TRACE("FilesystemResourceProvider::baseName");
    const String sName(pszName);
    const int nBackslash = sName.rfindChar('\\');
    const int nSlash = sName.rfindChar('/');
    // Takes the last separator of either kind: "a/b\\c.png" gives "c.png". A name with no
    // separator comes back whole.
    const int i = nBackslash > nSlash ? nBackslash : nSlash;
    return i >= 0 ? sName.from(i + 1) : sName;
}

bool FilesystemResourceProvider::exists(const char* pszName)
{
    RIR_TRACE("FilesystemResourceProvider::exists");
    listFolder();
    // An empty folder answers every name at once, without making its base name.
    return !m_hFiles.isEmpty() && m_hFiles.contains(baseName(pszName));
}

void FilesystemResourceProvider::rescan()
{
    RIR_TRACE("FilesystemResourceProvider::rescan");
    m_bListed = false;
    m_hFiles.clear();
}

void FilesystemResourceProvider::listFolder()
{
    if (m_bListed)
        return;
    RIR_TRACE("FilesystemResourceProvider::listFolder");
    // The flag is set before listing, so a folder that cannot be opened stays listed, with no
    // names, until rescan.
    m_bListed = true;
    SmartPtr<Directory> pFolder(new Directory(m_sFolder.c_str()));
    const List<SmartPtr<DirEntry>> lEntries = pFolder->getEntries();
    for (int i = 0; i < lEntries.getLength(); ++i)
    {
        const DirEntry* pEntry = lEntries.getNode(i)->m_value.get();
        // A file this process may not read is no resource it can load.
        if (!pEntry->isFolder() && fileExists((m_sFolder + pEntry->getName()).c_str()))
            m_hFiles.set(pEntry->getName(), true);
    }
    m_hFiles.rehashToFit();
}

Resource* FilesystemResourceProvider::load(const char* pszName)
{
    RIR_TRACE("FilesystemResourceProvider::load");
    const String sPath = mapName(pszName);
    setTraceParams(sPath.c_str());
    // Opening for reading throws FileAccessException when the file is missing or cannot be opened,
    // so load never returns null.
    File file(sPath.c_str(), FOM_READ);
    const int nSize = file.size();
    // Held without a handle until it is returned: no SmartPtr has seen it, so a failure on the
    // way may delete it directly.
    std::unique_ptr<Resource> pResource(new Resource(nSize < 0 ? 0 : nSize, nullptr, true));
    RIR_TRACE_LINE();
    file.read(pResource->getSize(), pResource->getData());
    file.close();
    return pResource.release();
}

List<String> FilesystemResourceProvider::names()
{
    RIR_TRACE("FilesystemResourceProvider::names");
    // The folder's names are not enumerated here; the list is always empty.
    return List<String>();
}

String FilesystemResourceProvider::mapName(const char* pszName)
{
    RIR_TRACE("FilesystemResourceProvider::mapName");
    return m_sFolder + baseName(pszName);
}

} // namespace RIR
