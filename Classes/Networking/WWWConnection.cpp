/*
 * Runs the transfers behind web requests and reports their progress through the WebRequest
 * functions, passing back the caller's udata. The delegate and the request provider are looked up
 * by name in two registries, so registering another class under that name replaces the one used. A
 * connection is started on the main queue; response, data and errors are passed on as they arrive,
 * and finishProcessing ends the request, after an error too. The body gathers in _data, while the
 * callbacks get only lengths.
 */
#include "Classes/Networking/WWWConnection.h"

#include "Classes/ShellAssertion.h"
#include "Platform/Foundation/OperationQueue.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/SystemLog.h"
#include "Platform/URLConnection/URLText.h"
#include "Runtime/platform_ios/web/WebRequestCallbacks.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace
{
// The receive buffer starts at the announced length, at most this much: a length announced by the peer
// does not decide how much memory is taken before any byte arrived.
constexpr uint64_t kLargestInitialCapacity = 64ull << 20;
constexpr const char* kAssertionSource = "Classes/Oxlen/WWWConnection";

void RaiseAssertion(const char* method, int line, const char* text)
{
    SystemLog("*** Assertion failure in %s, %s:%d", method, kAssertionSource, line);
    ShellAssert(false, text);
}

// A function-local static is built on first use, so registrations made during static
// initialization find the map ready.
std::map<std::string, WWWDelegateClassEntry>& DelegateClasses()
{
    static std::map<std::string, WWWDelegateClassEntry> classes;
    return classes;
}

std::map<std::string, WWWProviderClassEntry>& ProviderClasses()
{
    static std::map<std::string, WWWProviderClassEntry> classes;
    return classes;
}

// Schemes are case-insensitive, so "HTTP" and "http" compare equal.
bool SchemeIs(const std::string& url, const char* scheme)
{
    return strcasecmp(URLScheme(url).c_str(), scheme) == 0;
}
} // namespace

void RegisterWWWDelegateClassEntry(const std::string& name, WWWDelegateClassEntry entry)
{
    DelegateClasses()[name] = std::move(entry);
}

void RegisterWWWProviderClassEntry(const std::string& name, WWWProviderClassEntry entry)
{
    ProviderClasses()[name] = std::move(entry);
}

void ResetWWWClassRegistrations()
{
    // Both registries are emptied before the defaults go in, so a custom class has to be
    // registered after this call to stay.
    DelegateClasses().clear();
    ProviderClasses().clear();
    RegisterWWWConnectionDelegateClass<OxlenWWWConnectionDelegate>();
    RegisterWWWRequestProviderClass<OxlenWWWRequestDefaultProvider>();
}

std::shared_ptr<OxlenWWWConnectionDelegate>
OxlenWWWConnectionDelegate::newDelegateWithCStringURL(const char* url, void* udata)
{
    // std::string cannot be built from a null pointer, so null becomes an empty URL.
    return newDelegateWithURL(url != nullptr ? url : "", udata);
}

std::shared_ptr<OxlenWWWConnectionDelegate>
OxlenWWWConnectionDelegate::newDelegateWithURL(const std::string& url, void* udata)
{
    // The defaults are registered on first use, when nothing has filled the registry yet.
    if (DelegateClasses().empty())
        ResetWWWClassRegistrations();
    auto found = DelegateClasses().find("OxlenWWWConnectionDelegate");
    if (found == DelegateClasses().end() || !found->second.isConnectionDelegate)
        RaiseAssertion("+[OxlenWWWConnectionDelegate newDelegateWithURL:udata:]", 86,
                       "You MUST subclass OxlenWWWConnectionDelegate");
    // Construction and setup are separate steps: make takes no arguments, and initWithURL fills in
    // the URL state. The shared_ptr is required, because startConnection calls shared_from_this.
    std::shared_ptr<OxlenWWWConnectionDelegate> delegate = found->second.make();
    delegate->initWithURL(url, udata);
    return delegate;
}

URLRequest OxlenWWWConnectionDelegate::newRequestForHTTPMethod(const std::string& method,
                                                               const std::string& url,
                                                               const URLHeaderFields& headers)
{
    if (ProviderClasses().empty())
        ResetWWWClassRegistrations();
    auto found = ProviderClasses().find("OxlenWWWRequestDefaultProvider");
    if (found == ProviderClasses().end() || !found->second.implementsProvider)
        RaiseAssertion("+[OxlenWWWConnectionDelegate newRequestForHTTPMethod:url:headers:]", 99,
                       "You MUST implement OxlenWWWRequestProvider protocol");
    return found->second.make()->allocRequestForHTTPMethod(method, url, headers);
}

URLRequest OxlenWWWRequestDefaultProvider::allocRequestForHTTPMethod(const std::string& method,
                                                                     const std::string& url,
                                                                     const URLHeaderFields& headers)
{
    URLRequest request;
    request.url = url;
    request.httpMethod = method;
    request.headerFields = headers;
    return request;
}

void OxlenWWWConnectionDelegate::initWithURL(const std::string& url, void* udata)
{
    _retryCount = 0;
    // A user and password in the URL move to _user and _password, to be used only when a challenge
    // asks for them; _url is kept without them.
    _url = SplitURLUserInfo(url).hasUser ? extractUserPassFromUrl(url) : url;
    _udata = udata;
    if (SchemeIs(_url, "http"))
        SystemLog(
            "You are using download over http. Currently oxlen adds NSAllowsArbitraryLoads to Info.plist to "
            "simplify transition, but it will be removed soon. Please consider updating to https.");
}

std::string OxlenWWWConnectionDelegate::extractUserPassFromUrl(const std::string& url)
{
    URLUserInfo info = SplitURLUserInfo(url);
    _user = std::move(info.user);
    _password = std::move(info.password);
    return info.urlWithoutUserInfo;
}

void OxlenWWWConnectionDelegate::startConnection(const URLRequest& request)
{
    // The captured pointer keeps the delegate alive until the main queue has run the block, even
    // if the caller lets go of it first.
    std::shared_ptr<OxlenWWWConnectionDelegate> self = shared_from_this();
    DispatchAsyncMain(
        [self, request]
        {
            // Destroyed before the main queue came to it: nothing is sent.
            if (self->_cleanedUp)
                return;
            self->_connection = URLConnection::ConnectionWithRequest(request, self);
        });
}

void OxlenWWWConnectionDelegate::cleanup()
{
    // Also stops a start that is still queued. Unlike finishProcessing, this drops the received
    // body and makes no WebRequestFinished call.
    _cleanedUp = true;
    if (_connection)
        _connection->Cancel();
    _connection.reset();
    _data.clear();
    _data.shrink_to_fit();
    _hasData = false;
}

void OxlenWWWConnectionDelegate::finishProcessing()
{
    // _data is left in place, so the body is still there when WebRequestFinished is called.
    _connection.reset();
    WebRequestFinished(_udata);
}

void OxlenWWWConnectionDelegate::DidReceiveResponse(URLConnection&, const URLResponse& response)
{
    // A response that is not HTTP has no status code: it is reported as 200, with null header
    // text.
    _status = 200;
    const char* headerText = nullptr;
    if (response.isHTTP)
    {
        _status = response.statusCode;
        const char* phrase = LocalizedStringForStatusCode(_status);
        _responseHeader.clear();
        _responseHeader.reserve(1024);
        char statusLine[64];
        // Status 404 gives "Status: HTTP/1.1 404 ", then the phrase and a newline. The protocol
        // version is fixed text, not taken from the response.
        std::snprintf(statusLine, sizeof(statusLine), "Status: HTTP/1.1 %d ", _status);
        _responseHeader += statusLine;
        _responseHeader += phrase;
        _responseHeader += "\n";
        for (const auto& [name, value] : response.headerFields)
            _responseHeader += name + ": " + value + "\n";
        headerText = _responseHeader.c_str();
        // An unknown length is negative and becomes 0; a plain cast would turn it into a huge
        // unsigned number.
        _estimatedLength =
            response.expectedContentLength > 0 ? static_cast<uint64_t>(response.expectedContentLength) : 0;
        // A status outside 200 to 299 does not end the request: the response is still reported
        // below, and body data is still collected.
        if (_status < 200 || _status > 299)
            WebRequestFailedWithStatus(_udata, _status, phrase);
    }
    WebRequestReceivedResponse(_udata, _status, _estimatedLength, headerText);
}

void OxlenWWWConnectionDelegate::DidReceiveData(URLConnection& connection, const uint8_t* bytes,
                                                size_t length)
{
    if (!_hasData)
    {
        _hasData = true;
        // An announced 10 MiB is reserved whole, 1 GiB reserves 64 MiB and grows as data arrives,
        // and an unknown length starts at 1024 bytes.
        _data.reserve(_estimatedLength != 0 ? std::min(_estimatedLength, kLargestInitialCapacity) : 1024);
    }
    _data.insert(_data.end(), bytes, bytes + length);
    // Reports the running total, not the size of this piece: pieces of 1000 and 500 bytes report
    // 1000, then 1500.
    WebRequestReceivedData(_udata, _data.size(), _estimatedLength);
    // The flag is looked at only when data arrives. A cancelled connection sends no completion, so
    // the request is finished here; do not use the connection afterwards, since finishProcessing
    // drops the delegate's reference to it.
    if (shouldAbort)
    {
        connection.Cancel();
        finishProcessing();
    }
}

void OxlenWWWConnectionDelegate::DidSendBodyData(URLConnection&, int64_t, int64_t totalBytesWritten,
                                                 int64_t totalBytesExpected)
{
    WebRequestSentBodyData(_udata, static_cast<uint64_t>(totalBytesWritten),
                           static_cast<uint64_t>(totalBytesExpected));
}

void OxlenWWWConnectionDelegate::DidFailWithError(URLConnection&, const URLError& error)
{
    // The error is reported first, so it is known by the time WebRequestFinished is called.
    WebRequestFailed(_udata, error.localizedDescription.c_str());
    finishProcessing();
}

void OxlenWWWConnectionDelegate::DidFinishLoading(URLConnection&)
{
    finishProcessing();
}

bool OxlenWWWConnectionDelegate::handleAuthenticationChallenge(URLConnection&, URLAuthenticationChallenge&)
{
    // False means not handled, and the URL's credentials are tried next. An override that returns
    // true must have answered the challenge itself.
    return false;
}

void OxlenWWWConnectionDelegate::WillSendRequestForAuthenticationChallenge(
    URLConnection& connection, URLAuthenticationChallenge& challenge)
{
    // The platform checks server certificates; no delegate accepts one on its own.
    if (challenge.AuthenticationMethod() == URLAuthenticationMethod::kServerTrust)
    {
        challenge.PerformDefaultHandling();
        return;
    }
    if (handleAuthenticationChallenge(connection, challenge))
        return;
    // The counter reads 0 at the first challenge to get here and 1 at the second. A repeat means
    // the credentials were refused, so they are not sent again.
    const bool firstChallenge = _retryCount++ < 1;
    if (firstChallenge && !_user.empty() && !_password.empty())
    {
        // Over http the password would travel in the clear.
        if (SchemeIs(_url, "https"))
        {
            challenge.UseCredential(_user, _password);
            return;
        }
        SystemLog("The credentials of an http URL are not sent: the authentication challenge is cancelled. "
                  "Please use https.");
    }
    // Reached on a repeated challenge, when the user or password is empty, or when the scheme is
    // not https.
    challenge.Cancel();
}

void CustomSendAsynchronousRequest(
    const URLRequest& request, OperationQueue& queue,
    std::function<void(const URLResponse&, const std::vector<uint8_t>&, const URLError&)> completionHandler)
{
    // The operation may run after this function has returned, so it owns a copy of the request and
    // the handler.
    queue.AddOperation(
        [request, handler = std::move(completionHandler)]
        {
            // Blocks the queue's thread until the transfer ends; the handler then runs on that
            // same thread, on failure as well as success.
            const URLSynchronousResult result = SendSynchronousRequest(request);
            handler(result.response, result.data, result.error);
        });
}
