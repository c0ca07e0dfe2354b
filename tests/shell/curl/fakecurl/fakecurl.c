/* A stand-in for libcurl, built as a shared library named and versioned as the real one
 * ("libcurl.so.4"). A test program opens it by its path before the first transfer: the curl
 * client's own loading of "libcurl.so.4" then finds it already loaded and takes its functions.
 * Written in C, as libcurl is, so that its functions have exactly the declarations of curl.h.
 *
 * It runs no network. Every option set is recorded; the one named by fakeCurlRefuse is refused
 * as a libcurl that does not know it refuses it (CURLE_UNKNOWN_OPTION), and not recorded. A
 * transfer added to a multi handle counts as started; its first perform hands the body
 * "fake reply" to the write function set, and it ends with a 200 status. */

/* The functions are defined here, so curl.h must not turn their names into its type-checking
 * macros. */
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <pthread.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>

#define FAKE_EXPORT __attribute__((visibility("default")))

enum
{
    MAX_RECORDED = 256,
    MAX_TEXT = 256
};

static const char REPLY[] = "fake reply";

struct Easy
{
    curl_write_callback pfnWrite;
    void* pWriteData;
};

struct Multi
{
    struct Easy* pEasy;
    int bDone;
    int bMessageRead;
    CURLMsg message;
};

/* A text option and the last text set for it. */
struct Text
{
    int nOption;
    char szText[MAX_TEXT];
};

static pthread_mutex_t g_mutex = PTHREAD_MUTEX_INITIALIZER;
static int g_nRefused;
static int g_nStarted;
static int g_anOptions[MAX_RECORDED];
static size_t g_nOptions;
static struct Text g_texts[] = {{CURLOPT_URL, ""},
                                {CURLOPT_PROTOCOLS_STR, ""},
                                {CURLOPT_REDIR_PROTOCOLS_STR, ""},
                                {CURLOPT_USERAGENT, ""}};

static struct Text* findText(int nOption)
{
    for (size_t i = 0; i < sizeof(g_texts) / sizeof(g_texts[0]); ++i)
        if (g_texts[i].nOption == nOption)
            return &g_texts[i];
    return NULL;
}

/* The option refused from now on (0: none). */
FAKE_EXPORT void fakeCurlRefuse(int nOption)
{
    pthread_mutex_lock(&g_mutex);
    g_nRefused = nOption;
    pthread_mutex_unlock(&g_mutex);
}

/* The transfers started so far. */
FAKE_EXPORT int fakeCurlStarted(void)
{
    pthread_mutex_lock(&g_mutex);
    const int nStarted = g_nStarted;
    pthread_mutex_unlock(&g_mutex);
    return nStarted;
}

/* The options set since the last call, in the order set (at most nMax), then forgotten. */
FAKE_EXPORT size_t fakeCurlTakeOptions(int* pnOptions, size_t nMax)
{
    pthread_mutex_lock(&g_mutex);
    const size_t nCount = g_nOptions < nMax ? g_nOptions : nMax;
    memcpy(pnOptions, g_anOptions, nCount * sizeof(int));
    g_nOptions = 0;
    pthread_mutex_unlock(&g_mutex);
    return nCount;
}

/* The last text set for the URL, the user agent or a protocol list ("" when none was). The
 * texts are kept until the next one is set. */
FAKE_EXPORT const char* fakeCurlText(int nOption)
{
    const struct Text* pText = findText(nOption);
    return pText ? pText->szText : "";
}

CURLcode curl_global_init(long nFlags)
{
    (void)nFlags;
    return CURLE_OK;
}

CURL* curl_easy_init(void)
{
    return (CURL*)calloc(1, sizeof(struct Easy));
}

void curl_easy_cleanup(CURL* pCurl)
{
    free(pCurl);
}

CURLcode curl_easy_setopt(CURL* pCurl, CURLoption eOption, ...)
{
    struct Easy* pEasy = (struct Easy*)pCurl;
    const int nOption = (int)eOption;
    CURLcode eResult = CURLE_OK;
    pthread_mutex_lock(&g_mutex);
    if (nOption == g_nRefused)
        eResult = CURLE_UNKNOWN_OPTION;
    else
    {
        if (g_nOptions < MAX_RECORDED)
            g_anOptions[g_nOptions++] = nOption;
        va_list args;
        va_start(args, eOption);
        struct Text* pText = findText(nOption);
        if (nOption == CURLOPT_WRITEFUNCTION)
            pEasy->pfnWrite = va_arg(args, curl_write_callback);
        else if (nOption == CURLOPT_WRITEDATA)
            pEasy->pWriteData = va_arg(args, void*);
        else if (pText)
        {
            const char* pszText = va_arg(args, const char*);
            strncpy(pText->szText, pszText ? pszText : "", MAX_TEXT - 1);
        }
        va_end(args);
    }
    pthread_mutex_unlock(&g_mutex);
    return eResult;
}

CURLcode curl_easy_getinfo(CURL* pCurl, CURLINFO eInfo, ...)
{
    (void)pCurl;
    if (eInfo != CURLINFO_RESPONSE_CODE)
        return CURLE_UNKNOWN_OPTION;
    va_list args;
    va_start(args, eInfo);
    *va_arg(args, long*) = 200;
    va_end(args);
    return CURLE_OK;
}

const char* curl_easy_strerror(CURLcode eCode)
{
    return eCode == CURLE_UNKNOWN_OPTION ? "An unknown option was passed in to libcurl"
                                         : "fake libcurl error";
}

CURLM* curl_multi_init(void)
{
    return (CURLM*)calloc(1, sizeof(struct Multi));
}

CURLMcode curl_multi_cleanup(CURLM* pMulti)
{
    free(pMulti);
    return CURLM_OK;
}

CURLMcode curl_multi_add_handle(CURLM* pMulti, CURL* pCurl)
{
    ((struct Multi*)pMulti)->pEasy = (struct Easy*)pCurl;
    pthread_mutex_lock(&g_mutex);
    ++g_nStarted;
    pthread_mutex_unlock(&g_mutex);
    return CURLM_OK;
}

CURLMcode curl_multi_remove_handle(CURLM* pMulti, CURL* pCurl)
{
    (void)pCurl;
    ((struct Multi*)pMulti)->pEasy = NULL;
    return CURLM_OK;
}

CURLMcode curl_multi_perform(CURLM* pHandle, int* pnRunning)
{
    struct Multi* pMulti = (struct Multi*)pHandle;
    if (pMulti->pEasy && !pMulti->bDone)
    {
        char szReply[sizeof(REPLY)];
        memcpy(szReply, REPLY, sizeof(REPLY));
        const size_t nReply = sizeof(REPLY) - 1;
        CURLcode eResult = CURLE_OK;
        if (pMulti->pEasy->pfnWrite &&
            pMulti->pEasy->pfnWrite(szReply, 1, nReply, pMulti->pEasy->pWriteData) != nReply)
            eResult = CURLE_WRITE_ERROR;
        pMulti->bDone = 1;
        pMulti->message.msg = CURLMSG_DONE;
        pMulti->message.easy_handle = (CURL*)pMulti->pEasy;
        pMulti->message.data.result = eResult;
    }
    *pnRunning = 0;
    return CURLM_OK;
}

CURLMcode curl_multi_poll(CURLM* pMulti, struct curl_waitfd aExtra[], unsigned int nExtra,
                          int nTimeoutMs, int* pnFds)
{
    (void)pMulti;
    (void)aExtra;
    (void)nExtra;
    (void)nTimeoutMs;
    if (pnFds)
        *pnFds = 0;
    return CURLM_OK;
}

CURLMsg* curl_multi_info_read(CURLM* pHandle, int* pnLeft)
{
    struct Multi* pMulti = (struct Multi*)pHandle;
    *pnLeft = 0;
    if (!pMulti->bDone || pMulti->bMessageRead)
        return NULL;
    pMulti->bMessageRead = 1;
    return &pMulti->message;
}

const char* curl_multi_strerror(CURLMcode eCode)
{
    (void)eCode;
    return "fake libcurl multi error";
}
