#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "support/TestEngineScripts.h"

// The game's script classes for the script asset and method cache tests ("Game.dll"): well- and
// ill-formed method signatures, classes that are no valid scripts, nested and namespaced classes.
namespace game_scripts
{
using test_engine::MonoBehaviour;
using Enumerator = ScriptingEnumeratorInterface;

struct ParameterUpdate : MonoBehaviour
{
    void Update(int32_t) {}
};
struct CoroutineStart : MonoBehaviour
{
    Enumerator* Start() { return nullptr; }
    Enumerator* Update() { return nullptr; }
};
struct OneTextureImage : MonoBehaviour
{
    void OnRenderImage(test_engine::RenderTexture*) {}
};
struct TextureAndIntImage : MonoBehaviour
{
    void OnRenderImage(test_engine::RenderTexture*, int32_t) {}
};
struct TwoTextureImage : MonoBehaviour
{
    void OnRenderImage(test_engine::RenderTexture*, test_engine::RenderTexture*) {}
};
struct StateWatcher : test_engine::StateMachineBehaviour
{
    void OnStateEnter(test_engine::Animator*, test_engine::AnimatorStateInfo*, int32_t, int32_t, int32_t) {}
    void OnStateExit(test_engine::Animator*, test_engine::AnimatorStateInfo*, int32_t) {}
    void OnStateMachineEnter(test_engine::Animator*, float) {}
};
struct Collider : MonoBehaviour
{
    void OnCollisionEnter(test_engine::Collision*) {}
    void OnTriggerStay() {}
};
struct BadMessages : MonoBehaviour
{
    void OnCollisionEnter(int32_t) {}
    void OnBecameVisible(int32_t) {}
    void OnCollisionStay(test_engine::Collision*, int32_t) {}
};
struct AnyMessage : MonoBehaviour
{
    void OnCollisionEnter(ScriptingObject*) {}
    void OnLevelWasLoaded(int32_t) {}
};
// Update(int) is declared before Update(): the first declared wins and is reported.
struct Overloads : MonoBehaviour
{
    void UpdateWithValue(int32_t) {}
    void Update() {}
};
struct BaseMover : MonoBehaviour
{
    void Update(int32_t) {}
    void Awake() {}
};
// Its own Update hides the base's.
struct Mover : BaseMover
{
    void Update() {}
};
struct Player : MonoBehaviour
{
};
struct GlobalPlayer : MonoBehaviour
{
};
struct Settings : test_engine::ScriptableObject
{
};
struct AbstractBehaviour : MonoBehaviour
{
};
struct Unrelated : ScriptingObject
{
    void Update() {}
};
struct Outer : MonoBehaviour
{
};
struct Inner : MonoBehaviour
{
};

inline void RegisterGameScripts(script_runtime::ImageBuilder& image)
{
    using namespace script_runtime;
    image.Class<ParameterUpdate, MonoBehaviour>("Game", "ParameterUpdate")
        .Method<&ParameterUpdate::Update>("Update");
    image.Class<CoroutineStart, MonoBehaviour>("Game", "CoroutineStart")
        .Method<&CoroutineStart::Start>("Start")
        .Method<&CoroutineStart::Update>("Update");
    image.Class<OneTextureImage, MonoBehaviour>("Game", "OneTextureImage")
        .Method<&OneTextureImage::OnRenderImage>("OnRenderImage");
    image.Class<TextureAndIntImage, MonoBehaviour>("Game", "TextureAndIntImage")
        .Method<&TextureAndIntImage::OnRenderImage>("OnRenderImage");
    image.Class<TwoTextureImage, MonoBehaviour>("Game", "TwoTextureImage")
        .Method<&TwoTextureImage::OnRenderImage>("OnRenderImage");
    image.Class<StateWatcher, test_engine::StateMachineBehaviour>("Game", "StateWatcher")
        .Method<&StateWatcher::OnStateEnter>("OnStateEnter")
        .Method<&StateWatcher::OnStateExit>("OnStateExit")
        .Method<&StateWatcher::OnStateMachineEnter>("OnStateMachineEnter");
    image.Class<Collider, MonoBehaviour>("Game", "Collider")
        .Method<&Collider::OnCollisionEnter>("OnCollisionEnter")
        .Method<&Collider::OnTriggerStay>("OnTriggerStay");
    image.Class<BadMessages, MonoBehaviour>("Game", "BadMessages")
        .Method<&BadMessages::OnCollisionEnter>("OnCollisionEnter")
        .Method<&BadMessages::OnBecameVisible>("OnBecameVisible")
        .Method<&BadMessages::OnCollisionStay>("OnCollisionStay");
    image.Class<AnyMessage, MonoBehaviour>("Game", "AnyMessage")
        .Method<&AnyMessage::OnCollisionEnter>("OnCollisionEnter")
        .Method<&AnyMessage::OnLevelWasLoaded>("OnLevelWasLoaded");
    image.Class<Overloads, MonoBehaviour>("Game", "Overloads")
        .Method<&Overloads::UpdateWithValue>("Update")
        .Method<&Overloads::Update>("Update");
    image.Class<BaseMover, MonoBehaviour>("Game", "BaseMover")
        .Method<&BaseMover::Update>("Update")
        .Method<&BaseMover::Awake>("Awake");
    image.Class<Mover, BaseMover>("Game", "Mover").Method<&Mover::Update>("Update");
    image.Class<Player, MonoBehaviour>("A.B", "Player");
    image.Class<GlobalPlayer, MonoBehaviour>("", "Player");
    image.Class<Settings, test_engine::ScriptableObject>("Game", "Settings");
    image.Class<AbstractBehaviour, MonoBehaviour>("Game", "AbstractBehaviour",
                                                  kTypeAttributePublic | kTypeAttributeAbstract);
    image.Class<Unrelated, ScriptingObject>("Game", "Unrelated").Method<&Unrelated::Update>("Update");
    ScriptingClass* outer = image.Class<Outer, MonoBehaviour>("Game", "Outer").Get();
    image.Class<Inner, MonoBehaviour>("Game", "Inner").NestedIn(outer);
}

constexpr const char* kImageName = "Game.dll";
} // namespace game_scripts
