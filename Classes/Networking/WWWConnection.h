#pragma once
#include "Platform/URLConnection/URLConnection.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The connection delegate of one engine web request: it owns the URL connection and the received bytes
// and reports the connection's events to the engine's callbacks (WebRequestCallbacks.h) with the request
// handle it was given (udata). Subclasses registered under the name "OxlenWWWConnectionDelegate" take its
// place; they may handle authentication challenges themselves (handleAuthenticationChallenge).
class OxlenWWWConnectionDelegate : public URLConnectionDelegate,
                                   public std::enable_shared_from_this<OxlenWWWConnectionDelegate>
{
public:
    OxlenWWWConnectionDelegate() = default;

    static std::shared_ptr<OxlenWWWConnectionDelegate> newDelegateWithCStringURL(const char* url,
                                                                                 void* udata);
    // Makes the delegate of the class registered under "OxlenWWWConnectionDelegate"; a class that is not
    // this one or a subclass raises the assertion "You MUST subclass OxlenWWWConnectionDelegate".
    static std::shared_ptr<OxlenWWWConnectionDelegate> newDelegateWithURL(const std::string& url,
                                                                          void* udata);
    // A request from the provider registered under "OxlenWWWRequestDefaultProvider"; one that does not
    // implement OxlenWWWRequestProvider raises "You MUST implement OxlenWWWRequestProvider protocol".
    static URLRequest newRequestForHTTPMethod(const std::string& method, const std::string& url,
                                              const URLHeaderFields& headers);

    virtual void initWithURL(const std::string& url, void* udata);
    // Keeps the user name and password of the URL and answers the URL without them.
    std::string extractUserPassFromUrl(const std::string& url);

    // Starts the connection for the request on the main queue (a delegate cleaned up by then starts nothing).
    void startConnection(const URLRequest& request);
    // Cancels the connection and drops it and the data.
    void cleanup();
    void finishProcessing();

    // Asked for challenges other than server trust before the stored credentials; true when handled.
    virtual bool handleAuthenticationChallenge(URLConnection& connection,
                                               URLAuthenticationChallenge& challenge);

    const std::string& url() const { return _url; }
    const std::string& user() const { return _user; }
    const std::string& password() const { return _password; }
    // Null when nothing was received.
    const std::vector<uint8_t>* data() const { return _hasData ? &_data : nullptr; }
    URLConnection* connection() const { return _connection.get(); }
    void* udata() const { return _udata; }
    bool shouldAbort = false;

    // The bridge's reference (the delegate lives from its start until the engine destroys it).
    std::shared_ptr<OxlenWWWConnectionDelegate> retainedByEngine;

    void DidReceiveResponse(URLConnection& connection, const URLResponse& response) override;
    void DidReceiveData(URLConnection& connection, const uint8_t* bytes, size_t length) override;
    void DidSendBodyData(URLConnection& connection, int64_t bytesWritten, int64_t totalBytesWritten,
                         int64_t totalBytesExpected) override;
    void DidFailWithError(URLConnection& connection, const URLError& error) override;
    void DidFinishLoading(URLConnection& connection) override;
    void WillSendRequestForAuthenticationChallenge(URLConnection& connection,
                                                   URLAuthenticationChallenge& challenge) override;

protected:
    void* _udata = nullptr;
    std::shared_ptr<URLConnection> _connection;
    std::string _url;
    std::string _user;
    std::string _password;
    std::string _responseHeader;
    int32_t _status = 0;
    uint64_t _estimatedLength = 0;
    int32_t _retryCount = 0;
    std::vector<uint8_t> _data;
    bool _hasData = false;
    bool _cleanedUp = false;
};

// The protocol of request providers: builds the request of a connection.
class OxlenWWWRequestProvider
{
public:
    virtual ~OxlenWWWRequestProvider() = default;
    virtual URLRequest allocRequestForHTTPMethod(const std::string& method, const std::string& url,
                                                 const URLHeaderFields& headers) = 0;
};

// Sets the URL, the method and the header fields, nothing else (no cache policy or time-out).
class OxlenWWWRequestDefaultProvider : public OxlenWWWRequestProvider
{
public:
    URLRequest allocRequestForHTTPMethod(const std::string& method, const std::string& url,
                                         const URLHeaderFields& headers) override;
};

// The class looked up under a name: its factory and whether it is what the lookup requires.
struct WWWDelegateClassEntry
{
    bool isConnectionDelegate = false;
    std::function<std::shared_ptr<OxlenWWWConnectionDelegate>()> make;
};
struct WWWProviderClassEntry
{
    bool implementsProvider = false;
    std::function<std::unique_ptr<OxlenWWWRequestProvider>()> make;
};
void RegisterWWWDelegateClassEntry(const std::string& name, WWWDelegateClassEntry entry);
void RegisterWWWProviderClassEntry(const std::string& name, WWWProviderClassEntry entry);

// Registers a class under the delegate's name; any class may be registered, the lookup checks it.
template <typename Delegate>
void RegisterWWWConnectionDelegateClass(const char* name = "OxlenWWWConnectionDelegate")
{
    WWWDelegateClassEntry entry;
    if constexpr (std::is_base_of_v<OxlenWWWConnectionDelegate, Delegate>)
    {
        entry.isConnectionDelegate = true;
        entry.make = [] { return std::make_shared<Delegate>(); };
    }
    RegisterWWWDelegateClassEntry(name, std::move(entry));
}

template <typename Provider>
void RegisterWWWRequestProviderClass(const char* name = "OxlenWWWRequestDefaultProvider")
{
    WWWProviderClassEntry entry;
    if constexpr (std::is_base_of_v<OxlenWWWRequestProvider, Provider>)
    {
        entry.implementsProvider = true;
        entry.make = [] { return std::make_unique<Provider>(); };
    }
    RegisterWWWProviderClassEntry(name, std::move(entry));
}

// Puts the built-in delegate and provider classes back under their names (tests).
void ResetWWWClassRegistrations();

// The NSURLConnection addition: performs the request synchronously on the queue's thread, then calls the
// handler there with the answer, the data and the error.
class OperationQueue;
void CustomSendAsynchronousRequest(
    const URLRequest& request, OperationQueue& queue,
    std::function<void(const URLResponse&, const std::vector<uint8_t>&, const URLError&)> completionHandler);
