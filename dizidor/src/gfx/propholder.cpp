/*
 * Keeps each holder's own properties in a vector of key and value strings, searched front to back
 * by findOwn, which every lookup and every setProp goes through. hasProp and getProp climb the
 * m_pParent chain from this holder upward, while setProp and copyOwnPropsTo touch only one
 * holder's own entries. getPropNames reorders the stored entries by a bucket number taken from a
 * hash of the key, so the listing follows the table's order rather than the order of setting. A
 * null key or value counts as the empty string throughout.
 */
#include "gfx/propholder.h"

#include "rir2/calltrace.h"
#include "rir2/hash.h"
#include "rir2/list_impl.h"

#include <algorithm>
#include <cstring>

namespace
{

// The bucket of a key in the foundation's string table of 97 buckets, whose key order is the
// buckets from the last to the first, each in the order its keys were added.
int keyBucket(const std::string& sKey)
{
    // The hash is cast to 32 unsigned bits before the remainder, so the bucket always falls in 0
    // .. 96.
    return (int)((uint32_t)RIR::hashString(sKey.c_str()) % 97u);
}

} // namespace

PropHolder::PropHolder() : m_pParent(nullptr)
{
    RIR_TRACE("PropHolder::PropHolder");
}

PropHolder::~PropHolder()
{
    RIR_TRACE("PropHolder::~PropHolder");
}

void PropHolder::setParent(PropHolder* pParent)
{
    RIR_TRACE("PropHolder::setParent");
    m_pParent = pParent;
}

const PropHolder::Prop* PropHolder::findOwn(const char* pszKey) const
{
    // A null key finds the entry stored under "", the same key setProp stores for a null key.
    const char* pszWanted = pszKey ? pszKey : "";
    for (const Prop& prop : m_lProps)
        if (std::strcmp(prop.sKey.c_str(), pszWanted) == 0)
            return &prop;
    return nullptr;
}

bool PropHolder::hasProp(const char* pszKey, bool bInherit) const
{
    RIR_TRACE("PropHolder::hasProp");
    for (const PropHolder* pHolder = this; pHolder; pHolder = pHolder->m_pParent)
    {
        if (pHolder->findOwn(pszKey))
            return true;
        // Without bInherit the loop ends after this holder, so no parent is ever asked.
        if (!bInherit)
            break;
    }
    return false;
}

RIR::String PropHolder::getProp(const char* pszKey) const
{
    RIR_TRACE("PropHolder::getProp");
    for (const PropHolder* pHolder = this; pHolder; pHolder = pHolder->m_pParent)
    {
        const Prop* pProp = pHolder->findOwn(pszKey);
        if (pProp)
            return RIR::String(pProp->sValue.c_str());
    }
    return RIR::String();
}

void PropHolder::setProp(const char* pszKey, const char* pszValue)
{
    RIR_TRACE("PropHolder::setProp");
    // findOwn hands back a pointer into this holder's own m_lProps, which this non-const method
    // may change.
    Prop* pProp = const_cast<Prop*>(findOwn(pszKey));
    if (pProp)
    {
        pProp->sValue = pszValue ? pszValue : "";
        return;
    }
    // A new key goes to the end of the vector; a replaced value keeps its entry's place.
    m_lProps.push_back(Prop{pszKey ? pszKey : "", pszValue ? pszValue : ""});
}

RIR::List<RIR::String> PropHolder::getPropNames() const
{
    RIR_TRACE("PropHolder::getPropNames");
    std::vector<const Prop*> lOrder;
    lOrder.reserve(m_lProps.size());
    for (const Prop& prop : m_lProps)
        lOrder.push_back(&prop);
    // Higher buckets come first, and the stable sort keeps the setting order within a bucket.
    // Example: a (bucket 5), b (bucket 40), c (bucket 5) list as b, a, c.
    std::stable_sort(lOrder.begin(), lOrder.end(), [](const Prop* a, const Prop* b)
                     { return keyBucket(a->sKey) > keyBucket(b->sKey); });
    RIR::List<RIR::String> lNames;
    for (const Prop* pProp : lOrder)
        lNames.append(RIR::String(pProp->sKey.c_str()));
    return lNames;
}

void PropHolder::copyOwnPropsTo(PropHolder& target) const
{
    RIR_TRACE("PropHolder::copyOwnPropsTo");
    // Copying onto itself is skipped, since every key is already there with the same value.
    if (&target == this)
        return;
    // Keys the target already has get this holder's value in place; the other keys are appended.
    for (const Prop& prop : m_lProps)
        target.setProp(prop.sKey.c_str(), prop.sValue.c_str());
}
