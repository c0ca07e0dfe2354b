// Resources read from the files of one folder.
//
// Only the base name of a resource name counts (the text after its last '/' or '\'), so
// "fonts/big.ttf" and "fonts\big.ttf" both name the file big.ttf of the provider's folder, and no
// name reaches outside that folder. Names keep their case, as the folder's listing spells them.
// `names` is empty: the provider lists no resources.
//
// The folder is listed once, when the provider is first asked about a name: `exists` answers from
// that listing (the files this process may read; folders are no resources), so a name that is not
// there costs no call to the file system, however often it is asked for. Files that come or go
// afterwards are seen after `rescan`. A folder that is missing or cannot be listed holds nothing.
#ifndef RIR2_FSPROVIDER_H
#define RIR2_FSPROVIDER_H

#include "rir2/hash.h"
#include "rir2/resource.h"

namespace RIR
{

class FilesystemResourceProvider : public ResourceProvider
{
public:
    // pszFolder with a trailing "/" added unless it ends in '/' or '\'; backslashes of the
    // folder are taken as separators and stored as '/'. An empty folder is the current one
    // ("./").
    explicit FilesystemResourceProvider(const char* pszFolder);

    // Whether the base name is one of the folder's readable files, as listed.
    bool exists(const char* pszName) override;
    // The whole file folder + base name as a new owning resource; a missing file raises
    // FileAccessException "File::File : '%s' does not exist".
    Resource* load(const char* pszName) override;
    // Always empty.
    List<String> names() override;
    // folder + base name: the path of the file.
    String mapName(const char* pszName) override;

    const String& getFolder() const { return m_sFolder; }
    // Forgets the listing: the next question lists the folder again.
    void rescan();

    // The text after the last '/' or '\' of pszName, or all of it when it has neither.
    static String baseName(const char* pszName);

private:
    // Lists the folder into m_hFiles unless it is listed.
    void listFolder();

    String m_sFolder;
    bool m_bListed;
    Hash<String, bool> m_hFiles; // the readable files by name
};

} // namespace RIR

#endif
