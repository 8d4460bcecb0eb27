/*
 * Queries a page of scores and keeps what came with it for later reading. The query settings and
 * the results share one mutex, since callers and the GameKit queue both touch them, while the
 * loading flag is atomic and needs no lock. A load copies the settings into the request, and its
 * reply stores the results before handing the scores to the handler.
 */
#include "Platform/GameKit/GKLeaderboard.h"

#include "Platform/GameKit/GameServiceRequest.h"

#include <nlohmann/json.hpp>

// Returns a copy, as a reference would outlive the lock.
std::string GKLeaderboard::Category() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Category;
}

void GKLeaderboard::SetCategory(std::string category)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Category = std::move(category);
}

int32_t GKLeaderboard::TimeScope() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_TimeScope;
}

void GKLeaderboard::SetTimeScope(int32_t scope)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_TimeScope = scope;
}

int32_t GKLeaderboard::PlayerScope() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_PlayerScope;
}

void GKLeaderboard::SetPlayerScope(int32_t scope)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_PlayerScope = scope;
}

GKLeaderboard::Range GKLeaderboard::GetRange() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Range;
}

void GKLeaderboard::SetRange(Range range)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Range = range;
}

std::shared_ptr<GKScore> GKLeaderboard::LocalPlayerScore() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_LocalPlayerScore;
}

uint32_t GKLeaderboard::MaxRange() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_MaxRange;
}

std::string GKLeaderboard::Title() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Title;
}

void GKLeaderboard::LoadScoresWithCompletionHandler(ScoresHandler handler)
{
    // The whole query is taken under one lock, so a setter on another thread changes it either
    // before or after, not halfway. With the default range it asks for 25 ranks from rank 1. The
    // setters do not affect a load once this block is done.
    nlohmann::json body;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        body = {{"category", m_Category},
                {"timeScope", m_TimeScope},
                {"playerScope", m_PlayerScope},
                {"range", {{"location", m_Range.location}, {"length", m_Range.length}}}};
        // Player IDs come from the constructor alone; without them the key is left out.
        if (!m_PlayerIDs.empty())
            body["playerIDs"] = m_PlayerIDs;
    }
    // Set before sending, because the reply may arrive on another thread before the send returns,
    // and setting it later could then leave it true.
    m_Loading = true;
    SendGameServiceRequest("POST", "/v1/scores/query", JsonText(body),
                           [self = shared_from_this(), handler = std::move(handler)](GameServiceReply reply)
                           {
                               std::string problem;
                               std::optional<ScorePage> page;
                               // The body is read only when the request succeeded. Past this
                               // point, no error means that page holds a value.
                               if (!reply.error && !(page = ReadScorePage(reply.body, problem)))
                                   reply.error = MalformedAnswerError(problem);
                               std::vector<std::shared_ptr<GKScore>> scores;
                               // A failed load skips this block, so the results of the last
                               // successful one stay readable.
                               if (!reply.error)
                               {
                                   std::lock_guard<std::mutex> lock(self->m_Mutex);
                                   for (ScoreRecord& record : page->scores)
                                       scores.push_back(std::make_shared<GKScore>(std::move(record)));
                                   // An answer without a local score clears the one from an
                                   // earlier load.
                                   self->m_LocalPlayerScore =
                                       page->localPlayerScore
                                           ? std::make_shared<GKScore>(std::move(*page->localPlayerScore))
                                           : nullptr;
                                   self->m_MaxRange = page->maxRange;
                                   self->m_Title = std::move(page->title);
                               }
                               // Cleared before the handler runs, so a handler that starts another
                               // load does not have its flag reset afterwards. The mutex is free
                               // by now too, so the handler may call the getters.
                               self->m_Loading = false;
                               if (handler)
                                   handler(std::move(scores), reply.error);
                           });
}
