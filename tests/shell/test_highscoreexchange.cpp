// The online high-score exchange's data: the 192-line upload and its encoding (decoded back
// with the link-text decoder and zlib), the request address, and the reply parser's rules; a
// rejected reply writes nothing.
#include "shellfixture.h"

#include "shell/highscoreio.h"
#include "shell/highscorereply.h"
#include "shell/highscoreupload.h"

#include "app/linkencoder.h"
#include "rir2/date.h"
#include "rir2/memstream.h"

#include <cstdlib>
#include <zlib.h>

namespace
{

// Puts a line feed after each line, the last one included, so {"a", "b"} gives "a\nb\n". Upload
// texts and replies are compared in this form.
std::string joinLines(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& line : lines)
        s += line + "\n";
    return s;
}

// The upload of empty tables for player "Dolly" / "ID1", line by line.
std::vector<std::string> emptyUploadLines()
{
    // The head is the magic line, the player name and the player id. Each entry after it is three
    // lines (name, score and key), and an empty entry gives "", "0" and "".
    std::vector<std::string> lines = {"DustbowlDollyHighScores", "Dolly", "ID1"};
    for (int t = 0; t < 2; ++t)
    {
        for (int d = 0; d < 3; ++d)
        {
            for (int r = 0; r < 10; ++r)
            {
                lines.push_back("");
                lines.push_back("0");
                lines.push_back("");
            }
            // Each difficulty block ends with "---", so it is 10 ranks × 3 lines + 1 = 31 lines.
            lines.push_back("---");
        }
        // Each time ends with "===" after its three difficulty blocks, so it is 3 × 31 + 1 = 94
        // lines.
        lines.push_back("===");
    }
    // The final "***" brings the total to 3 head lines + 2 × 94 + 1 = 192.
    lines.push_back("***");
    return lines;
}

// Link-text decoding, then zlib inflate of the stream (the decoder's zero fill comes after the
// zlib trailer and is left over).
std::string unpack(const RIR::String& sEncoded)
{
    // decode64 hands back a MemStream that the unique_ptr owns, so it is freed on every way out of
    // the function.
    std::unique_ptr<RIR::MemStream> pBytes(decode64(sEncoded.c_str()));
    z_stream z = {};
    EXPECT_EQ(Z_OK, inflateInit(&z));
    // 64 KiB is far more than the 192-line text needs. With Z_FINISH, this single inflate call
    // must reach Z_STREAM_END, so a buffer that is too small fails the expectation instead of
    // looping.
    std::string sOut(1 << 16, '\0');
    z.next_in = pBytes->getBuffer();
    z.avail_in = (uInt)pBytes->size();
    z.next_out = (Bytef*)&sOut[0];
    z.avail_out = (uInt)sOut.size();
    EXPECT_EQ(Z_STREAM_END, inflate(&z, Z_FINISH));
    EXPECT_LE(z.avail_in, 2u) << "only the zero fill of the last group is left";
    // total_out counts the inflated bytes, so the resize drops the unused zero tail of the buffer.
    sOut.resize(z.total_out);
    inflateEnd(&z);
    return sOut;
}

// 0x12, the length as a variable-length integer, the bytes.
std::string stringRecord(const std::string& sText)
{
    std::string s(1, '\x12');
    unsigned n = (unsigned)sText.size();
    do
    {
        // Seven bits go in each byte, low bits first, and every byte but the last has its high bit
        // set. For a length of 300: 300 & 0x7F = 44 is written as 0xAC, then 300 >> 7 = 2 is
        // written as 0x02, giving 0x12 0xAC 0x02 before the text.
        const unsigned char c = (unsigned char)(n & 0x7F);
        n >>= 7;
        s += (char)(n ? (c | 0x80) : c);
    } while (n);
    return s + sText;
}

// A valid reply: entry lines "<name>_!#!_<score>_!#!_<key>".
std::vector<std::string> replyLines()
{
    // A reply holds the magic line and the online entries, with no name or id. Each of the six
    // difficulty blocks ends with "---", and one "===" closes the whole reply, so it has 1 + 6 ×
    // 11 + 1 = 68 lines.
    std::vector<std::string> lines = {"DustbowlDollyHighScores"};
    for (int t = 0; t < 2; ++t)
        for (int d = 0; d < 3; ++d)
        {
            // The names encode time, difficulty and rank. Name123 is time 1, difficulty 2, rank 3,
            // with score 1000 − 3 = 997 and key KEY3, which are the values the accepted cases
            // check.
            for (int r = 0; r < 10; ++r)
                lines.push_back("Name" + std::to_string(t) + std::to_string(d) + std::to_string(r) +
                                "_!#!_" + std::to_string(1000 - r) + "_!#!_KEY" +
                                std::to_string(r));
            lines.push_back("---");
        }
    lines.push_back("===");
    return lines;
}

// Every test starts with player name "Dolly" and id "ID1", the values emptyUploadLines writes into
// the upload head.
class ExchangeTest : public ShellStoreTest
{
protected:
    ExchangeTest()
    {
        set("PlayerName", "Dolly");
        set("PlayerUID", "ID1");
    }
};

} // namespace

TEST_F(ExchangeTest, UploadOfEmptyTablesHas192Lines)
{
    const std::vector<std::string> expected = emptyUploadLines();
    // Checks the helper's own count first, so a wrong expectation cannot match a wrong upload
    // unnoticed.
    ASSERT_EQ(192u, expected.size());
    EXPECT_EQ(joinLines(expected), std::string(buildHighScoreUploadText().c_str()));
}

TEST_F(ExchangeTest, UploadCarriesTheLocalEntriesInOrder)
{
    insertHighScore("Hank", 1, 2, 700);
    insertHighScore("Pink", 0, 0, 50);
    set("CachedHighScore_1_0_0_0_Name", "online entries stay home");
    // The online entry set just above must not show up in the expected lines, since only local
    // entries are uploaded.
    std::vector<std::string> expected = emptyUploadLines();
    // Head 3 lines; time 0 difficulty 0 rank 0 is lines 3..5.
    expected[3] = "Pink";
    expected[4] = "50";
    // An inserted entry's stored key goes out as the third line of its entry.
    expected[5] = "1234567800000000";
    // Time 1 starts after 3 x 31 + 1 lines; its difficulty 2 after two more blocks of 31.
    const size_t nAt = 3 + 94 + 62;
    expected[nAt] = "Hank";
    expected[nAt + 1] = "700";
    expected[nAt + 2] = "1234567800000000";
    EXPECT_EQ(joinLines(expected), std::string(buildHighScoreUploadText().c_str()));
}

// Control characters in the stored names and ids (a damaged or hostile settings file; the name
// entry takes none) are dropped as they are read: every upload line stays where it belongs.
TEST_F(ExchangeTest, ControlCharactersInNamesAndIdsMoveNoUploadLine)
{
    set("PlayerName", "Dol\nly\r\t");
    set("PlayerUID", "ID\n1");
    insertHighScore("Ha\nnk", 0, 0, 700);
    set("CachedHighScore_0_0_0_0_Key", "KEY\n\n\nX");
    const std::string sControls = "\x01\x1F\x7F";
    set("CachedHighScore_0_0_0_1_Name", (sControls + "Bob\n---\n===\n***").c_str());
    set("CachedHighScore_0_0_0_1_Score", "5");
    std::vector<std::string> expected = emptyUploadLines();
    expected[1] = "Dolly";
    expected[2] = "ID1";
    expected[3] = "Hank";
    expected[4] = "700";
    expected[5] = "KEYX";
    // The block markers inside the name stay on the name's own line, so they cannot end a block
    // early.
    expected[6] = "Bob---===***";
    expected[7] = "5";
    EXPECT_EQ(joinLines(expected), std::string(buildHighScoreUploadText().c_str()));
}

TEST_F(ExchangeTest, EncodedUploadDecodesToTheStringRecord)
{
    insertHighScore("Hank", 1, 2, 700);
    const RIR::String sText = buildHighScoreUploadText();
    const RIR::String sEncoded = buildHighScoreUpload();
    EXPECT_EQ(std::string(sEncoded.c_str()).find_first_not_of(LINK_TEXT_ALPHABET),
              std::string::npos)
        << "only the link-text alphabet, no padding";
    // The encoded text comes in whole four-character groups.
    EXPECT_EQ(0, sEncoded.length() % 4);
    // The decoded bytes inflate to exactly the record of the plain upload text: tag, length, then
    // text.
    EXPECT_EQ(stringRecord(sText.c_str()), unpack(sEncoded));
    EXPECT_GT(sText.length(), 128) << "the length takes two varint bytes";

    std::unique_ptr<RIR::MemStream> pBytes(decode64(sEncoded.c_str()));
    ASSERT_GE(pBytes->size(), 2);
    EXPECT_EQ(0x78, pBytes->getBuffer()[0]) << "zlib header";
    EXPECT_EQ(0x5E, pBytes->getBuffer()[1]) << "levels 2 to 5 mark the header so";
}

TEST_F(ExchangeTest, RequestAddress)
{
    const std::string sUpload = buildHighScoreUpload().c_str();
    // The upload goes in a "local" parameter: "?" starts it on a bare address, and "&" adds it
    // after an existing query.
    EXPECT_EQ("http://scores.test/dbd_highscore.php?local=" + sUpload,
              std::string(buildHighScoreRequest("http://scores.test/dbd_highscore.php").c_str()));
    EXPECT_EQ(
        "http://scores.test/dbd_highscore.php?v=2&local=" + sUpload,
        std::string(buildHighScoreRequest("http://scores.test/dbd_highscore.php?v=2").c_str()));
}

TEST_F(ExchangeTest, RepliesAcceptedAndRejected)
{
    struct Case
    {
        const char* pszName;
        std::string sReply;
        bool bAccepted;
    };
    const std::vector<std::string> good = replyLines();
    // with replaces one line of the good reply and without deletes one, so each case breaks the
    // reply in exactly one place.
    auto with = [&](size_t nLine, const std::string& sLine)
    {
        std::vector<std::string> lines = good;
        lines[nLine] = sLine;
        return joinLines(lines);
    };
    auto without = [&](size_t nLine)
    {
        std::vector<std::string> lines = good;
        lines.erase(lines.begin() + (long)nLine);
        return joinLines(lines);
    };
    // Two line feeds come before the first line and three after each line, so empty lines stand
    // between every pair of lines.
    std::string sBlankLines = "\n\n";
    for (const std::string& line : good)
        sBlankLines += line + "\n\n\n";
    // Index 11 is the first block's "---" (index 0 is the magic line, 1 to 10 its entries), and
    // index 5 is an entry of that block. The truncated reply keeps 40 of the 68 lines and so ends
    // inside the fourth block.
    const std::vector<Case> cases = {
        {"accepted", joinLines(good), true},
        {"blank lines anywhere", sBlankLines, true},
        {"no final line feed", joinLines(good).substr(0, joinLines(good).size() - 1), true},
        {"anything after ===", joinLines(good) + "***\ngarbage_!#!_x\n", true},
        {"CR in the magic line", with(0, "DustbowlDollyHighScores\r"), false},
        {"other magic", with(0, "DustbowlDollyHighScore"), false},
        {"missing ===", without(good.size() - 1), false},
        {"=== with a CR", with(good.size() - 1, "===\r"), false},
        {"missing ---", without(11), false},
        {"Bob_Jr", with(5, "Bob_Jr_!#!_100_!#!_K"), false},
        {"empty name", with(5, "_!#!_100_!#!_K"), false},
        {"empty key", with(5, "Bob_!#!_100_!#!_"), false},
        {"two fields", with(5, "Bob_!#!_100"), false},
        {"truncated", joinLines(std::vector<std::string>(good.begin(), good.begin() + 40)), false},
        {"empty", "", false},
        {"only line feeds", "\n\n\n", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Each case starts from the same store: settings cleared, a last-update of 42 and one
        // local entry. That way before holds exactly what a rejected reply must leave.
        m_pApp->clearSettings();
        set("HighscoreLastUpdate", "42");
        insertHighScore("Local", 0, 0, 10);
        const std::map<std::string, std::string> before = store();
        EXPECT_EQ(c.bAccepted, parseHighScoreReply(c.sReply.c_str()));
        if (!c.bAccepted)
        {
            EXPECT_EQ(before, store()) << "a rejected reply writes nothing";
            continue;
        }
        // An accepted reply sets the last-update stamp to today's timestamp, fills the online set
        // and leaves the local entry as it was.
        EXPECT_EQ(std::to_string(RIR::Date().toTimestamp()), setting("HighscoreLastUpdate"));
        HighScoreTable table;
        loadHighScores(table);
        EXPECT_EQ("Local", std::string(table.sName[highScoreIndex(HS_LOCAL, 0, 0, 0)].c_str()));
        const int i = highScoreIndex(HS_ONLINE, 1, 2, 3);
        EXPECT_EQ("Name123", std::string(table.sName[i].c_str()));
        EXPECT_EQ(997, table.nScore[i]);
        EXPECT_EQ("KEY3", std::string(table.sKey[i].c_str()));
    }
}

TEST_F(ExchangeTest, ReplyFieldsAreTrimmedAndReadWithAtoi)
{
    std::vector<std::string> lines = replyLines();
    // The name loses its blanks and tab, the score is read as atoi reads "12ab", and the key keeps
    // its blanks.
    lines[1] = "  Bob \t_!#!_12ab_!#!_ K 1 ";
    // The CR is trimmed from the name but kept at the end of the key.
    lines[2] = "Ann\r_!#!_abc_!#!_K2\r";
    lines[3] = "Cid#!_-40_##_K3";
    // Blanks beside control characters are trimmed with them.
    lines[4] = " \x01 Dee \x0b_!#!_7_!#!_K4";
    ASSERT_TRUE(parseHighScoreReply(joinLines(lines).c_str()));
    HighScoreTable table;
    loadHighScores(table);
    const int i = highScoreIndex(HS_ONLINE, 0, 0, 0);
    EXPECT_EQ("Bob", std::string(table.sName[i].c_str()));
    EXPECT_EQ(12, table.nScore[i]) << "read up to the first non-digit";
    EXPECT_EQ(" K 1 ", std::string(table.sKey[i].c_str())) << "the key is taken unchanged";
    EXPECT_EQ("Ann", std::string(table.sName[i + 1].c_str()));
    EXPECT_EQ(0, table.nScore[i + 1]) << "no leading digits";
    EXPECT_EQ("K2\r", std::string(table.sKey[i + 1].c_str()));
    EXPECT_EQ("Cid", std::string(table.sName[i + 2].c_str()));
    EXPECT_EQ(-40, table.nScore[i + 2]);
    EXPECT_EQ("K3", std::string(table.sKey[i + 2].c_str()));
    EXPECT_EQ("Dee", std::string(table.sName[i + 3].c_str()));
}

TEST_F(ExchangeTest, ReplyNamesAreCutToAPlayerNamesLength)
{
    // A well-formed reply with a name of 100000 characters: taken, its name trimmed and then cut
    // to the 16 characters a player can type; the upload sends the current player's name cut
    // the same way.
    std::vector<std::string> lines = replyLines();
    // The three leading blanks are trimmed before the cut, so all 16 kept characters are Z.
    lines[1] = "   " + std::string(100000, 'Z') + "_!#!_500_!#!_KZ";
    lines[2] = "  Anna Maria Lopez-Smith _!#!_400_!#!_KA";
    // A cut that ends on a blank leaves no blank at the end.
    lines[3] = "Anna Maria Lope  Smith_!#!_300_!#!_KB";
    ASSERT_TRUE(parseHighScoreReply(joinLines(lines).c_str()));
    HighScoreTable table;
    loadHighScores(table);
    const int i = highScoreIndex(HS_ONLINE, 0, 0, 0);
    EXPECT_EQ(std::string(16, 'Z'), std::string(table.sName[i].c_str()));
    EXPECT_EQ(500, table.nScore[i]);
    EXPECT_EQ("KZ", std::string(table.sKey[i].c_str()));
    // After trimming, "Anna Maria Lopez-Smith" is cut after 16 characters, which ends exactly at
    // "Lopez".
    EXPECT_EQ("Anna Maria Lopez", std::string(table.sName[i + 1].c_str()));
    // The first 16 characters are "Anna Maria Lope " with a trailing blank, which a second trim
    // removes.
    EXPECT_EQ("Anna Maria Lope", std::string(table.sName[i + 2].c_str()));
    // The stored setting also holds the cut name, not the 100000 characters.
    EXPECT_EQ(std::string(16, 'Z'), setting("CachedHighScore_1_0_0_0_Name"));

    set("PlayerName", std::string(100000, 'P').c_str());
    const std::string sUpload = buildHighScoreUploadText().c_str();
    // The magic line is 23 characters plus its line feed, 24; the cut name with its line feed adds
    // 16 + 1 = 17.
    EXPECT_EQ("DustbowlDollyHighScores\n" + std::string(16, 'P') + "\n",
              sUpload.substr(0, 24 + 17));
}
