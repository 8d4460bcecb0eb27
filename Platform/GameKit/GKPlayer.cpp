/*
 * Looks up players by ID and loads a player's photo. A lookup sends all IDs in one request and
 * builds a player from each record in the answer; a photo is left to LoadServiceImage.
 */
#include "Platform/GameKit/GKPlayer.h"

#include "Platform/GameKit/GameServiceRequest.h"
#include "Platform/GameKit/ServiceImage.h"

#include <nlohmann/json.hpp>

// The IDs are copied into the body before this returns, so the caller's vector need not outlive
// the call. The handler must not be empty.
void GKPlayer::LoadPlayersForIdentifiers(const std::vector<std::string>& playerIDs, PlayersHandler handler)
{
    const nlohmann::json body = {{"playerIDs", playerIDs}};
    SendGameServiceRequest("POST", "/v1/players/lookup", JsonText(body),
                           [handler = std::move(handler)](GameServiceReply reply)
                           {
                               if (reply.error)
                                   return handler({}, reply.error);
                               std::string problem;
                               std::optional<std::vector<PlayerRecord>> records =
                                   ReadPlayers(reply.body, problem);
                               if (!records)
                                   return handler({}, MalformedAnswerError(problem));
                               // Follows the order of the answer, so match players by ID and not
                               // by position in the request.
                               std::vector<std::shared_ptr<GKPlayer>> players;
                               for (PlayerRecord& record : *records)
                                   players.push_back(std::make_shared<GKPlayer>(std::move(record)));
                               handler(std::move(players), nullptr);
                           });
}

// The size is ignored: each value requests the same photo. PlayerID is virtual, so a local player
// supplies the ID from its sign-in.
void GKPlayer::LoadPhotoForSize(int32_t, PhotoHandler handler) const
{
    LoadServiceImage("/v1/players/" + PercentEncoded(PlayerID()) + "/photo", std::move(handler));
}
