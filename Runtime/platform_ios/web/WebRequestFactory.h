#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/platform_ios/web/WebHeaderMap.h"

#include <cstdint>

class WWW;

// The engine's web request factory, installed by the serialization library (which defines WWW) at
// start-up (ServiceSlot<WebRequestFactory>): requests made by the player layer go through it.
class WebRequestFactory
{
public:
    virtual ~WebRequestFactory() = default;

    // A started request holding one reference: a POST when the body has a positive length (-1 for none).
    virtual WWW* CreateWebRequest(const char* url, const void* body, int32_t bodyLength,
                                  const WebHeaderMap& headers, bool cached, uint64_t versionHashLow,
                                  uint64_t versionHashHigh, uint32_t expectedCrc) = 0;
    // Drops one reference; the last one destroys the request.
    virtual void ReleaseWebRequest(WWW* request) = 0;
};
