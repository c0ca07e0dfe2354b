// The hand-over of a download transfer, on a scripted client without a network: the reply goes
// to the dialog's result, then its done flag, then the owner's callback, once; a failure sends
// id 0 to the dialog and logs why; a request without an http address fails at the first frame
// without a fetch; the extra text goes as a POST body; nothing is handed over while the fetch
// runs or after a cancel; cancel and the destructor let go of a fetch that never ends.
#include "shellfixture.h"

#include "kit/downloadprobe.h"
#include "kit/scriptedhttpclient.h"

#include "shell/downloadtransfer.h"

#include "rir2/exception.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <type_traits>

static_assert(!std::is_copy_constructible<DownloadTransfer>::value, "a transfer owns its worker");
static_assert(!std::is_copy_assignable<DownloadTransfer>::value, "a transfer owns its worker");

namespace
{

const char* const ADDRESS = "http://service.test/dbd_highscore.php?local=ABC";
const int DONE_COMMAND = 10;

HttpResponse failure(const char* pszError)
{
    HttpResponse response;
    response.eOutcome = HttpResponse::HTTP_FAILED;
    response.sError = pszError;
    return response;
}

class TransferTest : public ShellStoreTest
{
protected:
    TransferTest()
        : m_dialog(m_events)
        , m_owner(m_events)
        , m_transfer(m_pClient, m_dialog, &m_owner, DONE_COMMAND)
    {
    }

    bool pumpUntilEvents(size_t nCount)
    {
        return pumpTransfer(m_transfer, [&] { return m_events.size() >= nCount; });
    }

    DownloadEvents m_events;
    std::shared_ptr<ScriptedHttpClient> m_pClient = std::make_shared<ScriptedHttpClient>();
    ProbeDownloadDialog m_dialog;
    ProbeOwner m_owner;
    DownloadTransfer m_transfer;
};

} // namespace

TEST_F(TransferTest, ReplyGoesToResultThenDoneThenOwnerOnce)
{
    HttpResponse reply;
    reply.eOutcome = HttpResponse::HTTP_OK;
    reply.nStatus = 200;
    reply.sBody = "the reply\n";
    m_pClient->setResponse(reply);
    // The owner reads the result while the dialog still stands, as the high-score screen does.
    std::string sSeenByOwner;
    bool bDoneSeenByOwner = false;
    m_owner.m_onCallback = [&](int) {
        sSeenByOwner = m_dialog.m_sResult;
        bDoneSeenByOwner = m_dialog.m_bDone;
    };

    m_transfer.start(ADDRESS, nullptr);
    EXPECT_TRUE(m_transfer.isRunning());
    ASSERT_TRUE(pumpUntilEvents(3));
    for (int i = 0; i < 5; ++i)
        m_transfer.update();

    EXPECT_EQ((DownloadEvents{"result:the reply\n", "done", "owner:10,0"}), m_events);
    EXPECT_EQ("the reply\n", sSeenByOwner);
    EXPECT_TRUE(bDoneSeenByOwner);
    EXPECT_FALSE(m_transfer.isRunning());
    EXPECT_EQ("", std::string(m_transfer.getError().c_str()));
    EXPECT_EQ("Connecting", m_dialog.m_sStatus);
    ASSERT_EQ(1u, m_pClient->requests().size());
    EXPECT_EQ(ADDRESS, m_pClient->requests()[0].sURL);
    EXPECT_FALSE(m_pClient->requests()[0].bPost);
}

TEST_F(TransferTest, FailureSendsIdZeroToTheDialogAndLogsWhy)
{
    m_pClient->setResponse(failure("Connection refused"));
    m_transfer.start(ADDRESS, nullptr);
    ASSERT_TRUE(pumpUntilEvents(1));
    for (int i = 0; i < 5; ++i)
        m_transfer.update();

    EXPECT_EQ((DownloadEvents{"dialog:0,0"}), m_events);
    EXPECT_EQ("DownloadError", m_dialog.m_sStatus);
    EXPECT_FALSE(m_dialog.m_bDone); // the dialog waits for its cancel
    EXPECT_STREQ("Connection refused", m_transfer.getError().c_str());
    EXPECT_EQ((std::vector<std::string>{"W: Download failed : Connection refused"}),
              gameLogLines());
}

TEST_F(TransferTest, RequestWithoutHttpAddressFailsAtTheFirstFrameWithoutFetching)
{
    const struct
    {
        const char* pszRequest;
        const char* pszError;
    } cases[] = {
        {"", "no service address is set"},
        {"?local=ABC", "no service address is set"},
        {"ftp://service.test/dbd_highscore.php?local=ABC", "the address is not an http or https address"},
        {"/dbd_highscore.php?local=ABC", "the address is not an http or https address"},
        {"file:///etc/passwd", "the address is not an http or https address"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszRequest);
        DownloadEvents events;
        ProbeDownloadDialog dialog(events);
        ProbeOwner owner(events);
        DownloadTransfer transfer(m_pClient, dialog, &owner, DONE_COMMAND);
        transfer.start(c.pszRequest, nullptr);
        EXPECT_TRUE(events.empty()); // nothing before the dialog's first frame
        transfer.update();
        EXPECT_EQ((DownloadEvents{"dialog:0,0"}), events);
        EXPECT_STREQ(c.pszError, transfer.getError().c_str());
    }
    EXPECT_TRUE(m_pClient->requests().empty());
}

TEST_F(TransferTest, UpperCaseSchemesAreHttpAddresses)
{
    m_transfer.start("HTTPS://service.test/dbd_highscore.php", nullptr);
    ASSERT_TRUE(pumpUntilEvents(3));
    EXPECT_EQ("done", m_events[1]);
}

TEST_F(TransferTest, ExtraTextGoesAsPostBody)
{
    const struct
    {
        const char* pszExtra;
        bool bPost;
    } cases[] = {{nullptr, false}, {"", false}, {"name=Dolly&x=1", true}};
    for (const auto& c : cases)
    {
        DownloadEvents events;
        ProbeDownloadDialog dialog(events);
        DownloadTransfer transfer(m_pClient, dialog, nullptr, DONE_COMMAND);
        transfer.start(ADDRESS, c.pszExtra);
        ASSERT_TRUE(pumpTransfer(transfer, [&] { return dialog.m_bDone; }));
    }
    const std::vector<HttpRequest> requests = m_pClient->requests();
    ASSERT_EQ(3u, requests.size());
    EXPECT_FALSE(requests[0].bPost);
    EXPECT_FALSE(requests[1].bPost);
    EXPECT_TRUE(requests[2].bPost);
    EXPECT_EQ("name=Dolly&x=1", requests[2].sBody);
}

TEST_F(TransferTest, NothingIsHandedOverWhileTheFetchRuns)
{
    m_pClient->hold();
    m_transfer.start(ADDRESS, nullptr);
    ASSERT_TRUE(pumpTransfer(m_transfer, [&] { return m_pClient->requests().size() == 1; }));
    for (int i = 0; i < 20; ++i)
        m_transfer.update();
    EXPECT_TRUE(m_events.empty());
    EXPECT_TRUE(m_transfer.isRunning());

    m_pClient->release();
    ASSERT_TRUE(pumpUntilEvents(3));
    EXPECT_EQ("owner:10,0", m_events[2]);
}

TEST_F(TransferTest, CancelLetsGoOfAFetchThatNeverEndsAndHandsNothingOver)
{
    m_pClient->hold();
    m_transfer.start(ADDRESS, nullptr);
    ASSERT_TRUE(pumpTransfer(m_transfer, [&] { return m_pClient->requests().size() == 1; }));
    m_transfer.cancel();
    EXPECT_FALSE(m_transfer.isRunning());
    for (int i = 0; i < 5; ++i)
        m_transfer.update();
    m_transfer.cancel(); // twice is harmless
    EXPECT_TRUE(m_events.empty());
    EXPECT_FALSE(m_dialog.m_bDone);
}

namespace
{

// A client stuck in a call it cannot leave: it never looks at the cancel flag and returns a reply
// only once the test lets it go.
class StuckHttpClient : public IHttpClient
{
public:
    HttpResponse fetch(const HttpRequest&, const std::atomic<bool>&) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_bInside = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_bReleased; });
        m_bInside = false;
        HttpResponse response;
        response.eOutcome = HttpResponse::HTTP_OK;
        response.sBody = "too late";
        return response;
    }
    bool waitInside()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_bInside; });
    }
    bool isInside()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_bInside;
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bReleased = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_bInside = false;
    bool m_bReleased = false;
};

} // namespace

// Cancelling never waits for the worker: a fetch stuck in a call keeps its worker, not the game,
// and what it brings back when it returns at last reaches nobody.
TEST_F(TransferTest, CancelDoesNotWaitForAFetchStuckInACall)
{
    // Workers are detached: one that an earlier test of this process cancelled may still be on its
    // way out. Let it go first, so that the count below is this test's worker alone.
    ASSERT_TRUE(DownloadTransfer::waitForWorkers(10000));
    auto pStuck = std::make_shared<StuckHttpClient>();
    DownloadEvents events;
    ProbeDownloadDialog dialog(events);
    ProbeOwner owner(events);
    {
        DownloadTransfer transfer(pStuck, dialog, &owner, DONE_COMMAND);
        transfer.start(ADDRESS, nullptr);
        ASSERT_TRUE(pStuck->waitInside());
        transfer.cancel();
        EXPECT_FALSE(transfer.isRunning());
        EXPECT_TRUE(pStuck->isInside());
    }
    EXPECT_EQ(1, DownloadTransfer::getLiveWorkers());
    pStuck->release();
    EXPECT_TRUE(DownloadTransfer::waitForWorkers(10000));
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(dialog.m_bDone);
}

TEST_F(TransferTest, DestroyingARunningTransferCancelsIt)
{
    DownloadEvents events;
    ProbeDownloadDialog dialog(events);
    m_pClient->hold();
    {
        DownloadTransfer transfer(m_pClient, dialog, nullptr, DONE_COMMAND);
        transfer.start(ADDRESS, nullptr);
        ASSERT_TRUE(pumpTransfer(transfer, [&] { return m_pClient->requests().size() == 1; }));
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(TransferTest, CancelBeforeStartAndAfterTheHandOverChangesNothing)
{
    m_transfer.cancel();
    EXPECT_FALSE(m_transfer.isRunning());
    m_transfer.start(ADDRESS, nullptr);
    ASSERT_TRUE(pumpUntilEvents(3));
    m_transfer.cancel();
    m_transfer.update();
    EXPECT_EQ((DownloadEvents{"result:", "done", "owner:10,0"}), m_events);
}

TEST_F(TransferTest, SecondStartIsRefused)
{
    m_transfer.start(ADDRESS, nullptr);
    try
    {
        m_transfer.start(ADDRESS, nullptr);
        FAIL() << "no exception";
    }
    catch (const RIR::AssertFailException& e)
    {
        EXPECT_STREQ("Assertion failed : m_eState == TS_IDLE", e.getMessage());
    }
    ASSERT_TRUE(pumpUntilEvents(3));
}
