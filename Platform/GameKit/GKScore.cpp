#include "Platform/GameKit/GKScore.h"

#include "Platform/GameKit/GameServiceRequest.h"

#include <nlohmann/json.hpp>

void GKScore::ReportScoreWithCompletionHandler(std::function<void(GKErrorPtr)> handler) const
{
    const nlohmann::json body = {{"category", m_Record.category}, {"value", m_Record.value}};
    SendGameServiceRequest("POST", "/v1/scores", JsonText(body),
                           [handler = std::move(handler)](GameServiceReply reply)
                           {
                               if (handler)
                                   handler(reply.error);
                           });
}
