#include "Classes/Networking/WWWConnection.h"
#include "Classes/Networking/WebRequestBridgeInstallation.h"
#include "Platform/Foundation/RunLoop.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"
#include "Runtime/objects/delayedcalls/DelayedCallModes.h"
#include "Runtime/objects/delayedcalls/FrameClocks.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/platform_ios/web/PlatformWebRequest.h"
#include "Runtime/platform_ios/web/WebRequestFactory.h"
#include "Runtime/platform_ios/web/WebRequestShellBridge.h"
#include "Runtime/serialization/web/WWW.h"
#include "Runtime/serialization/web/WebRequestCreation.h"
#include "Runtime/serialization/web/WebRequestScriptNatives.h"
#include "Runtime/serialization/web/WebRequestWait.h"
#include "Runtime/serialization/webstream/WebStreamDecoder.h"
#include "Runtime/serialization/webstream/WebStreamHeader.h"
#include "tools/webstream/WebStreamWriter.h"

#include "Runtime/serialization/tests/support/EngineClassesFixture.h"
#include "Runtime/testsupport/platform_foundation/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::string Field(const URLHeaderFields& fields, const std::string& name)
{
    for (const auto& [key, value] : fields)
        if (key == name)
            return value;
    return "<absent>";
}

std::string Text(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> StoredStream()
{
    WebStreamWriteOptions options;
    options.compressed = false;
    const std::vector<WebStreamFile> files = {{"first", std::vector<uint8_t>(120, 'a')},
                                              {"second", std::vector<uint8_t>(80, 'b')}};
    return WriteWebStream(files, options);
}

class WebRequestTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CreateFileSystem();
        RunLoop::Main().Reset();
        InstallWebRequestBridge();
        ResetWWWClassRegistrations();
    }
    void TearDown() override
    {
        UninstallWebRequestBridge();
        ResetWWWClassRegistrations();
        ShutdownWebStreamDecoders();
        DestroyFileSystem();
    }

    // Runs the main loop until the request is done and its stream (if any) has settled.
    static void Finish(WWW& request)
    {
        ASSERT_TRUE(RunMainLoopUntil([&] { return request.IsDownloadFinished(); }));
        request.FinishWebStream();
        ASSERT_TRUE(RunMainLoopUntil([&] { return request.IsDone(); }));
    }
};

// A shell that records the header fields each start hands on and starts nothing.
class RecordingShell : public WebRequestShellBridge
{
public:
    void* StartGet(void*, const URLHeaderFields& fields, const char*) override
    {
        headers.push_back(fields);
        return nullptr;
    }
    void* StartPost(void*, const URLHeaderFields& fields, const char*, const void*, uint32_t) override
    {
        ++posts;
        headers.push_back(fields);
        return nullptr;
    }
    void Destroy(void*) override {}
    const uint8_t* Data(void*) override { return nullptr; }
    uint64_t DataLength(void*) override { return 0; }
    const char* Url(void*) override { return ""; }
    void Abort(void*) override {}

    std::vector<URLHeaderFields> headers;
    int posts = 0;
};

HttpAnswer Serve(const std::string& body, size_t pieceSize = 0, bool withLength = true)
{
    HttpAnswer answer;
    answer.body = body;
    answer.pieceSize = pieceSize;
    answer.pause = std::chrono::milliseconds(pieceSize == 0 ? 0 : 30);
    answer.sendContentLength = withLength;
    return answer;
}
} // namespace

TEST_F(WebRequestTest, VersionHeaderOnlyForHttpUrls)
{
    const WebHeaderMap headers = {{"X-Oxlen-Version", "script"}, {"A", "1"}};
    const struct
    {
        const char* url;
        bool versioned;
    } cases[] = {
        {"https://host/", true}, {"http://host/", true}, {"HTTP://host/", false}, {"file:///x", false}};
    for (const auto& c : cases)
    {
        RecordingShell shell;
        ScopedService<WebRequestShellBridge> installed(&shell);
        WWW* request = CreateWebRequest(c.url, nullptr, -1, headers, false, 0, 0, 0);
        request->Release();
        ASSERT_EQ(shell.headers.size(), 1u);
        const URLHeaderFields& sent = shell.headers[0];
        EXPECT_EQ(Field(sent, "X-Oxlen-Version"), c.versioned ? "5.2.1p3" : "script") << c.url;
        EXPECT_EQ(Field(sent, "A"), "1");
    }

    LoopbackHttpServer server([](const HttpExchange&) { return Serve("x"); });
    WWW* request = CreateWebRequest(server.Url("/v").c_str(), nullptr, -1, headers, false, 0, 0, 0);
    Finish(*request);
    request->Release();
    const std::vector<HttpExchange> exchanges = server.Exchanges();
    ASSERT_EQ(exchanges.size(), 1u);
    EXPECT_EQ(exchanges[0].headers.at("x-oxlen-version"), "5.2.1p3");
}

TEST_F(WebRequestTest, PostOnlyForABodyWithAPositiveLength)
{
    LoopbackHttpServer server([](const HttpExchange&) { return Serve("ok"); });
    const char body[] = "abc";
    for (int32_t length : {0, 3})
    {
        WWW* request = CreateWebRequest(server.Url("/p").c_str(), body, length, {}, false, 0, 0, 0);
        Finish(*request);
        EXPECT_EQ(request->GetError(), nullptr);
        request->Release();
    }
    const std::vector<HttpExchange> exchanges = server.Exchanges();
    ASSERT_EQ(exchanges.size(), 2u);
    EXPECT_EQ(exchanges[0].method, "GET");
    EXPECT_EQ(exchanges[1].method, "POST");
    EXPECT_EQ(exchanges[1].headers.at("content-length"), "3");
    EXPECT_EQ(exchanges[1].body, "abc");
}

TEST_F(WebRequestTest, PlainDataNeverReachesADecoder)
{
    LoopbackHttpServer server([](const HttpExchange&) { return Serve(std::string(6000, 'p'), 1000, false); });
    WWW* request = CreateWebRequest(server.Url("/plain").c_str(), nullptr, -1, {}, false, 0, 0, 0);
    std::vector<float> progress;
    ASSERT_TRUE(RunMainLoopUntil(
        [&]
        {
            progress.push_back(request->GetProgress());
            return request->IsDone();
        }));
    EXPECT_TRUE(request->IsDownloadDone());
    EXPECT_EQ(request->GetWebStream(), nullptr);
    EXPECT_EQ(request->GetSize(), 6000);
    EXPECT_EQ(request->GetExpectedSize(), 0u);
    for (size_t i = 0; i + 1 < progress.size(); ++i)
        EXPECT_EQ(progress[i], 0.0f);
    EXPECT_EQ(request->GetProgress(), 1.0f);
    request->Release();
}

TEST_F(WebRequestTest, StreamInSmallPiecesIsClassifiedOnceItsHeaderIsThere)
{
    const std::vector<uint8_t> stream = StoredStream();
    LoopbackHttpServer server([&](const HttpExchange&) { return Serve(Text(stream), 7); });
    WWW* request = CreateWebRequest(server.Url("/s").c_str(), nullptr, -1, {}, false, 0, 0, 0);
    WebStreamHeader header;
    ASSERT_EQ(ParseWebStreamHeader(header, stream.data(), stream.data() + stream.size()),
              kWebStreamHeaderParsed);
    // The received size when the decoder first appeared, and whether bytes arrived before it.
    int32_t sizeAtClassification = -1;
    bool sawPartialHeader = false;
    ASSERT_TRUE(RunMainLoopUntil(
        [&]
        {
            if (request->GetWebStream() == nullptr)
                sawPartialHeader = sawPartialHeader || request->GetSize() > 0;
            else if (sizeAtClassification < 0)
                sizeAtClassification = request->GetSize();
            return request->IsDownloadFinished();
        }));
    EXPECT_TRUE(sawPartialHeader);
    EXPECT_GE(sizeAtClassification, static_cast<int32_t>(header.headerSize));
    ASSERT_NE(request->GetWebStream(), nullptr);
    Finish(*request);
    EXPECT_TRUE(request->GetWebStream()->IsStreamable());
    EXPECT_FALSE(request->GetWebStream()->IsFailed());
    EXPECT_EQ(request->GetError(), nullptr);
    EXPECT_EQ(request->GetExpectedSize(), stream.size());
    request->Release();
}

TEST_F(WebRequestTest, FailedStreamAnswersItsDecodersError)
{
    std::vector<uint8_t> stream = StoredStream();
    // The last 100 bytes are cut off (erased, so that GCC sees no growing path of a resize).
    ASSERT_GT(stream.size(), 100u);
    stream.erase(stream.end() - 100, stream.end());
    LoopbackHttpServer server([&](const HttpExchange&) { return Serve(Text(stream)); });
    WWW* request = CreateWebRequest(server.Url("/bad").c_str(), nullptr, -1, {}, false, 0, 0, 0);
    Finish(*request);
    ASSERT_NE(request->GetWebStream(), nullptr);
    EXPECT_TRUE(request->GetWebStream()->IsFailed());
    ASSERT_NE(request->GetError(), nullptr);
    EXPECT_EQ(std::string(request->GetError()), request->GetWebStream()->GetError().c_str());
    request->Release();
}

TEST_F(WebRequestTest, FactoryMakesEngineRequests)
{
    InstallWebRequestFactory();
    LoopbackHttpServer server([](const HttpExchange&) { return Serve("abc"); });
    WebRequestFactory* factory = ServiceSlot<WebRequestFactory>::Get();
    ASSERT_NE(factory, nullptr);
    WWW* request = factory->CreateWebRequest(server.Url("/f").c_str(), nullptr, -1, {}, false, 0, 0, 0);
    Finish(*request);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(request->GetData()), 3), "abc");
    factory->ReleaseWebRequest(request);
    UninstallWebRequestFactory();
    EXPECT_EQ(LiveWebRequestCount(), 0u);
}

namespace
{
class ManualFrameClocks : public FrameClocks
{
public:
    double GetFixedStepTime() const override { return 0.0; }
    double GetFrameTime() const override { return 0.0; }
    double GetActiveTime() const override { return 0.0; }
    int32_t GetFrameCount() const override { return frameCount; }
    int32_t frameCount = 0;
};

std::vector<std::string>& WaitLog()
{
    static std::vector<std::string> log;
    return log;
}

void ResumeWaiter(Object*, void* coroutine)
{
    WaitLog().push_back(std::string("resume ") + static_cast<const char*>(coroutine));
}

void CleanupWaiter(void* coroutine)
{
    WaitLog().push_back(std::string("cleanup ") + static_cast<const char*>(coroutine));
}

// A coroutine of a live game object waiting for a request, with the delayed calls of managers-table slot 8
// run once per frame after the update.
class WebRequestWaitTest : public EngineClassesTest
{
protected:
    void SetUp() override
    {
        EngineClassesTest::SetUp();
        RunLoop::Main().Reset();
        InstallWebRequestBridge();
        ResetWWWClassRegistrations();
        ServiceSlot<FrameClocks>::Install(&clocks);
        SetManagerInSlot(kDelayedCallManagerSlot, ProduceObject(DelayedCallManager::kClassID, 0,
                                                                kMemBaseObject, kCreateObjectDefault));
        owner = ProduceObject(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        WaitLog().clear();
    }
    void TearDown() override
    {
        GetDelayedCallManager().ClearAll();
        SetManagerInSlot(kDelayedCallManagerSlot, nullptr);
        ServiceSlot<FrameClocks>::Install(nullptr);
        UninstallWebRequestBridge();
        ResetWWWClassRegistrations();
        EngineClassesTest::TearDown();
    }

    void RunFrame()
    {
        ++clocks.frameCount;
        RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::milliseconds(10));
        GetDelayedCallManager().Update(kDelayedCallAfterUpdate);
    }

    ManualFrameClocks clocks;
    Object* owner = nullptr;
};
} // namespace

TEST_F(WebRequestWaitTest, RequestReleasedByItsScriptLivesUntilTheWaitEnds)
{
    LoopbackHttpServer server([](const HttpExchange&) { return Serve(std::string(400, 'w'), 100); });
    WWW* request = CreateWebRequest(server.Url("/w").c_str(), nullptr, -1, {}, false, 0, 0, 0);
    char first[] = "first";
    char second[] = "second";
    WaitForWebRequest(request, &ResumeWaiter, owner, first, &CleanupWaiter);
    WaitForWebRequest(request, &ResumeWaiter, owner, second, &CleanupWaiter);
    request->Release();
    EXPECT_EQ(LiveWebRequestCount(), 1u);
    EXPECT_EQ(request->GetReferenceCount(), 2);

    for (int frame = 0; frame < 1000 && GetDelayedCallManager().GetCallCount() != 0; ++frame)
    {
        RunFrame();
        // While a wait is queued the request is alive and no coroutine has resumed.
        if (GetDelayedCallManager().GetCallCount() != 0)
        {
            EXPECT_EQ(LiveWebRequestCount(), 1u);
            EXPECT_TRUE(WaitLog().empty());
        }
    }
    EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 0u);
    EXPECT_EQ(WaitLog(),
              (std::vector<std::string>{"resume first", "cleanup first", "resume second", "cleanup second"}));
    EXPECT_EQ(LiveWebRequestCount(), 0u);
}

TEST_F(WebRequestTest, ScriptHeadersArePairsWithTheLaterValueKept)
{
    RecordingShell shell;
    ScopedService<WebRequestShellBridge> installed(&shell);
    const uint8_t body[] = {1, 2, 3};
    const struct
    {
        const uint8_t* body;
        std::vector<EngineString> headers;
        std::vector<std::pair<std::string, std::string>> sent;
        bool post;
    } cases[] = {
        {body, {"A", "1", "B", "2", "A", "3", "Unpaired"}, {{"A", "3"}, {"B", "2"}}, true},
        {nullptr, {}, {}, false},
    };
    for (const auto& c : cases)
    {
        shell.headers.clear();
        shell.posts = 0;
        WWW* request = InitWWW("file:///x", c.body, 3, c.headers);
        DestroyWWW(request, true);
        ASSERT_EQ(shell.headers.size(), 1u);
        EXPECT_EQ(shell.headers[0], URLHeaderFields(c.sent.begin(), c.sent.end()));
        EXPECT_EQ(shell.posts, c.post ? 1 : 0);
    }
    DestroyWWW(nullptr, true);
    EXPECT_EQ(LiveWebRequestCount(), 0u);
}
