#pragma once
#include "Platform/GameKit/GKError.h"
#include "Platform/GameKit/GameServiceAnswers.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The local player's progress on one achievement. Like the platform's, an achievement is not guarded:
// one thread at a time changes it. Completion handlers run on the GameKit queue.
class GKAchievement
{
public:
    using AchievementsHandler = std::function<void(std::vector<std::shared_ptr<GKAchievement>>, GKErrorPtr)>;
    using ErrorHandler = std::function<void(GKErrorPtr)>;

    explicit GKAchievement(std::string identifier) { m_Record.identifier = std::move(identifier); }
    explicit GKAchievement(AchievementRecord record) : m_Record(std::move(record)) {}

    // The achievements the local player has made progress on.
    static void LoadAchievementsWithCompletionHandler(AchievementsHandler handler);
    // Clears every achievement of the local player on the service.
    static void ResetAchievementsWithCompletionHandler(ErrorHandler handler);

    const std::string& Identifier() const { return m_Record.identifier; }
    double PercentComplete() const { return m_Record.percentComplete; }
    void SetPercentComplete(double percent) { m_Record.percentComplete = percent; }
    bool IsCompleted() const { return m_Record.percentComplete >= 100.0; }
    bool IsHidden() const { return m_Record.hidden; }
    // Seconds since 1970-01-01 00:00:00 UTC; 0 before the first report.
    double LastReportedDate() const { return m_Record.lastReportedDate; }
    bool ShowsCompletionBanner() const { return m_ShowsCompletionBanner; }
    void SetShowsCompletionBanner(bool shows) { m_ShowsCompletionBanner = shows; }

    // Sends the percent complete as it is now; the service keeps the highest reported.
    void ReportAchievementWithCompletionHandler(ErrorHandler handler) const;

private:
    AchievementRecord m_Record;
    bool m_ShowsCompletionBanner = false;
};
