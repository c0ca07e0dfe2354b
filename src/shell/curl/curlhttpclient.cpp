// The libcurl back-end of IHttpClient (see curlhttpclient.h). fetch runs on worker threads: it
// uses no call trace and no RIR::String, only its own curl handles and std::string.
#include "shell/curl/curlhttpclient.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <memory>
#include <string>

namespace
{

// libcurl, loaded when the first client is made rather than linked: a game that never goes
// online does not map it, and the two dozen libraries it needs, at every start.
struct CurlLibrary
{
    void* pHandle = nullptr;
    std::string sError; // why it could not be loaded; empty when it was
    CURLcode (*globalInit)(long) = nullptr;
    CURL* (*easyInit)() = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    CURLM* (*multiInit)() = nullptr;
    CURLMcode (*multiCleanup)(CURLM*) = nullptr;
    CURLMcode (*multiAddHandle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multiRemoveHandle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multiPerform)(CURLM*, int*) = nullptr;
    CURLMcode (*multiPoll)(CURLM*, curl_waitfd*, unsigned int, int, int*) = nullptr;
    CURLMsg* (*multiInfoRead)(CURLM*, int*) = nullptr;
    const char* (*multiStrerror)(CURLMcode) = nullptr;

    template <class F> bool bind(const char* pszSymbol, F* pFunction)
    {
        *pFunction = reinterpret_cast<F>(dlsym(pHandle, pszSymbol));
        if (!*pFunction && sError.empty())
            sError = std::string("libcurl has no ") + pszSymbol;
        return *pFunction != nullptr;
    }

    CurlLibrary()
    {
        // The library the game is built against, or its GnuTLS build.
        for (const char* pszName : {"libcurl.so.4", "libcurl-gnutls.so.4"})
        {
            pHandle = dlopen(pszName, RTLD_NOW | RTLD_LOCAL);
            if (pHandle)
                break;
        }
        if (!pHandle)
        {
            const char* pszWhy = dlerror();
            sError = std::string("libcurl could not be loaded: ") + (pszWhy ? pszWhy : "");
            return;
        }
        bind("curl_global_init", &globalInit);
        bind("curl_easy_init", &easyInit);
        bind("curl_easy_cleanup", &easyCleanup);
        bind("curl_easy_setopt", &easySetopt);
        bind("curl_easy_getinfo", &easyGetinfo);
        bind("curl_easy_strerror", &easyStrerror);
        bind("curl_multi_init", &multiInit);
        bind("curl_multi_cleanup", &multiCleanup);
        bind("curl_multi_add_handle", &multiAddHandle);
        bind("curl_multi_remove_handle", &multiRemoveHandle);
        bind("curl_multi_perform", &multiPerform);
        bind("curl_multi_poll", &multiPoll);
        bind("curl_multi_info_read", &multiInfoRead);
        bind("curl_multi_strerror", &multiStrerror);
        // The process-wide set-up, once; curl_global_init is not to race with other curl calls.
        if (sError.empty() && globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            sError = "libcurl could not be initialised";
    }
};

// Loaded and set up once for the process (the first client is made on the main thread); the
// library stays loaded until the process ends.
const CurlLibrary& curl()
{
    static const CurlLibrary s_library;
    return s_library;
}

// How long one wait for network activity lasts before the cancel flag is looked at again.
const int POLL_SLICE_MS = 50;
const long MAX_REDIRECTS = 3;

struct EasyDeleter
{
    void operator()(CURL* p) const { curl().easyCleanup(p); }
};
struct MultiDeleter
{
    void operator()(CURLM* p) const { curl().multiCleanup(p); }
};

// The body as it arrives, refused once it would pass the limit.
struct BodySink
{
    std::string sBody;
    size_t nMaxBytes = 0;
    bool bTooLarge = false;
};

size_t writeBody(char* pData, size_t nSize, size_t nCount, void* pUser)
{
    BodySink* pSink = static_cast<BodySink*>(pUser);
    const size_t nBytes = nSize * nCount;
    if (pSink->sBody.size() + nBytes > pSink->nMaxBytes)
    {
        pSink->bTooLarge = true;
        return 0; // curl ends the transfer with a write error
    }
    pSink->sBody.append(pData, nBytes);
    return nBytes;
}

// Sets the options of one transfer, each checked: a libcurl that does not know an option, or
// refuses its value, answers with an error instead of applying it, and the transfer would then
// run without it. The first refusal is kept in sError; later options are not tried.
struct OptionSetter
{
    const CurlLibrary& lib;
    CURL* pEasy;
    std::string sError;

    OptionSetter(const CurlLibrary& library, CURL* p) : lib(library), pEasy(p) {}

    template <class T> void set(CURLoption eOption, const char* pszName, T value)
    {
        if (!sError.empty())
            return;
        const CURLcode rc = lib.easySetopt(pEasy, eOption, value);
        if (rc != CURLE_OK)
            sError = std::string("libcurl refused the option ") + pszName + " (" +
                     lib.easyStrerror(rc) + "): the transfer was not started";
    }
};
// Sets an option under its own name, which a refusal reports.
#define DBD_CURL_SET(setter, option, value) (setter).set(option, #option, value)

HttpResponse failed(const std::string& sError)
{
    HttpResponse response;
    response.eOutcome = HttpResponse::HTTP_FAILED;
    response.sError = sError;
    return response;
}

HttpResponse cancelled()
{
    HttpResponse response;
    response.eOutcome = HttpResponse::HTTP_CANCELLED;
    return response;
}

} // namespace

CurlHttpClient::CurlHttpClient()
    : CurlHttpClient(Limits())
{
}

CurlHttpClient::CurlHttpClient(const Limits& limits)
    : m_limits(limits)
{
    RIR_TRACE("CurlHttpClient::CurlHttpClient");
    if (!curl().sError.empty())
        RIR_THROW(FatalErrorException, curl().sError.c_str());
}

HttpResponse CurlHttpClient::fetch(const HttpRequest& request, const std::atomic<bool>& bCancel)
{
    if (bCancel)
        return cancelled();

    const CurlLibrary& lib = curl();
    std::unique_ptr<CURL, EasyDeleter> pEasy(lib.easyInit());
    std::unique_ptr<CURLM, MultiDeleter> pMulti(lib.multiInit());
    if (!pEasy || !pMulti)
        return failed("libcurl could not make a transfer");

    BodySink sink;
    sink.nMaxBytes = m_limits.nMaxReplyBytes;
    char szError[CURL_ERROR_SIZE] = {};
    OptionSetter options(lib, pEasy.get());
    DBD_CURL_SET(options, CURLOPT_URL, request.sURL.c_str());
    DBD_CURL_SET(options, CURLOPT_PROTOCOLS_STR, "http,https");
    DBD_CURL_SET(options, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    DBD_CURL_SET(options, CURLOPT_FOLLOWLOCATION, 1L);
    DBD_CURL_SET(options, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    DBD_CURL_SET(options, CURLOPT_NOSIGNAL, 1L);
    // A cancelled transfer lets go of a name lookup still running in curl's resolver thread
    // instead of waiting for the system's resolver, which may hang for half a minute and more.
    DBD_CURL_SET(options, CURLOPT_QUICK_EXIT, 1L);
    DBD_CURL_SET(options, CURLOPT_CONNECTTIMEOUT, m_limits.nConnectSeconds);
    DBD_CURL_SET(options, CURLOPT_TIMEOUT, m_limits.nTotalSeconds);
    DBD_CURL_SET(options, CURLOPT_LOW_SPEED_LIMIT, 1L);
    DBD_CURL_SET(options, CURLOPT_LOW_SPEED_TIME, m_limits.nStallSeconds);
    DBD_CURL_SET(options, CURLOPT_MAXFILESIZE_LARGE, (curl_off_t)m_limits.nMaxReplyBytes);
    DBD_CURL_SET(options, CURLOPT_USERAGENT, "DustbowlDolly");
    DBD_CURL_SET(options, CURLOPT_WRITEFUNCTION, &writeBody);
    DBD_CURL_SET(options, CURLOPT_WRITEDATA, &sink);
    DBD_CURL_SET(options, CURLOPT_ERRORBUFFER, szError);
    if (request.bPost)
    {
        DBD_CURL_SET(options, CURLOPT_POST, 1L);
        DBD_CURL_SET(options, CURLOPT_POSTFIELDSIZE_LARGE, (curl_off_t)request.sBody.size());
        DBD_CURL_SET(options, CURLOPT_POSTFIELDS, request.sBody.data());
    }
    // Each option is part of what the transfer promises (only http and https, its limits, its
    // reply kept here): without one of them it does not start.
    if (!options.sError.empty())
        return failed(options.sError);

    CURL* e = pEasy.get();
    if (lib.multiAddHandle(pMulti.get(), e) != CURLM_OK)
        return failed("libcurl could not start the transfer");
    // Removes the easy handle from the multi handle on every way out, before both are freed.
    struct Detach
    {
        CURLM* pMulti;
        CURL* pEasy;
        ~Detach() { curl().multiRemoveHandle(pMulti, pEasy); }
    } detach{pMulti.get(), e};

    for (;;)
    {
        int nRunning = 0;
        const CURLMcode mc = lib.multiPerform(pMulti.get(), &nRunning);
        if (mc != CURLM_OK)
            return failed(lib.multiStrerror(mc));
        if (nRunning == 0)
            break;
        if (bCancel)
            return cancelled();
        const CURLMcode pc = lib.multiPoll(pMulti.get(), nullptr, 0, POLL_SLICE_MS, nullptr);
        if (pc != CURLM_OK)
            return failed(lib.multiStrerror(pc));
        if (bCancel)
            return cancelled();
    }

    CURLcode result = CURLE_FAILED_INIT;
    int nLeft = 0;
    while (CURLMsg* pMsg = lib.multiInfoRead(pMulti.get(), &nLeft))
    {
        if (pMsg->msg == CURLMSG_DONE && pMsg->easy_handle == e)
            result = pMsg->data.result;
    }

    long nStatus = 0;
    const bool bStatusKnown = lib.easyGetinfo(e, CURLINFO_RESPONSE_CODE, &nStatus) == CURLE_OK;
    if (sink.bTooLarge || result == CURLE_FILESIZE_EXCEEDED)
    {
        HttpResponse response = failed("the reply is larger than " +
                                       std::to_string(m_limits.nMaxReplyBytes) + " bytes");
        response.nStatus = nStatus;
        return response;
    }
    if (result != CURLE_OK)
    {
        HttpResponse response = failed(szError[0] ? szError : lib.easyStrerror(result));
        response.nStatus = nStatus;
        return response;
    }
    if (!bStatusKnown)
        return failed("libcurl could not tell the reply's status");
    if (nStatus < 200 || nStatus > 299)
    {
        HttpResponse response = failed("the server answered with status " + std::to_string(nStatus));
        response.nStatus = nStatus;
        return response;
    }

    HttpResponse response;
    response.eOutcome = HttpResponse::HTTP_OK;
    response.nStatus = nStatus;
    response.sBody.swap(sink.sBody);
    return response;
}
