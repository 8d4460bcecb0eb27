#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>
#include <string_view>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct AudioClip;
struct AudioSource;
struct Camera;
} // namespace OxlenEngine

namespace SpriteUI
{
struct SpriteBase;
struct SpriteText;
struct StateSpriteBase;
} // namespace SpriteUI

namespace Morrowcart
{
struct PickupTrigger;

// The arcade run's game loop: five members with portraits, health bars and status labels, a reserve that
// drains and starves the members once empty, timed sicknesses and ailments that drain health on the shared
// blink, a blinking message line, the window of active track segments around the vehicle, and the run's end
// (the fifth death or a wreck) or its goal.
struct ArcadeRunManager : OxlenEngine::MonoBehaviour
{
    static constexpr int32_t kMembers = 5;
    static constexpr int32_t kSegments = 20;

    ScriptingArrayOf<SpriteUI::StateSpriteBase*>* portraits;
    ScriptingArrayOf<SpriteUI::SpriteBase*>* healthBars;
    ScriptingArrayOf<SpriteUI::SpriteText*>* statusLabels;
    ScriptingArrayOf<ScriptingString*>* memberNames;
    ScriptingArrayOf<int32_t>* health;
    ScriptingArrayOf<float>* statusTimers;
    SpriteUI::SpriteText* messageText;
    float messageTimer;
    float messageBlinkTimer;
    float statusBlinkTimer;
    float reserveBlinkTimer;
    float blinkInterval;
    OxlenEngine::GameObject* bonusObject;
    OxlenEngine::GameObject* preBonusObject;
    OxlenEngine::GameObject* goalObject;
    OxlenEngine::GameObject* endPanel;
    OxlenEngine::GameObject* endPanel2;
    int32_t deadCount;
    OxlenEngine::Object* wreckPrefab;
    SpriteUI::SpriteText* reserveDisplay;
    float reserve;
    float reserveRate;
    OxlenEngine::AudioClip* goodClip;
    OxlenEngine::AudioClip* badClip;
    OxlenEngine::AudioSource* effectsSource;
    ScriptingArrayOf<PickupTrigger*>* pickupTriggers;
    ScriptingArrayOf<ScriptingArrayOf<OxlenEngine::GameObject*>*>* segments;
    OxlenEngine::Camera* camera;
    float cameraSize;
    ScriptingArrayOf<OxlenEngine::GameObject*>* segment0;
    ScriptingArrayOf<OxlenEngine::GameObject*>* segment1;
    ScriptingArrayOf<OxlenEngine::GameObject*>* segment2;
    ScriptingArrayOf<OxlenEngine::GameObject*>* segment3;
    ScriptingArrayOf<OxlenEngine::GameObject*>* segment4;
    ScriptingArrayOf<OxlenEngine::GameObject*>* segment5;
    ScriptingArrayOf<OxlenEngine::GameObject*>* segment6;
    ScriptingArrayOf<OxlenEngine::GameObject*>* segment7;
    ScriptingArrayOf<OxlenEngine::GameObject*>* segment8;
    ScriptingArrayOf<OxlenEngine::GameObject*>* segment9;
    ScriptingArrayOf<OxlenEngine::GameObject*>* segment10;
    ScriptingArrayOf<OxlenEngine::GameObject*>* segment11;
    ScriptingArrayOf<OxlenEngine::GameObject*>* segment12;
    ScriptingArrayOf<OxlenEngine::GameObject*>* segment13;
    ScriptingArrayOf<OxlenEngine::GameObject*>* segment14;
    ScriptingArrayOf<OxlenEngine::GameObject*>* segment15;
    ScriptingArrayOf<OxlenEngine::GameObject*>* segment16;
    ScriptingArrayOf<OxlenEngine::GameObject*>* segment17;
    ScriptingArrayOf<OxlenEngine::GameObject*>* segment18;
    ScriptingArrayOf<OxlenEngine::GameObject*>* segment19;

    static inline ArcadeRunManager* Instance;

    static void InitializeStatics() { Instance = nullptr; }
    static ArcadeRunManager* get_Instance() { return Instance; }

    // blinkInterval 0.25.
    void Construct();
    // The instance; the input camera; the camera's size kept; timers, labels and the end panel cleared; every
    // segment off, then the window around segment 0.
    void Start();
    // The input camera leaves the kit's input manager.
    void ReleaseInputCamera();
    // Debug key, camera size, reserve, message line, then each member's status and death.
    void Update();

    // Segments index - 2 to index + 1 on, index - 3 and index + 2 off, the others as they are; logged.
    void ShowSegmentsAround(int32_t index);
    void StrikeSickness();
    void StrikeAilment();
    void InjureRandomMember();
    void AddBonusReserve();
    void HealAll();
    void RandomGoodEvent();
    void RandomMixedEvent();
    void StartBonusMode();
    void ReachGoal();
    void EndRun();
    void HideReserveDisplay();

    // Living: the status label is not the dead marker.
    bool IsLiving(int32_t member);

private:
    // A random living member, drawn until one lives; -1 without drawing when nobody lives.
    int32_t PickLivingMember();
    void Afflict(int32_t member, std::string_view label, ScriptingString* message, float seconds);
    void ShowMessage(ScriptingString* message, float seconds);
    void ShowHealth(int32_t member);
    void PlayEffect(OxlenEngine::AudioClip* clip);
    void TickReserve(float deltaTime);
    void TickMessage(float deltaTime);
    void TickMember(int32_t member, float deltaTime);
    void SetSegmentActive(int32_t segment, bool active);
};

void RegisterArcadeRunManager(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
