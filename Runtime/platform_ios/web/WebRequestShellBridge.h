#pragma once
#include "Platform/URLConnection/URLConnection.h"
#include "Runtime/foundation/utility/ServiceSlot.h"

#include <cstdint>

// The app shell's side of web requests: the shell installs its connection delegates at launch
// (ServiceSlot<WebRequestShellBridge>) and the platform request reaches them through the plain bridge
// functions below. A connection is the shell's opaque delegate handle; the request handle is what the
// shell passes back to the engine callbacks (WebRequestCallbacks.h).
class WebRequestShellBridge
{
public:
    virtual ~WebRequestShellBridge() = default;

    virtual void* StartGet(void* request, const URLHeaderFields& headers, const char* url) = 0;
    virtual void* StartPost(void* request, const URLHeaderFields& headers, const char* url, const void* body,
                            uint32_t length) = 0;
    virtual void Destroy(void* connection) = 0;
    virtual const uint8_t* Data(void* connection) = 0;
    virtual uint64_t DataLength(void* connection) = 0;
    virtual const char* Url(void* connection) = 0;
    virtual void Abort(void* connection) = 0;
};

// Without a shell no connection starts (null) and the others answer nothing.
void* StartWebRequestGet(void* request, const URLHeaderFields& headers, const char* url);
void* StartWebRequestPost(void* request, const URLHeaderFields& headers, const char* url, const void* body,
                          uint32_t length);
void DestroyWebRequest(void* connection);
// Null when nothing was received.
const uint8_t* GetWebRequestData(void* connection);
uint64_t GetWebRequestDataLength(void* connection);
// The absolute URL without user information; empty without a connection.
const char* GetWebRequestUrl(void* connection);
void AbortWebRequest(void* connection);
