#pragma once
#include "script_api/math/Vector2.h"
#include "sprite_ui/controls/ControlMirrors.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
// The edit-time snapshot of a text field: the sprite control's, then its margins and its line mode. New
// margins or a new sprite size lay the text area out again; a new line mode sets the text's wrapping.
struct UITextFieldMirror : SpriteControlBaseMirror
{
    OxlenEngine::Vector2 margins;
    bool multiline;

    void Mirror(SpriteRoot* sprite) override;
    bool DidChange(SpriteRoot* sprite) override;
};

// Registers the snapshot (after the control mirrors and the text field).
void RegisterUITextFieldMirror(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
