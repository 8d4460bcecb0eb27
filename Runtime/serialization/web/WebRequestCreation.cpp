#include "Runtime/serialization/web/WebRequestCreation.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/platform_ios/web/WebRequestFactory.h"
#include "Runtime/serialization/web/iPhoneWWW.h"

#include <cstring>

WWW* CreateWebRequest(const char* url, const void* body, int32_t bodyLength, const WebHeaderMap& headers,
                      bool cacheStream, uint64_t versionHashLow, uint64_t versionHashHigh,
                      uint32_t expectedCrc)
{
    WebHeaderMap fields = headers;
    if (std::strncmp(url, "http", 4) == 0)
        fields["X-Oxlen-Version"] = kWebRequestEngineVersion;
    return OXLEN_NEW(iPhoneWWW, kMemWebRequest, url, body, bodyLength, fields, cacheStream, versionHashLow,
                     versionHashHigh, expectedCrc);
}

namespace
{
class EngineWebRequestFactory : public WebRequestFactory
{
public:
    WWW* CreateWebRequest(const char* url, const void* body, int32_t bodyLength, const WebHeaderMap& headers,
                          bool cached, uint64_t versionHashLow, uint64_t versionHashHigh,
                          uint32_t expectedCrc) override
    {
        return ::CreateWebRequest(url, body, bodyLength, headers, cached, versionHashLow, versionHashHigh,
                                  expectedCrc);
    }
    void ReleaseWebRequest(WWW* request) override { request->Release(); }
};

EngineWebRequestFactory g_Factory;
} // namespace

void InstallWebRequestFactory()
{
    ServiceSlot<WebRequestFactory>::Install(&g_Factory);
}

void UninstallWebRequestFactory()
{
    ServiceSlot<WebRequestFactory>::Install(nullptr);
}
