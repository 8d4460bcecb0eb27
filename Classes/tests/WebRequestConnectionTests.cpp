#include "Classes/Networking/WWWConnection.h"
#include "Classes/Networking/WebRequestBridgeInstallation.h"
#include "Classes/ShellAssertion.h"
#include "Platform/Foundation/OperationQueue.h"
#include "Runtime/platform_ios/web/PlatformWebRequest.h"

#include "Runtime/testsupport/platform_foundation/LoopbackHttpServer.h"
#include "Runtime/testsupport/platform_foundation/RawAnswerServer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
// What the request's owner sees at each feeding step.
struct FeedSnapshot
{
    bool finished;
    bool done;
    float progress;
    double eta;
    uint64_t size;
};

class RecordingFeed : public WebRequestStreamFeed
{
public:
    void FeedWebStream(bool finished) override
    {
        snapshots.push_back({finished, request->IsDownloadDone(), request->GetProgress(), request->GetETA(),
                             request->GetDataSize()});
        if (onFeed)
            onFeed();
    }
    bool Finished() const { return !snapshots.empty() && snapshots.back().finished; }

    PlatformWebRequest* request = nullptr;
    std::vector<FeedSnapshot> snapshots;
    std::function<void()> onFeed;
};

class WebRequestConnectionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RunLoop::Main().Reset();
        InstallWebRequestBridge();
        ResetWWWClassRegistrations();
    }
    void TearDown() override
    {
        UninstallWebRequestBridge();
        ResetWWWClassRegistrations();
    }

    std::unique_ptr<PlatformWebRequest> Start(const std::string& url, const char* body = nullptr,
                                              int32_t length = -1, const WebHeaderMap& headers = {})
    {
        auto request = std::make_unique<PlatformWebRequest>(url.c_str(), body, length, headers, &feed);
        feed.request = request.get();
        return request;
    }

    RecordingFeed feed;
};

HttpAnswer SlowAnswer(int status, const char* reason, size_t size, bool withLength)
{
    HttpAnswer answer{status, reason, {{"X-Test", "yes"}}, std::string(size, 'b')};
    answer.sendContentLength = withLength;
    answer.pieceSize = size / 4;
    answer.pause = std::chrono::milliseconds(25);
    return answer;
}
} // namespace

TEST_F(WebRequestConnectionTest, HeadersProgressAndTimeRemaining)
{
    LoopbackHttpServer server([](const HttpExchange&) { return SlowAnswer(200, "OK", 40000, true); });
    auto request = Start(server.Url("/data"));
    ASSERT_TRUE(RunMainLoopUntil([&] { return feed.Finished(); }));
    const std::string headers(request->GetResponseHeaders().c_str());
    EXPECT_EQ(headers.rfind("Status: HTTP/1.1 200 OK\n", 0), 0u) << headers;
    EXPECT_NE(headers.find("\nX-Test: yes\n"), std::string::npos) << headers;
    EXPECT_NE(headers.find("\nContent-Length: 40000\n"), std::string::npos) << headers;
    ASSERT_GE(feed.snapshots.size(), 3u);
    const FeedSnapshot& first = feed.snapshots.front();
    EXPECT_FALSE(first.done);
    EXPECT_GT(first.progress, 0.0f);
    EXPECT_LT(first.progress, 1.0f);
    EXPECT_FLOAT_EQ(first.progress, static_cast<float>(first.size) / 40000.0f);
    EXPECT_GT(first.eta, 0.0);
    EXPECT_TRUE(request->IsDownloadDone());
    EXPECT_EQ(request->GetProgress(), 1.0f);
    EXPECT_EQ(request->GetETA(), 0.0);
    EXPECT_EQ(request->GetUploadProgress(), 1.0f);
    EXPECT_EQ(request->GetError(), nullptr);
    EXPECT_EQ(request->GetDataSize(), 40000u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(request->GetData()), 4), "bbbb");
}

TEST_F(WebRequestConnectionTest, ErrorStatusIsDoneWhileTheBodyStillArrives)
{
    LoopbackHttpServer server([](const HttpExchange&) { return SlowAnswer(404, "Not Found", 4000, true); });
    auto request = Start(server.Url("/missing"));
    ASSERT_TRUE(RunMainLoopUntil([&] { return feed.Finished(); }));
    EXPECT_STREQ(request->GetError(), "404: Not Found");
    ASSERT_FALSE(feed.snapshots.empty());
    for (const FeedSnapshot& snapshot : feed.snapshots)
    {
        EXPECT_TRUE(snapshot.done);
        EXPECT_EQ(snapshot.progress, 1.0f);
    }
    EXPECT_EQ(request->GetDataSize(), 4000u);
}

TEST_F(WebRequestConnectionTest, WithoutContentLengthProgressStaysZeroUntilDone)
{
    LoopbackHttpServer server([](const HttpExchange&) { return SlowAnswer(200, "OK", 4000, false); });
    auto request = Start(server.Url("/unknown"));
    ASSERT_TRUE(RunMainLoopUntil([&] { return feed.Finished(); }));
    ASSERT_GE(feed.snapshots.size(), 2u);
    for (size_t index = 0; index + 1 < feed.snapshots.size(); ++index)
        EXPECT_EQ(feed.snapshots[index].progress, 0.0f) << index;
    EXPECT_EQ(request->GetProgress(), 1.0f);
    EXPECT_EQ(request->GetDataSize(), 4000u);
}

TEST_F(WebRequestConnectionTest, AbortEndsAtTheNextChunk)
{
    LoopbackHttpServer server([](const HttpExchange&) { return SlowAnswer(200, "OK", 40000, true); });
    auto request = Start(server.Url("/data"));
    ASSERT_TRUE(RunMainLoopUntil([&] { return !feed.snapshots.empty(); }));
    request->Cancel();
    ASSERT_TRUE(RunMainLoopUntil([&] { return feed.Finished(); }));
    // One more chunk arrives, then the request finishes.
    EXPECT_EQ(feed.snapshots.size(), 3u);
    EXPECT_TRUE(request->IsDownloadDone());
    EXPECT_LT(request->GetDataSize(), 40000u);
    EXPECT_EQ(request->GetError(), nullptr);
}

TEST_F(WebRequestConnectionTest, DestroyingARequestLeavesLaterCallbacksWithoutEffect)
{
    LoopbackHttpServer server([](const HttpExchange&) { return SlowAnswer(200, "OK", 40000, true); });
    auto request = Start(server.Url("/data"));
    ASSERT_TRUE(RunMainLoopUntil([&] { return !feed.snapshots.empty(); }));
    request.reset();
    const size_t seen = feed.snapshots.size();
    RunMainLoopUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(feed.snapshots.size(), seen);
    EXPECT_EQ(LiveWebRequestCount(), 0u);

    // Destroyed before the main queue started its connection: nothing is sent.
    auto early = Start(server.Url("/never"));
    early.reset();
    RunMainLoopUntil([] { return false; }, std::chrono::milliseconds(100));
    for (const HttpExchange& exchange : server.Exchanges())
        EXPECT_NE(exchange.path, "/never");
}

TEST_F(WebRequestConnectionTest, BodiesAndMethods)
{
    LoopbackHttpServer server(
        [](const HttpExchange& exchange) {
            return HttpAnswer{200, "OK", {}, exchange.body};
        });
    const struct
    {
        const char* body;
        int32_t length;
        const char* method;
    } cases[] = {{"form=1", 6, "POST"}, {"ignored", 0, "GET"}, {nullptr, -1, "GET"}};
    for (const auto& c : cases)
    {
        auto request = Start(server.Url("/echo"), c.body, c.length, {{"Content-Type", "text/plain"}});
        ASSERT_TRUE(RunMainLoopUntil([&] { return request->IsDownloadDone(); })) << c.length;
        const HttpExchange exchange = server.Exchanges().back();
        EXPECT_EQ(exchange.method, c.method);
        EXPECT_EQ(exchange.headers.at("content-type"), "text/plain");
        if (c.length > 0)
        {
            EXPECT_EQ(exchange.body, "form=1");
            EXPECT_EQ(exchange.headers.at("content-length"), "6");
            EXPECT_EQ(request->GetUploadProgress(), 1.0f);
        }
        feed.snapshots.clear();
    }
}

TEST_F(WebRequestConnectionTest, CredentialsAreTakenOutOfTheUrlAndNeverSentOverHttp)
{
    LoopbackHttpServer server(
        [](const HttpExchange&) {
            return HttpAnswer{401, "Unauthorized", {{"WWW-Authenticate", "Basic realm=\"x\""}}, "denied"};
        });
    const std::string url = "http://me:secret@127.0.0.1:" + std::to_string(server.Port()) + "/p?q=1#frag";
    testing::internal::CaptureStderr();
    auto request = Start(url);
    ASSERT_TRUE(RunMainLoopUntil([&] { return feed.Finished(); }));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("You are using download over http."), std::string::npos);
    EXPECT_NE(log.find("The credentials of an http URL are not sent"), std::string::npos);
    EXPECT_STREQ(request->GetUrl(),
                 ("http://127.0.0.1:" + std::to_string(server.Port()) + "/p?q=1#frag").c_str());
    const auto exchanges = server.Exchanges();
    ASSERT_EQ(exchanges.size(), 1u);
    EXPECT_EQ(exchanges[0].path, "/p?q=1");
    EXPECT_EQ(exchanges[0].headers.count("authorization"), 0u);
    ASSERT_NE(request->GetError(), nullptr);
    EXPECT_TRUE(request->IsDownloadDone());
}

TEST_F(WebRequestConnectionTest, AServerClosingInsideTheHeadFailsTheRequest)
{
    RawAnswerServer server("HTTP/1.1 200 OK\r\nX-Test: ye", RawAnswerServer::Then::Close);
    auto request = Start(server.Url());
    ASSERT_TRUE(RunMainLoopUntil([&] { return feed.Finished(); }));
    EXPECT_STREQ(request->GetError(), "The network connection was lost.");
    EXPECT_EQ(request->GetDataSize(), 0u);
}

TEST_F(WebRequestConnectionTest, FileUrlsAnswerAsStatus200WithoutHeaderText)
{
    const std::string path = testing::TempDir() + "web_request_file.bin";
    std::ofstream(path) << "abc";
    auto request = Start("file://" + path);
    ASSERT_TRUE(RunMainLoopUntil([&] { return feed.Finished(); }));
    EXPECT_EQ(request->GetError(), nullptr);
    EXPECT_EQ(request->GetResponseHeaders(), "");
    EXPECT_EQ(request->GetDataSize(), 3u);
    std::remove(path.c_str());
}

TEST(OxlenWWWConnectionDelegate, ChallengeAnswers)
{
    ResetWWWClassRegistrations();
    // The connection the challenges come from, stopped at once: only the delegate's answers are looked at.
    LoopbackHttpServer server([](const HttpExchange&) { return HttpAnswer{200, "OK", {}, ""}; });
    URLRequest request;
    request.url = server.Url("/");
    const std::shared_ptr<URLConnection> connection =
        URLConnection::ConnectionWithRequest(request, std::make_shared<URLConnectionDelegate>());
    connection->Cancel();
    const struct
    {
        const char* url;
        URLAuthenticationMethod method;
        std::vector<URLAuthenticationChallenge::Disposition> answers;
    } cases[] = {
        // Credentials answer the first challenge of an https request only.
        {"https://me:pw@host/",
         URLAuthenticationMethod::kHTTPBasic,
         {URLAuthenticationChallenge::Disposition::kUseCredential,
          URLAuthenticationChallenge::Disposition::kCancel}},
        {"http://me:pw@host/",
         URLAuthenticationMethod::kHTTPBasic,
         {URLAuthenticationChallenge::Disposition::kCancel}},
        {"https://me@host/",
         URLAuthenticationMethod::kHTTPDigest,
         {URLAuthenticationChallenge::Disposition::kCancel}},
        {"https://host/",
         URLAuthenticationMethod::kDefault,
         {URLAuthenticationChallenge::Disposition::kCancel}},
        // Server trust is left to the platform however often it comes.
        {"https://me:pw@host/",
         URLAuthenticationMethod::kServerTrust,
         {URLAuthenticationChallenge::Disposition::kPerformDefaultHandling,
          URLAuthenticationChallenge::Disposition::kPerformDefaultHandling}},
    };
    for (const auto& c : cases)
    {
        auto delegate = OxlenWWWConnectionDelegate::newDelegateWithCStringURL(c.url, nullptr);
        for (size_t index = 0; index < c.answers.size(); ++index)
        {
            URLAuthenticationChallenge challenge(c.method, "host", static_cast<int32_t>(index));
            delegate->WillSendRequestForAuthenticationChallenge(*connection, challenge);
            EXPECT_EQ(challenge.GetDisposition(), c.answers[index]) << c.url << " #" << index;
            if (challenge.GetDisposition() == URLAuthenticationChallenge::Disposition::kUseCredential)
            {
                EXPECT_EQ(challenge.CredentialUser(), "me");
                EXPECT_EQ(challenge.CredentialPassword(), "pw");
            }
        }
    }
}

TEST(OxlenWWWConnectionDelegate, ClassesUnderTheNamesMustFit)
{
    struct NotADelegate
    {
    };
    struct NotAProvider
    {
    };
    struct TaggedDelegate : OxlenWWWConnectionDelegate
    {
    };
    ResetWWWClassRegistrations();
    RegisterWWWConnectionDelegateClass<TaggedDelegate>();
    EXPECT_NE(dynamic_cast<TaggedDelegate*>(
                  OxlenWWWConnectionDelegate::newDelegateWithURL("https://h/", nullptr).get()),
              nullptr);

    RegisterWWWConnectionDelegateClass<NotADelegate>();
    try
    {
        OxlenWWWConnectionDelegate::newDelegateWithURL("https://h/", nullptr);
        ADD_FAILURE() << "no assertion";
    }
    catch (const ShellException& exception)
    {
        EXPECT_EQ(exception.Reason(), "You MUST subclass OxlenWWWConnectionDelegate");
    }

    RegisterWWWRequestProviderClass<NotAProvider>();
    try
    {
        OxlenWWWConnectionDelegate::newRequestForHTTPMethod("GET", "https://h/", {});
        ADD_FAILURE() << "no assertion";
    }
    catch (const ShellException& exception)
    {
        EXPECT_EQ(exception.Reason(), "You MUST implement OxlenWWWRequestProvider protocol");
    }
    ResetWWWClassRegistrations();
    const URLRequest request =
        OxlenWWWConnectionDelegate::newRequestForHTTPMethod("PUT", "https://h/", {{"A", "1"}});
    EXPECT_EQ(request.httpMethod, "PUT");
    EXPECT_EQ(request.url, "https://h/");
    EXPECT_EQ(request.headerFields, (URLHeaderFields{{"A", "1"}}));
}

TEST(CustomSendAsynchronousRequest, CompletesOnTheQueue)
{
    LoopbackHttpServer server([](const HttpExchange&) { return HttpAnswer{200, "OK", {}, "queued"}; });
    OperationQueue queue;
    std::string received;
    int32_t status = 0;
    URLRequest request;
    request.url = server.Url("/");
    CustomSendAsynchronousRequest(
        request, queue,
        [&](const URLResponse& response, const std::vector<uint8_t>& data, const URLError&)
        {
            status = response.statusCode;
            received.assign(data.begin(), data.end());
        });
    queue.WaitUntilAllOperationsAreFinished();
    EXPECT_EQ(status, 200);
    EXPECT_EQ(received, "queued");
}
