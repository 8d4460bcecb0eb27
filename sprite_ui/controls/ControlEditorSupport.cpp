// The control bases' edit-time support: the settings mirror checks and what editor tooling reads of the
// states.
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/application/Application.h"
#include "sprite_ui/controls/ControlBase.h"
#include "sprite_ui/controls/ControlMirrors.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/support/KitArrays.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

void SpriteControlBase::CheckEditorChanges()
{
    if (api::Application::get_isPlaying())
        return;
    // Start is run here while editing, ahead of the replay, whenever the camera's pixel size is
    // not there yet.
    if (LacksCameraPixelSize())
        Start();
    ReplayEditorChanges<SpriteControlBaseMirror>();
}

ScriptingArrayOf<ScriptingString*>* SpriteControlBase::ListStateNames()
{
    ScriptingArrayOf<FrameAnimDef*>* states = get_States();
    // Null states give an empty array, not null. A null entry is skipped without closing the gap,
    // so a name's index stays the state's number.
    const size_t count = states != nullptr ? states->length : 0;
    ScriptingArrayOf<ScriptingString*>* names = NewKitArray<ScriptingString*>(count);
    for (size_t index = 0; index < count; ++index)
        if (FrameAnimDef* state = (*states)[index])
            (*names)[index] = state->name;
    return names;
}

ControlStateEditInfo* SpriteControlBase::GetStateEditInfo(int32_t state)
{
    ScriptingArrayOf<FrameAnimDef*>* states = get_States();
    // A negative or too large state gives a null definition, yet its transitions and text are
    // still requested with the same number.
    FrameAnimDef* definition =
        states != nullptr && state >= 0 && static_cast<uint64_t>(state) < states->length
            ? (*states)[static_cast<size_t>(state)]
            : nullptr;
    return ControlStateEditInfo::Make(definition, GetStateTransitions(state), GetStateText(state));
}

ControlStateEditInfo* ControlBase::GetStateEditInfo(int32_t state)
{
    return ControlStateEditInfo::Make(nullptr, GetStateTransitions(state), GetStateText(state));
}

void ControlBase::SyncMirror()
{
    if (api::Application::get_isPlaying())
        return;
    if (controlMirror == nullptr)
    {
        controlMirror = script_runtime::New<ControlBaseMirror>();
        controlMirror->Mirror(this);
    }
    // Validate runs before the comparison, so anything it alters in the control is covered by
    // DidChange and by the new snapshot. Without retaking the snapshot, the same difference would
    // be found again at the next call.
    controlMirror->Validate(this);
    if (controlMirror->DidChange(this))
        controlMirror->Mirror(this);
}
} // namespace SpriteUI
