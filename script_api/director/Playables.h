#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine::Experimental::Director
{
// The frame data a playable's callbacks receive: the graph's frame counter, time and previous time (seconds)
// and the time scale of its last advance. The engine fills it field by field (its layout is the engine's
// script frame record).
struct FrameData
{
    uint32_t m_FrameID;
    double m_Time;
    double m_PreviousTime;
    float m_TimeScale;
};

// A node's play state as "OnSetPlayState" receives it.
enum class PlayState : int32_t
{
    Paused = 0,
    Playing = 1,
};

// The base of script playables: a class derived from it is a node of a playable graph whose callbacks
// "PrepareFrame"(FrameData), "ProcessFrame"(FrameData, object), "OnSetTime"(float) and
// "OnSetPlayState"(PlayState) the engine calls when the class defines them. The object holds its native
// node, cleared once the engine deleted it.
struct Playable : ScriptingObject
{
    void* m_Ptr;
};

// The component that plays a playable graph.
struct DirectorPlayer : Behaviour
{
    void Construct() {}
};
} // namespace OxlenEngine::Experimental::Director

namespace OxlenEngine
{
void RegisterDirectorPlayables(script_runtime::ImageBuilder& image);
}
