/*
 * Carries the engine's web requests over to connection delegates. Start makes a delegate, builds
 * its request and returns the raw delegate pointer as the engine's connection handle, which the
 * later bridge calls cast back. The delegate holds a reference to itself until Destroy takes it
 * away, so a handle must not be used after Destroy.
 */
#include "Classes/Networking/WebRequestBridgeInstallation.h"

#include "Classes/Networking/WWWConnection.h"
#include "Runtime/platform_ios/web/WebRequestShellBridge.h"

#include <cstdio>

namespace
{
OxlenWWWConnectionDelegate* AsDelegate(void* connection)
{
    // Valid only for a handle from Start, which turned this same pointer type into void*; a
    // subclass pointer must become this base type before the conversion.
    return static_cast<OxlenWWWConnectionDelegate*>(connection);
}

void* Start(void* request, const URLHeaderFields& headers, const char* url, const char* method,
            const void* body, uint32_t length)
{
    std::shared_ptr<OxlenWWWConnectionDelegate> delegate =
        OxlenWWWConnectionDelegate::newDelegateWithCStringURL(url, request);
    // The URL is read back from the delegate, not from the argument, so a URL the delegate has
    // changed is the one requested.
    URLRequest urlRequest =
        OxlenWWWConnectionDelegate::newRequestForHTTPMethod(method, delegate->url(), headers);
    // A null body sets neither body nor Content-Length; a non-null body of length 0 still sends
    // "0".
    if (body != nullptr)
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(body);
        urlRequest.body.assign(bytes, bytes + length);
        char lengthText[16];
        std::snprintf(lengthText, sizeof(lengthText), "%d", static_cast<int>(length));
        SetHeaderField(urlRequest.headerFields, "Content-Length", lengthText);
    }
    delegate->startConnection(urlRequest);
    // This self-reference outlives the local one, which ends on return; without it the returned
    // handle could dangle.
    delegate->retainedByEngine = delegate;
    return delegate.get();
}

class ShellWebRequests : public WebRequestShellBridge
{
public:
    void* StartGet(void* request, const URLHeaderFields& headers, const char* url) override
    {
        return Start(request, headers, url, "GET", nullptr, 0);
    }

    void* StartPost(void* request, const URLHeaderFields& headers, const char* url, const void* body,
                    uint32_t length) override
    {
        return Start(request, headers, url, "POST", body, length);
    }

    void Destroy(void* connection) override
    {
        OxlenWWWConnectionDelegate* delegate = AsDelegate(connection);
        delegate->cleanup();
        // Released last: this may be the delegate's last reference.
        std::shared_ptr<OxlenWWWConnectionDelegate> release = std::move(delegate->retainedByEngine);
    }

    const uint8_t* Data(void* connection) override
    {
        const std::vector<uint8_t>* data = AsDelegate(connection)->data();
        // The pointer leads into the delegate's own vector, so it holds only until that vector
        // changes or is dropped.
        return data != nullptr ? data->data() : nullptr;
    }

    uint64_t DataLength(void* connection) override
    {
        const std::vector<uint8_t>* data = AsDelegate(connection)->data();
        return data != nullptr ? data->size() : 0;
    }

    const char* Url(void* connection) override { return AsDelegate(connection)->url().c_str(); }

    void Abort(void* connection) override { AsDelegate(connection)->shouldAbort = true; }
};

ShellWebRequests s_WebRequests;
} // namespace

void InstallWebRequestBridge()
{
    ServiceSlot<WebRequestShellBridge>::Install(&s_WebRequests);
}

void UninstallWebRequestBridge()
{
    ServiceSlot<WebRequestShellBridge>::Install(nullptr);
}
