#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <atomic>
#include <cstdint>

class Object;
class WebStreamDecoder;

// A web request: downloads one URL and makes the received bytes, the progress and the outcome available.
// The platform request derives from it and supplies the transfer; the base classifies the received bytes
// and, when they are a web bundle stream, feeds them to a decoder it owns a reference to.
class WWW
{
public:
    WWW(bool cacheStream, uint64_t versionHashLow, uint64_t versionHashHigh, uint32_t expectedCrc);
    WWW(const WWW&) = delete;
    WWW& operator=(const WWW&) = delete;

    virtual const uint8_t* GetData() = 0;
    virtual const uint8_t* GetPartialData() = 0;
    virtual int32_t GetSize() = 0;
    virtual int32_t GetPartialSize() = 0;
    virtual double GetETA() = 0;
    virtual void LockPartialData() = 0;
    virtual void UnlockPartialData() = 0;
    virtual void Cancel() = 0;
    // Through the decoder when one exists, else the download's own done flag.
    virtual bool IsDone();
    virtual float GetProgress() = 0;
    virtual float GetUploadProgress() = 0;
    // Null while there is no error.
    virtual const char* GetError();
    virtual void SetError(const EngineString& error) { m_Error = error; }
    virtual const char* GetUrl() = 0;
    virtual EngineString GetResponseHeaders() { return m_ResponseHeaders; }
    virtual bool IsDownloadFinished() = 0;
    // Waits for the decoder's thread and updates it once, when a decoder exists.
    virtual void FinishWebStream();
    virtual bool DefaultTrueQuery() { return true; }
    virtual bool PlatformTrueQuery() = 0;
    virtual WebStreamDecoder* GetWebStream() { return m_Decoder; }
    virtual bool WillCacheStream();
    virtual int32_t GetThreadPriority() { return m_ThreadPriority; }
    virtual void SetThreadPriority(int32_t priority);
    virtual Object* GetAudioClip() { return m_AudioClip; }
    virtual void SetAudioClip(Object* clip) { m_AudioClip = clip; }
    virtual bool IsDownloadDone() = 0;
    virtual ~WWW();

    // Classifies the received bytes until they are known to be a stream or not, then hands the decoder the
    // bytes that arrived since the last call; finished with the last ones.
    void FeedWebStream(bool finished);
    // The length the response announced, else the decoder's complete stream size once its header is parsed.
    virtual uint64_t GetExpectedSize() = 0;

    void Retain();
    // The last release destroys the request.
    void Release();
    int32_t GetReferenceCount() const { return m_ReferenceCount.load(); }

private:
    WebStreamDecoder* m_Decoder = nullptr;
    bool m_HeaderChecked = false;
    int32_t m_BytesFed = 0;
    Object* m_AudioClip = nullptr;
    EngineString m_Error;
    bool m_CacheStream;
    uint64_t m_VersionHashLow;
    uint64_t m_VersionHashHigh;
    uint32_t m_ExpectedCrc;
    int32_t m_ThreadPriority = 2;
    EngineString m_ResponseHeaders;
    std::atomic<int32_t> m_ReferenceCount{1};
};
