/*
 * Detects edits written straight into a control's text fields and applies them to what is
 * displayed. Mirror stores the current values, and a later DidChange compares them with the
 * control and, on a difference, pushes the new value out before returning true. DidChange leaves
 * the stored text and depth offset as they were, so a caller has to run Mirror again or the same
 * edit is reported once more. The rest builds a small per-state record and registers the three
 * types with the script runtime.
 */
#include "sprite_ui/controls/ControlMirrors.h"

#include "Platform/script_runtime/Registration.h"
#include "sprite_ui/controls/ControlBase.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/support/KitStrings.h"
#include "sprite_ui/text/SpriteText.h"
#include "sprite_ui/tweens/KitTransition.h"

namespace SpriteUI
{
namespace
{
// The text check both snapshots share: an edited text is shown again through the control's setter; else a new
// depth offset moves the text child. Whether either changed.
template <typename Control>
bool TextSettingsChanged(ScriptingString* text, float textDepthOffset, Control* control)
{
    if (!NamesEqual(text, control->text))
    {
        // The setter is handed the value the field already holds, because the edit changed the
        // field without going through the setter.
        control->set_Text(control->text);
        return true;
    }
    // Exact comparison suits this, as the snapshot is a plain copy of the same field: 0.5 against
    // an untouched 0.5 gives false.
    if (textDepthOffset == control->textDepthOffset)
        return false;
    // A control may have no text child; the change is still reported, since the setting itself
    // differs.
    if (Exists(control->textChild))
        control->textChild->depthOffset = control->textDepthOffset;
    return true;
}
} // namespace

void SpriteControlBaseMirror::Mirror(SpriteRoot* sprite)
{
    SpriteRootMirror::Mirror(sprite);
    // The cast is unchecked, so the sprite passed in must be a SpriteControlBase.
    auto* control = static_cast<SpriteControlBase*>(sprite);
    text = control->text;
    textDepthOffset = control->textDepthOffset;
}

bool SpriteControlBaseMirror::DidChange(SpriteRoot* sprite)
{
    auto* control = static_cast<SpriteControlBase*>(sprite);
    if (TextSettingsChanged(text, textDepthOffset, control))
        return true;
    return SpriteRootMirror::DidChange(sprite);
}

// Keeps the string reference, not a copy of its characters. That is enough because script strings
// are immutable: an edit puts another string in the field.
void ControlBaseMirror::Mirror(ControlBase* control)
{
    text = control->text;
    textDepthOffset = control->textDepthOffset;
}

bool ControlBaseMirror::DidChange(ControlBase* control)
{
    return TextSettingsChanged(text, textDepthOffset, control);
}

// The arguments are stored as given, with no null checks.
ControlStateEditInfo* ControlStateEditInfo::Make(FrameAnimDef* stateAnimation, KitTransitionList* transitions,
                                                 ScriptingString* stateText)
{
    auto* info = script_runtime::New<ControlStateEditInfo>();
    info->stateAnimation = stateAnimation;
    info->transitions = transitions;
    info->stateText = stateText;
    return info;
}

void RegisterControlMirrors(script_runtime::ImageBuilder& image)
{
    // Construct is not declared by this type, so the name resolves to the inherited one.
    image.Class<SpriteControlBaseMirror, SpriteRootMirror>("", "SpriteControlBaseMirror")
        .Field<&SpriteControlBaseMirror::text>("text")
        .Field<&SpriteControlBaseMirror::textDepthOffset>("textDepthOffset")
        .Constructor<&SpriteControlBaseMirror::Construct>()
        .VirtualMethod<&SpriteControlBaseMirror::Mirror>("Mirror")
        .VirtualMethod<&SpriteControlBaseMirror::DidChange>("DidChange");
    image.Class<ControlBaseMirror, ScriptingObject>("", "ControlBaseMirror")
        .Field<&ControlBaseMirror::text>("text")
        .Field<&ControlBaseMirror::textDepthOffset>("textDepthOffset")
        .Constructor<&ControlBaseMirror::Construct>()
        .VirtualMethod<&ControlBaseMirror::Mirror>("Mirror")
        .VirtualMethod<&ControlBaseMirror::DidChange>("DidChange")
        .VirtualMethod<&ControlBaseMirror::Validate>("Validate");
    image.Class<ControlStateEditInfo, ScriptingObject>("", "ControlStateEditInfo")
        .Field<&ControlStateEditInfo::reserved>("reserved")
        .Field<&ControlStateEditInfo::stateAnimation>("stateAnimation")
        .Field<&ControlStateEditInfo::transitions>("transitions")
        .Field<&ControlStateEditInfo::stateText>("stateText")
        .Constructor<&ControlStateEditInfo::Construct>();
}
} // namespace SpriteUI
