#pragma once
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/director/graph/FrameData.h"
#include "Runtime/director/graph/PlayablePorts.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <cstdint>
#include <utility>

class DirectorPlayer;

// Play states: the walk tests only for playing.
constexpr int32_t kPlayStatePaused = 0;
constexpr int32_t kPlayStatePlaying = 1;

// Byte offset of the native pointer in the script object of a node (the script class "Playable"'s first
// field, right after the object header).
constexpr int32_t kPlayableNativePointerOffset = 16;

// A node of a playable graph: weighted input ports (the nodes it pulls from) and one output port (the node
// that consumes it). A native node has no script object; a scripted node is backed by an object of a script
// class derived from the script class "Playable" and forwards the script callbacks "PrepareFrame",
// "ProcessFrame", "OnSetTime" and "OnSetPlayState" that its class defines. Main thread only, except that the
// prepare walk of an all-native graph runs on a worker.
class Playable
{
public:
    // A native node without script class; with one, a scripted node: an object of the class made without
    // constructor and kept alive by a strong handle, announced to the DirectorManager, its callbacks looked
    // up. Either way one empty output port in a record of size class 0.
    explicit Playable(ScriptingClass* scriptClass = nullptr);
    // Returns its ports to the pool. Its neighbours keep their slots: the owner disconnects a node first.
    virtual ~Playable();
    Playable(const Playable&) = delete;
    Playable& operator=(const Playable&) = delete;

    // True when the script class has none of the four callbacks (always for a native node): the node may
    // then be prepared on a worker thread.
    virtual bool RunsWithoutScript() const;
    virtual void PrepareFrame(const DirectorFrameData& frame);
    // The script "OnSetTime" (as a float), then every connected input.
    virtual void SetTime(double time);
    virtual double GetTime() const;
    // Stores the state, calls the script "OnSetPlayState", then every connected input.
    virtual void SetPlayState(int32_t state);
    virtual int32_t GetPlayState() const;
    // Passes the two arguments on to every connected input; nothing of its own.
    virtual void ForwardToInputs(void* first, void* second);
    // The script "ProcessFrame" with the frame data and the player's user object.
    virtual void ProcessFrame(const DirectorFrameData& frame, DirectorPlayer* player, int32_t port);
    // Frees the strong handle of the script object.
    virtual void ReleaseScriptHandle();
    // Port -1 appends an input of weight 1.0 (growing the record first when count + 1 reaches its capacity);
    // an existing port takes the input unless it holds the player output marker; any other port is refused
    // without a report.
    virtual bool SetInputConnection(Playable* input, int32_t port);
    // Port -1 means port 0. An empty port, or one feeding a player, takes the output; an occupied one and a
    // port beyond the last are refused with their errors; ports below -1 are refused without a report.
    virtual bool SetOutputConnection(Playable* output, int32_t port);

    ScriptingObject* GetScriptObject() const { return m_ScriptObject; }
    int16_t GetScriptCallbacksIndex() const { return m_ScriptCallbacksIndex; }
    const PlayablePorts& GetPorts() const { return *m_Ports; }
    PlayablePorts& GetPorts() { return *m_Ports; }
    // Unique for the process's life: two nodes made one after the other at the same address differ in it.
    uint64_t GetCreationSerial() const { return m_CreationSerial; }
    // Clears the native pointer the script object holds, so that scripts see the node as gone.
    void ClearScriptObjectPointer();
    // The tag of the node family a library derives (the address of an object of that library's own), by which
    // it tells its nodes among a node's inputs; null for every other node.
    const void* GetFamilyTag() const { return m_FamilyTag; }

protected:
    void SetFamilyTag(const void* tag) { m_FamilyTag = tag; }

private:
    // Moves to a record of the next size class, or doubles both arrays of a class-4 record in place.
    void GrowPorts();
    // Invokes the callback of the slot (PlayableScriptCallbacks) with the arguments the caller added.
    template <typename AddArguments> void InvokeScriptCallback(int32_t callback, AddArguments addArguments);

    ScriptingObject* m_ScriptObject = nullptr;
    PlayablePorts* m_Ports = nullptr;
    int32_t m_PlayState = kPlayStatePlaying;
    int16_t m_ScriptCallbacksIndex = -1;
    ScriptingGCHandle m_ScriptHandle = 0;
    uint64_t m_CreationSerial;
    const void* m_FamilyTag = nullptr;
};

// A node in memory of the Director's label, and its destruction; scripted nodes are made this way, since the
// DirectorManager deletes them.
template <typename T, typename... Args> T* NewPlayable(Args&&... args)
{
    return OXLEN_NEW(T, kMemDirector, std::forward<Args>(args)...);
}
void DeletePlayable(Playable* playable);

// Connects the source's output port to the destination's input port: the destination (when it is a real
// node) takes the input, then the source (when not null) takes the output; true when every step taken
// succeeded. A failed second step leaves the first in place.
bool Connect(Playable* source, Playable* destination, int32_t sourcePort, int32_t destinationPort);
// Empties the input port and port 0 of the node that was connected there. A port outside the inputs reports
// "Attempt to disconnect invalid input (%d)". Nothing for a null node.
void DisconnectInput(Playable* node, int32_t port);
// Ignored for a negative weight or a port outside the inputs.
void SetInputWeight(Playable* node, int32_t port, float weight);
// -1.0 for a port outside the inputs.
float GetInputWeight(const Playable* node, int32_t port);
