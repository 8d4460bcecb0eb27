/*
 * Drives URLConnection end to end against servers started by the tests themselves, and checks
 * which delegate calls arrive, in what order and with what content. A typical test builds a
 * request, attaches a RecordingDelegate and runs the main loop until the delegate has seen an end
 * event, because the events are delivered from that loop. The delegate merges neighbouring data
 * and upload reports, so the expected lists do not depend on how the bytes were split.
 * SendSynchronousRequest is checked on success, time-out and a cut answer, without a delegate.
 */
#include "Platform/URLConnection/URLConnection.h"

#include "Runtime/testsupport/platform_foundation/LoopbackHttpServer.h"
#include "Runtime/testsupport/platform_foundation/RawAnswerServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>

namespace
{
// Timeout and body keep the defaults of URLRequest; tests that need others set them on the
// returned value.
URLRequest Request(std::string url, std::string method = "GET", URLHeaderFields fields = {})
{
    URLRequest request;
    request.url = std::move(url);
    request.httpMethod = std::move(method);
    request.headerFields = std::move(fields);
    return request;
}

// Records the delegate calls in order.
class RecordingDelegate : public URLConnectionDelegate
{
public:
    void DidReceiveResponse(URLConnection&, const URLResponse& response) override
    {
        events.push_back("response");
        // The parameter hides the member of the same name, hence this->. A later response would
        // overwrite this one, but the event list would show both.
        this->response = response;
    }
    void DidReceiveData(URLConnection&, const uint8_t* bytes, size_t length) override
    {
        // Only the first call of a run is noted, as one body may arrive in several calls; the
        // bytes themselves are all appended.
        if (events.empty() || events.back() != "data")
            events.push_back("data");
        data.append(reinterpret_cast<const char*>(bytes), length);
    }
    void DidSendBodyData(URLConnection&, int64_t, int64_t total, int64_t expected) override
    {
        if (events.empty() || events.back() != "sent")
            events.push_back("sent");
        // The total is stored, not summed, so after the last call it stands for the whole upload.
        sent = total;
        toSend = expected;
    }
    void DidFailWithError(URLConnection&, const URLError& error) override
    {
        events.push_back("failed");
        this->error = error;
    }
    void DidFinishLoading(URLConnection&) override { events.push_back("finished"); }
    void WillSendRequestForAuthenticationChallenge(URLConnection&,
                                                   URLAuthenticationChallenge& challenge) override
    {
        // Recorded before the answer is given, so the entry precedes whatever events the answer
        // leads to, even if they came at once.
        events.push_back("challenge");
        challengeFailureCounts.push_back(challenge.PreviousFailureCount());
        challengeMethod = challenge.AuthenticationMethod();
        answer(challenge);
    }

    // Looks at the last entry alone: an event arriving after the end would make this false again.
    bool Ended() const
    {
        return !events.empty() && (events.back() == "finished" || events.back() == "failed");
    }

    std::vector<std::string> events;
    URLResponse response;
    std::string data;
    int64_t sent = 0;
    int64_t toSend = 0;
    URLError error;
    std::vector<int32_t> challengeFailureCounts;
    URLAuthenticationMethod challengeMethod = URLAuthenticationMethod::kDefault;
    // Cancels unless a test installs another answer, so an unexpected challenge ends the request
    // and does not leave the test waiting.
    std::function<void(URLAuthenticationChallenge&)> answer = [](URLAuthenticationChallenge& c)
    { c.Cancel(); };
};

// Acts as a server with one account: the exact field value gets 200, a missing or different one
// gets 401 with a Basic challenge, judged anew for each request.
HttpAnswer BasicAuthenticated(const HttpExchange& exchange, const std::string& expected)
{
    const auto field = exchange.headers.find("authorization");
    if (field != exchange.headers.end() && field->second == expected)
        return HttpAnswer{200, "OK", {}, "welcome"};
    return HttpAnswer{401, "Unauthorized", {{"WWW-Authenticate", "Basic realm=\"test\""}}, "denied"};
}
} // namespace

// Runs one exchange that succeeds and one that answers 404. Both end in "finished": an HTTP error
// status is an answer with a body, not a failed connection.
TEST(URLConnection, DeliversResponseDataAndEndInOrder)
{
    LoopbackHttpServer server(
        [](const HttpExchange& exchange)
        {
            // X-One is sent twice with X-Two between, to check that the repeated value joins the
            // first entry and does not add a third.
            HttpAnswer answer{
                201, "Created", {{"X-One", "1"}, {"X-Two", "2"}, {"X-One", "again"}}, "hello world"};
            if (exchange.path == "/missing")
                answer = HttpAnswer{404, "Not Found", {}, "no such thing"};
            return answer;
        });
    for (const char* path : {"/ok", "/missing"})
    {
        auto delegate = std::make_shared<RecordingDelegate>();
        URLRequest request = Request(server.Url(path));
        auto connection = URLConnection::ConnectionWithRequest(request, delegate);
        ASSERT_TRUE(RunMainLoopUntil([&] { return delegate->Ended(); })) << path;
        EXPECT_EQ(delegate->events, (std::vector<std::string>{"response", "data", "finished"})) << path;
        EXPECT_TRUE(delegate->response.isHTTP);
        if (std::string(path) == "/ok")
        {
            EXPECT_EQ(delegate->response.statusCode, 201);
            EXPECT_EQ(delegate->response.expectedContentLength, 11);
            EXPECT_EQ(delegate->data, "hello world");
            const URLHeaderFields expected{{"X-One", "1, again"}, {"X-Two", "2"}};
            URLHeaderFields custom;
            // Keeps the X- fields alone, since the answer may also carry fields that the server
            // adds by itself.
            for (const auto& field : delegate->response.headerFields)
                if (field.first.rfind("X-", 0) == 0)
                    custom.push_back(field);
            EXPECT_EQ(custom, expected);
        }
        else
        {
            EXPECT_EQ(delegate->response.statusCode, 404);
            EXPECT_EQ(delegate->data, "no such thing");
        }
    }
}

// The handler echoes the body, so the received data shows what the server got. The single "sent"
// entry means that the upload reports came in one run, before the response.
TEST(URLConnection, PostSendsItsBodyAndReportsUploadBeforeTheResponse)
{
    LoopbackHttpServer server(
        [](const HttpExchange& exchange) {
            return HttpAnswer{200, "OK", {}, exchange.body};
        });
    auto delegate = std::make_shared<RecordingDelegate>();
    URLRequest request = Request(server.Url("/echo"), "POST", {{"Content-Type", "text/plain"}});
    request.body.assign(5000, 'p');
    auto connection = URLConnection::ConnectionWithRequest(request, delegate);
    ASSERT_TRUE(RunMainLoopUntil([&] { return delegate->Ended(); }));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"sent", "response", "data", "finished"}));
    EXPECT_EQ(delegate->sent, 5000);
    EXPECT_EQ(delegate->toSend, 5000);
    EXPECT_EQ(delegate->data, std::string(5000, 'p'));
    const auto exchanges = server.Exchanges();
    // One exchange means that the body was not posted a second time.
    ASSERT_EQ(exchanges.size(), 1u);
    EXPECT_EQ(exchanges[0].method, "POST");
    EXPECT_EQ(exchanges[0].headers.at("content-type"), "text/plain");
}

// Runs three ways of answering a challenge against a server that accepts one credential. The
// failure count tells how many credentials were refused before the challenge: the first reports 0,
// the one after a refused password reports 1.
TEST(URLConnection, ChallengeAnswers)
{
    LoopbackHttpServer server([](const HttpExchange& exchange)
                              { return BasicAuthenticated(exchange, "Basic bWU6c2VjcmV0"); });
    const struct
    {
        const char* name;
        // Null makes the answer below cancel the challenge.
        const char* password;
        std::vector<std::string> events;
        std::vector<int32_t> failureCounts;
        // 0 where no response is delivered, so that the recorded one keeps its initial value.
        int32_t status;
        std::string data;
    } cases[] = {
        // The right credential retries once and gets in.
        {"right", "secret", {"challenge", "response", "data", "finished"}, {0}, 200, "welcome"},
        // A wrong one gets a second challenge; a credential given again is not tried, the 401 arrives.
        {"wrong", "nope", {"challenge", "challenge", "response", "data", "finished"}, {0, 1}, 401, "denied"},
        // A cancelled challenge fails the request.
        {"cancel", nullptr, {"challenge", "failed"}, {0}, 0, ""},
    };
    for (const auto& c : cases)
    {
        auto delegate = std::make_shared<RecordingDelegate>();
        const char* password = c.password;
        // Captures a copy of the pointer, which points at a string literal and so stays valid
        // however long the delegate keeps the callback.
        delegate->answer = [password](URLAuthenticationChallenge& challenge)
        {
            if (password == nullptr)
                challenge.Cancel();
            else
                challenge.UseCredential("me", password);
        };
        auto connection = URLConnection::ConnectionWithRequest(Request(server.Url("/private")), delegate);
        ASSERT_TRUE(RunMainLoopUntil([&] { return delegate->Ended(); })) << c.name;
        EXPECT_EQ(delegate->events, c.events) << c.name;
        EXPECT_EQ(delegate->challengeFailureCounts, c.failureCounts) << c.name;
        EXPECT_EQ(delegate->challengeMethod, URLAuthenticationMethod::kHTTPBasic) << c.name;
        EXPECT_EQ(delegate->response.statusCode, c.status) << c.name;
        EXPECT_EQ(delegate->data, c.data) << c.name;
        if (password == nullptr)
        {
            EXPECT_EQ(delegate->error.code, kURLErrorUserCancelledAuthentication);
        }
    }
}

TEST(URLConnection, CancelInsideADelegateCallStopsEveryLaterEvent)
{
    LoopbackHttpServer server(
        [](const HttpExchange&)
        {
            // Four pieces of 1000 bytes, 30 ms apart, leave the transfer unfinished when the first
            // data arrives, so there is something for the cancel to stop.
            HttpAnswer answer{200, "OK", {}, std::string(4000, 'x')};
            answer.pieceSize = 1000;
            answer.pause = std::chrono::milliseconds(30);
            return answer;
        });
    struct CancellingDelegate : RecordingDelegate
    {
        void DidReceiveData(URLConnection& connection, const uint8_t* bytes, size_t length) override
        {
            // Recorded before the cancel, since the test waits until the recorded data is not
            // empty.
            RecordingDelegate::DidReceiveData(connection, bytes, length);
            connection.Cancel();
        }
    };
    auto delegate = std::make_shared<CancellingDelegate>();
    auto connection = URLConnection::ConnectionWithRequest(Request(server.Url("/slow")), delegate);
    ASSERT_TRUE(RunMainLoopUntil([&] { return !delegate->data.empty(); }));
    // The predicate is never true, so the loop runs for the full 200 ms, longer than the roughly
    // 90 ms of pauses in which the remaining pieces would arrive. A late event would then show up
    // in the list.
    RunMainLoopUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"response", "data"}));
    EXPECT_LT(delegate->data.size(), 4000u);
}

// Covers a file URL, which gives the same events as a download but a response that is not HTTP,
// and a refused connection, which fails with no response before it.
TEST(URLConnection, FileAndFailedRequests)
{
    const std::string path = testing::TempDir() + "url_connection_file.txt";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the request reads it.
    std::ofstream(path) << "file bytes";
    auto delegate = std::make_shared<RecordingDelegate>();
    auto connection = URLConnection::ConnectionWithRequest(Request("file://" + path), delegate);
    ASSERT_TRUE(RunMainLoopUntil([&] { return delegate->Ended(); }));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"response", "data", "finished"}));
    EXPECT_FALSE(delegate->response.isHTTP);
    EXPECT_EQ(delegate->data, "file bytes");
    std::remove(path.c_str());

    // Nothing listens on the port of a server that has stopped.
    int port;
    {
        LoopbackHttpServer stopped([](const HttpExchange&) { return HttpAnswer{}; });
        // Copied out before the server's destructor runs at the closing brace.
        port = stopped.Port();
    }
    auto failing = std::make_shared<RecordingDelegate>();
    auto refused = URLConnection::ConnectionWithRequest(
        Request("http://127.0.0.1:" + std::to_string(port) + "/"), failing);
    ASSERT_TRUE(RunMainLoopUntil([&] { return failing->Ended(); }));
    EXPECT_EQ(failing->events, (std::vector<std::string>{"failed"}));
    EXPECT_FALSE(failing->error.localizedDescription.empty());
}

// The whole answer comes back in one value: error code 0 marks success, and the body is a sequence
// of bytes that the test turns into a string.
TEST(URLConnection, SynchronousRequest)
{
    LoopbackHttpServer server([](const HttpExchange&) { return HttpAnswer{200, "OK", {}, "sync"}; });
    const URLSynchronousResult result = SendSynchronousRequest(Request(server.Url("/")));
    EXPECT_EQ(result.error.code, 0);
    EXPECT_EQ(result.response.statusCode, 200);
    EXPECT_EQ(std::string(result.data.begin(), result.data.end()), "sync");
}

// Tries two ways of going silent: before any byte, and after 4 of 100 announced body bytes. Both
// must fail with the time-out code, the second after the response and the data that did arrive
// have been delivered.
TEST(URLConnection, AnIdleRequestFailsAfterItsTimeoutInterval)
{
    // The default is 60 seconds, too long to wait for in a test, hence the 0.3 below.
    EXPECT_EQ(URLRequest().timeoutInterval, 60.0);
    const struct
    {
        const char* name;
        const char* sent;
        std::vector<std::string> events;
    } cases[] = {
        {"silent after accept", "", {"failed"}},
        {"stalled mid-body",
         "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nhalf",
         {"response", "data", "failed"}},
    };
    for (const auto& test : cases)
    {
        RawAnswerServer server(test.sent, RawAnswerServer::Then::StaySilent);
        URLRequest request = Request(server.Url());
        request.timeoutInterval = 0.3;
        auto delegate = std::make_shared<RecordingDelegate>();
        // Taken before the connection exists, so the measured time cannot come out shorter than
        // the interval itself.
        const auto start = std::chrono::steady_clock::now();
        auto connection = URLConnection::ConnectionWithRequest(request, delegate);
        ASSERT_TRUE(RunMainLoopUntil([&] { return delegate->Ended(); }, std::chrono::milliseconds(5000)))
            << test.name;
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300)) << test.name;
        EXPECT_EQ(delegate->events, test.events) << test.name;
        EXPECT_EQ(delegate->error.code, kURLErrorTimedOut) << test.name;
        EXPECT_EQ(delegate->error.localizedDescription, "The request timed out.") << test.name;
    }

    // The same limit holds for the synchronous call, which reports it in the result's error.
    RawAnswerServer silent("", RawAnswerServer::Then::StaySilent);
    URLRequest request = Request(silent.Url());
    request.timeoutInterval = 0.3;
    const URLSynchronousResult result = SendSynchronousRequest(request);
    EXPECT_EQ(result.error.code, kURLErrorTimedOut);
}

// The server closes at three points before the empty line that ends the final head: after the
// status line, inside a field, and after a complete 100 Continue block, which does not count as
// the answer. No response may be reported for any of them.
TEST(URLConnection, AnAnswerWhoseHeadIsCutFailsAsAConnectionLost)
{
    const char* const cutAnswers[] = {
        "HTTP/1.1 200 OK\r\n",
        "HTTP/1.1 200 OK\r\nContent-Type: text/pl",
        "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n",
    };
    for (const char* cut : cutAnswers)
    {
        RawAnswerServer server(cut, RawAnswerServer::Then::Close);
        auto delegate = std::make_shared<RecordingDelegate>();
        auto connection = URLConnection::ConnectionWithRequest(Request(server.Url()), delegate);
        ASSERT_TRUE(RunMainLoopUntil([&] { return delegate->Ended(); })) << cut;
        EXPECT_EQ(delegate->events, (std::vector<std::string>{"failed"})) << cut;
        EXPECT_EQ(delegate->error.code, kURLErrorNetworkConnectionLost) << cut;
        EXPECT_EQ(delegate->error.localizedDescription, "The network connection was lost.") << cut;

        // A separate server gives the synchronous call the same cut answer; status 0 means that
        // the half-read head does not show in the result.
        RawAnswerServer again(cut, RawAnswerServer::Then::Close);
        const URLSynchronousResult result = SendSynchronousRequest(Request(again.Url()));
        EXPECT_EQ(result.error.code, kURLErrorNetworkConnectionLost) << cut;
        EXPECT_EQ(result.response.statusCode, 0) << cut;
    }
    // A whole head with nothing after it is an answer: an empty body, ended by the close.
    RawAnswerServer whole("HTTP/1.1 204 No Content\r\n\r\n", RawAnswerServer::Then::Close);
    auto delegate = std::make_shared<RecordingDelegate>();
    auto connection = URLConnection::ConnectionWithRequest(Request(whole.Url()), delegate);
    ASSERT_TRUE(RunMainLoopUntil([&] { return delegate->Ended(); }));
    // There is no "data" entry, as an empty body brings no data call.
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"response", "finished"}));
    EXPECT_EQ(delegate->response.statusCode, 204);
}

// Eight one-byte pieces with 150 ms pauses take about 1.05 s, more than twice the 0.5 s interval,
// while a single pause stays well below it. Finishing shows that the interval limits the silence
// between pieces, not the length of the whole request.
TEST(URLConnection, ASlowRequestThatKeepsSendingIsNotIdle)
{
    HttpAnswer slow{200, "OK", {}, "abcdefgh"};
    slow.pieceSize = 1;
    slow.pause = std::chrono::milliseconds(150);
    // The handler refers to slow, so slow is declared first and outlives the server.
    LoopbackHttpServer server([&slow](const HttpExchange&) { return slow; });
    URLRequest request = Request(server.Url("/"));
    request.timeoutInterval = 0.5;
    auto delegate = std::make_shared<RecordingDelegate>();
    auto connection = URLConnection::ConnectionWithRequest(request, delegate);
    ASSERT_TRUE(RunMainLoopUntil([&] { return delegate->Ended(); }));
    EXPECT_EQ(delegate->events.back(), "finished");
    EXPECT_EQ(delegate->data, "abcdefgh");
}

// Checks two known phrases and the fallback: 299 has no phrase of its own and gets "Unknown", not
// null.
TEST(URLConnection, ReasonPhrases)
{
    EXPECT_STREQ(LocalizedStringForStatusCode(404), "Not Found");
    EXPECT_STREQ(LocalizedStringForStatusCode(503), "Service Unavailable");
    EXPECT_STREQ(LocalizedStringForStatusCode(299), "Unknown");
}
