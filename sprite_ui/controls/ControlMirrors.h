#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "sprite_ui/sprites/SpriteMirrors.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct ControlBase;
struct FrameAnimDef;
struct KitTransitionList;
struct SpriteControlBase;

// The edit-time snapshot of a sprite control: the sprite's settings and the control's text settings. A text
// edited since the snapshot is shown again through the control's text setter; a new text depth offset moves
// the text child. The sprite settings are compared only when neither text setting changed.
struct SpriteControlBaseMirror : SpriteRootMirror
{
    ScriptingString* text;
    float textDepthOffset;

    void Mirror(SpriteRoot* sprite) override;
    bool DidChange(SpriteRoot* sprite) override;
};

// The edit-time snapshot of a control on a plain object: its text settings, checked as the sprite control's.
struct ControlBaseMirror : ScriptingObject
{
    ScriptingString* text;
    float textDepthOffset;

    void Construct() {}
    virtual void Mirror(ControlBase* control);
    virtual bool DidChange(ControlBase* control);
    virtual void Validate(ControlBase*) {}
};

// What editor tooling shows of one state: the first entry stays null; the state's animation definition
// (sprite controls only), its transitions and its text.
struct ControlStateEditInfo : ScriptingObject
{
    ScriptingObject* reserved;
    FrameAnimDef* stateAnimation;
    KitTransitionList* transitions;
    ScriptingString* stateText;

    void Construct() {}
    static ControlStateEditInfo* Make(FrameAnimDef* stateAnimation, KitTransitionList* transitions,
                                      ScriptingString* stateText);
};

// Registers the two snapshots and the state record (after the control bases and the sprite mirrors).
void RegisterControlMirrors(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
