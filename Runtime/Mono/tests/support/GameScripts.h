/*
 * Declares script classes and registers them in one script image, from method signatures that a
 * method cache has to judge to behaviours that log what is called on them. A test reads the
 * outcome from a log: Lifecycle, Messenger, Asset, Hooks and Runner share one vector, and Receiver
 * keeps its own. Logs, switches, the hook and the yielded object are function-local statics,
 * shared by all instances and kept between tests until reset. RegisterGameScripts needs the test
 * engine's classes to exist already, as base classes and parameter types come from there.
 */
#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Enumerator.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "support/TestEngineScripts.h"

#include <functional>
#include <string>
#include <vector>

// The game's script classes for the script asset and method cache tests ("Game.dll"): well- and
// ill-formed method signatures, classes that are no valid scripts, nested and namespaced classes.
namespace game_scripts
{
using test_engine::MonoBehaviour;
using Enumerator = ScriptingEnumeratorInterface;
using script_runtime::ScriptIterator;

struct ParameterUpdate : MonoBehaviour
{
    void Update(int32_t) {}
};
// Returning an enumerator is how a script method runs as a coroutine; here a one-time message and
// a per-frame one both do so. The bodies return null, so the class serves for examining
// signatures, not for running.
struct CoroutineStart : MonoBehaviour
{
    Enumerator* Start() { return nullptr; }
    Enumerator* Update() { return nullptr; }
};
// This and the next two differ only in the parameters of OnRenderImage: one texture, a texture and
// an int, two textures. The last has the same form as the method in Hooks.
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
// OnStateEnter has two ints more than the three-parameter form that OnStateExit uses, and
// OnStateMachineEnter has a float as its second parameter.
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
// Each method misses its message in another way: a wrong parameter type, a parameter where none
// belongs, and one parameter too many.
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
    // Needs a C++ name of its own because the address of an overloaded Update would be ambiguous
    // as a template argument; the registration calls it "Update".
    void UpdateWithValue(int32_t) {}
    void Update() {}
};
// The base has a parameter on Update and a plain Awake. Mover replaces the first and inherits the
// second, so a lookup has to take Update from Mover and Awake from here.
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
// Has a well-formed Update but does not derive from MonoBehaviour.
struct Unrelated : ScriptingObject
{
    void Update() {}
};
struct Outer : MonoBehaviour
{
};

// Logs every fixed method it gets, with its label; switches make Awake throw or destroy its game object
// and OnDestroy destroy the behaviour again.
struct Lifecycle : MonoBehaviour
{
    int32_t label;

    struct Switches
    {
        bool awakeThrows = false;
        bool awakeDestroysGameObject = false;
        bool onDestroyDestroysBehaviour = false;
    };
    // Static, so a switch set by a test acts on every Lifecycle instance and stays set until it is
    // put back.
    static Switches& Settings()
    {
        static Switches switches;
        return switches;
    }
    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }
    // With label 3, Awake leaves "Awake 3", which tells instances apart in the shared log.
    void Record(const char* what) { Log().push_back(std::string(what) + " " + std::to_string(label)); }
    ::Component* Owner() { return static_cast<::Component*>(ScriptingObjectGetCachedPtr(this)); }

    // Logs first, so the entry is there even when a switch cuts the method short. With both Awake
    // switches on, the game object is destroyed and then the exception is thrown.
    void Awake()
    {
        Record("Awake");
        if (Settings().awakeDestroysGameObject)
            DestroyObjectImmediate(Owner()->GetGameObject(), false);
        // Runs after the possible destruction, so it must not touch Owner() or its game object; it
        // uses only the static switches.
        if (Settings().awakeThrows)
            script_runtime::RaiseCoreException("System", "InvalidOperationException", "no waking");
    }
    void OnEnable() { Record("OnEnable"); }
    void Main() { Record("Main"); }
    void Start() { Record("Start"); }
    void Update() { Record("Update"); }
    void LateUpdate() { Record("LateUpdate"); }
    void FixedUpdate() { Record("FixedUpdate"); }
    void OnDisable() { Record("OnDisable"); }
    void OnDestroy()
    {
        Record("OnDestroy");
        // The behaviour is already being destroyed here, so this asks for it a second time from
        // inside the first. The switch stays on: if the inner call ran OnDestroy again, the method
        // would recurse.
        if (Settings().onDestroyDestroysBehaviour)
            DestroyObjectImmediate(Owner(), false);
    }
};

// Logs "Ping <label>" (or "Pong <label>") into the lifecycle log; Ping then runs the hook the test set (it
// may change the hierarchy).
struct Messenger : MonoBehaviour
{
    int32_t label;

    static std::function<void(Messenger&)>& Hook()
    {
        static std::function<void(Messenger&)> hook;
        return hook;
    }
    ::Component* Owner() { return static_cast<::Component*>(ScriptingObjectGetCachedPtr(this)); }
    void Ping()
    {
        Lifecycle::Log().push_back("Ping " + std::to_string(label));
        // An empty std::function throws when called, hence the test. The hook runs last, so
        // nothing touches this object after a change it makes. It must not replace itself in
        // Hook() while running.
        if (Hook())
            Hook()(*this);
    }
    void Pong() { Lifecycle::Log().push_back("Pong " + std::to_string(label)); }
    // Keeps what it was given.
    static ScriptingObject*& Inspected()
    {
        // Starts null and is overwritten by each call of Inspect, including with null, so a test
        // that expects a call should set it to a known value first.
        static ScriptingObject* inspected = nullptr;
        return inspected;
    }
    static void Inspect(ScriptingObject* object) { Inspected() = object; }
};

// A scriptable object logging its enable and disable.
struct Asset : test_engine::ScriptableObject
{
    void Awake() { Lifecycle::Log().push_back("Asset Awake"); }
    void OnEnable() { Lifecycle::Log().push_back("Asset OnEnable"); }
    void OnDisable() { Lifecycle::Log().push_back("Asset OnDisable"); }
};

// A scriptable object of the global namespace.
struct Preferences : test_engine::ScriptableObject
{
};

// The methods other subsystems drive, logged.
struct Hooks : MonoBehaviour
{
    void OnRenderObject() { Lifecycle::Log().push_back("OnRenderObject"); }
    void OnGUI() { Lifecycle::Log().push_back("OnGUI"); }
    void OnRenderImage(test_engine::RenderTexture*, test_engine::RenderTexture*)
    {
        Lifecycle::Log().push_back("OnRenderImage");
    }
    // The one method here that leaves no entry, so the log cannot show whether it was called.
    void OnAudioFilterRead(ScriptingArrayOf<float>*, int32_t) {}
    void Start() { Lifecycle::Log().push_back("Hooks Start"); }
};

// Its constructor throws after setting its field.
struct ThrowingConstructor : MonoBehaviour
{
    int32_t constructed;
    void Construct()
    {
        // Set before the throw, so a 1 shows that the constructor ran although it failed.
        constructed = 1;
        script_runtime::RaiseCoreException("System", "ArgumentException", "cannot construct");
    }
};

// Records what its methods receive.
struct Receiver : MonoBehaviour
{
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }
    // std::to_string prints six decimals, so 1.5 becomes "float 1.500000"; the leading word shows
    // which method got the value.
    void TakeFloat(float value) { Calls().push_back("float " + std::to_string(value)); }
    void TakeDouble(double value) { Calls().push_back("double " + std::to_string(value)); }
    void TakeInt(int32_t value) { Calls().push_back("int " + std::to_string(value)); }
    void TakeString(ScriptingString*) { Calls().push_back("string"); }
    void TakeCollision(test_engine::Collision*) { Calls().push_back("collision"); }
    void NoParameters() { Calls().push_back("none"); }
    void TwoParameters(int32_t, int32_t) { Calls().push_back("two"); }
    void OnCollisionEnter() { Calls().push_back("OnCollisionEnter"); }
    void OnCollisionExit(test_engine::Collision* collision)
    {
        Calls().push_back(collision != nullptr ? "OnCollisionExit with a collision"
                                               : "OnCollisionExit with null");
    }
    void OnAnimatorMove() { Calls().push_back("OnAnimatorMove"); }
    void OnControllerColliderHit(test_engine::Collision*) { Calls().push_back("OnControllerColliderHit"); }
    void OnLevelWasLoaded(int32_t level) { Calls().push_back("OnLevelWasLoaded " + std::to_string(level)); }
    static void StaticAction() { Calls().push_back("static"); }
};

// Coroutines that log their steps; the yielded values come from the test through statics.
struct Runner : MonoBehaviour
{
    static std::vector<std::string>& Log() { return Lifecycle::Log(); }
    static ScriptingObject*& Awaited()
    {
        static ScriptingObject* awaited = nullptr;
        return awaited;
    }

    void Update() { Log().push_back("Update"); }
    // The co_return is needed although nothing follows it: a co_ keyword in the body is what makes
    // this a coroutine and not a plain function that returns no iterator.
    ScriptIterator EndsAtOnce()
    {
        Log().push_back("EndsAtOnce");
        co_return;
    }
    ScriptIterator YieldNull()
    {
        Log().push_back("YieldNull 1");
        co_yield nullptr;
        Log().push_back("YieldNull 2");
    }
    ScriptIterator WaitSeconds(float seconds)
    {
        auto* wait = script_runtime::New<test_engine::WaitForSeconds>();
        wait->seconds = seconds;
        co_yield wait;
        Log().push_back("WaitSeconds done");
    }
    ScriptIterator WaitEndOfFrame()
    {
        co_yield script_runtime::New<test_engine::WaitForEndOfFrame>();
        Log().push_back("EndOfFrame done");
    }
    // Yields what the test put in Awaited (a coroutine handle or an operation handle).
    ScriptIterator WaitForAwaited(int32_t label)
    {
        // Awaited() is read when the body gets here, so the test has to set it before this step.
        // The label tells apart several coroutines that wait for one object.
        co_yield Awaited();
        Log().push_back("awaited done " + std::to_string(label));
    }
    ScriptIterator ThrowsOnSecondStep()
    {
        // The first step succeeds; the exception comes out of the resumption that follows, not out
        // of starting the coroutine.
        co_yield nullptr;
        script_runtime::RaiseCoreException("System", "NotSupportedException", "coroutine failed");
    }
    ScriptIterator Forever()
    {
        // Leaves one entry per step and does not end by itself; it stops only when the coroutine
        // is no longer resumed.
        for (;;)
        {
            Log().push_back("Forever");
            co_yield nullptr;
        }
    }
};

// Counts its updates (the benchmark's script behaviour).
struct Counter : MonoBehaviour
{
    int32_t count;
    void Update() { ++count; }
};
struct Inner : MonoBehaviour
{
};
// A script class named like an engine class ("Game.Transform").
struct TransformNamedScript : MonoBehaviour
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
    // The int version has to stay first: both entries are named "Update", and the order of these
    // calls is the order of declaration.
    image.Class<Overloads, MonoBehaviour>("Game", "Overloads")
        .Method<&Overloads::UpdateWithValue>("Update")
        .Method<&Overloads::Update>("Update");
    image.Class<BaseMover, MonoBehaviour>("Game", "BaseMover")
        .Method<&BaseMover::Update>("Update")
        .Method<&BaseMover::Awake>("Awake");
    // Lists Update alone; Awake is reached through the BaseMover parent, registered just above.
    image.Class<Mover, BaseMover>("Game", "Mover").Method<&Mover::Update>("Update");
    // Two classes named Player, told apart only by namespace: "A.B" here and the empty one next.
    image.Class<Player, MonoBehaviour>("A.B", "Player");
    image.Class<GlobalPlayer, MonoBehaviour>("", "Player");
    image.Class<Settings, test_engine::ScriptableObject>("Game", "Settings");
    image.Class<AbstractBehaviour, MonoBehaviour>("Game", "AbstractBehaviour",
                                                  kTypeAttributePublic | kTypeAttributeAbstract);
    image.Class<Unrelated, ScriptingObject>("Game", "Unrelated").Method<&Unrelated::Update>("Update");
    image.Class<Lifecycle, MonoBehaviour>("Game", "Lifecycle")
        .Field<&Lifecycle::label>("label")
        .Method<&Lifecycle::Awake>("Awake")
        .Method<&Lifecycle::OnEnable>("OnEnable")
        .Method<&Lifecycle::Main>("Main")
        .Method<&Lifecycle::Start>("Start")
        .Method<&Lifecycle::Update>("Update")
        .Method<&Lifecycle::LateUpdate>("LateUpdate")
        .Method<&Lifecycle::FixedUpdate>("FixedUpdate")
        .Method<&Lifecycle::OnDisable>("OnDisable")
        .Method<&Lifecycle::OnDestroy>("OnDestroy");
    // One C++ method goes by many names that differ in length and content: 4, 8, 12, 15 and 71
    // characters of plain ASCII, and names with "ö" as the 2nd, 10th or 13th character. Outside
    // ASCII, characters and UTF-8 bytes differ in number: "Pöng" has 4 characters but 5 bytes.
    image.Class<Messenger, MonoBehaviour>("Game", "Messenger")
        .Field<&Messenger::label>("label")
        .Method<&Messenger::Ping>("Ping")
        .Method<&Messenger::Pong>("Pong")
        .Method<&Messenger::Pong>("Pöng")
        .Method<&Messenger::Pong>("PongUnderANameLongerThanTheSixtyFourUnitsThatAreCopiedWithoutConverting")
        .Method<&Messenger::Pong>("PongLong")
        .Method<&Messenger::Pong>("PongLongPong")
        .Method<&Messenger::Pong>("PongLongPongLon")
        .Method<&Messenger::Pong>("Pöngerish")
        .Method<&Messenger::Pong>("PongLongPöng")
        .Method<&Messenger::Pong>("PongLongPongö")
        .Method<&Messenger::Inspect>("Inspect");
    image.Class<Asset, test_engine::ScriptableObject>("Game", "Asset")
        .Method<&Asset::Awake>("Awake")
        .Method<&Asset::OnEnable>("OnEnable")
        .Method<&Asset::OnDisable>("OnDisable");
    image.Class<Preferences, test_engine::ScriptableObject>("", "Preferences");
    image.Class<Hooks, MonoBehaviour>("Game", "Hooks")
        .Method<&Hooks::OnRenderObject>("OnRenderObject")
        .Method<&Hooks::OnGUI>("OnGUI")
        .Method<&Hooks::OnRenderImage>("OnRenderImage")
        .Method<&Hooks::OnAudioFilterRead>("OnAudioFilterRead")
        .Method<&Hooks::Start>("Start");
    image.Class<ThrowingConstructor, MonoBehaviour>("Game", "ThrowingConstructor")
        .Field<&ThrowingConstructor::constructed>("constructed")
        .Constructor<&ThrowingConstructor::Construct>();
    image.Class<Receiver, MonoBehaviour>("Game", "Receiver")
        .Method<&Receiver::TakeFloat>("TakeFloat")
        .Method<&Receiver::TakeDouble>("TakeDouble")
        .Method<&Receiver::TakeInt>("TakeInt")
        .Method<&Receiver::TakeString>("TakeString")
        .Method<&Receiver::TakeCollision>("TakeCollision")
        .Method<&Receiver::NoParameters>("NoParameters")
        .Method<&Receiver::TwoParameters>("TwoParameters")
        .Method<&Receiver::OnCollisionEnter>("OnCollisionEnter")
        .Method<&Receiver::OnCollisionExit>("OnCollisionExit")
        .Method<&Receiver::OnAnimatorMove>("OnAnimatorMove")
        .Method<&Receiver::OnControllerColliderHit>("OnControllerColliderHit")
        .Method<&Receiver::OnLevelWasLoaded>("OnLevelWasLoaded")
        .Method<&Receiver::StaticAction>("StaticAction");
    image.Class<Runner, MonoBehaviour>("Game", "Runner")
        .Method<&Runner::Update>("Update")
        .Method<&Runner::EndsAtOnce>("EndsAtOnce")
        .Method<&Runner::YieldNull>("YieldNull")
        .Method<&Runner::WaitSeconds>("WaitSeconds")
        .Method<&Runner::WaitEndOfFrame>("WaitEndOfFrame")
        .Method<&Runner::WaitForAwaited>("WaitForAwaited")
        .Method<&Runner::ThrowsOnSecondStep>("ThrowsOnSecondStep")
        .Method<&Runner::Forever>("Forever");
    image.Class<Counter, MonoBehaviour>("Game", "Counter")
        .Field<&Counter::count>("count")
        .Method<&Counter::Update>("Update");
    // The record is kept because Inner names it as its enclosing class, so Outer has to be
    // registered first.
    ScriptingClass* outer = image.Class<Outer, MonoBehaviour>("Game", "Outer").Get();
    image.Class<Inner, MonoBehaviour>("Game", "Inner").NestedIn(outer);
    // The C++ name is not the script name: a lookup has to ask for "Transform" in the "Game"
    // namespace.
    image.Class<TransformNamedScript, MonoBehaviour>("Game", "Transform");
}

constexpr const char* kImageName = "Game.dll";
} // namespace game_scripts
