#pragma once
#include "Platform/GameKit/GKError.h"
#include "Platform/GameKit/GKImage.h"
#include "Platform/GameKit/GameServiceAnswers.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the game offers as an achievement. Completion handlers run on the GameKit queue.
class GKAchievementDescription
{
public:
    using DescriptionsHandler =
        std::function<void(std::vector<std::shared_ptr<GKAchievementDescription>>, GKErrorPtr)>;
    using ImageHandler = std::function<void(std::shared_ptr<GKImage>, GKErrorPtr)>;

    explicit GKAchievementDescription(AchievementDescriptionRecord record) : m_Record(std::move(record)) {}

    static void LoadAchievementDescriptionsWithCompletionHandler(DescriptionsHandler handler);

    const std::string& Identifier() const { return m_Record.identifier; }
    const std::string& Title() const { return m_Record.title; }
    const std::string& AchievedDescription() const { return m_Record.achievedDescription; }
    const std::string& UnachievedDescription() const { return m_Record.unachievedDescription; }
    bool IsHidden() const { return m_Record.hidden; }
    int64_t MaximumPoints() const { return m_Record.maximumPoints; }

    // The achievement's image as PNG; an error comes without an image.
    void LoadImageWithCompletionHandler(ImageHandler handler) const;

private:
    AchievementDescriptionRecord m_Record;
};
