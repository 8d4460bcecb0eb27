/*
 * Carries a web request over the shell's connection and turns the shell's callbacks into the state
 * that the getters report. The shell knows a request only by the pointer given to it at the start;
 * each callback function at the end of the file looks that pointer up in the registry and, if it
 * is still listed, runs the matching On... method under the registry lock. Received bytes stay
 * with the connection, so the data getters ask it, while progress, error and headers are kept
 * here.
 */
#include "Runtime/platform_ios/web/PlatformWebRequest.h"

#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/platform_ios/SecondsSinceStartup.h"
#include "Runtime/platform_ios/web/RemainingTime.h"
#include "Runtime/platform_ios/web/WebRequestCallbacks.h"
#include "Runtime/platform_ios/web/WebRequestShellBridge.h"

#include <algorithm>
#include <cstdio>
#include <list>

namespace
{
// The live requests. The lock is held through each callback's update, so a request being destroyed on
// another thread waits for it, and a callback after the removal finds nothing.
struct LiveWebRequests
{
    Mutex mutex;
    std::list<PlatformWebRequest*> requests;
};

LiveWebRequests& Live()
{
    // Built on first use, with initialisation that the language makes thread-safe, so it exists
    // before the first request registers.
    static LiveWebRequests live;
    return live;
}

// The handle is only compared with the listed addresses and is dereferenced only once found, so a
// callback may arrive with the pointer of a destroyed request. The update runs with the lock held,
// and so does any feed step it calls: creating or destroying a request on another thread waits
// until it returns.
template <typename Update> void WithLiveWebRequest(void* handle, Update update)
{
    LiveWebRequests& live = Live();
    ScopedMutexLock lock(live.mutex);
    auto found =
        std::find(live.requests.begin(), live.requests.end(), static_cast<PlatformWebRequest*>(handle));
    if (found != live.requests.end())
        update(**found);
}
} // namespace

PlatformWebRequest::PlatformWebRequest(const char* url, const void* body, int32_t bodyLength,
                                       const WebHeaderMap& headers, WebRequestStreamFeed* feed)
    : m_Feed(feed)
{
    {
        // Registration comes before the start, or a callback arriving early would find no request
        // and be lost. The inner block releases the lock before the shell is called.
        LiveWebRequests& live = Live();
        ScopedMutexLock lock(live.mutex);
        live.requests.push_back(this);
    }
    m_StartTime = SecondsSinceStartup();
    const URLHeaderFields fields = ConvertWebHeaderMap(headers);
    // The sign is tested before the cast: a length of -1 would otherwise become 4294967295.
    if (body != nullptr && bodyLength > 0)
        m_Connection = StartWebRequestPost(this, fields, url, body, static_cast<uint32_t>(bodyLength));
    else
        m_Connection = StartWebRequestGet(this, fields, url);
}

PlatformWebRequest::~PlatformWebRequest()
{
    {
        // Unregistering comes first, so no callback can be updating this object while its
        // connection is destroyed. The lock is released before that call, leaving callbacks for
        // other requests free to run.
        LiveWebRequests& live = Live();
        ScopedMutexLock lock(live.mutex);
        live.requests.remove(this);
    }
    DestroyWebRequest(m_Connection);
}

const uint8_t* PlatformWebRequest::GetData() const
{
    return GetWebRequestData(m_Connection);
}

uint64_t PlatformWebRequest::GetDataSize() const
{
    return GetWebRequestDataLength(m_Connection);
}

double PlatformWebRequest::GetETA() const
{
    return m_Done ? 0.0 : m_TimeRemaining;
}

void PlatformWebRequest::Cancel()
{
    if (!m_Done)
        AbortWebRequest(m_Connection);
}

float PlatformWebRequest::GetProgress() const
{
    if (m_Done)
        return 1.0f;
    if (m_ExpectedLength == 0)
        return 0.0f;
    // Dividing as double keeps the fraction: 50 of 200 bytes gives 0.25, where integer division
    // would give 0.
    return static_cast<float>(static_cast<double>(GetDataSize()) / static_cast<double>(m_ExpectedLength));
}

float PlatformWebRequest::GetUploadProgress() const
{
    // A GET sends no body, so its upload progress typically goes straight from 0 to 1 when the
    // headers arrive.
    return m_HeadersReceived ? 1.0f : static_cast<float>(m_UploadProgress);
}

const char* PlatformWebRequest::GetError() const
{
    // The pointer refers to the member's own text, so it holds only until the error changes or the
    // request is destroyed.
    return m_Error.empty() ? nullptr : m_Error.c_str();
}

const char* PlatformWebRequest::GetUrl() const
{
    return GetWebRequestUrl(m_Connection);
}

EngineString PlatformWebRequest::GetResponseHeaders() const
{
    return m_ResponseHeaders;
}

void PlatformWebRequest::OnFailedWithStatus(int32_t status, const char* reasonPhrase)
{
    // Sixteen bytes hold the longest case, "-2147483648: ", which is 13 characters and the
    // terminator. Status 404 with "Not Found" gives "404: Not Found".
    char number[16];
    std::snprintf(number, sizeof(number), "%d: ", status);
    m_Error = number;
    m_Error += reasonPhrase != nullptr ? reasonPhrase : "";
    m_Done = true;
}

void PlatformWebRequest::OnReceivedResponse(uint64_t expectedLength, const char* headerText)
{
    m_HeadersReceived = true;
    m_ExpectedLength = expectedLength;
    if (headerText != nullptr)
        m_ResponseHeaders = headerText;
}

void PlatformWebRequest::OnReceivedData(uint64_t receivedLength, uint64_t expectedLength)
{
    // The estimate is stored before the feed runs, so an owner that asks for the ETA in that step
    // gets the new value.
    m_TimeRemaining =
        EstimateRemainingTime(receivedLength, expectedLength, m_StartTime, SecondsSinceStartup()).secondsLeft;
    if (m_Feed != nullptr)
        m_Feed->FeedWebStream(false);
}

void PlatformWebRequest::OnSentBodyData(uint64_t bytesWritten, uint64_t bytesExpected)
{
    // Without this return, a total of zero would make the division below give NaN or infinity.
    if (bytesExpected == 0)
        return;
    m_UploadProgress =
        static_cast<float>(static_cast<double>(bytesWritten) / static_cast<double>(bytesExpected));
}

void PlatformWebRequest::OnFailed(const char* errorDescription)
{
    m_Error = errorDescription != nullptr ? errorDescription : "";
}

void PlatformWebRequest::OnFinished()
{
    // Set before the last feed, so the owner already sees the download as done during that step.
    m_Done = true;
    if (m_Feed != nullptr)
        m_Feed->FeedWebStream(true);
}

size_t LiveWebRequestCount()
{
    LiveWebRequests& live = Live();
    ScopedMutexLock lock(live.mutex);
    return live.requests.size();
}

void WebRequestFailedWithStatus(void* request, int32_t status, const char* reasonPhrase)
{
    WithLiveWebRequest(request,
                       [&](PlatformWebRequest& live) { live.OnFailedWithStatus(status, reasonPhrase); });
}

void WebRequestReceivedResponse(void* request, int32_t, uint64_t expectedLength, const char* headerText)
{
    WithLiveWebRequest(request, [&](PlatformWebRequest& live)
                       { live.OnReceivedResponse(expectedLength, headerText); });
}

void WebRequestReceivedData(void* request, uint64_t receivedLength, uint64_t expectedLength)
{
    WithLiveWebRequest(request, [&](PlatformWebRequest& live)
                       { live.OnReceivedData(receivedLength, expectedLength); });
}

void WebRequestSentBodyData(void* request, uint64_t bytesWritten, uint64_t bytesExpected)
{
    WithLiveWebRequest(request,
                       [&](PlatformWebRequest& live) { live.OnSentBodyData(bytesWritten, bytesExpected); });
}

void WebRequestFailed(void* request, const char* errorDescription)
{
    WithLiveWebRequest(request, [&](PlatformWebRequest& live) { live.OnFailed(errorDescription); });
}

void WebRequestFinished(void* request)
{
    WithLiveWebRequest(request, [&](PlatformWebRequest& live) { live.OnFinished(); });
}
