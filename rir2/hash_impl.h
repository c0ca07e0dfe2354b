// Member definitions of RIR::Hash<K,V>; included by rir2/hash.h only.
//
// The missing-key errors name this file as their source.
#ifndef RIR2_HASH_IMPL_H
#define RIR2_HASH_IMPL_H

#include <cstring>
#include <unordered_set>

namespace RIR
{

template <class K, class V> Hash<K, V>::Hash(int nBuckets) : m_pBuckets(nullptr), m_nBuckets(0)
{
    allocateBuckets(nBuckets);
}

template <class K, class V> Hash<K, V>::~Hash()
{
    RIR_TRACE("Hash::~Hash");
    clear();
    delete[] m_pBuckets;
}

// ---- lookup ---------------------------------------------------------------------------------

template <class K, class V> typename Hash<K, V>::Node* Hash<K, V>::findNode(const K& key) const
{
    // Before anything is added the bucket array may not exist yet, so a table that has never held
    // a key finds nothing here instead of indexing a null array.
    if (!m_pBuckets)
        return nullptr;
    const Bucket& bucket = m_pBuckets[bucketIndex(key)];
    if (bucket.isEmpty())
        return nullptr;
    // Walks the bucket from its head. If add has put the same key in twice, the earlier node is
    // the one found.
    for (const typename Bucket::Node* pEntry = bucket.getNode(0); pEntry; pEntry = pEntry->m_pNext)
    {
        if (HashKeyTraits<K>::equal(pEntry->m_value->m_key, key))
            return pEntry->m_value;
    }
    return nullptr;
}

template <class K, class V>
typename Hash<K, V>::Node* Hash<K, V>::findNodeByText(const char* pszText) const
{
    // A null text is looked up as the empty text, and its hash is taken from that same empty text,
    // so the overload below sees a matching pair.
    if (!pszText)
        pszText = "";
    return findNodeByText(pszText, hashString(pszText));
}

template <class K, class V>
typename Hash<K, V>::Node* Hash<K, V>::findNodeByText(const char* pszText, int32_t nHash) const
{
    // Keys are compared by their bytes with strcmp, with no adjustKey step. Callers therefore pass
    // text already in the form the keys were stored in.
    static_assert(std::is_same<K, String>::value, "findNodeByText is for String keys");
    if (!m_pBuckets)
        return nullptr;
    if (!pszText)
        pszText = "";
    // The hash is cast to unsigned before the modulo so a negative hash still picks a bucket in
    // range. For example, -1 becomes 4294967295, and 4294967295 % 5 gives bucket 0. This is the
    // same index rehashToFit gives each node.
    const Bucket& bucket = m_pBuckets[(uint32_t)nHash % (uint32_t)m_nBuckets];
    if (bucket.isEmpty())
        return nullptr;
    for (const typename Bucket::Node* pEntry = bucket.getNode(0); pEntry; pEntry = pEntry->m_pNext)
    {
        if (std::strcmp(pEntry->m_value->m_key.c_str(), pszText) == 0)
            return pEntry->m_value;
    }
    return nullptr;
}

template <class K, class V> void Hash<K, V>::throwKeyNotFound(const K& key) const
{
    RIR_TRACE("Hash::get");
    // The key's text may hold anything, "%" included, so it is never used as a format.
    const String sMessage = String("Hash key not found : ") + HashKeyTraits<K>::toString(key);
    // The message holds the key as the caller gave it, not the adjusted one.
    RIR_THROW(FatalErrorException, sMessage.c_str());
}

template <class K, class V> V& Hash<K, V>::get(const K& key)
{
    Node* pNode = findNode(adjustKey(key));
    if (!pNode)
        throwKeyNotFound(key);
    // Returns a reference into the node. It stays valid until that key is removed or the table is
    // cleared; rehashToFit moves nodes without copying them.
    return pNode->m_value;
}

template <class K, class V> const V& Hash<K, V>::get(const K& key) const
{
    const Node* pNode = findNode(adjustKey(key));
    if (!pNode)
        throwKeyNotFound(key);
    return pNode->m_value;
}

template <class K, class V> bool Hash<K, V>::contains(const K& key) const
{
    return findNode(adjustKey(key)) != nullptr;
}

// ---- changes ----------------------------------------------------------------------------------

template <class K, class V> typename Hash<K, V>::Node* Hash<K, V>::add(const K& key, const V& value)
{
    // add never looks for an existing node. A second add of the same key leaves two nodes in the
    // bucket, and lookups return the first. Use set when the key must stay unique.
    Node* pNode = new Node();
    pNode->m_key = key;
    pNode->m_value = value;
    bucketFor(key).append(pNode);
    return pNode;
}

template <class K, class V> typename Hash<K, V>::Node* Hash<K, V>::addDefault(const K& key)
{
    Node* pNode = new Node();
    pNode->m_key = key;
    bucketFor(key).append(pNode);
    return pNode;
}

template <class K, class V> void Hash<K, V>::set(const K& key, const V& value)
{
    const K& adjusted = adjustKey(key);
    Node* pNode = findNode(adjusted);
    // An existing node is updated in place, so the key keeps its place in its bucket and in keys()
    // order. A new key goes to the end of its bucket.
    if (pNode)
        pNode->m_value = value;
    else
        add(adjusted, value);
}

template <class K, class V> void Hash<K, V>::keyAdded(const K& key)
{
    (void)adjustKey(key);
}

template <class K, class V> V& Hash<K, V>::operator[](const K& key)
{
    Node* pNode = findNode(adjustKey(key));
    if (pNode)
        return pNode->m_value;
    // The node is added first and then read back through get. A key that adjustKey maps
    // differently from the stored form would make get raise the missing-key error.
    addDefault(key);
    keyAdded(key);
    return get(key);
}

template <class K, class V> V Hash<K, V>::remove(const K& key)
{
    const K& adjusted = adjustKey(key);
    // Without buckets nothing was ever added, so a missing key gives a default value.
    if (!m_pBuckets)
        return V();
    Bucket& bucket = m_pBuckets[bucketIndex(adjusted)];
    for (bucket.iterBegin(); bucket.iterValid(); bucket.iterNext())
    {
        Node* pNode = bucket.iterCurrent();
        if (HashKeyTraits<K>::equal(pNode->m_key, adjusted))
        {
            // The copy keeps a handle's object alive after the node has gone.
            V value(pNode->m_value);
            // The node is unlinked before it is deleted, so the bucket never holds a pointer to
            // freed memory.
            bucket.iterRemove();
            delete pNode;
            return value;
        }
    }
    // A missing key changes nothing. Nothing relies on this result; it is the first value of
    // bucket 0 when there is one.
    const Bucket& first = m_pBuckets[0];
    if (!first.isEmpty())
        return first.getNode(0)->m_value->m_value;
    return V();
}

// ---- whole-table operations -------------------------------------------------------------------

template <class K, class V> List<K> Hash<K, V>::keys() const
{
    RIR_TRACE("Hash::keys");
    List<K> lKeys;
    if (!m_pBuckets)
        return lKeys;
    // Buckets are walked from the last to the first, each from head to tail. With 5 buckets, keys
    // in bucket 4 come before those in bucket 0. values() and merge use the same order, so
    // keys()[i] and values()[i] belong together.
    for (int i = m_nBuckets - 1; i >= 0; --i)
    {
        const Bucket& bucket = m_pBuckets[i];
        if (bucket.isEmpty())
            continue;
        for (const typename Bucket::Node* pEntry = bucket.getNode(0); pEntry;
             pEntry = pEntry->m_pNext)
            lKeys.append(pEntry->m_value->m_key);
    }
    return lKeys;
}

template <class K, class V> List<V> Hash<K, V>::values() const
{
    RIR_TRACE("Hash::values");
    List<V> lValues;
    if (!m_pBuckets)
        return lValues;
    for (int i = m_nBuckets - 1; i >= 0; --i)
    {
        const Bucket& bucket = m_pBuckets[i];
        if (bucket.isEmpty())
            continue;
        for (const typename Bucket::Node* pEntry = bucket.getNode(0); pEntry;
             pEntry = pEntry->m_pNext)
            lValues.append(pEntry->m_value->m_value);
    }
    return lValues;
}

template <class K, class V> bool Hash<K, V>::isEmpty() const
{
    if (!m_pBuckets)
        return true;
    // Every bucket is scanned, because no count of entries is kept.
    for (int i = 0; i < m_nBuckets; ++i)
    {
        if (!m_pBuckets[i].isEmpty())
            return false;
    }
    return true;
}

template <class K, class V> void Hash<K, V>::clear()
{
    if (!m_pBuckets)
        return;
    // Each node leaves its bucket before it is deleted, so that a value whose destruction
    // reaches back into this table finds it consistent.
    for (int i = m_nBuckets - 1; i >= 0; --i)
    {
        Bucket& bucket = m_pBuckets[i];
        while (!bucket.isEmpty())
            delete bucket.takeFirst();
    }
}

template <class K, class V> void Hash<K, V>::deleteValues()
{
    RIR_TRACE("Hash::deleteValues");
    static_assert(std::is_pointer<V>::value, "deleteValues deletes the objects of pointer values");
    if (!m_pBuckets)
        return;
    // An object held under several keys is deleted once, at its first place in table order.
    std::unordered_set<const void*> deleted;
    for (int i = m_nBuckets - 1; i >= 0; --i)
    {
        Bucket& bucket = m_pBuckets[i];
        if (bucket.isEmpty())
            continue;
        for (typename Bucket::Node* pEntry = bucket.getNode(0); pEntry; pEntry = pEntry->m_pNext)
        {
            V pObject = pEntry->m_value->m_value;
            // Each value is nulled before its object is deleted. Later entries sharing that
            // object, and the clear that follows, never hold a pointer to it after it is gone.
            pEntry->m_value->m_value = nullptr;
            // insert().second is true only the first time an address is seen. Null values are
            // skipped.
            if (pObject && deleted.insert(pObject).second)
                delete pObject;
        }
    }
    // clear then deletes the nodes, whose values are all null by now.
    clear();
}

template <class K, class V> void Hash<K, V>::merge(const Hash& other)
{
    RIR_TRACE("Hash::merge");
    // Merging a table into itself would change nothing. A table with no bucket array has nothing
    // to give.
    if (&other == this || !other.m_pBuckets)
        return;
    for (int i = other.m_nBuckets - 1; i >= 0; --i)
    {
        const Bucket& bucket = other.m_pBuckets[i];
        if (bucket.isEmpty())
            continue;
        for (const typename Bucket::Node* pEntry = bucket.getNode(0); pEntry;
             pEntry = pEntry->m_pNext)
            set(pEntry->m_value->m_key, pEntry->m_value->m_value);
    }
}

template <class K, class V> int Hash<K, V>::chooseBucketCount(int n)
{
    RIR_TRACE("Hash::chooseBucketCount");
    // chooseBucketCount returns the smallest step at or above n. For example, 0 gives 5 and 100
    // gives 197. Any count above 6421 also gets 6421.
    static const int s_anSteps[] = {5, 11, 23, 47, 97, 197, 397, 797, 1597, 3203, 6421};
    for (int nStep : s_anSteps)
    {
        if (n <= nStep)
            return nStep;
    }
    return 6421;
}

template <class K, class V> void Hash<K, V>::rehashToFit()
{
    RIR_TRACE("Hash::rehashToFit");
    if (!m_pBuckets)
    {
        // Nothing to move: only the count changes.
        m_nBuckets = chooseBucketCount(0);
        return;
    }
    int nKeys = 0;
    for (int i = 0; i < m_nBuckets; ++i)
        nKeys += m_pBuckets[i].getLength();
    const int nBuckets = chooseBucketCount(nKeys);
    // If the count would not change, the table is left as it is, and no allocation is made.
    if (nBuckets == m_nBuckets)
        return;

    // The nodes move into the new buckets in table order, each appended at the end of its new
    // bucket: the same table as setting every key again, without copying keys or values.
    RIR_TRACE_LINE();
    Bucket* pNew = new Bucket[nBuckets];
    try
    {
        for (int i = m_nBuckets - 1; i >= 0; --i)
        {
            Bucket& bucket = m_pBuckets[i];
            if (bucket.isEmpty())
                continue;
            for (typename Bucket::Node* pEntry = bucket.getNode(0); pEntry;
                 pEntry = pEntry->m_pNext)
            {
                Node* pNode = pEntry->m_value;
                const uint32_t nHash = (uint32_t)HashKeyTraits<K>::hash(pNode->m_key);
                // Each node keeps its own key and value; only the pointer is appended to the new
                // list.
                pNew[nHash % (uint32_t)nBuckets].append(pNode);
            }
        }
    }
    catch (...)
    {
        // The old buckets still hold every node; the new lists hold only copies of pointers.
        delete[] pNew;
        throw;
    }
    Bucket* pOld = m_pBuckets;
    m_pBuckets = pNew;
    m_nBuckets = nBuckets;
    // The old array is freed only after the switch, so the nodes it listed are now reached through
    // pNew alone.
    delete[] pOld;
}

template <class K, class V> void Hash<K, V>::allocateBuckets(int nBuckets)
{
    RIR_TRACE("Hash::allocateBuckets");
    // A count below 1 would make every modulo in the table divide by zero.
    RIR_ASSERT(nBuckets >= 1);
    if (m_pBuckets)
    {
        // Existing nodes are deleted and the array freed. The table is left empty, with the new
        // count waiting for bucketAt.
        clear();
        delete[] m_pBuckets;
        m_pBuckets = nullptr;
    }
    m_nBuckets = nBuckets;
}

template <class K, class V> typename Hash<K, V>::Bucket& Hash<K, V>::bucketAt(int nBucket)
{
    if (!m_pBuckets)
        m_pBuckets = new Bucket[m_nBuckets];
    return m_pBuckets[nBucket];
}

} // namespace RIR

#include "rir2/hash_persist.h"

#endif
