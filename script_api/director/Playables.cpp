/*
 * Registers the script types of the playable graph and pins their memory layout at compile time.
 * The engine accesses these objects by fixed offsets, so a moved field stops the build instead of
 * corrupting data at run time.
 */
#include "script_api/director/Playables.h"

#include "Platform/script_runtime/Registration.h"

#include <cstddef>

namespace OxlenEngine
{
namespace director = Experimental::Director;

// The offsets the engine's Director writes and reads (its script frame record and the node's pointer).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(director::FrameData, m_FrameID) == 0);
// The 4-byte m_FrameID is followed by 4 bytes of padding, since the double needs 8-byte alignment.
static_assert(offsetof(director::FrameData, m_Time) == 8);
static_assert(offsetof(director::FrameData, m_PreviousTime) == 16);
static_assert(offsetof(director::FrameData, m_TimeScale) == 24);
// The last field ends at 24 + 4 = 28, rounded up to 32 by the same alignment.
static_assert(sizeof(director::FrameData) == 32);
// Fails if the ScriptingObject base changes size or a field is put before m_Ptr.
static_assert(offsetof(director::Playable, m_Ptr) == 16);
#pragma GCC diagnostic pop

void RegisterDirectorPlayables(script_runtime::ImageBuilder& image)
{
    constexpr const char* kNamespace = "OxlenEngine.Experimental.Director";
    image.ValueType<director::FrameData>(kNamespace, "FrameData")
        .Field<&director::FrameData::m_FrameID>("m_FrameID", kFieldAttributePrivate)
        .Field<&director::FrameData::m_Time>("m_Time", kFieldAttributePrivate)
        .Field<&director::FrameData::m_PreviousTime>("m_PreviousTime", kFieldAttributePrivate)
        .Field<&director::FrameData::m_TimeScale>("m_TimeScale", kFieldAttributePrivate);
    image.Enum<director::PlayState>(kNamespace, "PlayState");
    image.Class<director::Playable, ScriptingObject>(kNamespace, "Playable")
        .Field<&director::Playable::m_Ptr>("m_Ptr", kFieldAttributePrivate);
    image.Class<director::DirectorPlayer, Behaviour>(kNamespace, "DirectorPlayer")
        .Constructor<&director::DirectorPlayer::Construct>();
}
} // namespace OxlenEngine
