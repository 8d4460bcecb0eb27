#include "Platform/GameKit/GameServiceRequest.h"

#include "Platform/Foundation/OperationQueue.h"
#include "Platform/Foundation/RunLoop.h"

#include <atomic>
#include <cctype>
#include <memory>

namespace
{
constexpr size_t kLargestBody = 16u << 20;

// Set once the queue (and its thread) exists: a wait before any handler was queued makes neither.
std::atomic<bool> g_GameKitQueueMade{false};

OperationQueue& GameKitQueue()
{
    static OperationQueue queue;
    g_GameKitQueueMade.store(true);
    return queue;
}

GKErrorPtr StatusError(int32_t status)
{
    return std::make_shared<GKError>(status, "The game service answered " + std::to_string(status) + " (" +
                                                 LocalizedStringForStatusCode(status) + ").");
}

// Gathers one answer on the main run loop and hands it to the GameKit queue when it ends.
class ReplyCollector : public URLConnectionDelegate
{
public:
    explicit ReplyCollector(std::function<void(GameServiceReply)> onReply) : m_OnReply(std::move(onReply)) {}

    void DidReceiveResponse(URLConnection&, const URLResponse& response) override
    {
        m_Status = response.statusCode;
    }
    void DidReceiveData(URLConnection& connection, const uint8_t* bytes, size_t length) override
    {
        if (m_Reply.body.size() + length > kLargestBody)
        {
            connection.Cancel();
            Deliver(std::make_shared<GKError>(kGKErrorMalformedAnswer,
                                              "The game service's answer is larger than 16 MiB."));
            return;
        }
        m_Reply.body.insert(m_Reply.body.end(), bytes, bytes + length);
    }
    void DidFailWithError(URLConnection&, const URLError& error) override
    {
        Deliver(std::make_shared<GKError>(error.code, error.localizedDescription));
    }
    void DidFinishLoading(URLConnection&) override
    {
        Deliver(m_Status >= 200 && m_Status <= 299 ? nullptr : StatusError(m_Status));
    }

private:
    void Deliver(GKErrorPtr error)
    {
        if (!m_OnReply)
            return;
        m_Reply.error = std::move(error);
        if (m_Reply.error)
            m_Reply.body.clear();
        RunOnGameKitQueue([onReply = std::move(m_OnReply), reply = std::move(m_Reply)]() mutable
                          { onReply(std::move(reply)); });
        m_OnReply = nullptr;
    }

    std::function<void(GameServiceReply)> m_OnReply;
    GameServiceReply m_Reply;
    int32_t m_Status = 0;
};
} // namespace

void RunOnGameKitQueue(std::function<void()> work)
{
    GameKitQueue().AddOperation(std::move(work));
}

void WaitForGameKitQueue()
{
    if (g_GameKitQueueMade.load())
        GameKitQueue().WaitUntilAllOperationsAreFinished();
}

URLRequest MakeGameServiceRequest(const GameServiceSettings& settings, const std::string& method,
                                  const std::string& path, const std::string& jsonBody)
{
    URLRequest request;
    std::string address = settings.address;
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    request.url = address + path;
    request.httpMethod = method;
    request.timeoutInterval = settings.timeoutInterval;
    SetHeaderField(request.headerFields, "Accept", "application/json, image/png");
    if (!jsonBody.empty())
    {
        SetHeaderField(request.headerFields, "Content-Type", "application/json");
        request.body.assign(jsonBody.begin(), jsonBody.end());
    }
    if (!settings.playerKey.empty() && SecretMayTravelTo(request.url))
        SetHeaderField(request.headerFields, "Authorization", "Bearer " + settings.playerKey);
    return request;
}

void SendGameServiceRequest(const std::string& method, const std::string& path, std::string jsonBody,
                            std::function<void(GameServiceReply)> onReply)
{
    const GameServiceSettings settings = CurrentGameServiceSettings();
    if (settings.address.empty())
    {
        RunOnGameKitQueue(
            [onReply = std::move(onReply)] {
                onReply(
                    {{}, std::make_shared<GKError>(kGKErrorNotConfigured, "No game service is configured.")});
            });
        return;
    }
    URLRequest request = MakeGameServiceRequest(settings, method, path, jsonBody);
    DispatchAsyncMain(
        [request = std::move(request), onReply = std::move(onReply)]() mutable {
            URLConnection::ConnectionWithRequest(request,
                                                 std::make_shared<ReplyCollector>(std::move(onReply)));
        });
}

std::string JsonText(const nlohmann::json& body)
{
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
