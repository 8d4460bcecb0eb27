#pragma once
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/platform_ios/web/WebHeaderMap.h"

#include <cstdint>

// What the owner of a platform request (the engine's web request object) gives it: the step that feeds the
// received bytes to the owner's web stream decoder, run after each arrival of data (finished false) and
// once when the transfer has finished (finished true).
class WebRequestStreamFeed
{
public:
    virtual ~WebRequestStreamFeed() = default;
    virtual void FeedWebStream(bool finished) = 0;
};

// A web request carried by the app shell's URL connection: constructing it registers it among the live
// requests and starts the transfer (a POST when a body with a positive length is given, else a GET); the
// shell's callbacks (WebRequestCallbacks.h) update it on the main thread while it is registered; destroying
// it unregisters it and destroys the connection, so later callbacks change nothing.
class PlatformWebRequest
{
public:
    // The feed may be null (no stream decoding). The body, when given, is copied by the shell.
    PlatformWebRequest(const char* url, const void* body, int32_t bodyLength, const WebHeaderMap& headers,
                       WebRequestStreamFeed* feed);
    ~PlatformWebRequest();
    PlatformWebRequest(const PlatformWebRequest&) = delete;
    PlatformWebRequest& operator=(const PlatformWebRequest&) = delete;

    // The bytes received so far (valid until more arrive) and their count.
    const uint8_t* GetData() const;
    uint64_t GetDataSize() const;
    // Seconds left: 0 when done, else the estimate of the last arrival of data.
    double GetETA() const;
    // Asks the connection to stop at its next arrival of data, while not done.
    void Cancel();
    // 1 when done; 0 while the expected length is unknown (0); else received / expected.
    float GetProgress() const;
    // 1 once headers arrived, else the fraction of the body sent.
    float GetUploadProgress() const;
    // Null while there is no error.
    const char* GetError() const;
    const char* GetUrl() const;
    EngineString GetResponseHeaders() const;
    bool IsDownloadDone() const { return m_Done; }
    // The length the answer announced, 0 when unknown.
    uint64_t GetExpectedLength() const { return m_ExpectedLength; }

    // The callbacks' updates; the caller holds the registry lock.
    void OnFailedWithStatus(int32_t status, const char* reasonPhrase);
    void OnReceivedResponse(uint64_t expectedLength, const char* headerText);
    void OnReceivedData(uint64_t receivedLength, uint64_t expectedLength);
    void OnSentBodyData(uint64_t bytesWritten, uint64_t bytesExpected);
    void OnFailed(const char* errorDescription);
    void OnFinished();

private:
    void* m_Connection = nullptr;
    EngineString m_ResponseHeaders;
    EngineString m_Error;
    double m_StartTime = 0.0;
    double m_TimeRemaining = 0.0;
    double m_UploadProgress = 0.0;
    uint64_t m_ExpectedLength = 0;
    bool m_Done = false;
    bool m_HeadersReceived = false;
    WebRequestStreamFeed* m_Feed;
};

// The number of live platform requests (tests and diagnostics).
size_t LiveWebRequestCount();
