#include "Runtime/serialization/web/iPhoneWWW.h"

#include "Runtime/serialization/webstream/WebStreamDecoder.h"

iPhoneWWW::iPhoneWWW(const char* url, const void* body, int32_t bodyLength, const WebHeaderMap& headers,
                     bool cacheStream, uint64_t versionHashLow, uint64_t versionHashHigh,
                     uint32_t expectedCrc)
    : WWW(cacheStream, versionHashLow, versionHashHigh, expectedCrc),
      m_Request(url, body, bodyLength, headers, static_cast<WebRequestStreamFeed*>(this))
{
}

const char* iPhoneWWW::GetError()
{
    if (const char* error = m_Request.GetError())
        return error;
    const WebStreamDecoder* decoder = GetWebStream();
    if (decoder != nullptr && decoder->IsFailed())
        return decoder->GetError().c_str();
    return WWW::GetError();
}

uint64_t iPhoneWWW::GetExpectedSize()
{
    if (m_Request.GetExpectedLength() != 0)
        return m_Request.GetExpectedLength();
    const WebStreamDecoder* decoder = GetWebStream();
    if (decoder != nullptr && decoder->IsHeaderParsed())
        return decoder->GetHeader().completeFileSize;
    return 0;
}
