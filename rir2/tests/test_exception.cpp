/*
 * Exercises the exception family and the call trace it captures: each class keeps its name and its
 * own copies of file, line and message, messages are kept as given text rather than used as
 * formats, and RIR_THROW and RIR_ASSERT record where they fired along with a snapshot of the
 * traced calls. Every newly built exception is also written to the installed exception log. The
 * trace and the log are process-wide, so the fixture checks that the trace is empty around each
 * test and uninstalls the log afterwards. thrower and passer stack two traced frames on top of the
 * caller's, and the tests throw from them to see what the snapshot holds.
 */
#include "rir2/exception.h"
#include "rir2/stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>

using namespace RIR;

static_assert(std::has_virtual_destructor<Exception>::value,
              "exceptions are destroyed through the base");
static_assert(std::is_base_of<Exception, BadParmException>::value, "one family");

namespace
{

class ExceptionTest : public ::testing::Test
{
protected:
    // A trace entry left by an earlier test would shift every expected depth and snapshot count
    // here.
    void SetUp() override { ASSERT_EQ(getTraceDepth(), 0); }
    void TearDown() override
    {
        // Uninstalling drops the log's reference, so a RecordingStream installed by a test is
        // freed and gets no reports from later tests.
        setExceptionLog(SmartPtr<Stream>());
        EXPECT_EQ(getTraceDepth(), 0);
    }
};

// Builds, copies, assigns and throws one class of the family.
template <class Ex> void checkClass(const char* pszName)
{
    SCOPED_TRACE(pszName);
    // The message holds a '%' to check that it is kept as text; the file has a space and a
    // directory part and must come back unchanged.
    Ex ex("src/some file.cpp", 77, "went wrong: 100%");
    EXPECT_STREQ(ex.getClassName(), pszName);
    EXPECT_STREQ(ex.getMessage(), "went wrong: 100%");
    EXPECT_STREQ(ex.getFile(), "src/some file.cpp");
    EXPECT_EQ(ex.getLine(), 77);

    Ex copy(ex);
    // Changing the original after copying leaves the copy intact, so the copy owns its own texts.
    ex.setMessage("changed");
    EXPECT_STREQ(copy.getMessage(), "went wrong: 100%");
    EXPECT_STREQ(copy.getFile(), "src/some file.cpp");
    EXPECT_EQ(copy.getLine(), 77);

    Ex assigned("other.cpp", 1, "other");
    assigned = ex;
    EXPECT_STREQ(assigned.getMessage(), "changed");
    EXPECT_STREQ(assigned.getFile(), "src/some file.cpp");
    const Ex& same = assigned;
    assigned = same; // self-assignment keeps the texts
    EXPECT_STREQ(assigned.getMessage(), "changed");

    // Thrown by value, caught through the base: the copy keeps its class.
    try
    {
        // The thrown object is a copy of the copy; caught through the base, it must still report
        // the derived class's name.
        throw copy;
    }
    catch (const Exception& e)
    {
        EXPECT_STREQ(e.getClassName(), pszName);
        EXPECT_STREQ(e.getMessage(), "went wrong: 100%");
    }
}

TEST_F(ExceptionTest, EveryClassHasItsNameAndCopiesItsTexts)
{
    checkClass<Exception>("Exception");
    checkClass<FatalErrorException>("FatalErrorException");
    checkClass<AssertFailException>("AssertFailException");
    checkClass<BadStreamFormatException>("BadStreamFormatException");
    checkClass<ResourceException>("ResourceException");
    checkClass<BadStateException>("BadStateException");
    checkClass<FileAccessException>("FileAccessException");
    checkClass<BadParmException>("BadParmException");
}

TEST_F(ExceptionTest, MessagesAreStoredAsTextNotAsFormats)
{
    // Texts full of conversion specifiers, %n included, must come back unchanged from the
    // constructor, setMessage and the copy.
    const char* apszText[] = {"%s%s%s%n", "100%", "%", "", "%08X %d %%"};
    for (const char* psz : apszText)
    {
        FatalErrorException ex(__FILE__, __LINE__, psz);
        EXPECT_STREQ(ex.getMessage(), psz);
        ex.setMessage(psz);
        EXPECT_STREQ(ex.getMessage(), psz);
        FatalErrorException copy(ex);
        EXPECT_STREQ(copy.getMessage(), psz);
    }
    // A message set from its own text survives the replacement.
    FatalErrorException ex(__FILE__, __LINE__, "self");
    ex.setMessage(ex.getMessage());
    EXPECT_STREQ(ex.getMessage(), "self");
    // Null texts count as empty.
    FatalErrorException exNull(nullptr, 3, nullptr);
    EXPECT_STREQ(exNull.getMessage(), "");
    EXPECT_STREQ(exNull.getFile(), "");
}

// The line of the RIR_THROW, recorded at run time so the expectations need no literal line
// numbers.
int g_nThrowLine = 0;

void thrower(int nValue)
{
    RIR_TRACE("ExceptionTest::thrower");
    // The note is attached to this function's trace entry and appears in the snapshot unchanged,
    // percent signs included.
    setTraceParams("value %d is 50% wrong");
    if (nValue > 0)
    {
        // __LINE__ + 1 is the line of the RIR_THROW below.
        g_nThrowLine = __LINE__ + 1;
        RIR_THROW(ResourceException, "Resource 'x%s' not found");
    }
    // Reached only when nValue <= 0, where nValue > 3 is false, so passer(0) ends in an
    // AssertFailException.
    RIR_ASSERT(nValue > 3);
}

void passer(int nValue)
{
    RIR_TRACE("ExceptionTest::passer");
    RIR_TRACE_LINE();
    thrower(nValue);
}

TEST_F(ExceptionTest, ThrowRecordsFileLineAndTheTraceAtTheThrow)
{
    RIR_TRACE("ExceptionTest::catcher");
    // Slot 0 of the global trace belongs to this test now. Its name pointer is kept to check that
    // the handler sees the same entry, not just an equal name.
    const char* pszCatcher = g_callTrace.m_apszName[0];
    try
    {
        passer(1);
        FAIL() << "no exception";
    }
    catch (const Exception& e)
    {
        // The handler sees the stack of its own function: everything above it has been popped.
        EXPECT_EQ(getTraceDepth(), 1);
        EXPECT_EQ(g_callTrace.m_apszName[0], pszCatcher);

        EXPECT_STREQ(e.getClassName(), "ResourceException");
        EXPECT_STREQ(e.getMessage(), "Resource 'x%s' not found");
        EXPECT_STREQ(e.getFile(), __FILE__);
        EXPECT_EQ(e.getLine(), g_nThrowLine);

        // Taken at the throw, while catcher, passer and thrower were all traced; its names carry a
        // leading '$' before the text given to RIR_TRACE.
        const CallStackSnapshot& snap = e.getSnapshot();
        ASSERT_EQ(snap.getCount(), 3);
        EXPECT_STREQ(snap.getEntryName(0), "$ExceptionTest::catcher");
        EXPECT_STREQ(snap.getEntryName(1), "$ExceptionTest::passer");
        EXPECT_STREQ(snap.getEntryName(2), "$ExceptionTest::thrower");
        // The innermost entry's line is the throw's, so the throw records its line into thrower's
        // entry.
        EXPECT_EQ(snap.getEntryLine(2), g_nThrowLine);
        EXPECT_STREQ(snap.getEntryNote(2), "value %d is 50% wrong");
        EXPECT_STREQ(snap.getEntryFile(2), __FILE__);
    }
    // Only this test's own entry remains; it is popped when the body returns, before TearDown
    // checks for 0.
    EXPECT_EQ(getTraceDepth(), 1);
}

TEST_F(ExceptionTest, FailedAssertionNamesItsCondition)
{
    EXPECT_NO_THROW(RIR_ASSERT(2 + 2 == 4));
    try
    {
        passer(0);
        FAIL() << "no exception";
    }
    catch (const AssertFailException& e)
    {
        // This body has no RIR_TRACE, so the handler sees depth 0 and the snapshot holds only
        // passer and thrower.
        EXPECT_EQ(getTraceDepth(), 0);
        EXPECT_STREQ(e.getClassName(), "AssertFailException");
        EXPECT_STREQ(e.getMessage(), "Assertion failed : nValue > 3");
        EXPECT_EQ(e.getSnapshot().getCount(), 2);
    }
}

// The text given stands for the condition in the message; the file and line are the check's.
TEST_F(ExceptionTest, AssertionWithItsOwnTextNamesThatText)
{
    const auto check = [](const void* pLook) { RIR_ASSERT_TEXT(pLook, "pFS"); };
    // The line of the lambda holding the assertion, one line up.
    const int nLine = __LINE__ - 1;
    EXPECT_NO_THROW(check(&nLine));
    try
    {
        check(nullptr);
        FAIL() << "no exception";
    }
    catch (const AssertFailException& e)
    {
        EXPECT_STREQ(e.getMessage(), "Assertion failed : pFS");
        EXPECT_STREQ(e.getFile(), __FILE__);
        EXPECT_EQ(e.getLine(), nLine);
    }
}

// A handler that adds context throws a new exception quoting the caught one.
TEST_F(ExceptionTest, WrappingHandlerKeepsItsOwnTrace)
{
    RIR_TRACE("ExceptionTest::wrapper");
    try
    {
        try
        {
            passer(1);
        }
        catch (const Exception& e)
        {
            char szText[512];
            // The inner message is copied into the new text with its '%s' intact, and RIR_THROW
            // then stores the result as text.
            snprintf(szText, sizeof(szText), "Can't read index : %s %s [%s:%d]", e.getClassName(),
                     e.getMessage(), e.getFile(), e.getLine());
            RIR_THROW(FatalErrorException, szText);
        }
    }
    catch (const FatalErrorException& e)
    {
        const std::string sExpected = std::string("Can't read index : ResourceException ") +
                                      "Resource 'x%s' not found [" + __FILE__ + ":" +
                                      std::to_string(g_nThrowLine) + "]";
        EXPECT_EQ(e.getMessage(), sExpected);
        // Only wrapper is left in the snapshot: passer and thrower had been popped before the
        // handler built the new exception.
        EXPECT_EQ(e.getSnapshot().getCount(), 1);
    }
}

TEST_F(ExceptionTest, SnapshotCopiesAreIndependent)
{
    // Built at depth 0, so it holds no entries.
    const CallStackSnapshot empty; // taken outside every traced call
    RIR_TRACE("ExceptionTest::snapshots");
    setTraceParams("first");
    CallStackSnapshot a;
    setTraceParams("second");
    // a and b each hold the one snapshots entry, with the note that was current when each was
    // taken.
    CallStackSnapshot b;
    {
        CallStackSnapshot c(a);
        EXPECT_STREQ(c.getEntryNote(0), "first");
        // Assignment replaces the note with b's; the self-assignment below must not free the text
        // it copies from.
        c = b;
        EXPECT_STREQ(c.getEntryNote(0), "second");
        const CallStackSnapshot& same = c;
        c = same;
        EXPECT_STREQ(c.getEntryNote(0), "second");
        a = c; // a now owns its own copy of "second"
    }
    EXPECT_STREQ(a.getEntryNote(0), "second");
    EXPECT_EQ(a.getCount(), 1);
    {
        RIR_TRACE("ExceptionTest::inner");
        CallStackSnapshot d;
        EXPECT_EQ(d.getCount(), 2);
        // d held the snapshots and inner entries; after it takes a's single entry, the second slot
        // reads as empty.
        d = a; // shrinks
        EXPECT_EQ(d.getCount(), 1);
        EXPECT_STREQ(d.getEntryName(1), "");
    }
    // An empty snapshot assigned over a full one leaves it empty.
    b = empty;
    EXPECT_EQ(b.getCount(), 0);
    // An entry past the count reads as empty text rather than the old note.
    EXPECT_STREQ(b.getEntryNote(0), "");
}

// A stream that keeps what is written to it; it can be told to throw instead.
class RecordingStream : public Stream
{
public:
    // Everything written, appended as it arrives.
    std::string m_sText;
    bool m_bThrow = false;

    int read(int, void*) override { return 0; }
    // Throwing instead of returning a short count lets a test see what happens when the log's
    // stream fails mid-report.
    int write(int n, const void* pBuffer) override
    {
        if (m_bThrow)
            RIR_THROW(FileAccessException, "disk gone");
        m_sText.append(static_cast<const char*>(pBuffer), n);
        return n;
    }
    int tell() override { return (int)m_sText.size(); }
    void seek(int) override {}
    int size() override { return (int)m_sText.size(); }
    // True only when nAccess asks for nothing beyond SA_WRITE: can(SA_WRITE) and can(0) hold,
    // can(SA_READ | SA_WRITE) does not.
    bool can(int nAccess) override { return (nAccess & ~SA_WRITE) == 0; }
};

TEST_F(ExceptionTest, ExceptionLogReceivesEveryNewException)
{
    EXPECT_TRUE(getExceptionLog().isNull());
    RecordingStream* pRec = new RecordingStream();
    // pLog holds the first reference and installing adds the log's own, making 2; each SmartPtr
    // returned by getExceptionLog adds one while it lives.
    SmartPtr<Stream> pLog(pRec);
    setExceptionLog(pLog);
    EXPECT_EQ(pRec->getRefCount(), 2);
    {
        SmartPtr<Stream> pGot = getExceptionLog();
        EXPECT_EQ(pGot, pLog);
        EXPECT_EQ(pRec->getRefCount(), 3);
    }
    EXPECT_EQ(pRec->getRefCount(), 2);

    // Constructing the exception is enough to write the report; nothing is thrown.
    FatalErrorException ex("src/gameapp.cpp", 321, "50% of %s");
    // Built while the base part runs, so the class always reads "Exception".
    EXPECT_EQ(pRec->m_sText, "---------------------\n"
                             "Exception in file src/gameapp.cpp, line 321 : \n"
                             "50% of %s\n"
                             "---------------------\n");

    // Copies are not new exceptions.
    pRec->m_sText.clear();
    FatalErrorException copy(ex);
    EXPECT_EQ(pRec->m_sText, "");

    // Uninstalling leaves pLog as the only reference, and exceptions built afterwards write
    // nowhere.
    setExceptionLog(SmartPtr<Stream>());
    EXPECT_EQ(pRec->getRefCount(), 1);
    BadStateException quiet("a.cpp", 1, "nobody listens");
    EXPECT_EQ(pRec->m_sText, "");
}

// A log that fails by throwing must neither recurse nor replace the exception being built.
TEST_F(ExceptionTest, FailingExceptionLogDoesNotReplaceTheException)
{
    RecordingStream* pRec = new RecordingStream();
    pRec->m_bThrow = true;
    // The log's SmartPtr is the only owner; pRec stays valid until TearDown uninstalls it.
    setExceptionLog(SmartPtr<Stream>(pRec));
    try
    {
        passer(1);
        FAIL() << "no exception";
    }
    catch (const Exception& e)
    {
        EXPECT_STREQ(e.getClassName(), "ResourceException");
        EXPECT_STREQ(e.getMessage(), "Resource 'x%s' not found");
    }
    // The log still works once the stream recovers.
    pRec->m_bThrow = false;
    // Built without throwing, its report containing "bad" reaches the stream, proving the failed
    // write earlier left the log installed.
    BadParmException ex("b.cpp", 2, "bad");
    EXPECT_NE(pRec->m_sText.find("bad\n"), std::string::npos);
}

} // namespace
