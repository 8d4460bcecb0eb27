#include "Runtime/serialization/web/WWW.h"

#include "Runtime/foundation/hash/Hash128.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/serialization/webstream/WebStreamDecoder.h"
#include "Runtime/serialization/webstream/WebStreamHeader.h"

#include <cstring>

WWW::WWW(bool cacheStream, uint64_t versionHashLow, uint64_t versionHashHigh, uint32_t expectedCrc)
    : m_CacheStream(cacheStream), m_VersionHashLow(versionHashLow), m_VersionHashHigh(versionHashHigh),
      m_ExpectedCrc(expectedCrc)
{
}

WWW::~WWW()
{
    if (m_Decoder != nullptr)
        m_Decoder->Release();
}

bool WWW::IsDone()
{
    return m_Decoder != nullptr ? m_Decoder->IsDone() : IsDownloadDone();
}

const char* WWW::GetError()
{
    return m_Error.empty() ? nullptr : m_Error.c_str();
}

void WWW::FinishWebStream()
{
    if (m_Decoder != nullptr)
        m_Decoder->WaitAndUpdate();
}

bool WWW::WillCacheStream()
{
    // The decoder got the URL as its cache key only when the stream is cached.
    if (m_Decoder != nullptr)
        return m_CacheStream && GetUrl()[0] != '\0';
    return m_CacheStream;
}

void WWW::SetThreadPriority(int32_t priority)
{
    m_ThreadPriority = priority;
    if (m_Decoder != nullptr)
        m_Decoder->SetThreadPriority(static_cast<ThreadPriority>(priority));
}

void WWW::FeedWebStream(bool finished)
{
    const uint8_t* data = GetPartialData();
    const int32_t size = GetPartialSize();
    if (!m_HeaderChecked)
    {
        if (size <= 0)
            return;
        WebStreamHeader header;
        const WebStreamHeaderResult result = ParseWebStreamHeader(header, data, data + size);
        if (result == kWebStreamHeaderNeedsMoreBytes)
            return;
        m_HeaderChecked = true;
        if (result == kWebStreamHeaderInvalid)
            return;
        Hash128 hash{};
        EngineString cacheKey;
        if (m_CacheStream)
        {
            std::memcpy(hash.bytes, &m_VersionHashLow, sizeof(m_VersionHashLow));
            std::memcpy(hash.bytes + sizeof(m_VersionHashLow), &m_VersionHashHigh, sizeof(m_VersionHashHigh));
            cacheKey = GetUrl();
        }
        m_Decoder = OXLEN_NEW(WebStreamDecoder, kMemFile, cacheKey, hash, m_CacheStream ? m_ExpectedCrc : 0u);
        m_Decoder->SetThreadPriority(static_cast<ThreadPriority>(m_ThreadPriority));
    }
    if (m_Decoder == nullptr || size < m_BytesFed)
        return;
    m_Decoder->Feed(data + m_BytesFed, static_cast<size_t>(size - m_BytesFed), finished);
    m_BytesFed = size;
}

void WWW::Retain()
{
    m_ReferenceCount.fetch_add(1, std::memory_order_seq_cst);
}

void WWW::Release()
{
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_seq_cst) == 1)
        OXLEN_DELETE(this, kMemWebRequest);
}
