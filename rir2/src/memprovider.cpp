/*
 * Keeps resources in memory in a hash keyed by the lower-cased name, so lookups ignore ASCII case.
 * add wraps each resource in a SmartPtr, replacing whatever was stored under the same name. exists
 * lower-cases through LowerCaseText, without building a String. load returns the stored pointer,
 * while the hash keeps its own SmartPtr.
 */
#include "rir2/memprovider.h"

#include "rir2/calltrace.h"
#include "rir2/lowercasetext.h"

namespace RIR
{

MemoryResourceProvider::MemoryResourceProvider() : m_hResources(97)
{
    RIR_TRACE("MemoryResourceProvider::MemoryResourceProvider");
}

void MemoryResourceProvider::add(const char* pszName, Resource* pResource)
{
    RIR_TRACE("MemoryResourceProvider::add");
    m_hResources.set(String(pszName).toLower(), SmartPtr<Resource>(pResource));
}

bool MemoryResourceProvider::exists(const char* pszName)
{
    RIR_TRACE("MemoryResourceProvider::exists");
    const LowerCaseText key(pszName);
    return m_hResources.findNodeByText(key.c_str()) != nullptr;
}

Resource* MemoryResourceProvider::load(const char* pszName)
{
    RIR_TRACE("MemoryResourceProvider::load");
    setTraceParams(pszName);
    return m_hResources.get(String(pszName).toLower()).get();
}

List<String> MemoryResourceProvider::names()
{
    RIR_TRACE("MemoryResourceProvider::names");
    // The keys come back lower-cased, not as they were given to add.
    return m_hResources.keys();
}

String MemoryResourceProvider::mapName(const char* pszName)
{
    RIR_TRACE("MemoryResourceProvider::mapName");
    // Names are not mapped to any path; they come back unchanged.
    return String(pszName);
}

} // namespace RIR
