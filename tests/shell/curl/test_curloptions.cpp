// The curl client checks every option it sets: on a libcurl that refuses one (one too old to
// know it), the transfer does not start, and it fails with the option's name, which the
// download's error road shows on the screen and writes to the log. Run on a stand-in libcurl
// (fakecurl/), loaded in place of the real one, that refuses the option a test names.
#include "shell/shellfixture.h"

#include "shell/kit/downloadprobe.h"

#include "shell/curl/curlhttpclient.h"
#include "shell/downloadtransfer.h"
#include "shell/highscoreservice.h"

#include <curl/curl.h>

#include <dlfcn.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

const char* const REFUSAL_END = " (An unknown option was passed in to libcurl): the transfer was "
                                "not started";

// The stand-in's controls (fakecurl.cpp).
struct FakeCurl
{
    void (*refuse)(int nOption) = nullptr;
    int (*started)() = nullptr;
    size_t (*takeOptions)(int* pnOptions, size_t nMax) = nullptr;
    const char* (*text)(int nOption) = nullptr;

    // Opened once, before the first client loads libcurl.
    static const FakeCurl& get()
    {
        static const FakeCurl s_fake;
        return s_fake;
    }

    std::vector<int> options() const
    {
        std::vector<int> anOptions(256);
        anOptions.resize(takeOptions(anOptions.data(), anOptions.size()));
        return anOptions;
    }

private:
    FakeCurl()
    {
        void* pHandle = dlopen(DBD_FAKE_LIBCURL, RTLD_NOW | RTLD_LOCAL);
        if (!pHandle)
            return;
        refuse = reinterpret_cast<void (*)(int)>(dlsym(pHandle, "fakeCurlRefuse"));
        started = reinterpret_cast<int (*)()>(dlsym(pHandle, "fakeCurlStarted"));
        takeOptions =
            reinterpret_cast<size_t (*)(int*, size_t)>(dlsym(pHandle, "fakeCurlTakeOptions"));
        text = reinterpret_cast<const char* (*)(int)>(dlsym(pHandle, "fakeCurlText"));
    }
};

class CurlOptionsTest : public ShellStoreTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fake.refuse && m_fake.started && m_fake.takeOptions && m_fake.text)
            << "the stand-in libcurl " << DBD_FAKE_LIBCURL << " did not load";
        // The name the client loads is the stand-in already.
        void* pLoaded = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(nullptr, pLoaded);
        EXPECT_NE(nullptr, dlsym(pLoaded, "fakeCurlRefuse"));
        dlclose(pLoaded);
        m_fake.refuse(0);
        m_fake.options();
        m_pClient = std::make_shared<CurlHttpClient>();
    }
    void TearDown() override { m_fake.refuse(0); }

    // A POST, which sets every option the client has.
    HttpResponse post()
    {
        HttpRequest request;
        request.sURL = "http://service.test/dbd_highscore.php";
        request.bPost = true;
        request.sBody = "extra";
        const std::atomic<bool> bCancel{false};
        return m_pClient->fetch(request, bCancel);
    }

    const FakeCurl& m_fake = FakeCurl::get();
    std::shared_ptr<CurlHttpClient> m_pClient;
};

} // namespace

TEST_F(CurlOptionsTest, TransferWithEveryOptionSetRunsRestrictedToHttpAndHttps)
{
    const int nStarted = m_fake.started();
    const HttpResponse response = post();
    EXPECT_EQ(HttpResponse::HTTP_OK, response.eOutcome) << response.sError;
    EXPECT_EQ("fake reply", response.sBody);
    EXPECT_EQ(nStarted + 1, m_fake.started());
    const std::vector<int> anOptions = m_fake.options();
    const std::set<int> options(anOptions.begin(), anOptions.end());
    EXPECT_EQ(1u, options.count(CURLOPT_PROTOCOLS_STR));
    EXPECT_EQ(1u, options.count(CURLOPT_REDIR_PROTOCOLS_STR));
    EXPECT_STREQ("http,https", m_fake.text(CURLOPT_PROTOCOLS_STR));
    EXPECT_STREQ("http,https", m_fake.text(CURLOPT_REDIR_PROTOCOLS_STR));
}

TEST_F(CurlOptionsTest, TransferWhoseOptionIsRefusedDoesNotStartAndNamesIt)
{
    post();
    const std::vector<int> anOptions = m_fake.options();
    ASSERT_GE(anOptions.size(), 10u);
    // Each option the client sets, refused in turn: the transfer fails before it starts, and
    // each refusal names its own option.
    std::set<std::string> errors;
    for (int nOption : anOptions)
    {
        SCOPED_TRACE(testing::Message() << "option " << nOption);
        m_fake.refuse(nOption);
        const int nStarted = m_fake.started();
        const HttpResponse response = post();
        EXPECT_EQ(HttpResponse::HTTP_FAILED, response.eOutcome);
        EXPECT_EQ(0, response.nStatus);
        EXPECT_EQ("", response.sBody);
        EXPECT_EQ(0u, response.sError.rfind("libcurl refused the option CURLOPT_", 0))
            << response.sError;
        EXPECT_NE(std::string::npos, response.sError.find(REFUSAL_END)) << response.sError;
        EXPECT_EQ(nStarted, m_fake.started());
        errors.insert(response.sError);
    }
    EXPECT_EQ(anOptions.size(), errors.size());

    const struct
    {
        int nOption;
        const char* pszName;
    } named[] = {{CURLOPT_PROTOCOLS_STR, "CURLOPT_PROTOCOLS_STR"},
                 {CURLOPT_REDIR_PROTOCOLS_STR, "CURLOPT_REDIR_PROTOCOLS_STR"},
                 {CURLOPT_MAXREDIRS, "CURLOPT_MAXREDIRS"},
                 {CURLOPT_MAXFILESIZE_LARGE, "CURLOPT_MAXFILESIZE_LARGE"},
                 {CURLOPT_POSTFIELDS, "CURLOPT_POSTFIELDS"}};
    for (const auto& n : named)
    {
        m_fake.refuse(n.nOption);
        EXPECT_EQ(std::string("libcurl refused the option ") + n.pszName + REFUSAL_END,
                  post().sError);
    }
}

TEST_F(CurlOptionsTest, RefusedOptionShowsTheDownloadErrorAndIsLogged)
{
    set("HighscoreURL", "http://service.test/dbd_highscore.php");
    m_fake.refuse(CURLOPT_REDIR_PROTOCOLS_STR);
    const int nStarted = m_fake.started();
    DownloadEvents events;
    ProbeDownloadDialog dialog(events);
    ProbeOwner owner(events);
    DownloadTransfer transfer(m_pClient, dialog, &owner, 10);
    transfer.start(buildHighScoreExchangeRequest(), nullptr);
    ASSERT_TRUE(pumpTransfer(transfer, [&] { return !events.empty(); }));

    EXPECT_EQ((DownloadEvents{"dialog:0,0"}), events);
    EXPECT_EQ("DownloadError", dialog.m_sStatus);
    EXPECT_FALSE(dialog.m_bDone);
    EXPECT_EQ(nStarted, m_fake.started());
    EXPECT_EQ((std::vector<std::string>{
                  std::string("W: Download failed : libcurl refused the option "
                              "CURLOPT_REDIR_PROTOCOLS_STR") +
                  REFUSAL_END}),
              gameLogLines());
}
