#include "Platform/URLConnection/URLConnection.h"

#include "Platform/URLConnection/URLConnectionLoop.h"
#include "Platform/URLConnection/URLHeaderLines.h"

#include <curl/curl.h>

#include <strings.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace
{
// Larger reads than libcurl's default: fewer turns of the main loop per megabyte.
constexpr long kReceiveBufferSize = 256 * 1024;

// A low-speed limit makes libcurl look at a quiet transfer once a second (its progress function runs then,
// where the idle check is made); its own low-speed rule is kept out of reach, as it averages the speed over
// several seconds and would fail a slow transfer that is not idle.
constexpr long kLowSpeedLimit = 1;
constexpr long kLowSpeedTimeOutOfReach = 1L << 40;

URLError ConnectionLostError()
{
    return URLError{kURLErrorNetworkConnectionLost, "The network connection was lost."};
}

URLError ErrorOfTransfer(int result, const char* errorText, bool timedOut)
{
    if (timedOut || result == CURLE_OPERATION_TIMEDOUT)
        return URLError{kURLErrorTimedOut, "The request timed out."};
    URLError error;
    error.code = result;
    error.localizedDescription = curl_easy_strerror(static_cast<CURLcode>(result));
    if (errorText[0] != '\0')
        error.localizedDescription += std::string(": ") + errorText;
    return error;
}
} // namespace

void SetHeaderField(URLHeaderFields& fields, const std::string& name, const std::string& value)
{
    for (auto& field : fields)
        if (SameFieldName(field.first, name))
        {
            field.second = value;
            return;
        }
    fields.emplace_back(name, value);
}

void URLAuthenticationChallenge::UseCredential(std::string user, std::string password)
{
    m_Disposition = Disposition::kUseCredential;
    m_User = std::move(user);
    m_Password = std::move(password);
}

const char* LocalizedStringForStatusCode(int32_t statusCode)
{
    static const struct
    {
        int32_t code;
        const char* phrase;
    } kPhrases[] = {
        {100, "Continue"},
        {101, "Switching Protocols"},
        {200, "OK"},
        {201, "Created"},
        {202, "Accepted"},
        {203, "Non-Authoritative Information"},
        {204, "No Content"},
        {205, "Reset Content"},
        {206, "Partial Content"},
        {300, "Multiple Choices"},
        {301, "Moved Permanently"},
        {302, "Found"},
        {303, "See Other"},
        {304, "Not Modified"},
        {305, "Use Proxy"},
        {307, "Temporary Redirect"},
        {308, "Permanent Redirect"},
        {400, "Bad Request"},
        {401, "Unauthorized"},
        {402, "Payment Required"},
        {403, "Forbidden"},
        {404, "Not Found"},
        {405, "Method Not Allowed"},
        {406, "Not Acceptable"},
        {407, "Proxy Authentication Required"},
        {408, "Request Timeout"},
        {409, "Conflict"},
        {410, "Gone"},
        {411, "Length Required"},
        {412, "Precondition Failed"},
        {413, "Content Too Large"},
        {414, "URI Too Long"},
        {415, "Unsupported Media Type"},
        {416, "Range Not Satisfiable"},
        {417, "Expectation Failed"},
        {421, "Misdirected Request"},
        {422, "Unprocessable Content"},
        {426, "Upgrade Required"},
        {428, "Precondition Required"},
        {429, "Too Many Requests"},
        {431, "Request Header Fields Too Large"},
        {451, "Unavailable For Legal Reasons"},
        {500, "Internal Server Error"},
        {501, "Not Implemented"},
        {502, "Bad Gateway"},
        {503, "Service Unavailable"},
        {504, "Gateway Timeout"},
        {505, "HTTP Version Not Supported"},
        {511, "Network Authentication Required"},
    };
    for (const auto& entry : kPhrases)
        if (entry.code == statusCode)
            return entry.phrase;
    return "Unknown";
}

// What libcurl recorded for one attempt of the request, handed to the delegate by DeliverEvents.
struct URLConnection::Transfer
{
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    // The fields of the header block being received (a redirect or an interim answer starts a new one).
    URLHeaderFields receivedFields;
    // The block being received has ended with its empty line.
    bool headEnded = false;
    bool responseReady = false;
    bool responseDelivered = false;
    // A 401 with a challenge: held back until the delegate answered the challenge.
    bool holdForChallenge = false;
    URLResponse response;
    std::vector<uint8_t> pending;
    int64_t uploadNow = 0;
    int64_t uploadTotal = 0;
    int64_t uploadReported = 0;
    bool completed = false;
    int result = CURLE_OK;
    // The idle check: the request's timeout interval, and when a byte last went out or came in.
    std::chrono::steady_clock::duration timeout{};
    std::chrono::steady_clock::time_point lastActivity;
    curl_off_t activityCount = 0;
    bool timedOut = false;

    ~Transfer()
    {
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    bool IsHTTP() const
    {
        const char* scheme = nullptr;
        curl_easy_getinfo(easy, CURLINFO_SCHEME, &scheme);
        return scheme != nullptr && (strcasecmp(scheme, "http") == 0 || strcasecmp(scheme, "https") == 0);
    }

    // An HTTP transfer that ended before its answer's head did: the server closed mid-head, and what arrived
    // is no answer.
    bool HeadCut() const { return !headEnded && IsHTTP(); }

    void MakeResponse()
    {
        responseReady = true;
        response.isHTTP = IsHTTP();
        const char* url = nullptr;
        curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url);
        response.url = url != nullptr ? url : "";
        curl_off_t length = -1;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        response.expectedContentLength = length;
        if (!response.isHTTP)
            return;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.statusCode = static_cast<int32_t>(status);
        response.headerFields = receivedFields;
        holdForChallenge = status == 401 && FindHeaderField(receivedFields, "WWW-Authenticate") != nullptr;
    }

    static size_t OnData(char* bytes, size_t size, size_t count, void* data)
    {
        Transfer& transfer = *static_cast<Transfer*>(data);
        transfer.lastActivity = std::chrono::steady_clock::now();
        if (!transfer.responseReady)
            transfer.MakeResponse();
        transfer.pending.insert(transfer.pending.end(), bytes, bytes + size * count);
        return size * count;
    }

    static size_t OnHeader(char* text, size_t size, size_t count, void* data)
    {
        Transfer& transfer = *static_cast<Transfer*>(data);
        transfer.lastActivity = std::chrono::steady_clock::now();
        const size_t length = size * count;
        if (length >= 5 && std::equal(text, text + 5, "HTTP/"))
            transfer.headEnded = false;
        else if ((length == 2 && text[0] == '\r' && text[1] == '\n') || (length == 1 && text[0] == '\n'))
            transfer.headEnded = true;
        ReadResponseHeaderLine(transfer.receivedFields, text, length);
        return length;
    }

    // Also the idle check: answering non-zero ends the transfer.
    static int OnProgress(void* data, curl_off_t, curl_off_t downloadNow, curl_off_t uploadTotal,
                          curl_off_t uploadNow)
    {
        Transfer& transfer = *static_cast<Transfer*>(data);
        transfer.uploadTotal = uploadTotal;
        transfer.uploadNow = uploadNow;
        const auto now = std::chrono::steady_clock::now();
        if (downloadNow + uploadNow != transfer.activityCount)
        {
            transfer.activityCount = downloadNow + uploadNow;
            transfer.lastActivity = now;
        }
        transfer.timedOut = now - transfer.lastActivity >= transfer.timeout;
        return transfer.timedOut ? 1 : 0;
    }
};

namespace
{
void ConfigureTransfer(URLConnection::Transfer& transfer, const URLRequest& request, const std::string* user,
                       const std::string* password)
{
    CURL* easy = transfer.easy;
    // A timeout that is not a positive number of seconds is the default one; a longer one than a clock's
    // duration can hold is cut to about 31 years.
    const double timeoutSeconds = request.timeoutInterval > 0 && std::isfinite(request.timeoutInterval)
                                      ? std::min(request.timeoutInterval, 1.0e9)
                                      : kURLRequestDefaultTimeoutInterval;
    transfer.timeout = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(timeoutSeconds));
    transfer.lastActivity = std::chrono::steady_clock::now();
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 16L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReceiveBufferSize);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &URLConnection::Transfer::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &URLConnection::Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &URLConnection::Transfer::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000.0));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedLimit);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kLowSpeedTimeOutOfReach);

    if (request.httpMethod == "GET")
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    else if (request.httpMethod == "HEAD")
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    else if (request.httpMethod == "POST")
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
    else
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.httpMethod.c_str());
    if (request.httpMethod != "GET" && request.httpMethod != "HEAD")
    {
        // The body stays in the request, which outlives the transfer.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS,
                         request.body.empty() ? "" : reinterpret_cast<const char*>(request.body.data()));
    }

    bool expectSet = false;
    for (const auto& [name, value] : request.headerFields)
    {
        // "Name;" is libcurl's form of a field with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        transfer.headers = curl_slist_append(transfer.headers, line.c_str());
        expectSet = expectSet || SameFieldName(name, "Expect");
    }
    // Bodies go out at once, without waiting for an interim answer.
    if (!expectSet)
        transfer.headers = curl_slist_append(transfer.headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);

    if (user != nullptr)
    {
        curl_easy_setopt(easy, CURLOPT_USERNAME, user->c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, password->c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC | CURLAUTH_DIGEST));
    }
}

} // namespace

URLConnection::URLConnection(URLRequest request, std::shared_ptr<URLConnectionDelegate> delegate)
    : m_Request(std::move(request)), m_Delegate(std::move(delegate))
{
}

URLConnection::~URLConnection()
{
    if (m_Transfer)
        URLConnectionLoop::Instance().Remove(m_Transfer->easy);
}

std::shared_ptr<URLConnection>
URLConnection::ConnectionWithRequest(const URLRequest& request,
                                     std::shared_ptr<URLConnectionDelegate> delegate)
{
    std::shared_ptr<URLConnection> connection(new URLConnection(request, std::move(delegate)));
    connection->StartTransfer();
    return connection;
}

void URLConnection::StartTransfer()
{
    URLConnectionLoop& loop = URLConnectionLoop::Instance();
    std::shared_ptr<URLConnection> keep = shared_from_this();
    if (m_Transfer)
        loop.Remove(m_Transfer->easy);
    m_Transfer = std::make_unique<Transfer>();
    m_Transfer->easy = curl_easy_init();
    ConfigureTransfer(*m_Transfer, m_Request, m_CredentialUsed ? &m_CredentialUser : nullptr,
                      &m_CredentialPassword);
    loop.Add(keep, m_Transfer->easy);
}

void URLConnection::MarkCompleted(int curlResult)
{
    if (!m_Transfer)
        return;
    m_Transfer->completed = true;
    m_Transfer->result = curlResult;
}

void URLConnection::Cancel()
{
    Finish();
}

void URLConnection::Finish()
{
    if (m_Finished)
        return;
    std::shared_ptr<URLConnection> keep = shared_from_this();
    m_Finished = true;
    if (m_Transfer)
    {
        URLConnectionLoop::Instance().Remove(m_Transfer->easy);
        m_Transfer.reset();
    }
    m_Delegate.reset();
}

void URLConnection::DeliverEvents()
{
    if (m_Finished || !m_Transfer)
        return;
    std::shared_ptr<URLConnection> keep = shared_from_this();
    std::shared_ptr<URLConnectionDelegate> delegate = m_Delegate;
    Transfer& transfer = *m_Transfer;

    if (transfer.uploadNow > transfer.uploadReported)
    {
        const int64_t written = transfer.uploadNow - transfer.uploadReported;
        transfer.uploadReported = transfer.uploadNow;
        delegate->DidSendBodyData(*this, written, transfer.uploadNow, transfer.uploadTotal);
        if (m_Finished)
            return;
    }
    if (transfer.completed && transfer.result == CURLE_OK && transfer.HeadCut())
    {
        delegate->DidFailWithError(*this, ConnectionLostError());
        Finish();
        return;
    }
    // An answer without a body announces itself when the transfer ends.
    if (transfer.completed && transfer.result == CURLE_OK && !transfer.responseReady)
        transfer.MakeResponse();
    if (transfer.holdForChallenge)
    {
        if (transfer.completed)
            AnswerChallenge();
        return;
    }
    if (transfer.responseReady && !transfer.responseDelivered)
    {
        transfer.responseDelivered = true;
        delegate->DidReceiveResponse(*this, transfer.response);
        if (m_Finished)
            return;
    }
    if (!transfer.pending.empty())
    {
        std::vector<uint8_t> chunk;
        chunk.swap(transfer.pending);
        delegate->DidReceiveData(*this, chunk.data(), chunk.size());
        if (m_Finished)
            return;
        // The buffer's storage serves the next chunk.
        chunk.clear();
        transfer.pending.swap(chunk);
    }
    if (!transfer.completed)
        return;
    if (transfer.result == CURLE_OK)
        delegate->DidFinishLoading(*this);
    else
        delegate->DidFailWithError(*this,
                                   ErrorOfTransfer(transfer.result, transfer.errorText, transfer.timedOut));
    Finish();
}

void URLConnection::AnswerChallenge()
{
    std::shared_ptr<URLConnectionDelegate> delegate = m_Delegate;
    Transfer& transfer = *m_Transfer;
    const std::string* field = FindHeaderField(transfer.response.headerFields, "WWW-Authenticate");
    URLAuthenticationChallenge challenge(
        AuthenticationMethodOfChallenge(field != nullptr ? *field : std::string()),
        ChallengeHost(transfer.response.url), m_ChallengeCount);
    ++m_ChallengeCount;
    delegate->WillSendRequestForAuthenticationChallenge(*this, challenge);
    if (m_Finished)
        return;
    switch (challenge.GetDisposition())
    {
    case URLAuthenticationChallenge::Disposition::kUseCredential:
        if (!m_CredentialUsed)
        {
            m_CredentialUsed = true;
            m_CredentialUser = challenge.CredentialUser();
            m_CredentialPassword = challenge.CredentialPassword();
            StartTransfer();
            return;
        }
        break;
    case URLAuthenticationChallenge::Disposition::kCancel:
        delegate->DidFailWithError(*this, URLError{kURLErrorUserCancelledAuthentication,
                                                   "The authentication challenge was cancelled."});
        Finish();
        return;
    default:
        break;
    }
    // Without a credential to try, the 401 answer and its body go to the delegate as they came.
    transfer.holdForChallenge = false;
    DeliverEvents();
}

URLSynchronousResult SendSynchronousRequest(const URLRequest& request)
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    URLSynchronousResult result;
    URLConnection::Transfer transfer;
    transfer.easy = curl_easy_init();
    ConfigureTransfer(transfer, request, nullptr, nullptr);
    const CURLcode code = curl_easy_perform(transfer.easy);
    if (code != CURLE_OK)
    {
        result.error = ErrorOfTransfer(code, transfer.errorText, transfer.timedOut);
        return result;
    }
    if (transfer.HeadCut())
    {
        result.error = ConnectionLostError();
        return result;
    }
    if (!transfer.responseReady)
        transfer.MakeResponse();
    result.response = transfer.response;
    result.data = std::move(transfer.pending);
    return result;
}
