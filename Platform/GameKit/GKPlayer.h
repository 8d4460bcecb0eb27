#pragma once
#include "Platform/GameKit/GKError.h"
#include "Platform/GameKit/GKImage.h"
#include "Platform/GameKit/GameServiceAnswers.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A player of the game service. Completion handlers run on the GameKit queue.
class GKPlayer
{
public:
    using PlayersHandler = std::function<void(std::vector<std::shared_ptr<GKPlayer>>, GKErrorPtr)>;
    using PhotoHandler = std::function<void(std::shared_ptr<GKImage>, GKErrorPtr)>;

    explicit GKPlayer(PlayerRecord record) : m_Record(std::move(record)) {}
    virtual ~GKPlayer() = default;

    // The players of those IDs that the service knows, in the service's order.
    static void LoadPlayersForIdentifiers(const std::vector<std::string>& playerIDs, PlayersHandler handler);

    virtual std::string PlayerID() const { return m_Record.playerID; }
    virtual std::string Alias() const { return m_Record.alias; }
    bool IsFriend() const { return m_Record.isFriend; }

    // The player's photo as PNG; the size is not sent (the service keeps one photo a player). An error
    // comes without an image.
    void LoadPhotoForSize(int32_t size, PhotoHandler handler) const;

private:
    PlayerRecord m_Record;
};

// Loads a PNG image from a path of the service and hands it, or the error, to the handler on the queue.
void LoadServiceImage(const std::string& path,
                      std::function<void(std::shared_ptr<GKImage>, GKErrorPtr)> handler);
