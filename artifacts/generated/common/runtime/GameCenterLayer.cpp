/*
 * Connects the script side's Game Center functions to GameKit. A native checks that the needed
 * GameKit class exists, starts an asynchronous request and returns; the completion handler then
 * runs on the GameKit queue, turns the results into script records or textures and passes them on
 * through the named callbacks. Data is mostly handed over by immediate calls, and the closing
 * notification is mostly queued for the player loop so that it arrives after the data. Natives and
 * handlers share one LayerState, whose mutex is held for short state changes and released before
 * callbacks are invoked or queued.
 */
#include "artifacts/generated/common/runtime/GameCenterLayer.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/SystemLog.h"
#include "Platform/GameKit/GKAchievement.h"
#include "Platform/GameKit/GKAchievementDescription.h"
#include "Platform/GameKit/GKImage.h"
#include "Platform/GameKit/GKLeaderboard.h"
#include "Platform/GameKit/GKLocalPlayer.h"
#include "Platform/GameKit/GKPlayer.h"
#include "Platform/GameKit/GKScore.h"
#include "Platform/GameKit/GKViewControllers.h"
#include "Platform/GameKit/GameKitClasses.h"
#include "Platform/UIKit/UIDevice.h"
#include "Platform/UIKit/UIWindow.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/textures/TextureObjectCreation.h"
#include "Runtime/textures/codecs/ImageLoading.h"
#include "artifacts/generated/common/runtime/GameCenterCallbacks.h"
#include "script_api/social/GameCenterRecords.h"
#include "script_api/textures/Textures.h"

#include <cstring>
#include <ctime>
#include <map>
#include <mutex>

namespace game_center
{
using namespace OxlenEngine::SocialPlatforms::GameCenter;

namespace
{
// Width and height of the blank picture used where a player has no photo.
constexpr int32_t kPlaceholderSize = 76;
// CreateDefaultPlayerImage clears four bytes per pixel, so a replacement must be a format of that
// size.
constexpr int32_t kPlaceholderFormat = 5;

class AchievementWrapper;
class LeaderboardWrapper;

// What the lookup of GameKit's classes found. A null entry means that the class is not there, and
// the natives test the entry they depend on before they use GameKit.
struct GameKitReferences
{
    const GameKitClass* leaderboardViewController = nullptr;
    const GameKitClass* score = nullptr;
    const GameKitClass* achievement = nullptr;
    const GameKitClass* achievementDescription = nullptr;
    const GameKitClass* leaderboard = nullptr;
    const GameKitClass* player = nullptr;
    const GameKitClass* achievementViewController = nullptr;
    const GameKitClass* localPlayer = nullptr;
};

using AchievementCache = std::map<std::string, std::shared_ptr<GKAchievement>>;

// Everything the natives and the completion handlers share, under one mutex.
struct LayerState
{
    // Not recursive: a function that locks it, such as Classes or StorePlayerImage, must not be
    // called while it is held.
    std::mutex mutex;
    // Set even when GameKit is absent, so the lookup runs once until ForgetGameCenterLayer clears
    // it.
    bool gameKitTried = false;
    GameKitReferences classes;
    // Tells whether available has been decided yet; before that its false means nothing.
    bool stateCreated = false;
    bool available = false;
    // Handle to the local player's picture, 0 for none. The layer owns it, so whoever replaces it
    // frees the former one.
    ScriptingGCHandle playerImage = 0;
    // Achievements by identifier. Null means that none were loaded yet, which differs from a
    // loaded but empty map.
    std::unique_ptr<AchievementCache> achievementCache;
    bool showCompletionBanner = false;
    // Photo requests of the current player list that have answered so far, failures included; back
    // to 0 when the list is complete.
    int32_t playerPhotoCounter = 0;
    int32_t descriptionImageCounter = 0;
    // The delegate of the view on screen. The layer owns it until the view reports its end;
    // shownLeaderboard follows the same rule.
    std::unique_ptr<AchievementWrapper> shownAchievements;
    std::unique_ptr<LeaderboardWrapper> shownLeaderboard;
};

LayerState& Layer()
{
    static LayerState state;
    return state;
}

// Returns a copy, so callers can test the entries without the lock. LoadGameKit takes the same
// mutex and therefore has to finish before it is locked here.
GameKitReferences Classes()
{
    LoadGameKit();
    LayerState& layer = Layer();
    std::lock_guard lock(layer.mutex);
    return layer.classes;
}

// Null without a key window, in which case callers present or dismiss nothing.
UIViewController* GetRootViewController()
{
    UIWindow* window = UIWindow::KeyWindow();
    return window != nullptr ? window->RootViewController() : nullptr;
}

// Makes a script string, so the thread has to be attached to the script runtime; the handlers open
// a ScopedScriptThread before they fill records. The text ends at its first zero byte.
ScriptingString* NewString(const std::string& text)
{
    return ScriptingStringNew(text.c_str());
}

// Whole seconds since 1970, truncated toward zero.
int32_t WholeSeconds(double seconds)
{
    return static_cast<int32_t>(seconds);
}

// The date's text as the system log writes dates: "2026-01-02 03:04:05 +0000".
std::string DateDescription(double seconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    // A tm of its own with gmtime_r, because the handlers log from another thread and gmtime's
    // result is shared. The conversion is to UTC, which is why the offset in the format can be
    // fixed text.
    std::tm parts{};
    gmtime_r(&time, &parts);
    // The text takes 25 characters and a terminator, so it fits.
    char text[40];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S +0000", &parts);
    return text;
}

const CommonScriptingClasses& ScriptClasses()
{
    return GetScriptingManager().GetCommonClasses();
}

OxlenEngine::Texture2D* AsTexture(ScriptingObject* handle)
{
    return static_cast<OxlenEngine::Texture2D*>(handle);
}

GcUserProfileData FillUserProfile(const GKPlayer& player)
{
    GcUserProfileData record{};
    record.userName = NewString(player.Alias());
    record.userID = NewString(player.PlayerID());
    record.isFriend = player.IsFriend() ? 1 : 0;
    // From 5.0 on the picture stays null here because ProcessUsers requests the photo and hands it
    // over separately; older systems get the blank placeholder at once.
    record.image = IsSystemVersionAtLeast("5.0") ? nullptr : AsTexture(CreateDefaultPlayerImage());
    return record;
}

GcAchievementDescriptionData FillDescription(const GKAchievementDescription& description)
{
    GcAchievementDescriptionData record{};
    record.identifier = NewString(description.Identifier());
    record.title = NewString(description.Title());
    // The picture is loaded separately and reaches the script by index through
    // SetAchievementDescriptionImage.
    record.image = nullptr;
    record.achievedDescription = NewString(description.AchievedDescription());
    record.unachievedDescription = NewString(description.UnachievedDescription());
    record.hidden = description.IsHidden() ? 1 : 0;
    record.points = static_cast<int32_t>(description.MaximumPoints());
    return record;
}

GcAchievementData FillAchievement(const GKAchievement& achievement)
{
    GcAchievementData record{};
    record.identifier = NewString(achievement.Identifier());
    record.percentCompleted = achievement.PercentComplete();
    record.completed = achievement.IsCompleted() ? 1 : 0;
    record.hidden = achievement.IsHidden() ? 1 : 0;
    record.lastReportedDate = WholeSeconds(achievement.LastReportedDate());
    return record;
}

// Splits the 64-bit score into two 32-bit halves for the script record. A score of 4294967301,
// which is 2^32 + 5, gives valueLow 5 and valueHigh 1; a score of -1 gives -1 in both.
void FillGcScoreData(const GKScore& score, GcScoreData& record)
{
    const uint64_t value = static_cast<uint64_t>(score.Value());
    record.category = NewString(score.Category());
    record.valueLow = static_cast<int32_t>(static_cast<uint32_t>(value));
    record.valueHigh = static_cast<int32_t>(static_cast<uint32_t>(value >> 32));
    record.date = WholeSeconds(score.Date());
    record.formattedValue = NewString(score.FormattedValue());
    record.playerID = NewString(score.PlayerID());
    record.rank = static_cast<int32_t>(score.Rank());
}

// The element size is that of the native record, so the record must be laid out exactly as the
// script class; StoreRecord steps through the array with the same size.
template <typename Record> ScriptingArray* NewRecordArray(ScriptingClass* recordClass, size_t count)
{
    return ScriptingArrayNew(recordClass, sizeof(Record), static_cast<uint32_t>(count));
}

// Copies the bytes of the whole record, its string references included, into the element. The
// index must lie within the array made by NewRecordArray.
template <typename Record> void StoreRecord(ScriptingArray* array, int32_t index, const Record& record)
{
    std::memcpy(ScriptingArrayElementAddress(array, index, sizeof(Record)), &record, sizeof(Record));
}

void StorePlayerImage(ScriptingObject* image)
{
    LayerState& layer = Layer();
    std::lock_guard lock(layer.mutex);
    // The former handle is released before it is overwritten, since nothing else remembers it. A
    // null image leaves the layer without a picture.
    if (layer.playerImage != 0)
        ScriptingGCHandleFree(layer.playerImage);
    layer.playerImage = image != nullptr ? ScriptingGCHandleNew(image) : 0;
}

// Player lists: the condition is true for the friend list and false for any other list.
void TriggerPlayersCallback(bool friends)
{
    // Queued, not invoked: the players were already set by immediate calls, so the player loop
    // announces a list whose entries are in place. The friend callback takes a success value, the
    // other takes no argument.
    if (friends)
        QueueGameCenterCallback("TriggerFriendsCallbackWrapper", 1);
    else
        QueueGameCenterCallback("TriggerUsersCallbackWrapper");
}

// Hands a loaded player list to script. The clear call announces the count, each player is then
// set by its index, and from 5.0 on each photo follows when it arrives. Whichever step turns out
// to be the last triggers the closing callback.
void ProcessUsers(const std::vector<std::shared_ptr<GKPlayer>>& players, bool friends)
{
    const int32_t count = static_cast<int32_t>(players.size());
    InvokeGameCenterCallback(friends ? "ClearFriends" : "ClearUsers", count);
    const bool photos = IsSystemVersionAtLeast("5.0");
    for (int32_t i = 0; i < count; ++i)
    {
        {
            // FillUserProfile creates strings before the invocation would attach the thread by
            // itself, so the attachment has to span both. The one inside the invocation then does
            // nothing.
            ScopedScriptThread attachment;
            GcUserProfileData record = FillUserProfile(*players[i]);
            InvokeGameCenterCallbackWithRecord(friends ? "SetFriends" : "SetUser", &record, i);
        }
        if (!photos)
            continue;
        players[i]->LoadPhotoForSize(
            0,
            [i, count, friends](std::shared_ptr<GKImage> photo, GKErrorPtr error)
            {
                {
                    ScopedScriptThread attachment;
                    // A failed photo still gives a texture, normally the placeholder, so the
                    // script gets an image call for the index either way.
                    ScriptingObject* texture = TextureFromPhotoResult(photo, error != nullptr);
                    InvokeGameCenterCallback(friends ? "SetFriendImage" : "SetUserImage", texture, i);
                }
                bool complete = false;
                {
                    LayerState& layer = Layer();
                    std::lock_guard lock(layer.mutex);
                    // Failed photos count too, or the list would never complete. With three
                    // players the third answer makes the counter 3, resets it for the next list
                    // and marks this handler as the one that finishes.
                    if (++layer.playerPhotoCounter == count)
                    {
                        layer.playerPhotoCounter = 0;
                        complete = true;
                    }
                }
                // Queued after the layer's mutex is released. DispatchGameCenterCallback holds the
                // queue's lock while script code runs, and that code may call natives that take
                // the layer's mutex; taking the two locks in the opposite order here could
                // deadlock.
                if (complete)
                    TriggerPlayersCallback(friends);
            });
    }
    // No photo handler runs for an empty list or before 5.0, so the closing callback has to be
    // triggered here.
    if (count == 0 || !photos)
        TriggerPlayersCallback(friends);
}

// Turns player identifiers into profiles, for friends and for other users alike.
void LoadUsersWithCondition(const std::vector<std::string>& playerIDs, bool friends)
{
    // Nothing to load, so the request is closed without asking GameKit.
    if (playerIDs.empty())
    {
        TriggerPlayersCallback(friends);
        return;
    }
    if (Classes().player == nullptr)
        return;
    GKPlayer::LoadPlayersForIdentifiers(
        playerIDs,
        [friends](std::vector<std::shared_ptr<GKPlayer>> players, GKErrorPtr error)
        {
            // A failed load closes the request without clearing or setting players on the script
            // side.
            if (error != nullptr)
                TriggerPlayersCallback(friends);
            else
                ProcessUsers(players, friends);
        });
}

// One pass of a progress report over the cache, which exists when this runs.
void ReportProgressWithCache(double progress, const std::string& identifier)
{
    // Stays null when the cached progress is already as high, which means there is nothing to
    // send.
    std::shared_ptr<GKAchievement> toReport;
    bool created = false;
    size_t cacheCount = 0;
    {
        LayerState& layer = Layer();
        std::lock_guard lock(layer.mutex);
        AchievementCache& cache = *layer.achievementCache;
        const auto found = cache.find(identifier);
        if (found != cache.end())
        {
            // Progress only grows and ends at 100. With 40 cached, a report of 60 is stored and
            // sent, while 30 or another 40 leaves the cache alone and is answered with 0.
            const double current = found->second->PercentComplete();
            if (current < 100.0 && current < progress)
            {
                found->second->SetPercentComplete(progress);
                toReport = found->second;
            }
        }
        else
        {
            // Read before the insertion, so the log line shows the size without the new entry.
            cacheCount = cache.size();
            toReport = std::make_shared<GKAchievement>(identifier);
            toReport->SetPercentComplete(progress);
            if (IsSystemVersionAtLeast("5.0"))
                toReport->SetShowsCompletionBanner(layer.showCompletionBanner);
            // Cached before GameKit has answered, so a following report for the same identifier
            // compares against this progress instead of creating a second achievement.
            cache[identifier] = toReport;
            created = true;
        }
    }
    // Logging, queueing and sending all happen with the mutex released.
    if (created)
        PrintToConsole("Looking for %s, cache count is %zu\n", identifier.c_str(), cacheCount);
    if (toReport == nullptr)
    {
        QueueGameCenterCallback("ProgressCallbackWrapper", 0);
        return;
    }
    toReport->ReportAchievementWithCompletionHandler(
        [](GKErrorPtr error)
        { QueueGameCenterCallback("ProgressCallbackWrapper", error == nullptr ? 1 : 0); });
}

bool HasAchievementCache()
{
    LayerState& layer = Layer();
    std::lock_guard lock(layer.mutex);
    return layer.achievementCache != nullptr;
}

// Loads the scores of a configured leaderboard and delivers them in one of two ways. With an
// owner, the results are set on that script object by its own methods and a queued callback closes
// the request; without one, the array goes straight to ScoreLoaderCallbackWrapper.
void LoadLeaderboardScores(const std::shared_ptr<GKLeaderboard>& leaderboard, ScriptingObject* owner)
{
    // Held weakly, so the handler does not prolong the leaderboard's life. If it is gone by then,
    // SetScores still runs but the local score, range and title are left out.
    std::weak_ptr<GKLeaderboard> weakLeaderboard = leaderboard;
    leaderboard->LoadScoresWithCompletionHandler(
        [weakLeaderboard, owner](std::vector<std::shared_ptr<GKScore>> scores, GKErrorPtr error)
        {
            ScopedScriptThread attachment;
            // Made before the error is looked at, because the request without an owner passes an
            // array to its callback in the failing case as well.
            ScriptingArray* array = NewRecordArray<GcScoreData>(ScriptClasses().gcScoreData, scores.size());
            if (error != nullptr)
            {
                SystemLog("Failed to load scores %s\n", error->LocalizedDescription().c_str());
                if (owner != nullptr)
                    QueueGameCenterCallback("LeaderboardCallbackWrapper", 0);
            }
            else
            {
                for (size_t i = 0; i < scores.size(); ++i)
                {
                    SystemLog("Nr %d: %s - %s - %s\n", static_cast<int>(i), scores[i]->PlayerID().c_str(),
                              scores[i]->FormattedValue().c_str(),
                              DateDescription(scores[i]->Date()).c_str());
                    GcScoreData record{};
                    FillGcScoreData(*scores[i], record);
                    StoreRecord(array, static_cast<int32_t>(i), record);
                }
                if (owner != nullptr)
                {
                    std::shared_ptr<GKLeaderboard> loaded = weakLeaderboard.lock();
                    ScriptingClass* ownerClass = ScriptingObjectGetClass(owner);
                    // The counterpart of InvokeNamed for instance methods: the method is looked up
                    // in the owner's class and the owner becomes the target. A method the class
                    // does not have is skipped.
                    auto invokeOnOwner = [owner, ownerClass](const char* name, auto addArgument)
                    {
                        ScriptingInvocation invocation(ownerClass, name);
                        if (invocation.method == nullptr)
                            return;
                        invocation.target = owner;
                        addArgument(invocation.Arguments());
                        ScriptingObject* exception = nullptr;
                        invocation.Invoke(&exception);
                    };
                    invokeOnOwner("SetScores",
                                  [array](ScriptingArguments& arguments) { arguments.AddArray(array); });
                    if (loaded != nullptr)
                    {
                        // Null when the local player has no score on this board; the owner's
                        // SetLocalScore is then not called.
                        if (std::shared_ptr<GKScore> local = loaded->LocalPlayerScore())
                        {
                            GcScoreData record{};
                            FillGcScoreData(*local, record);
                            invokeOnOwner("SetLocalScore", [&record](ScriptingArguments& arguments)
                                          { arguments.AddStruct(&record); });
                        }
                        uint32_t maxRange = loaded->MaxRange();
                        // SetMaxRange receives its number as a boxed object, so the value is boxed
                        // as the script's unsigned 32-bit type first.
                        ScriptingObject* boxed = script_runtime::Box(ScriptClasses().systemUInt32, &maxRange);
                        invokeOnOwner("SetMaxRange",
                                      [boxed](ScriptingArguments& arguments) { arguments.AddObject(boxed); });
                        ScriptingString* title = NewString(loaded->Title());
                        invokeOnOwner("SetTitle",
                                      [title](ScriptingArguments& arguments) { arguments.AddObject(title); });
                    }
                    // Comes after the setters, which ran at once on this thread, so the script
                    // hears of success when the owner is already filled.
                    QueueGameCenterCallback("LeaderboardCallbackWrapper", 1);
                }
            }
            if (owner == nullptr)
                InvokeGameCenterCallback("ScoreLoaderCallbackWrapper", array);
        });
}

void DismissFromRoot()
{
    if (UIViewController* root = GetRootViewController())
        DismissModalViewControllerAnimated(*root, true);
}

// Shows the achievements view and acts as its delegate. The wrapper owns the view controller and
// is itself owned by LayerState, from ShowAchievementsUI until the view reports that it is
// finished.
class AchievementWrapper final : public GKAchievementViewControllerDelegate
{
public:
    void ShowAchievementsUI()
    {
        m_AchievementsView = std::make_shared<GKAchievementViewController>();
        // The controller gets the bare address of this wrapper, so the wrapper has to live as long
        // as the controller may report to it.
        m_AchievementsView->SetAchievementDelegate(this);
        if (UIViewController* root = GetRootViewController())
            PresentViewController(*root, m_AchievementsView, true);
    }

    void AchievementViewControllerDidFinish(GKAchievementViewController&) override
    {
        // Takes the ownership of this very object out of the layer. Declared outside the locked
        // block, it destroys the wrapper at the end of the function, with the mutex released and
        // after the dismissal; no member may be used past that point.
        std::unique_ptr<AchievementWrapper> finished;
        {
            LayerState& layer = Layer();
            std::lock_guard lock(layer.mutex);
            finished = std::move(layer.shownAchievements);
        }
        DismissFromRoot();
    }

private:
    std::shared_ptr<GKAchievementViewController> m_AchievementsView;
};

// The leaderboard counterpart of AchievementWrapper, with the same ownership and the same end
// through its delegate method.
class LeaderboardWrapper final : public GKLeaderboardViewControllerDelegate
{
public:
    void ShowLeaderboardUI(const std::string* category, int32_t timeScope)
    {
        m_LeaderboardController = std::make_shared<GKLeaderboardViewController>();
        m_LeaderboardController->SetLeaderboardDelegate(this);
        // Without a category the time scope is ignored as well, and the view keeps its own
        // defaults for both.
        if (category != nullptr)
        {
            m_LeaderboardController->SetCategory(*category);
            m_LeaderboardController->SetTimeScope(timeScope);
        }
        if (UIViewController* root = GetRootViewController())
            PresentViewController(*root, m_LeaderboardController, true);
    }

    void LeaderboardViewControllerDidFinish(GKLeaderboardViewController&) override
    {
        std::unique_ptr<LeaderboardWrapper> finished;
        {
            LayerState& layer = Layer();
            std::lock_guard lock(layer.mutex);
            finished = std::move(layer.shownLeaderboard);
        }
        DismissFromRoot();
    }

private:
    std::shared_ptr<GKLeaderboardViewController> m_LeaderboardController;
};
} // namespace

void LoadGameKit()
{
    LayerState& layer = Layer();
    std::lock_guard lock(layer.mutex);
    if (layer.gameKitTried)
        return;
    // GKLocalPlayer serves as the probe for GameKit as a whole: if it is missing, the other
    // classes are not looked up and all entries stay null.
    if (GameKitClassNamed("GKLocalPlayer") != nullptr)
    {
        layer.classes.leaderboardViewController = GameKitClassNamed("GKLeaderboardViewController");
        layer.classes.score = GameKitClassNamed("GKScore");
        layer.classes.achievement = GameKitClassNamed("GKAchievement");
        layer.classes.achievementDescription = GameKitClassNamed("GKAchievementDescription");
        layer.classes.leaderboard = GameKitClassNamed("GKLeaderboard");
        layer.classes.player = GameKitClassNamed("GKPlayer");
        layer.classes.achievementViewController = GameKitClassNamed("GKAchievementViewController");
        layer.classes.localPlayer = GameKitClassNamed("GKLocalPlayer");
    }
    layer.gameKitTried = true;
}

// Compares by number, not by text: 10.0 has to count as later than 5.0, although it sorts before
// it as a string.
bool IsSystemVersionAtLeast(const char* version)
{
    return CompareVersionsNumerically(UIDevice::CurrentDevice().SystemVersion(), version) >= 0;
}

bool IsGameCenterAvailable()
{
    // Done first, while a thread of the script side is calling, so that handlers on the GameKit
    // queue later find a domain to attach to.
    CacheScriptDomain();
    // Fetched before the lock, because Classes takes the same mutex.
    const bool localPlayerClass = Classes().localPlayer != nullptr;
    LayerState& layer = Layer();
    std::lock_guard lock(layer.mutex);
    if (!layer.stateCreated)
    {
        layer.stateCreated = true;
        // Decided once; later calls return the stored answer until ForgetGameCenterLayer resets
        // it.
        layer.available = localPlayerClass && IsSystemVersionAtLeast("4.1");
    }
    return layer.available;
}

// Makes a blank picture of 76 by 76 pixels, which is 23104 zero bytes. The result is null when no
// texture object can be created; if the pixel storage cannot be set up, the texture is returned
// without it.
ScriptingObject* CreateDefaultPlayerImage()
{
    Texture2D* texture = CreateTexture2DObject(kAwakePlain, kMemTexture);
    if (texture == nullptr)
        return nullptr;
    if (texture->InitTexture(kPlaceholderSize, kPlaceholderSize, kPlaceholderFormat, 0, 1, -1, 0))
    {
        if (uint8_t* pixels = texture->GetWritableImageData(0))
            std::memset(pixels, 0, static_cast<size_t>(kPlaceholderSize) * kPlaceholderSize * 4);
    }
    return GetOrCreateScriptingWrapper(texture);
}

// Wraps a GameKit picture as a script texture by writing it as PNG and decoding that into a
// texture of the same size. A null image still gives a texture object, though one without pixel
// storage.
ScriptingObject* TextureFromImage(const std::shared_ptr<GKImage>& image)
{
    Texture2D* texture = CreateTexture2DObject(kAwakePlain, kMemTexture);
    if (texture == nullptr)
        return nullptr;
    const int32_t width = image != nullptr ? static_cast<int32_t>(image->Width()) : 0;
    const int32_t height = image != nullptr ? static_cast<int32_t>(image->Height()) : 0;
    if (image != nullptr && texture->InitTexture(width, height, kPlaceholderFormat, 0, 1, -1, 0))
    {
        const std::vector<uint8_t>& png = image->PNGRepresentation();
        LoadImageIntoTexture(*texture, png.data(), png.size(), false, false);
    }
    return GetOrCreateScriptingWrapper(texture);
}

ScriptingObject* TextureFromPhotoResult(const std::shared_ptr<GKImage>& image, bool failed)
{
    // The placeholder needs both a failure and a missing picture: a photo delivered together with
    // an error is still used.
    if (failed && image == nullptr)
        return CreateDefaultPlayerImage();
    return TextureFromImage(image);
}

// Signs the local player in and reports through AuthenticateCallbackWrapper. Cases that can be
// decided here are answered at once with 0 or 1; otherwise the result is queued from the handler.
void Authenticate()
{
    if (!IsGameCenterAvailable())
    {
        InvokeGameCenterCallback("AuthenticateCallbackWrapper", 0);
        return;
    }
    std::shared_ptr<GKLocalPlayer> localPlayer = GKLocalPlayer::LocalPlayer();
    if (localPlayer->IsAuthenticated())
    {
        InvokeGameCenterCallback("AuthenticateCallbackWrapper", 1);
        return;
    }
    // The player keeps the handler set on it, so a strong reference in the handler would keep the
    // player alive through itself.
    std::weak_ptr<GKLocalPlayer> weakPlayer = localPlayer;
    auto handler = [weakPlayer](std::shared_ptr<UIViewController> viewController, GKErrorPtr)
    {
        // GameKit wants its sign-in view shown. Nothing is reported yet, because the handler is
        // called again once the player is done with that view.
        if (viewController != nullptr)
        {
            // Presentations belong to the main thread; the handler runs on the GameKit queue.
            DispatchAsyncMain(
                [viewController]
                {
                    if (UIViewController* root = GetRootViewController())
                        PresentViewController(*root, viewController, true);
                });
            return;
        }
        std::shared_ptr<GKLocalPlayer> player = weakPlayer.lock();
        // The player's state decides the result, not the handler's error.
        if (player != nullptr && player->IsAuthenticated())
        {
            // The photo is stored before success is queued, so UserImage already has it when the
            // script hears of the sign-in. A failed photo stores a substitute and still reports 1.
            player->LoadPhotoForSize(0,
                                     [](std::shared_ptr<GKImage> photo, GKErrorPtr error)
                                     {
                                         {
                                             ScopedScriptThread attachment;
                                             StorePlayerImage(
                                                 TextureFromPhotoResult(photo, error != nullptr));
                                         }
                                         QueueGameCenterCallback("AuthenticateCallbackWrapper", 1);
                                     });
            return;
        }
        QueueGameCenterCallback("AuthenticateCallbackWrapper", 0);
    };
    // Systems without the handler property use the older call, which has no view controller to
    // pass on; the same handler then runs with null in its place.
    if (localPlayer->RespondsToSetAuthenticateHandler())
        localPlayer->SetAuthenticateHandler(handler);
    else
        localPlayer->AuthenticateWithCompletionHandler([handler](GKErrorPtr error)
                                                       { handler(nullptr, error); });
}

bool Authenticated()
{
    // The availability test comes first, so the local player is not touched where GameKit is
    // missing. The getters below keep the same order and give an empty string or false.
    return IsGameCenterAvailable() && GKLocalPlayer::LocalPlayer()->IsAuthenticated();
}

std::string UserName()
{
    return IsGameCenterAvailable() ? GKLocalPlayer::LocalPlayer()->Alias() : std::string();
}

std::string UserID()
{
    return IsGameCenterAvailable() ? GKLocalPlayer::LocalPlayer()->PlayerID() : std::string();
}

bool Underage()
{
    return IsGameCenterAvailable() && GKLocalPlayer::LocalPlayer()->IsUnderage();
}

// Returns the stored picture while the player is authenticated. In all other cases a new
// placeholder is made and stored in place of the former picture.
ScriptingObject* UserImage()
{
    if (Authenticated())
    {
        // The lock ends with this block, since StorePlayerImage below takes the same mutex.
        LayerState& layer = Layer();
        std::lock_guard lock(layer.mutex);
        if (layer.playerImage != 0)
            return ScriptingGCHandleGetTarget(layer.playerImage);
    }
    ScriptingObject* placeholder = CreateDefaultPlayerImage();
    StorePlayerImage(placeholder);
    return placeholder;
}

void LoadFriends()
{
    if (!Authenticated())
    {
        InvokeGameCenterCallback("FriendsCallbackWrapper", 0);
        return;
    }
    // The first request brings identifiers alone; a second one, started from its handler, loads
    // the profiles behind them.
    GKLocalPlayer::LocalPlayer()->LoadFriendsWithCompletionHandler(
        [](std::vector<std::string> friendIDs, GKErrorPtr) { LoadUsersWithCondition(friendIDs, true); });
}

void LoadUsers(std::vector<std::string> playerIDs)
{
    LoadUsersWithCondition(playerIDs, false);
}

// Loads the descriptions in two stages: the texts are set by index as soon as the list arrives,
// then each picture follows from its own handler. The closing trigger is queued once, by the
// handler of the last picture to answer.
void LoadAchievementDescriptions()
{
    if (Classes().achievementDescription == nullptr)
        return;
    GKAchievementDescription::LoadAchievementDescriptionsWithCompletionHandler(
        [](std::vector<std::shared_ptr<GKAchievementDescription>> descriptions, GKErrorPtr error)
        {
            if (error != nullptr)
            {
                SystemLog("Failed to load achievement descriptions %s\n",
                          error->LocalizedDescription().c_str());
                // Both are queued, so the player loop delivers them in this order, one per frame:
                // first the empty list, then the notification.
                QueueGameCenterCallback("ClearAchievementDescriptions", 0);
                QueueGameCenterCallback("TriggerAchievementDescriptionCallback");
                return;
            }
            const int32_t count = static_cast<int32_t>(descriptions.size());
            InvokeGameCenterCallback("ClearAchievementDescriptions", count);
            // An empty list has no picture handler that could close the request.
            if (count == 0)
                QueueGameCenterCallback("TriggerAchievementDescriptionCallback");
            for (int32_t i = 0; i < count; ++i)
            {
                {
                    // The strings of the record are created before the invocation, so the thread
                    // is attached for both.
                    ScopedScriptThread attachment;
                    GcAchievementDescriptionData record = FillDescription(*descriptions[i]);
                    InvokeGameCenterCallbackWithRecord("SetAchievementDescription", &record, i);
                }
                descriptions[i]->LoadImageWithCompletionHandler(
                    [i, count](std::shared_ptr<GKImage> image, GKErrorPtr imageError)
                    {
                        bool complete = false;
                        {
                            LayerState& layer = Layer();
                            std::lock_guard lock(layer.mutex);
                            // Counted before the error is looked at, so a missing picture does not
                            // hold back the end of the request.
                            if (++layer.descriptionImageCounter == count)
                            {
                                layer.descriptionImageCounter = 0;
                                complete = true;
                            }
                        }
                        // A failed picture leaves the description as it was set, without an image.
                        if (imageError == nullptr)
                        {
                            ScopedScriptThread attachment;
                            InvokeGameCenterCallback("SetAchievementDescriptionImage",
                                                     TextureFromImage(image), i);
                        }
                        // Queued after this handler has handed over its own picture and with the
                        // mutex released.
                        if (complete)
                            QueueGameCenterCallback("TriggerAchievementDescriptionCallback");
                    });
            }
        });
}

// Loads the player's achievements, hands them to script as one array and makes them the new cache.
// On an error the script gets an empty array and the existing cache stays.
void LoadAchievements()
{
    if (Classes().achievement == nullptr)
        return;
    GKAchievement::LoadAchievementsWithCompletionHandler(
        [](std::vector<std::shared_ptr<GKAchievement>> achievements, GKErrorPtr error)
        {
            // Spans the whole handler, because the array is created, filled and passed on in it.
            ScopedScriptThread attachment;
            if (error != nullptr)
            {
                SystemLog("Failed to load achievements %s\n", error->LocalizedDescription().c_str());
                InvokeGameCenterCallback(
                    "AchievementCallbackWrapper",
                    NewRecordArray<GcAchievementData>(ScriptClasses().gcAchievementData, 0));
                return;
            }
            ScriptingArray* array =
                NewRecordArray<GcAchievementData>(ScriptClasses().gcAchievementData, achievements.size());
            // Filled apart from the layer, so the mutex is held just for the exchange. It shares
            // the achievement objects with GameKit's list, and ReportProgressWithCache changes
            // them in place.
            auto cache = std::make_unique<AchievementCache>();
            for (size_t i = 0; i < achievements.size(); ++i)
            {
                const GKAchievement& achievement = *achievements[i];
                SystemLog("Nr %d: %s - %d - %s\n", static_cast<int>(i), achievement.Identifier().c_str(),
                          achievement.IsCompleted() ? 1 : 0,
                          DateDescription(achievement.LastReportedDate()).c_str());
                (*cache)[achievement.Identifier()] = achievements[i];
                StoreRecord(array, static_cast<int32_t>(i), FillAchievement(achievement));
            }
            {
                // Installed before the callback, so script code that reports progress from within
                // it finds the cache.
                LayerState& layer = Layer();
                std::lock_guard lock(layer.mutex);
                layer.achievementCache = std::move(cache);
            }
            InvokeGameCenterCallback("AchievementCallbackWrapper", array);
        });
}

void ReportProgress(const std::string& identifier, double progress)
{
    if (Classes().achievement == nullptr)
        return;
    if (HasAchievementCache())
        ReportProgressWithCache(progress, identifier);
    // The identifier is copied into the handler, which may run after the caller's string is gone.
    GKAchievement::LoadAchievementsWithCompletionHandler(
        [identifier, progress](std::vector<std::shared_ptr<GKAchievement>> achievements, GKErrorPtr error)
        {
            if (error != nullptr)
                return;
            {
                LayerState& layer = Layer();
                std::lock_guard lock(layer.mutex);
                // A cache that another request installed in the meantime is kept, since replacing
                // it would lose progress already stored in it.
                if (layer.achievementCache == nullptr)
                {
                    layer.achievementCache = std::make_unique<AchievementCache>();
                    for (const std::shared_ptr<GKAchievement>& achievement : achievements)
                        (*layer.achievementCache)[achievement->Identifier()] = achievement;
                }
            }
            // Called outside the block above, because it locks the same mutex.
            ReportProgressWithCache(progress, identifier);
        });
}

void ResetAllAchievements()
{
    if (Classes().achievement == nullptr)
        return;
    GKAchievement::ResetAchievementsWithCompletionHandler(
        [](GKErrorPtr error)
        { QueueGameCenterCallback("TriggerResetAchievementCallback", error == nullptr ? 1 : 0); });
}

// Takes effect for achievements created by later reports; those already cached keep the setting
// they have.
void SetShowCompletionBanner(bool show)
{
    LayerState& layer = Layer();
    std::lock_guard lock(layer.mutex);
    layer.showCompletionBanner = show;
}

bool GetShowCompletionBanner()
{
    LayerState& layer = Layer();
    std::lock_guard lock(layer.mutex);
    return layer.showCompletionBanner;
}

void ReportScore(int64_t score, const std::string& category)
{
    if (Classes().score == nullptr)
        return;
    GKScore report(category);
    report.SetValue(score);
    // The handler captures nothing, so it does not depend on the local report, which ends with
    // this function.
    report.ReportScoreWithCompletionHandler(
        [](GKErrorPtr error) { QueueGameCenterCallback("ScoreCallbackWrapper", error == nullptr ? 1 : 0); });
}

void LoadScores(const std::string& category)
{
    if (Classes().leaderboard == nullptr)
        return;
    auto leaderboard = std::make_shared<GKLeaderboard>();
    leaderboard->SetCategory(category);
    leaderboard->SetTimeScope(GKLeaderboard::kTimeScopeAllTime);
    // A start and a count: ranks begin at 1, so this asks for the top score alone.
    leaderboard->SetRange({1, 1});
    // No owner, so the result goes to ScoreLoaderCallbackWrapper, and the handler never needs the
    // leaderboard, whose local reference ends here.
    LoadLeaderboardScores(leaderboard, nullptr);
}

// Starts a load for a script leaderboard and returns the request that holds the GameKit object.
// The caller owns it and has to delete it; null means that GameKit has no leaderboard class.
GcLeaderboardRequest* LoadLeaderboardRequest(ScriptingObject* owner, const std::string& category,
                                             int32_t rangeStart, int32_t rangeCount, int32_t playerScope,
                                             int32_t timeScope)
{
    if (Classes().leaderboard == nullptr)
        return nullptr;
    auto* request = new GcLeaderboardRequest{std::make_shared<GKLeaderboard>(), owner};
    request->leaderboard->SetCategory(category);
    request->leaderboard->SetTimeScope(timeScope);
    request->leaderboard->SetPlayerScope(playerScope);
    // Widened through the unsigned 32-bit type, so a negative number is not sign-extended: -1
    // becomes 4294967295, not the largest 64-bit value.
    request->leaderboard->SetRange({static_cast<uint64_t>(static_cast<uint32_t>(rangeStart)),
                                    static_cast<uint64_t>(static_cast<uint32_t>(rangeCount))});
    // The scope, category and range have to be set before the load starts.
    LoadLeaderboardScores(request->leaderboard, owner);
    return request;
}

// Like LoadLeaderboardRequest, but for a given set of players, with the global scope and ranks 1
// to 10 fixed. The same ownership applies to the result.
GcLeaderboardRequest* LoadLeaderboardRequestWithUsers(ScriptingObject* owner, const std::string& category,
                                                      int32_t timeScope, std::vector<std::string> playerIDs)
{
    if (Classes().leaderboard == nullptr)
        return nullptr;
    auto* request = new GcLeaderboardRequest{std::make_shared<GKLeaderboard>(std::move(playerIDs)), owner};
    request->leaderboard->SetCategory(category);
    request->leaderboard->SetTimeScope(timeScope);
    request->leaderboard->SetPlayerScope(GKLeaderboard::kPlayerScopeGlobal);
    request->leaderboard->SetRange({1, 10});
    LoadLeaderboardScores(request->leaderboard, owner);
    return request;
}

bool RequestLoading(const GcLeaderboardRequest* request)
{
    // A null request, as the two functions above return without GameKit, counts as not loading.
    return request != nullptr && request->leaderboard->IsLoading();
}

void ShowAchievementsUI()
{
    if (Classes().achievementViewController == nullptr)
        return;
    AchievementWrapper* wrapper = nullptr;
    {
        LayerState& layer = Layer();
        std::lock_guard lock(layer.mutex);
        // A wrapper still held from an earlier call is used again; it then makes a new view
        // controller.
        if (layer.shownAchievements == nullptr)
            layer.shownAchievements = std::make_unique<AchievementWrapper>();
        wrapper = layer.shownAchievements.get();
    }
    // Shown after the lock is released, because the view's end comes back through a delegate
    // method that takes the same mutex.
    wrapper->ShowAchievementsUI();
}

void ShowLeaderboardUI(const std::string* category, int32_t timeScope)
{
    if (Classes().leaderboardViewController == nullptr)
        return;
    LeaderboardWrapper* wrapper = nullptr;
    {
        LayerState& layer = Layer();
        std::lock_guard lock(layer.mutex);
        if (layer.shownLeaderboard == nullptr)
            layer.shownLeaderboard = std::make_unique<LeaderboardWrapper>();
        wrapper = layer.shownLeaderboard.get();
    }
    // The category is read during this call, so the pointer need not outlive it; null opens the
    // view without a selection.
    wrapper->ShowLeaderboardUI(category, timeScope);
}

// Copies the script strings into native ones, which a request can keep after the script call has
// returned.
std::vector<std::string> StringArrayToVector(ScriptingArray* array)
{
    std::vector<std::string> texts;
    const uint32_t length = ScriptingArrayLength(array);
    texts.reserve(length);
    for (uint32_t i = 0; i < length; ++i)
    {
        auto* element =
            reinterpret_cast<ScriptingString*>(ScriptingArrayGetObject(array, static_cast<int32_t>(i)));
        const EngineString text = ScriptingStringToUtf8(element);
        // The length is given explicitly, so a zero byte inside the text does not cut it short.
        texts.emplace_back(text.c_str(), text.size());
    }
    return texts;
}

void ForgetGameCenterLayer()
{
    // Comes before the mutex is locked, so the queue's lock is not taken while the layer's is
    // held.
    ClearGameCenterCallbacks();
    LayerState& layer = Layer();
    // Both locals are declared ahead of the lock and so are destroyed after it is released; the
    // view wrappers and their controllers do not end under the mutex.
    std::unique_ptr<AchievementWrapper> achievements;
    std::unique_ptr<LeaderboardWrapper> leaderboard;
    std::lock_guard lock(layer.mutex);
    layer.gameKitTried = false;
    layer.classes = GameKitReferences{};
    layer.stateCreated = false;
    layer.available = false;
    if (layer.playerImage != 0)
        ScriptingGCHandleFree(layer.playerImage);
    layer.playerImage = 0;
    layer.achievementCache.reset();
    layer.showCompletionBanner = false;
    layer.playerPhotoCounter = 0;
    layer.descriptionImageCounter = 0;
    achievements = std::move(layer.shownAchievements);
    leaderboard = std::move(layer.shownLeaderboard);
}

// Gives -1 while no cache exists and 0 for a cache without entries.
int32_t CachedAchievementCount()
{
    LayerState& layer = Layer();
    std::lock_guard lock(layer.mutex);
    return layer.achievementCache != nullptr ? static_cast<int32_t>(layer.achievementCache->size()) : -1;
}

// Shows how many photos of an unfinished list have answered, for example 2 of 3; the third sets it
// back to 0.
int32_t PlayerPhotoCounter()
{
    LayerState& layer = Layer();
    std::lock_guard lock(layer.mutex);
    return layer.playerPhotoCounter;
}
} // namespace game_center
