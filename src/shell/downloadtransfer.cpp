// The transfer of a download dialog (see downloadtransfer.h). run is the worker's only code: it
// calls the client and publishes the response; everything else runs on the main thread.
#include "shell/downloadtransfer.h"

#include "app/log.h"
#include "rir2/calltrace.h"
#include "rir2/exception.h"

#include <chrono>
#include <strings.h>
#include <system_error>
#include <thread>
#include <utility>

namespace
{

// Workers started and not yet ended.
std::atomic<int> s_nLiveWorkers{0};
// How often waitForWorkers looks.
const int WORKER_WAIT_STEP_MS = 10;

bool isHttpAddress(const char* pszRequest)
{
    return strncasecmp(pszRequest, "http://", 7) == 0 || strncasecmp(pszRequest, "https://", 8) == 0;
}

} // namespace

DownloadTransfer::DownloadTransfer(std::shared_ptr<IHttpClient> pClient,
                                   IDownloadReceiver& dialog, ICallbackTarget* pOwner,
                                   int nDoneCommand)
    : m_pDialog(&dialog)
    , m_pOwner(pOwner)
    , m_nDoneCommand(nDoneCommand)
    , m_pWork(std::make_shared<Work>())
{
    m_pWork->pClient = std::move(pClient);
}

DownloadTransfer::~DownloadTransfer()
{
    RIR_TRACE("DownloadTransfer::~DownloadTransfer");
    cancel();
}

void DownloadTransfer::start(const RIR::String& sRequest, const char* pszExtra)
{
    RIR_TRACE("DownloadTransfer::start");
    RIR_ASSERT(m_eState == TS_IDLE);
    m_eState = TS_RUNNING;
    Work& work = *m_pWork;
    if (!isHttpAddress(sRequest.c_str()))
    {
        // No service address: fail at the next update, without a worker.
        work.response.eOutcome = HttpResponse::HTTP_FAILED;
        work.response.sError = sRequest.length() == 0 || sRequest.c_str()[0] == '?'
                                   ? "no service address is set"
                                   : "the address is not an http or https address";
        work.bFinished = true;
        return;
    }
    work.request.sURL = sRequest.c_str();
    work.request.bPost = pszExtra != nullptr && pszExtra[0] != 0;
    if (work.request.bPost)
        work.request.sBody = pszExtra;
    try
    {
        // Detached from the start: nothing ever waits for it; it ends when its fetch returns.
        ++s_nLiveWorkers;
        std::thread(&DownloadTransfer::run, m_pWork).detach();
    }
    catch (const std::system_error& e)
    {
        --s_nLiveWorkers;
        work.response.eOutcome = HttpResponse::HTTP_FAILED;
        work.response.sError = std::string("no thread for the transfer: ") + e.what();
        work.bFinished = true;
    }
}

void DownloadTransfer::run(std::shared_ptr<Work> pWork)
{
    HttpResponse response = pWork->pClient->fetch(pWork->request, pWork->bCancel);
    pWork->response = std::move(response);
    pWork->bFinished = true;
    // The share of the work goes first: once the count drops, nothing of the worker remains
    // but its return.
    pWork.reset();
    --s_nLiveWorkers;
}

int DownloadTransfer::getLiveWorkers()
{
    return s_nLiveWorkers;
}

bool DownloadTransfer::waitForWorkers(int nMaxMs)
{
    for (int nWaited = 0; s_nLiveWorkers > 0 && nWaited < nMaxMs; nWaited += WORKER_WAIT_STEP_MS)
        std::this_thread::sleep_for(std::chrono::milliseconds(WORKER_WAIT_STEP_MS));
    return s_nLiveWorkers == 0;
}

void DownloadTransfer::update()
{
    RIR_TRACE("DownloadTransfer::update");
    if (m_eState != TS_RUNNING || !m_pWork->bFinished)
        return;
    m_eState = TS_HANDED_OVER;
    const HttpResponse& response = m_pWork->response;
    if (response.eOutcome == HttpResponse::HTTP_OK)
    {
        logPrintf("W: Download done : %d bytes\n", (int)response.sBody.size());
        m_pDialog->setDownloadResult(
            RIR::String(response.sBody.data(), (int)response.sBody.size()));
        m_pDialog->setDownloadDone();
        if (m_pOwner != nullptr)
            m_pOwner->onCallback(m_nDoneCommand, 0);
        return;
    }
    m_sError =
        response.eOutcome == HttpResponse::HTTP_CANCELLED ? "cancelled" : response.sError.c_str();
    logPrintf("W: Download failed : %s\n", m_sError.c_str());
    m_pDialog->onCallback(0, 0);
}

void DownloadTransfer::cancel()
{
    RIR_TRACE("DownloadTransfer::cancel");
    if (m_eState != TS_RUNNING)
        return;
    // The worker sees the flag within a fraction of a second, or, stuck in a call it cannot
    // leave, whenever that returns; either way it only touches its own share of the work.
    m_pWork->bCancel = true;
    m_eState = TS_CANCELLED;
}
