#pragma once
#include "Runtime/platform_ios/web/PlatformWebRequest.h"
#include "Runtime/serialization/web/WWW.h"

// The web request of this platform: owns a platform request carried by the app shell's URL connection and
// answers through it; the platform request runs the stream feed after each arrival of data.
class iPhoneWWW : public WWW, private WebRequestStreamFeed
{
public:
    // The body is copied by the shell; a POST only when it has a positive length.
    iPhoneWWW(const char* url, const void* body, int32_t bodyLength, const WebHeaderMap& headers,
              bool cacheStream, uint64_t versionHashLow, uint64_t versionHashHigh, uint32_t expectedCrc);

    const uint8_t* GetData() override { return m_Request.GetData(); }
    const uint8_t* GetPartialData() override { return m_Request.GetData(); }
    int32_t GetSize() override { return static_cast<int32_t>(m_Request.GetDataSize()); }
    int32_t GetPartialSize() override { return static_cast<int32_t>(m_Request.GetDataSize()); }
    double GetETA() override { return m_Request.GetETA(); }
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override { m_Request.Cancel(); }
    float GetProgress() override { return m_Request.GetProgress(); }
    float GetUploadProgress() override { return m_Request.GetUploadProgress(); }
    // The request's own error, else the failed decoder's, so a damaged stream never reads as success.
    const char* GetError() override;
    const char* GetUrl() override { return m_Request.GetUrl(); }
    EngineString GetResponseHeaders() override { return m_Request.GetResponseHeaders(); }
    bool IsDownloadFinished() override { return m_Request.IsDownloadDone(); }
    bool PlatformTrueQuery() override { return true; }
    bool IsDownloadDone() override { return m_Request.IsDownloadDone(); }
    uint64_t GetExpectedSize() override;

private:
    void FeedWebStream(bool finished) override { WWW::FeedWebStream(finished); }

    PlatformWebRequest m_Request;
};
