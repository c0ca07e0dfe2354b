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
    CURL* e = pEasy.get();
    lib.easySetopt(e, CURLOPT_URL, request.sURL.c_str());
    lib.easySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.easySetopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib.easySetopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    lib.easySetopt(e, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    lib.easySetopt(e, CURLOPT_NOSIGNAL, 1L);
    // A cancelled transfer lets go of a name lookup still running in curl's resolver thread
    // instead of waiting for the system's resolver, which may hang for half a minute and more.
    lib.easySetopt(e, CURLOPT_QUICK_EXIT, 1L);
    lib.easySetopt(e, CURLOPT_CONNECTTIMEOUT, m_limits.nConnectSeconds);
    lib.easySetopt(e, CURLOPT_TIMEOUT, m_limits.nTotalSeconds);
    lib.easySetopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    lib.easySetopt(e, CURLOPT_LOW_SPEED_TIME, m_limits.nStallSeconds);
    lib.easySetopt(e, CURLOPT_MAXFILESIZE_LARGE, (curl_off_t)m_limits.nMaxReplyBytes);
    lib.easySetopt(e, CURLOPT_USERAGENT, "DustbowlDolly");
    lib.easySetopt(e, CURLOPT_WRITEFUNCTION, &writeBody);
    lib.easySetopt(e, CURLOPT_WRITEDATA, &sink);
    lib.easySetopt(e, CURLOPT_ERRORBUFFER, szError);
    if (request.bPost)
    {
        lib.easySetopt(e, CURLOPT_POST, 1L);
        lib.easySetopt(e, CURLOPT_POSTFIELDSIZE_LARGE, (curl_off_t)request.sBody.size());
        lib.easySetopt(e, CURLOPT_POSTFIELDS, request.sBody.data());
    }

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
    lib.easyGetinfo(e, CURLINFO_RESPONSE_CODE, &nStatus);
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
