/*
 * Forwards the engine's plain web request functions to the shell object installed in the service
 * slot. The slot is read again on every call, so nothing here keeps a shell pointer that could go
 * stale. Starting a request needs only a shell, while the other functions also need the connection
 * that a start returned.
 */
#include "Runtime/platform_ios/web/WebRequestShellBridge.h"

namespace
{
// Folds a missing connection and a missing shell into one null, so callers test once. A start that
// failed returns null, and that null may be passed on here.
WebRequestShellBridge* Shell(void* connection)
{
    return connection != nullptr ? ServiceSlot<WebRequestShellBridge>::Get() : nullptr;
}
} // namespace

void* StartWebRequestGet(void* request, const URLHeaderFields& headers, const char* url)
{
    WebRequestShellBridge* shell = ServiceSlot<WebRequestShellBridge>::Get();
    return shell != nullptr ? shell->StartGet(request, headers, url) : nullptr;
}

void* StartWebRequestPost(void* request, const URLHeaderFields& headers, const char* url, const void* body,
                          uint32_t length)
{
    WebRequestShellBridge* shell = ServiceSlot<WebRequestShellBridge>::Get();
    return shell != nullptr ? shell->StartPost(request, headers, url, body, length) : nullptr;
}

void DestroyWebRequest(void* connection)
{
    if (WebRequestShellBridge* shell = Shell(connection))
        shell->Destroy(connection);
}

const uint8_t* GetWebRequestData(void* connection)
{
    WebRequestShellBridge* shell = Shell(connection);
    return shell != nullptr ? shell->Data(connection) : nullptr;
}

uint64_t GetWebRequestDataLength(void* connection)
{
    WebRequestShellBridge* shell = Shell(connection);
    return shell != nullptr ? shell->DataLength(connection) : 0;
}

const char* GetWebRequestUrl(void* connection)
{
    WebRequestShellBridge* shell = Shell(connection);
    return shell != nullptr ? shell->Url(connection) : "";
}

void AbortWebRequest(void* connection)
{
    if (WebRequestShellBridge* shell = Shell(connection))
        shell->Abort(connection);
}
