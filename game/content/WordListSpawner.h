#pragma once
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct BoxCollider;
}

namespace SpriteUI
{
struct SpriteText;
}

namespace Morrowcart
{
struct WordLabel;

// Where the list sequence stands.
enum class SpawnerState : int32_t
{
    // The current list's heading is to be shown.
    Heading = 0,
    // The current list's words are being spawned.
    Spawning = 1,
    // Waiting until the labels under way have left, or counting down at the end.
    Draining = 2,
};

// Plays the ten word lists one after another: each list's heading slides in from beyond the left edge, then
// its words are drawn at random, one per interval, as labels placed at free heights just beyond the left
// edge, travelling right and parked in a pool once they have left. After the last list the closing heading
// comes, and 9 seconds of frame time later the follow-up scene. Positions are world units of the scene
// camera's view, x = 0 the middle of the screen.
struct WordListSpawner : OxlenEngine::MonoBehaviour
{
    SpawnerState state;
    ScriptingArrayOf<ScriptingList<ScriptingString*>*>* lists;
    ScriptingArrayOf<float>* intervals;
    int32_t listIndex;
    // Parked labels, first parked first.
    ScriptingList<WordLabel*>* pool;
    ScriptingList<ScriptingString*>* list0;
    ScriptingList<ScriptingString*>* list1;
    ScriptingList<ScriptingString*>* list2;
    ScriptingList<ScriptingString*>* list3;
    ScriptingList<ScriptingString*>* list4;
    ScriptingList<ScriptingString*>* list5;
    ScriptingList<ScriptingString*>* list6;
    ScriptingList<ScriptingString*>* list7;
    ScriptingList<ScriptingString*>* list8;
    ScriptingList<ScriptingString*>* list9;
    SpriteUI::SpriteText* heading;
    bool headingLeaving;
    OxlenEngine::GameObject* hitCounterObject;
    SpriteUI::SpriteText* hitCounterText;
    int32_t hitCount;
    float lastSpawnTime;
    // Its game object is shown with the heading of list 8.
    OxlenEngine::Component* extraObject;
    // 1 (normal) or 2 (double).
    float speedMultiplier;
    // Behaviours whose one float rate follows the multiplier.
    OxlenEngine::MonoBehaviour* linkedRateA;
    OxlenEngine::MonoBehaviour* linkedRateB;
    // The box colliders of the labels under way, in launch order.
    ScriptingList<OxlenEngine::BoxCollider*>* activeColliders;
    OxlenEngine::Object* labelPrefab;
    OxlenEngine::GameObject* currentLabelObject;
    int32_t spawnYMax;
    int32_t spawnYMin;
    int32_t leftEdge;
    OxlenEngine::Component* player;
    OxlenEngine::Vector3 playerTarget;
    bool playerMoving;
    float playerStep;
    float endDelay;
    int32_t startupFrames;

    // The initial values: speed multiplier 2, spawn heights -350 to 119, player step 1, end delay 9.
    void Construct();

    void Start();
    // The engine's per-frame message: CheckSkip, then Advance.
    void Update();
    // The first six calls stop the player object; the skip action leaves.
    void CheckSkip();
    void Leave();
    // The player's step, the heading's slide and one step of the list sequence.
    void Advance();
    void ShowHeading(int32_t index);
    // At most one word of the list, once the interval has passed since the last spawn.
    void TrySpawnWord(ScriptingList<ScriptingString*>* list, float interval);
    // Parks the label: into the pool, hidden, its collider out of the active ones, white, far away.
    void Recycle(WordLabel* label);
    bool RemoveActiveCollider(OxlenEngine::BoxCollider* collider);
    void RegisterHit();
    void SendHeadingOff();
    // Switches between normal and double speed, the linked rates with it.
    void ToggleSpeed();
    // Sends the player object up or down toward the pointer's height.
    void MoveToPointer();
    ScriptingList<OxlenEngine::BoxCollider*>* get_ActiveColliders() { return activeColliders; }
};

void RegisterWordListSpawner(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
