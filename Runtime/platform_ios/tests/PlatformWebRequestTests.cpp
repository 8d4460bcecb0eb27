/*
 * Tests the web request object with a recording shell in place of the platform's. Creating a
 * request starts a GET or POST through the shell and passes the request's own address as the
 * handle. The tests then play the platform: they call the callbacks with that handle, which update
 * progress, headers and error texts and notify the stream feed. A handle whose request has been
 * destroyed must change nothing. The estimate of the remaining time is tested apart, as it depends
 * on its arguments alone.
 */
#include "Runtime/platform_ios/web/PlatformWebRequest.h"

#include "Runtime/platform_ios/web/RemainingTime.h"
#include "Runtime/platform_ios/web/WebRequestCallbacks.h"
#include "Runtime/platform_ios/web/WebRequestShellBridge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// A shell that records the starts and serves a data buffer the test fills.
class RecordingShell : public WebRequestShellBridge
{
public:
    // Keeps the url and the body as strings of its own, because the shell receives bare pointers
    // that need not outlive the call.
    struct Start
    {
        void* request;
        URLHeaderFields headers;
        std::string url;
        bool post;
        std::string body;
    };

    void* StartGet(void* request, const URLHeaderFields& headers, const char* url) override
    {
        starts.push_back({request, headers, url, false, ""});
        // A non-null pointer is enough as the connection, since the other methods ignore the one
        // they are given.
        return this;
    }
    void* StartPost(void* request, const URLHeaderFields& headers, const char* url, const void* body,
                    uint32_t length) override
    {
        starts.push_back({request, headers, url, true, std::string(static_cast<const char*>(body), length)});
        return this;
    }
    void Destroy(void*) override { ++destroyed; }
    const uint8_t* Data(void*) override
    {
        // An empty buffer is served as null with length 0, so a request has to cope with a null
        // data pointer.
        return data.empty() ? nullptr : reinterpret_cast<const uint8_t*>(data.data());
    }
    uint64_t DataLength(void*) override { return data.size(); }
    const char* Url(void*) override { return "http://host/"; }
    void Abort(void*) override { ++aborts; }

    std::vector<Start> starts;
    std::string data;
    int destroyed = 0;
    int aborts = 0;
};

struct CountingFeed : WebRequestStreamFeed
{
    // Keeps the flag of each call and not just a count, so tests can check that the finishing call
    // comes last.
    void FeedWebStream(bool finished) override { feeds.push_back(finished); }
    std::vector<bool> feeds;
};

class PlatformWebRequestTest : public testing::Test
{
protected:
    // Declared before the service slot that points to it, and therefore destroyed after it.
    RecordingShell shell;
    ScopedService<WebRequestShellBridge> installed{&shell};
    CountingFeed feed;
};
} // namespace

TEST_F(PlatformWebRequestTest, PostOnlyForABodyWithAPositiveLength)
{
    const char body[] = "abc";
    // A body needs both a pointer and a positive length. The null pointer with length 3 is the
    // case that would read invalid memory if the length alone chose POST.
    const struct
    {
        const void* body;
        int32_t length;
        bool post;
    } cases[] = {{body, 3, true}, {body, 0, false}, {body, -1, false}, {nullptr, 3, false}};
    for (const auto& c : cases)
    {
        PlatformWebRequest request("http://host/", c.body, c.length, {{"B", "2"}, {"A", "1"}}, nullptr);
        ASSERT_FALSE(shell.starts.empty());
        const RecordingShell::Start& start = shell.starts.back();
        EXPECT_EQ(start.post, c.post) << c.length;
        EXPECT_EQ(start.request, &request);
        // The headers were given as B, A and are compared as A, B: the order in which they are
        // passed does not matter.
        EXPECT_EQ(start.headers, (URLHeaderFields{{"A", "1"}, {"B", "2"}}));
        if (c.post)
        {
            EXPECT_EQ(start.body, "abc");
        }
    }
    // Each of the four requests ends with its pass through the loop and must have released its
    // connection by then.
    EXPECT_EQ(shell.destroyed, 4);
    EXPECT_EQ(LiveWebRequestCount(), 0u);
}

TEST_F(PlatformWebRequestTest, CallbacksUpdateTheSlots)
{
    PlatformWebRequest request("http://host/", nullptr, -1, {}, &feed);
    EXPECT_EQ(request.GetError(), nullptr);
    EXPECT_EQ(request.GetProgress(), 0.0f);

    WebRequestSentBodyData(&request, 25, 100);
    EXPECT_FLOAT_EQ(request.GetUploadProgress(), 0.25f);

    WebRequestReceivedResponse(&request, 200, 0, "Status: HTTP/1.1 200 OK\n");
    // A response means the body has gone out, so the upload jumps from 0.25 to 1 without a further
    // callback.
    EXPECT_EQ(request.GetUploadProgress(), 1.0f);
    EXPECT_EQ(request.GetResponseHeaders(), "Status: HTTP/1.1 200 OK\n");
    shell.data = "0123";
    WebRequestReceivedData(&request, 4, 0);
    // No announced length: no progress until done.
    EXPECT_EQ(request.GetProgress(), 0.0f);

    WebRequestReceivedResponse(&request, 200, 16, nullptr);
    // A response with null headers keeps the text received earlier.
    EXPECT_EQ(request.GetResponseHeaders(), "Status: HTTP/1.1 200 OK\n");
    WebRequestReceivedData(&request, 4, 16);
    // 4 bytes received of 16 announced is 0.25.
    EXPECT_FLOAT_EQ(request.GetProgress(), 0.25f);
    EXPECT_GT(request.GetETA(), 0.0);

    request.Cancel();
    EXPECT_EQ(shell.aborts, 1);
    WebRequestFinished(&request);
    EXPECT_TRUE(request.IsDownloadDone());
    EXPECT_EQ(request.GetProgress(), 1.0f);
    EXPECT_EQ(request.GetETA(), 0.0);
    request.Cancel();
    // Once the download is done, Cancel no longer reaches the shell, so the count stays at the one
    // abort made before.
    EXPECT_EQ(shell.aborts, 1);
    // The two data callbacks fed false and the finish fed true. Responses, upload progress and
    // Cancel feed nothing.
    EXPECT_EQ(feed.feeds, (std::vector<bool>{false, false, true}));
}

TEST_F(PlatformWebRequestTest, ErrorTexts)
{
    PlatformWebRequest request("http://host/", nullptr, -1, {}, &feed);
    // A status wider than six characters once overran a fixed buffer.
    WebRequestFailedWithStatus(&request, -2000000000, "Strange");
    EXPECT_STREQ(request.GetError(), "-2000000000: Strange");
    WebRequestFailedWithStatus(&request, 404, "Not Found");
    EXPECT_STREQ(request.GetError(), "404: Not Found");
    // A failure counts as done as well, so a caller waiting for the end is released.
    EXPECT_TRUE(request.IsDownloadDone());
    WebRequestFailed(&request, "connection refused");
    EXPECT_STREQ(request.GetError(), "connection refused");
}

TEST_F(PlatformWebRequestTest, CallbacksForARequestNoLongerLiveChangeNothing)
{
    {
        PlatformWebRequest request("http://host/", nullptr, -1, {}, &feed);
    }
    // The handle the shell was given.
    void* handle = shell.starts.back().request;
    // The handle now serves as a mere value to look up. Its request is destroyed, so a callback
    // that followed the pointer before checking would touch dead memory.
    WebRequestFailedWithStatus(handle, 500, "x");
    WebRequestReceivedResponse(handle, 200, 5, "h");
    WebRequestReceivedData(handle, 1, 5);
    WebRequestSentBodyData(handle, 1, 5);
    WebRequestFailed(handle, "e");
    WebRequestFinished(handle);
    EXPECT_TRUE(feed.feeds.empty());
    EXPECT_EQ(LiveWebRequestCount(), 0u);
}

TEST(EstimateRemainingTime, RateSinceTheStartWithAFloorOnTheElapsedTime)
{
    // The first case traced: 100 bytes in 2 s is 50 bytes per second, so the remaining 200 take 4
    // s. With the floor of 0.1 s, the second has a rate of 1000 and needs 0.2 s.
    const struct
    {
        uint64_t received, expected;
        double start, now;
        double seconds;
        // The bytes left stop at zero while the difference keeps its sign: 500 received of 300
        // gives 0 and -200.
        int64_t left, difference;
    } cases[] = {
        {100, 300, 10.0, 12.0, 4.0, 200, 200},
        // Less than 0.1 s counts as 0.1 s.
        {100, 300, 10.0, 10.01, 0.2, 200, 200},
        // More than announced: nothing left.
        {500, 300, 0.0, 1.0, 0.0, 0, -200},
        // Nothing left and nothing received yet is 0 s, not a non-number.
        {0, 0, 0.0, 1.0, 0.0, 0, 0},
        // Counts past 4 GiB.
        {1ull << 32, 3ull << 32, 0.0, 1.0, 2.0, int64_t(2) << 32, int64_t(2) << 32},
    };
    for (const auto& c : cases)
    {
        const RemainingTimeEstimate estimate = EstimateRemainingTime(c.received, c.expected, c.start, c.now);
        EXPECT_NEAR(estimate.secondsLeft, c.seconds, 1e-9) << c.received << "/" << c.expected;
        EXPECT_EQ(estimate.bytesLeft, c.left);
        EXPECT_EQ(estimate.expectedMinusReceived, c.difference);
    }
    // With nothing received the rate is zero, so the time for the 10 missing bytes is infinite
    // rather than an error.
    EXPECT_TRUE(std::isinf(EstimateRemainingTime(0, 10, 0.0, 1.0).secondsLeft));
}
