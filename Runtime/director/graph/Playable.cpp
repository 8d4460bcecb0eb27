/*
 * Implements graph nodes that pass time, play state and frame calls to optional script callbacks,
 * and the functions that wire nodes together. Ports live in a pooled record that GrowPorts may
 * replace, so references into it do not survive an append. A callbacks index of -1 means no
 * script, 0 means nothing to call yet, and 1 or more selects a callback set. When a scripted node
 * is taken down, ClearScriptObjectPointer has to run before ReleaseScriptHandle, because it finds
 * the object through the handle.
 */
#include "Runtime/director/graph/Playable.h"

#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/director/manager/DirectorManager.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"

#include <atomic>

namespace
{
// Atomic, so that nodes created on different threads never draw the same serial; the first node
// gets 1.
std::atomic<uint64_t> g_NextCreationSerial{1};

// The native node a script playable object holds.
void SetNativePointer(ScriptingObject* object, Playable* node)
{
    *reinterpret_cast<Playable**>(reinterpret_cast<char*>(object) + kPlayableNativePointerOffset) = node;
}
} // namespace

// Each early return leaves the callbacks index at -1, so a node whose object or manager is
// unavailable behaves like one without script.
Playable::Playable(ScriptingClass* scriptClass)
    : m_Ports(TakePlayablePorts(0)), m_CreationSerial(g_NextCreationSerial.fetch_add(1))
{
    m_Ports->outputs.push_back(PlayableOutput{0, nullptr});
    if (scriptClass == nullptr)
        return;
    m_ScriptObject = ScriptingObjectNew(scriptClass);
    if (m_ScriptObject == nullptr)
        return;
    // The handle is taken right after creation, before further calls could let the garbage
    // collector reclaim the object.
    m_ScriptHandle = ScriptingGCHandleNew(m_ScriptObject);
    DirectorManager* manager = GetDirectorManager();
    if (manager == nullptr)
        return;
    // The pointer is written at a fixed byte offset, so the class must be known to have that
    // field.
    if (manager->IsPlayableScriptClass(scriptClass))
        SetNativePointer(m_ScriptObject, this);
    manager->AnnounceScriptedPlayable(this);
    m_ScriptCallbacksIndex = manager->GetScriptCallbacksIndex(scriptClass);
}

// Only the ports are given back here; the script handle and the object's native pointer have their
// own methods.
Playable::~Playable()
{
    ReturnPlayablePorts(m_Ports);
}

bool Playable::RunsWithoutScript() const
{
    return m_ScriptCallbacksIndex == -1;
}

template <typename AddArguments>
void Playable::InvokeScriptCallback(int32_t callback, AddArguments addArguments)
{
    // Index 0 ends here too, although RunsWithoutScript reports such a node as scripted.
    if (m_ScriptCallbacksIndex < 1 || m_ScriptObject == nullptr)
        return;
    DirectorManager* manager = GetDirectorManager();
    const PlayableScriptCallbacks* callbacks =
        manager != nullptr ? manager->GetScriptCallbacks(m_ScriptCallbacksIndex) : nullptr;
    if (callbacks == nullptr || callbacks->methods[callback] == nullptr)
        return;
    ScriptingInvocation invocation(callbacks->methods[callback]);
    invocation.target = m_ScriptObject;
    // Arguments are added only once a method is known to exist, so the caller's lambda does not
    // run for an undefined callback.
    addArguments(invocation.Arguments());
    ScriptingObject* exception = nullptr;
    invocation.Invoke(&exception);
}

void Playable::PrepareFrame(const DirectorFrameData& frame)
{
    // The local copy is passed by address and stays alive until the call has returned.
    ScriptFrameData scriptFrame = MakeScriptFrameData(frame);
    InvokeScriptCallback(PlayableScriptCallbacks::kPrepareFrame, [&scriptFrame](ScriptingArguments& arguments)
                         { arguments.AddStruct(&scriptFrame); });
}

void Playable::SetTime(double time)
{
    InvokeScriptCallback(PlayableScriptCallbacks::kOnSetTime, [time](ScriptingArguments& arguments)
                         { arguments.AddFloat(static_cast<float>(time)); });
    // The script receives the time narrowed to float, the inputs the full double. Ports are read
    // anew on each round, since a callback that connects an input may replace the record.
    for (size_t i = 0; i < m_Ports->inputs.size(); ++i)
        if (Playable* input = m_Ports->inputs[i].input; IsRealPlayable(input))
            input->SetTime(time);
}

// The base class stores no time, so this gives 0 whatever SetTime was passed.
double Playable::GetTime() const
{
    return 0.0;
}

void Playable::SetPlayState(int32_t state)
{
    // Stored before the callback, so a script that asks for the state already sees the new one.
    m_PlayState = state;
    InvokeScriptCallback(PlayableScriptCallbacks::kOnSetPlayState,
                         [state](ScriptingArguments& arguments) { arguments.AddEnum(state); });
    for (size_t i = 0; i < m_Ports->inputs.size(); ++i)
        if (Playable* input = m_Ports->inputs[i].input; IsRealPlayable(input))
            input->SetPlayState(state);
}

int32_t Playable::GetPlayState() const
{
    return m_PlayState;
}

// The base only recurses, so the arguments have an effect only where a derived node overrides
// this.
void Playable::ForwardToInputs(void* first, void* second)
{
    for (size_t i = 0; i < m_Ports->inputs.size(); ++i)
        if (Playable* input = m_Ports->inputs[i].input; IsRealPlayable(input))
            input->ForwardToInputs(first, second);
}

void Playable::ProcessFrame(const DirectorFrameData& frame, DirectorPlayer*, int32_t)
{
    // Index 0 is looked up again on each processed frame until it changes. PrepareFrame does no
    // such lookup, so its callback stays silent until this one has succeeded.
    if (m_ScriptCallbacksIndex == 0 && m_ScriptObject != nullptr)
        if (DirectorManager* manager = GetDirectorManager())
            m_ScriptCallbacksIndex =
                manager->GetScriptCallbacksIndex(ScriptingObjectGetClass(m_ScriptObject));
    ScriptFrameData scriptFrame = MakeScriptFrameData(frame);
    InvokeScriptCallback(PlayableScriptCallbacks::kProcessFrame,
                         [&scriptFrame, &frame](ScriptingArguments& arguments)
                         {
                             // The order matters: frame data first, then the user object, as the
                             // script method takes its parameters by position.
                             arguments.AddStruct(&scriptFrame);
                             arguments.AddObject(frame.userObject);
                         });
}

void Playable::ReleaseScriptHandle()
{
    ScriptingGCHandleFree(m_ScriptHandle);
    // Zero marks the handle as gone, which makes a later ClearScriptObjectPointer return at once.
    m_ScriptHandle = 0;
}

void Playable::ClearScriptObjectPointer()
{
    if (m_ScriptObject == nullptr || m_ScriptHandle == 0)
        return;
    ScriptingObject* target = ScriptingGCHandleGetTarget(m_ScriptHandle);
    DirectorManager* manager = GetDirectorManager();
    // The same class test as in the constructor, so only objects that have the field are written
    // to.
    if (target != nullptr && manager != nullptr &&
        manager->IsPlayableScriptClass(ScriptingObjectGetClass(target)))
        SetNativePointer(target, nullptr);
}

bool Playable::SetInputConnection(Playable* input, int32_t port)
{
    dynamic_array<PlayableInput>& inputs = m_Ports->inputs;
    if (port == -1)
    {
        // Grows one entry early: with capacity 4, the append that finds 3 inputs already moves to
        // a larger record.
        if (inputs.size() + 1 >= inputs.capacity())
            GrowPorts();
        // Goes through m_Ports again because GrowPorts may have returned the record the local
        // reference points into.
        m_Ports->inputs.push_back(PlayableInput{1.0f, input});
        return true;
    }
    if (port < -1 || static_cast<size_t>(port) >= inputs.size())
        return false;
    if (inputs[port].input == PlayerOutputMarker())
        return false;
    // Only the node is replaced; the port keeps its weight. A null input empties the port.
    inputs[port].input = input;
    return true;
}

bool Playable::SetOutputConnection(Playable* output, int32_t port)
{
    if (port == -1)
        port = 0;
    if (port < 0)
        return false;
    dynamic_array<PlayableOutput>& outputs = m_Ports->outputs;
    if (static_cast<size_t>(port) >= outputs.size())
    {
        ErrorString("attempting to explicitely set an output connection to a non-existing port");
        return false;
    }
    Playable* current = outputs[port].output;
    // The player marker counts as free. A port holding a real node refuses even null, which is why
    // DisconnectInput writes the slot directly.
    if (current != nullptr && current != PlayerOutputMarker())
    {
        ErrorString(
            Format("Cannot connect output %d, it is already connected, the tree topology will be invalid. "
                   "Disconnect it first",
                   port)
                .c_str());
        return false;
    }
    outputs[port].output = output;
    return true;
}

void Playable::GrowPorts()
{
    PlayablePorts* current = m_Ports;
    if (current->sizeClass + 1 < PlayablePorts::kSizeClassCount)
    {
        PlayablePorts* grown = TakePlayablePorts(current->sizeClass + 1);
        // Both arrays are copied before the old record goes back to the pool, where it may be
        // handed out again.
        grown->inputs.assign(current->inputs.begin(), current->inputs.end());
        grown->outputs.assign(current->outputs.begin(), current->outputs.end());
        ReturnPlayablePorts(current);
        m_Ports = grown;
        return;
    }
    // The largest size class has no successor, so its record stays and its arrays double, for
    // example from 16 to 32 entries.
    current->inputs.reserve(current->inputs.capacity() * 2);
    current->outputs.reserve(current->outputs.capacity() * 2);
}

// The label must match the one NewPlayable allocates with; the virtual destructor lets derived
// nodes be deleted through the base pointer.
void DeletePlayable(Playable* playable)
{
    OXLEN_DELETE(playable, kMemDirector);
}

bool Connect(Playable* source, Playable* destination, int32_t sourcePort, int32_t destinationPort)
{
    // A player marker as destination has no ports, so this step is skipped and only the source's
    // output records it. A null source empties the destination's port.
    if (IsRealPlayable(destination) && !destination->SetInputConnection(source, destinationPort))
        return false;
    if (source != nullptr && !source->SetOutputConnection(destination, sourcePort))
        return false;
    return true;
}

void DisconnectInput(Playable* node, int32_t port)
{
    if (node == nullptr)
        return;
    dynamic_array<PlayableInput>& inputs = node->GetPorts().inputs;
    if (port < 0 || static_cast<size_t>(port) >= inputs.size())
    {
        ErrorString(Format("Attempt to disconnect invalid input (%d)", port).c_str());
        return;
    }
    Playable* input = inputs[port].input;
    // The back link is cleared first, while the slot still names the node. The slot itself remains
    // with its weight, so later ports keep their numbers.
    if (IsRealPlayable(input) && !input->GetPorts().outputs.empty())
        input->GetPorts().outputs[0].output = nullptr;
    inputs[port].input = nullptr;
}

void SetInputWeight(Playable* node, int32_t port, float weight)
{
    // There is no upper limit: 1.5 is stored as given and scales everything below that port in a
    // walk.
    if (node == nullptr || weight < 0.0f)
        return;
    dynamic_array<PlayableInput>& inputs = node->GetPorts().inputs;
    if (port < 0 || static_cast<size_t>(port) >= inputs.size())
        return;
    inputs[port].weight = weight;
}

float GetInputWeight(const Playable* node, int32_t port)
{
    // As SetInputWeight refuses negative weights, -1 cannot be mistaken for one it stored.
    if (node == nullptr)
        return -1.0f;
    const dynamic_array<PlayableInput>& inputs = node->GetPorts().inputs;
    if (port < 0 || static_cast<size_t>(port) >= inputs.size())
        return -1.0f;
    return inputs[port].weight;
}
