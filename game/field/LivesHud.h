#pragma once
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct AudioClip;
struct Collider;
} // namespace OxlenEngine

namespace SpriteUI
{
struct SpriteText;
struct StateSpriteBase;
} // namespace SpriteUI

namespace Morrowcart
{
struct MemberRecord;

// The lives field's display and guard post: one life icon per member still with the party, a figure for
// each member after the first, the carried icons and the goal text. Chasing runners that touch it are shot
// by the figures in turn, one shot per interval (4 s over the lives beyond the first); with one life there
// is no guard. The field ending takes its lives away.
struct LivesHud : OxlenEngine::MonoBehaviour
{
    // Where the player restarts after a lost life.
    OxlenEngine::GameObject* respawnMarker;
    // Animation 0 a life held, 1 a life gone.
    ScriptingArrayOf<SpriteUI::StateSpriteBase*>* lifeIcons;
    // Plays the store's stage index.
    SpriteUI::StateSpriteBase* stageSprite;
    // Figure k stands for the member at index k + 1.
    ScriptingArrayOf<SpriteUI::StateSpriteBase*>* memberFigures;
    // The effect shown when figure k fires.
    ScriptingArrayOf<SpriteUI::StateSpriteBase*>* shotSprites;
    // Shown by the carry display for one and two carried items.
    ScriptingArrayOf<SpriteUI::StateSpriteBase*>* carriedIcons;
    SpriteUI::SpriteText* goalText;
    SpriteUI::SpriteText* nameText;
    // Kept at a fixed world point while the field scrolls.
    OxlenEngine::GameObject* pinnedObject;
    // Shown while the scene controller's field flag is set.
    OxlenEngine::GameObject* flagObject;
    // The last member counted at the wake.
    MemberRecord* shownMember;
    float shotInterval;
    // Scene clock of the last shot.
    float lastShotTime;
    // The figure that fired last.
    int32_t shotIndex;
    OxlenEngine::AudioClip* shotClip;
    // Runners that touched the hud while no shot was ready.
    ScriptingList<OxlenEngine::Collider*>* waitingRunners;
    // Members still with the party; the field ending takes one per lost life.
    int32_t lives;
    // Set by the field ending once a life is lost: from then on every waiting runner falls at once.
    bool lifeLost;

    // An empty waiting list; counts the members still with the party (the leader included) into the lives;
    // the life-loss count starts again while two or more are left; the name text shows the last one counted.
    void Awake();
    // The flag object follows the field flag, the carried icons hidden, the shot effects at rest, Refresh.
    void Start();
    // Icons for the lives, the stage, the figures of the members beyond the first, the shot interval.
    void Refresh();
    // The body held still, then the guard pass.
    void Update();
    // A live runner is shot at once when a shot is ready; one still standing waits in the list.
    void OnTriggerEnter(OxlenEngine::Collider* other);
    // The wake's count again, without the life-loss count's reset.
    void Recount();
    // The shot interval from the lives: 4 / (lives - 1), infinite at one life.
    void RecomputeInterval();
    // Two or more lives and the interval passed since the last shot.
    bool IsShotReady() const;
    // The shot clip, the clock noted, the next shown figure's effect.
    void FireShot();
    // Drops the waiting entries that are gone, runner-less or defeated, then shoots the first live one,
    // which stays listed until a later pass finds it defeated. Whether a shot was fired.
    bool DefeatNextWaiting();

private:
    void CountLives();
};

void RegisterLivesHud(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
