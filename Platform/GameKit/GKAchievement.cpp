/*
 * Reads, reports and resets the local player's achievements through requests to the game service.
 * Each method sends one request and returns without a result; the outcome reaches the handler
 * captured in the reply callback. Loading turns the JSON answer into records and wraps each in its
 * own object, while reporting and resetting pass on only the error.
 */
#include "Platform/GameKit/GKAchievement.h"

#include "Platform/GameKit/GameServiceRequest.h"

#include <nlohmann/json.hpp>

namespace
{
// The answer to a report or a reset has nothing to read: only whether it came.
void CompleteWithReplyError(const GKAchievement::ErrorHandler& handler, GKErrorPtr error)
{
    // The handler is optional here: an empty one drops the outcome, and a null error means
    // success.
    if (handler)
        handler(std::move(error));
}
} // namespace

// Unlike the other two requests, this one calls its handler without a check, so the handler must
// not be empty.
void GKAchievement::LoadAchievementsWithCompletionHandler(AchievementsHandler handler)
{
    SendGameServiceRequest("GET", "/v1/achievements", {},
                           [handler = std::move(handler)](GameServiceReply reply)
                           {
                               if (reply.error)
                                   return handler({}, reply.error);
                               std::string problem;
                               std::optional<std::vector<AchievementRecord>> records =
                                   ReadAchievements(reply.body, problem);
                               // The request succeeded but its body could not be read; the reason
                               // found by the reader goes into the error.
                               if (!records)
                                   return handler({}, MalformedAnswerError(problem));
                               std::vector<std::shared_ptr<GKAchievement>> achievements;
                               for (AchievementRecord& record : *records)
                                   achievements.push_back(std::make_shared<GKAchievement>(std::move(record)));
                               handler(std::move(achievements), nullptr);
                           });
}

void GKAchievement::ResetAchievementsWithCompletionHandler(ErrorHandler handler)
{
    SendGameServiceRequest("POST", "/v1/achievements/reset", {},
                           [handler = std::move(handler)](GameServiceReply reply)
                           { CompleteWithReplyError(handler, reply.error); });
}

// The body is built before this returns and the callback holds only the handler, so later changes
// to the achievement do not alter the report: 50 percent set to 80 after the call is still sent as
// 50.
void GKAchievement::ReportAchievementWithCompletionHandler(ErrorHandler handler) const
{
    const nlohmann::json body = {{"identifier", m_Record.identifier},
                                 {"percentComplete", m_Record.percentComplete},
                                 {"showsCompletionBanner", m_ShowsCompletionBanner}};
    SendGameServiceRequest("POST", "/v1/achievements", JsonText(body),
                           [handler = std::move(handler)](GameServiceReply reply)
                           { CompleteWithReplyError(handler, reply.error); });
}
