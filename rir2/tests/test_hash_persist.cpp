// Hash<String, String>::persistTo and persistFrom: the current form, the two legacy forms, the
// settings-file layout and the refusals of damaged data.
#include "rir2/hash.h"
#include "rir2/memstream.h"
#include "rir2/objectstreamer.h"
#include "rir2/rirstring.h"
#include "rir2/zstream.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "bytes.h"
#include "raises.h"

#include <map>
#include <string>
#include <vector>

using namespace RIR;

namespace
{

// A sorted map, so that table contents compare equal whatever order the buckets list them in.
typedef std::map<std::string, std::string> Pairs;

// The string form of a short text.
Bytes str(const std::string& s)
{
    // The layout is tag 0x12, then the length as one byte, then the bytes of the text. For
    // example, str("ab") is 0x12, 0x02, 'a', 'b'.
    Bytes out(2 + s.size());
    out[0] = 0x12;
    out[1] = (uint8_t)s.size();
    std::copy(s.begin(), s.end(), out.begin() + 2);
    return out;
}

Bytes writeTable(Hash<String, String>& table)
{
    MemStream out;
    {
        // The streamer exists only inside this scope, so it has been destroyed before out's buffer
        // is copied.
        ObjectStreamer streamer(&out, false);
        table.persistTo(streamer);
    }
    // The first byte is skipped. SettingsFileLayoutThroughZStream shows a new streamer putting
    // 0x05 before anything else, so what remains is only the table's bytes.
    return Bytes(out.getBuffer() + 1, out.getBuffer() + out.size());
}

void readTable(const Bytes& data, Hash<String, String>& table, bool bNative = true)
{
    // Puts back the 0x05 a streamer expects at the start, so the tests can give only the table's
    // bytes.
    const Bytes all = concat({{0x05}, data});
    MemStream in(all.data(), (int)all.size());
    // Chooses the byte order of the four-byte counts in the legacy forms, which the legacy tests
    // feed in both orders.
    in.setNativeOrder(bNative);
    ObjectStreamer streamer(&in, false);
    table.persistFrom(streamer);
}

Pairs contents(const Hash<String, String>& table)
{
    Pairs out;
    const List<String> lKeys = table.keys();
    const List<String> lValues = table.values();
    // keys() and values() list the entries in the same table order, so index i pairs a key with
    // its value.
    for (int i = 0; i < lKeys.getLength(); ++i)
        out[lKeys.get(i).c_str()] = lValues.get(i).c_str();
    return out;
}

// The version-1 warning goes to standard error; these tests keep it out of the output.
struct CapturedStderr
{
    // The captured text is thrown away when the object is destroyed, keeping warnings out of the
    // test output.
    CapturedStderr() { testing::internal::CaptureStderr(); }
    ~CapturedStderr() { testing::internal::GetCapturedStderr(); }
};

} // namespace

TEST(HashPersist, CurrentFormWrittenInTableOrder)
{
    Hash<String, String> empty;
    // An empty table is written as the tag 0x13 followed by a count of 0.
    EXPECT_EQ(writeTable(empty), (Bytes{0x13, 0x00}));

    Hash<String, String> one;
    one.set("a", "b");
    // Traced: tag 0x13, count 1, then the key as str("a") and the value as str("b").
    EXPECT_EQ(writeTable(one), (Bytes{0x13, 0x01, 0x12, 0x01, 'a', 0x12, 0x01, 'b'}));

    // "a" falls into bucket 0 and "b" into bucket 31: the later bucket comes first.
    Hash<String, String> two;
    two.set("a", "1");
    two.set("b", "2");
    EXPECT_EQ(writeTable(two), concat({{0x13, 0x02}, str("b"), str("2"), str("a"), str("1")}));
}

TEST(HashPersist, CurrentFormReadBack)
{
    Hash<String, String> empty;
    empty.set("stale", "x");
    // Reading replaces whatever the table held. A table read back with no pairs ends up with 5
    // buckets, the fit for zero keys.
    readTable({0x13, 0x00}, empty);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.getBucketCount(), 5);

    // A key that comes twice keeps its last value.
    Hash<String, String> twice;
    readTable(concat({{0x13, 0x03}, str("k"), str("1"), str("j"), str("2"), str("k"), str("3")}),
              twice);
    EXPECT_EQ(contents(twice), (Pairs{{"j", "2"}, {"k", "3"}}));

    // A table large enough to be rebuilt to more buckets.
    Hash<String, String> big;
    Pairs expected;
    for (int i = 0; i < 200; ++i)
    {
        const String sKey = String::format("key%d", i);
        const String sValue = String::format("value %d", i * 7);
        big.set(sKey, sValue);
        expected[sKey.c_str()] = sValue.c_str();
    }
    Hash<String, String> back;
    readTable(writeTable(big), back);
    EXPECT_EQ(contents(back), expected);
    // The table is rebuilt to fit the 200 pairs it read. 397 is one of the bucket steps, above
    // 197, even though big itself kept 97 buckets.
    EXPECT_EQ(back.getBucketCount(), 397);
}

TEST(HashPersist, SettingsFileLayoutThroughZStream)
{
    Hash<String, String> settings;
    {
        MemStream out;
        ObjectStreamer* pStreamer = new ObjectStreamer(&out, false);
        pStreamer->writeChar(0);
        settings.persistTo(*pStreamer);
        delete pStreamer;
        // The bytes in order are 0x05 from the streamer, 0x00 from writeChar(0), and then the
        // empty table as 0x13, 0x00.
        EXPECT_EQ(Bytes(out.getBuffer(), out.getBuffer() + out.size()),
                  (Bytes{0x05, 0x00, 0x13, 0x00}));
    }

    settings.set("MusicVolume", "200");
    settings.set("Player", "D\xC3\xA9sir\xC3\xA9");
    MemStream packed;
    {
        ZStream* pZ = new ZStream(&packed, -1);
        ObjectStreamer* pOut = new ObjectStreamer(pZ, false);
        pOut->writeChar(0);
        settings.persistTo(*pOut);
        // The streamer is deleted before the ZStream it writes through, which is the reverse of
        // the order in which they were created.
        delete pOut;
        delete pZ;
    }
    MemStream in(packed.getBuffer(), packed.size());
    ZStream* pZ = new ZStream(&in, -1);
    ObjectStreamer* pIn = new ObjectStreamer(pZ, false);
    // cKind starts at 1, so the check below shows that readChar really stored the 0 that was
    // written.
    char cKind = 1;
    pIn->readChar(cKind);
    Hash<String, String> loaded;
    loaded.persistFrom(*pIn);
    delete pIn;
    delete pZ;
    EXPECT_EQ(cKind, 0);
    // The non-ASCII bytes in "Player" pass through compression and persistence unchanged.
    EXPECT_EQ(contents(loaded), contents(settings));
}

TEST(HashPersist, LegacyVersion2)
{
    const Bytes keys = concat({{0x14, 0x02}, str("a"), str("b")});
    const Bytes values = concat({{0x14, 0x02}, str("1"), str("2")});
    Hash<String, String> table;
    table.set("stale", "x");
    // Version 2 is 0x02 'h' 's' 'H', a byte 0, the key list (tag 0x14 and a count), one more byte
    // (0x7F here, 0 in the case below), and then the value list. Keys pair with values by
    // position.
    readTable(concat({{0x02, 'h', 's', 'H', 0x00}, keys, {0x7F}, values}), table);
    EXPECT_EQ(contents(table), (Pairs{{"a", "1"}, {"b", "2"}}));
    // The stale key is gone, and the 5 buckets are the fit for the two keys read.
    EXPECT_EQ(table.getBucketCount(), 5);

    // The lists may be in their legacy form too, in either byte order.
    for (bool bNative : {true, false})
    {
        // A legacy list is 0x01 't' 's' 'L' followed by a four-byte count in the stream's byte
        // order.
        const Bytes count = bNative ? Bytes{1, 0, 0, 0} : Bytes{0, 0, 0, 1};
        Hash<String, String> legacyLists;
        readTable(concat({{0x02, 'h', 's', 'H', 0x00, 0x01, 't', 's', 'L'},
                          count,
                          str("k"),
                          {0x00, 0x01, 't', 's', 'L'},
                          count,
                          str("v")}),
                  legacyLists, bNative);
        EXPECT_EQ(contents(legacyLists), (Pairs{{"k", "v"}})) << bNative;
    }
}

TEST(HashPersist, LegacyVersion1)
{
    CapturedStderr quiet;
    // Two buckets; the nodes may sit in any bucket, and where a key comes twice the one met
    // later in table order (last bucket first) wins.
    for (bool bNative : {true, false})
    {
        const Bytes two = bNative ? Bytes{2, 0, 0, 0} : Bytes{0, 0, 0, 2};
        const Bytes id0 = {0, 0, 0, 0};
        const Bytes id1 = bNative ? Bytes{1, 0, 0, 0} : Bytes{0, 0, 0, 1};
        const Bytes id2 = bNative ? Bytes{2, 0, 0, 0} : Bytes{0, 0, 0, 2};
        // Version 1 is 0x01 'h' 's' 'H', a four-byte bucket count, and then one list of nodes per
        // bucket. Each node starts with a byte 0x00 and a four-byte id, followed by its key and
        // value.
        const Bytes data = concat({{0x01, 'h', 's', 'H'},
                                   two,
                                   // bucket 0: k -> old, x -> 1
                                   {0x00, 0x14, 0x02, 0x00},
                                   id0,
                                   str("k"),
                                   str("old"),
                                   {0x00},
                                   id1,
                                   str("x"),
                                   str("1"),
                                   // bucket 1, a legacy list: k -> new
                                   {0x00, 0x01, 't', 's', 'L'},
                                   bNative ? Bytes{1, 0, 0, 0} : Bytes{0, 0, 0, 1},
                                   {0x00},
                                   id2,
                                   str("k"),
                                   str("new")});
        Hash<String, String> table;
        readTable(data, table, bNative);
        EXPECT_EQ(contents(table), (Pairs{{"k", "old"}, {"x", "1"}})) << bNative;
        // On success the stored count of 2 is not kept; the table is refit to 5 buckets for its
        // two keys.
        EXPECT_EQ(table.getBucketCount(), 5);
    }
}

TEST(HashPersist, LegacyVersion1WarnsOnStandardError)
{
    testing::internal::CaptureStderr();
    Hash<String, String> table;
    // A single bucket holding an empty list is still version 1, so the warning is printed and the
    // table ends up empty.
    readTable({0x01, 'h', 's', 'H', 1, 0, 0, 0, 0x00, 0x14, 0x00}, table);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "WARNING : Hash::persistFrom : reading old format version 1\n");
    EXPECT_TRUE(table.isEmpty());
}

TEST(HashPersist, FormatErrors)
{
    CapturedStderr quiet;
    const char* pszBad = "Hash::persistFrom : bad stream format\n";
    const char* pszVersion = "Hash::persistFrom : unknown format version\n";
    // The node byte after a bucket list header is 0x00 for a new node followed by its id, 0x01 for
    // a back-reference to an id already read, and 0x02 for a null node.
    const Bytes v1 = {0x01, 'h', 's', 'H'};
    struct Case
    {
        Bytes data;
        const char* pszMessage;
    } cases[] = {
        {{0x12, 0x00}, pszBad},
        {{0x14, 0x00}, pszBad},
        {{}, pszBad},
        {{0x23, 0x00}, pszVersion},
        {{0x03, 0x00}, pszVersion},
        {{0x01, 'h', 's', 'L'}, pszBad},
        {{0x02, 'x', 's', 'H'}, pszBad},
        // Version 2 with more keys than values.
        {concat({{0x02, 'h', 's', 'H', 0},
                 {0x14, 0x02},
                 str("a"),
                 str("b"),
                 {0},
                 {0x14, 0x01},
                 str("1")}),
         pszBad},
        // Version 1 bucket counts no table has.
        {concat({v1, {0, 0, 0, 0}}), "Hash::persistFrom : bad bucket count 0\n"},
        {concat({v1, {0xFF, 0xFF, 0xFF, 0xFF}}), "Hash::persistFrom : bad bucket count -1\n"},
        {concat({v1, {0x16, 0x19, 0, 0}}), "Hash::persistFrom : bad bucket count 6422\n"},
        // Version 1 nodes that are null or shared.
        {concat({v1, {1, 0, 0, 0, 0, 0x14, 0x01, 0x02}}),
         "Hash::persistFrom : null node in old format version 1\n"},
        {concat({v1,
                 {1, 0, 0, 0, 0, 0x14, 0x02, 0x00, 0, 0, 0, 0},
                 str("k"),
                 str("v"),
                 {0x01, 0, 0, 0, 0}}),
         "Hash::persistFrom : shared node in old format version 1\n"},
        // The list and string readers' own errors pass through.
        {concat({v1, {1, 0, 0, 0, 0, 0x24, 0x00}}), "List::persistFrom : unknown format version\n"},
        {concat({{0x13, 0x01}, str("k"), {0x22}}), "Stream::readString : unknown format version\n"},
    };
    for (const Case& c : cases)
    {
        Hash<String, String> table;
        table.set("stale", "x");
        EXPECT_EQ(messageOf<BadStreamFormatException>([&] { readTable(c.data, table); }),
                  c.pszMessage);
        // Even a read that fails right away has already removed what the table held before.
        EXPECT_FALSE(table.contains("stale"));
    }

    // A version 1 back-reference to an id never read.
    Hash<String, String> table;
    EXPECT_EQ(messageOf<FatalErrorException>(
                  [&] {
                      // Node byte 0x01 refers to id 9, but no node with that id was read before
                      // it.
                      readTable(concat({v1, {1, 0, 0, 0, 0, 0x14, 0x01, 0x01, 9, 0, 0, 0}}), table);
                  }),
              "AlreadyLoaded failed");
}

TEST(HashPersist, FailurePartWayKeepsWhatWasSet)
{
    // A count far beyond the data: pairs are read one by one until the data runs out.
    Hash<String, String> table(97);
    table.set("stale", "x");
    EXPECT_EQ(messageOf<BadStreamFormatException>(
                  [&] {
                      readTable(concat({{0x13, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, str("a"), str("1")}),
                                table);
                  }),
              "Stream::readString : bad stream format\n");
    // The pair read before the data ran out is kept. The bucket count stays at 97 because the
    // table was never rebuilt.
    EXPECT_EQ(contents(table), (Pairs{{"a", "1"}}));
    EXPECT_EQ(table.getBucketCount(), 97);

    // Version 1 keeps its stored bucket count and the nodes read before the failure.
    CapturedStderr quiet;
    Hash<String, String> legacy(97);
    EXPECT_EQ(messageOf<BadStreamFormatException>(
                  [&]
                  {
                      // There are three buckets. The first holds one node, k -> v. The next bucket
                      // starts with 0x00 and then 0x33, which the list reader refuses.
                      readTable(concat({{0x01, 'h', 's', 'H', 3, 0, 0, 0, 0x00, 0x14, 0x01, 0x00, 0,
                                         0, 0, 0},
                                        str("k"),
                                        str("v"),
                                        {0x00, 0x33}}),
                                legacy);
                  }),
              "List::persistFrom : bad stream format\n");
    // The stored count of 3 is kept on failure, unlike the refit to 5 that a successful version 1
    // read performs.
    EXPECT_EQ(legacy.getBucketCount(), 3);
    EXPECT_EQ(legacy.keys().getLength(), 1);
}
