/*
 * Fetches the achievement descriptions and their images from the game service. The list goes
 * through a request, a reader that checks the JSON, and one shared object for each record; an
 * image takes its own path through LoadServiceImage.
 */
#include "Platform/GameKit/GKAchievementDescription.h"

#include "Platform/GameKit/GameServiceRequest.h"
#include "Platform/GameKit/ServiceImage.h"

// The handler must not be empty. It runs once for a reply, with either an error and an empty list
// or the list and a null error.
void GKAchievementDescription::LoadAchievementDescriptionsWithCompletionHandler(DescriptionsHandler handler)
{
    SendGameServiceRequest("GET", "/v1/achievement-descriptions", {},
                           [handler = std::move(handler)](GameServiceReply reply)
                           {
                               // Checked before the body is read, so a failed request keeps its
                               // own error instead of becoming a malformed answer.
                               if (reply.error)
                                   return handler({}, reply.error);
                               std::string problem;
                               std::optional<std::vector<AchievementDescriptionRecord>> records =
                                   ReadAchievementDescriptions(reply.body, problem);
                               if (!records)
                                   return handler({}, MalformedAnswerError(problem));
                               std::vector<std::shared_ptr<GKAchievementDescription>> descriptions;
                               // The loop takes records by non-const reference so that their
                               // strings are moved, not copied.
                               for (AchievementDescriptionRecord& record : *records)
                                   descriptions.push_back(
                                       std::make_shared<GKAchievementDescription>(std::move(record)));
                               handler(std::move(descriptions), nullptr);
                           });
}

// The identifier becomes one segment of the path, hence the encoding. The callback receives no
// reference to this description.
void GKAchievementDescription::LoadImageWithCompletionHandler(ImageHandler handler) const
{
    LoadServiceImage("/v1/achievement-descriptions/" + PercentEncoded(Identifier()) + "/image",
                     std::move(handler));
}
