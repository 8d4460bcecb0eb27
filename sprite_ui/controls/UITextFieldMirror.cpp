/*
 * Detects edits made to a text field outside play mode by comparing it with a snapshot, and
 * applies them to the field and its text.
 */
#include "sprite_ui/controls/UITextFieldMirror.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/application/Application.h"
#include "sprite_ui/controls/UITextField.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/text/SpriteText.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

void UITextFieldMirror::Mirror(SpriteRoot* sprite)
{
    SpriteControlBaseMirror::Mirror(sprite);
    auto* field = static_cast<UITextField*>(sprite);
    margins = field->margins;
    multiline = field->multiline;
}

bool UITextFieldMirror::DidChange(SpriteRoot* sprite)
{
    auto* field = static_cast<UITextField*>(sprite);
    // The size counts as well, since the corners derive from it. SetMargins must come first, as
    // UpdateClippingRect reads the corners it sets. Storing the margins here keeps a later call
    // from treating them as new.
    if (margins.x != field->margins.x || margins.y != field->margins.y || width != field->width ||
        height != field->height)
    {
        field->SetMargins(field->margins);
        field->UpdateClippingRect();
        margins = field->margins;
    }
    // With the line mode unchanged, the base decides the result, even after new margins. A changed
    // mode reports true without asking the base.
    if (multiline == field->multiline)
        return SpriteControlBaseMirror::DidChange(sprite);
    if (Exists(field->textChild))
    {
        field->textChild->multiline = field->multiline;
        field->textChild->Refresh();
    }
    return true;
}

void UITextField::CheckEditorChanges()
{
    if (api::Application::get_isPlaying())
        return;
    if (LacksCameraPixelSize())
        Start();
    ReplayEditorChanges<UITextFieldMirror>();
}

void RegisterUITextFieldMirror(script_runtime::ImageBuilder& image)
{
    image.Class<UITextFieldMirror, SpriteControlBaseMirror>("", "UITextFieldMirror")
        .Field<&UITextFieldMirror::margins>("margins")
        .Field<&UITextFieldMirror::multiline>("multiline")
        .Constructor<&UITextFieldMirror::Construct>()
        .VirtualMethod<&UITextFieldMirror::Mirror>("Mirror")
        .VirtualMethod<&UITextFieldMirror::DidChange>("DidChange");
}
} // namespace SpriteUI
