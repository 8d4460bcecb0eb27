#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A URL connection over libcurl: requests go out and their events come back on the main run loop
// (RunLoop::Main), in the order response, data chunks, end (finished or failed). Upload progress comes
// before the response. Peers and host names of https requests are verified against the system's
// certificate store; redirects are followed. Schemes: http, https and file. A request that neither sends
// nor receives a byte for its timeout interval fails with kURLErrorTimedOut; an http or https answer whose
// server closes before the head's empty line fails with kURLErrorNetworkConnectionLost, whatever arrived.
//
// What it does not do: no caching, no cookies, no proxies of the platform's settings, no server-trust
// challenge (certificate checks are libcurl's and fail the request), and challenges must be answered
// before the delegate's call returns.

// Header fields in the order they were set or received; names are matched without regard to case.
using URLHeaderFields = std::vector<std::pair<std::string, std::string>>;

// Replaces the value of a field of that name or appends the field.
void SetHeaderField(URLHeaderFields& fields, const std::string& name, const std::string& value);

// The platform's default timeout interval of a request, in seconds.
constexpr double kURLRequestDefaultTimeoutInterval = 60.0;

struct URLRequest
{
    std::string url;
    std::string httpMethod = "GET";
    URLHeaderFields headerFields;
    std::vector<uint8_t> body;
    // Seconds without a byte sent or received (connecting included) after which the request fails.
    double timeoutInterval = kURLRequestDefaultTimeoutInterval;
};

struct URLResponse
{
    std::string url;
    // False for schemes other than http and https (a file URL): no status or header fields then.
    bool isHTTP = false;
    int32_t statusCode = 0;
    URLHeaderFields headerFields;
    // -1 when the response does not announce its length.
    int64_t expectedContentLength = -1;
};

// The standard reason phrase of an HTTP status ("Not Found"), "Unknown" for one not in the table.
const char* LocalizedStringForStatusCode(int32_t statusCode);

struct URLError
{
    int64_t code = 0;
    std::string localizedDescription;
};

// An error code of a challenge the delegate cancelled.
constexpr int64_t kURLErrorUserCancelledAuthentication = -1012;
// The error code of a request that stayed idle for its timeout interval.
constexpr int64_t kURLErrorTimedOut = -1001;
// The error code of an answer whose server closed the connection before the answer's head had ended.
constexpr int64_t kURLErrorNetworkConnectionLost = -1005;

enum class URLAuthenticationMethod
{
    kServerTrust,
    kHTTPBasic,
    kHTTPDigest,
    kDefault,
};

// A 401 answer with a "WWW-Authenticate" field, offered to the delegate before the answer is delivered.
// The delegate answers through the sender calls; the connection reads the answer when the delegate's call
// returns (an unanswered challenge counts as default handling).
class URLAuthenticationChallenge
{
public:
    enum class Disposition
    {
        kNone,
        kUseCredential,
        kPerformDefaultHandling,
        kCancel,
    };

    URLAuthenticationChallenge(URLAuthenticationMethod method, std::string host, int32_t previousFailureCount)
        : m_Method(method), m_Host(std::move(host)), m_PreviousFailureCount(previousFailureCount)
    {
    }

    URLAuthenticationMethod AuthenticationMethod() const { return m_Method; }
    const std::string& Host() const { return m_Host; }
    int32_t PreviousFailureCount() const { return m_PreviousFailureCount; }

    void UseCredential(std::string user, std::string password);
    void PerformDefaultHandling() { m_Disposition = Disposition::kPerformDefaultHandling; }
    void Cancel() { m_Disposition = Disposition::kCancel; }

    Disposition GetDisposition() const { return m_Disposition; }
    const std::string& CredentialUser() const { return m_User; }
    const std::string& CredentialPassword() const { return m_Password; }

private:
    URLAuthenticationMethod m_Method;
    std::string m_Host;
    int32_t m_PreviousFailureCount;
    Disposition m_Disposition = Disposition::kNone;
    std::string m_User;
    std::string m_Password;
};

class URLConnection;

// The receiver of a connection's events, on the main run loop's thread. The connection holds its delegate
// until it finishes, fails or is cancelled.
class URLConnectionDelegate
{
public:
    virtual ~URLConnectionDelegate() = default;

    virtual void DidReceiveResponse(URLConnection&, const URLResponse&) {}
    virtual void DidReceiveData(URLConnection&, const uint8_t*, size_t) {}
    virtual void DidSendBodyData(URLConnection&, int64_t /*bytesWritten*/, int64_t /*totalBytesWritten*/,
                                 int64_t /*totalBytesExpected*/)
    {
    }
    virtual void DidFailWithError(URLConnection&, const URLError&) {}
    virtual void DidFinishLoading(URLConnection&) {}
    virtual void WillSendRequestForAuthenticationChallenge(URLConnection&,
                                                           URLAuthenticationChallenge& challenge)
    {
        challenge.PerformDefaultHandling();
    }
};

class URLConnection : public std::enable_shared_from_this<URLConnection>
{
public:
    // Starts the request; its events arrive on later turns of the main run loop. Call on the main thread.
    static std::shared_ptr<URLConnection>
    ConnectionWithRequest(const URLRequest& request, std::shared_ptr<URLConnectionDelegate> delegate);

    // Stops the transfer: no event reaches the delegate afterwards. Main thread; may be called from within
    // a delegate call.
    void Cancel();

    const URLRequest& Request() const { return m_Request; }

    ~URLConnection();
    URLConnection(const URLConnection&) = delete;
    URLConnection& operator=(const URLConnection&) = delete;

    struct Transfer;

private:
    friend class URLConnectionLoop;
    URLConnection(URLRequest request, std::shared_ptr<URLConnectionDelegate> delegate);

    void StartTransfer();
    void MarkCompleted(int curlResult);
    void AnswerChallenge();
    // Hands what libcurl recorded since the last call to the delegate, in order.
    void DeliverEvents();
    void Finish();

    URLRequest m_Request;
    std::shared_ptr<URLConnectionDelegate> m_Delegate;
    std::unique_ptr<Transfer> m_Transfer;
    int32_t m_ChallengeCount = 0;
    // A credential retries the request once.
    bool m_CredentialUsed = false;
    std::string m_CredentialUser;
    std::string m_CredentialPassword;
    bool m_Finished = false;
};

// The synchronous form: performs the request on the calling thread and answers what arrived.
struct URLSynchronousResult
{
    URLResponse response;
    std::vector<uint8_t> data;
    // Code 0 when the request succeeded.
    URLError error;
};
URLSynchronousResult SendSynchronousRequest(const URLRequest& request);
