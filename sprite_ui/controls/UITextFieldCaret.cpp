/*
 * Keeps a text field's text and caret cut to the visible area and brings the insertion point into
 * view. SetMargins works out two corners in the field's local space, and UpdateClippingRect turns
 * them into the world rectangle clippingRect, which is handed to both the text and the caret.
 * Moves of the insertion point end in PositionCaret, which lets ScrollToShow shift the text first
 * and then puts the caret on the point. The plain index insertion drives all of this, so it has to
 * be up to date before PositionCaret runs. The caret is optional: without one, only the text
 * scrolls.
 */
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/materials/Materials.h"
#include "script_api/math/Mathf.h"
#include "script_api/math/Rect.h"
#include "script_api/meshes/MeshComponents.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/ButtonSupport.h"
#include "sprite_ui/controls/ControlSupport.h"
#include "sprite_ui/controls/FillParts.h"
#include "sprite_ui/controls/TextFieldTexts.h"
#include "sprite_ui/controls/UITextField.h"
#include "sprite_ui/input/InterfaceCalls.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/sprites/ChildStateSprite.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/SpriteBatchManager.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/support/KitStrings.h"
#include "sprite_ui/text/SpriteText.h"
#include "sprite_ui/tweens/KitTransition.h"

#include <cmath>
#include <string>

// The text field's text area (the sprite less its margins), the clipping of the text and the caret to it, the
// caret sprite, its placement before the character at the insertion point and the scrolling that keeps that
// point inside the area.

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// The nine anchors by column: 0, 3, 6 left; 1, 4, 7 centre; 2, 5, 8 right.
enum class AnchorColumn
{
    Left,
    Centre,
    Right,
    None,
};

// Relies on AnchorColumn listing Left, Centre and Right as 0, 1 and 2, so that the remainder by 3
// is the column: anchor 5 gives 2, which is Right. Values outside 0 to 8 have no column.
AnchorColumn ColumnOf(TextAnchorPoint anchor)
{
    const int32_t value = static_cast<int32_t>(anchor);
    if (value < 0 || value > 8)
        return AnchorColumn::None;
    return static_cast<AnchorColumn>(value % 3);
}

// The world point the given number of lines above the text's insertion point (below for a negative count).
api::Vector3 PointLinesAway(SpriteText* text, int32_t plainIndex, float lines)
{
    api::Transform* textTransform = text->get_transform();
    const api::Vector3 current = text->GetInsertionPointPos(text->PlainIndexToDisplayIndex(plainIndex));
    // The line span is in the text's own units, so the world scale turns it into a world distance,
    // and the text's up axis keeps the step right for a rotated field.
    const api::Vector3 step = api::Vector3::op_MultiplyVectorScalar(
        textTransform->get_up(), lines * text->get_LineSpan() * textTransform->get_lossyScale().y);
    return api::Vector3::op_Addition(current, step);
}

bool HasAnimations(StateSpriteBase* sprite)
{
    return sprite->animations != nullptr && sprite->animations->length > 0;
}
} // namespace

// Entry 1 of stateTransitions belongs to the caret, as entry 1 of stateAnimations does in
// CreateCaret. Callers must expect null.
KitTransition* UITextField::CaretTransition()
{
    KitTransitionList* caretList = StateEntry(stateTransitions, 1);
    return caretList != nullptr ? StateEntry(caretList->list, 0) : nullptr;
}

// Lays out the area around the sprite's centre, with y growing upwards. With the centre at 0, a
// size of 100 by 40 and margins of 5 and 3, the corners become (-45, 17) and (45, -17). They are
// stored even when there is no text yet. The clipping rectangle is not rebuilt here, so
// UpdateClippingRect has to follow.
void UITextField::SetMargins(api::Vector2 value)
{
    margins = value;
    const api::Vector3 centre = GetCenterPoint();
    clipTopLeft = {centre.x + value.x - width * 0.5f, centre.y - value.y + height * 0.5f};
    clipBottomRight = {centre.x - value.x + width * 0.5f, centre.y + value.y - height * 0.5f};
    if (!Exists(textChild))
        return;
    // A single-line text keeps a maxWidth of 0; only a multiline one gets a width measured from
    // its home position and the corners.
    float wrapWidth = 0.0f;
    if (multiline)
    {
        switch (ColumnOf(textChild->anchor))
        {
        case AnchorColumn::Left:
            wrapWidth = clipBottomRight.x - textHome.x;
            break;
        case AnchorColumn::Centre:
            wrapWidth = 2.0f * (clipBottomRight.x - clipTopLeft.x) - 2.0f * std::fabs(textHome.x);
            break;
        case AnchorColumn::Right:
            wrapWidth = textHome.x - clipTopLeft.x;
            break;
        case AnchorColumn::None:
            break;
        }
        // The width so far is in the field's units while maxWidth is in the text's: 90 units of
        // room at a text scale of 0.5 become 180.
        wrapWidth /= textChild->get_transform()->get_localScale().x;
    }
    textChild->maxWidth = wrapWidth;
    textChild->Refresh();
}

// Has to run again whenever the corners, the outer clip or the field's transform change, because
// the result is in world space. Without a text nothing is updated, the caret's clip included.
void UITextField::UpdateClippingRect()
{
    if (!Exists(textChild))
        return;
    float left = clipTopLeft.x;
    float top = clipTopLeft.y;
    float right = clipBottomRight.x;
    float bottom = clipBottomRight.y;
    if (clipped)
    {
        const api::Rect own = localClipRect;
        const float areaLeft = left;
        const float areaRight = right;
        const float areaTop = top;
        const float areaBottom = bottom;
        // Clamping both edges of the outer clip to the area gives their overlap. For an area from
        // -45 to 45, a clip from -20 to 80 leaves -20 to 45, while one from 60 to 80 puts both
        // edges at 45, an empty width and not an inverted one.
        left = api::Mathf::ClampFloat(own.get_xMin(), areaLeft, areaRight);
        right = api::Mathf::ClampFloat(own.get_xMax(), areaLeft, areaRight);
        top = api::Mathf::ClampFloat(own.get_yMax(), areaBottom, areaTop);
        bottom = api::Mathf::ClampFloat(own.get_yMin(), areaBottom, areaTop);
    }
    Rect3D area{};
    area.FromRect(api::Rect::MinMaxRect(left, bottom, right, top));
    area.MultFast(get_transform()->get_localToWorldMatrix());
    clippingRect = area;
    textChild->set_ClippingRect(clippingRect);
    if (Exists(caretSprite))
        caretSprite->SetClippingRect(clippingRect);
}

// Each call builds a new child object and overwrites caretSprite. The caret stays hidden until
// ShowCaret or Hide(false) on a focused field reveals it.
void UITextField::CreateCaret()
{
    api::GameObject* own = get_gameObject();
    const std::string ownName = script_runtime::StringToUtf8(own->get_name());
    auto* caretObject = script_runtime::New<api::GameObject>();
    caretObject->ConstructWithName(ScriptingStringNew((ownName + TextFieldTexts::kCaretSuffix).c_str()));
    api::Transform* caretTransform = caretObject->get_transform();
    // The parent is set first, so the local values below are relative to the field and the caret
    // starts at its origin.
    caretTransform->set_parentInternal(get_transform());
    caretTransform->set_localPosition({0.0f, 0.0f, 0.0f});
    caretTransform->set_localRotation(api::Quaternion::get_identity());
    caretTransform->set_localScale({1.0f, 1.0f, 1.0f});
    caretObject->set_layer(own->get_layer());
    caretSprite = api::AsInstanceOf<ChildStateSprite>(
        caretObject->Internal_AddComponentWithType(api::SystemTypeOf<ChildStateSprite>()));

    caretSprite->plane = plane;
    caretSprite->persistent = persistent;
    caretSprite->offset = caretOffset;
    caretSprite->SetAnchor(static_cast<AnchorPoint>(caretAnchor));

    if (managed && Exists(manager))
    {
        caretSprite->set_Managed(true);
        manager->AddSprite(caretSprite);
        // One layer above the field, so that the caret is drawn over it. An unmanaged caret shares
        // the field's material instead.
        caretSprite->SetDrawLayer(drawLayer + 1);
    }
    else if (managed)
    {
        LogKitError(TextFieldTexts::kNoBatchManagerBefore + ownName + TextFieldTexts::kNoBatchManagerAfter);
    }
    else if (caretSprite->spriteMesh != nullptr)
    {
        auto* renderer = own->GetComponent<api::MeshRenderer>();
        auto* caretRenderer = caretObject->GetComponent<api::MeshRenderer>();
        if (Exists(renderer) && Exists(caretRenderer))
            caretRenderer->set_sharedMaterial(renderer->get_sharedMaterial());
    }

    caretSprite->autoResize = autoResize;
    if (pixelPerfect)
        caretSprite->pixelPerfect = true;
    else
        caretSprite->SetSize(caretSize.x, caretSize.y);
    PlayDefinition(*caretSprite, StateEntry(stateAnimations, 1));
    caretSprite->set_RenderCamera(renderCamera);
    caretSprite->Hide(true);
    // The transition needs its subject before PositionCaret, which may end and start it.
    if (KitTransition* transition = CaretTransition())
        transition->set_MainSubject(caretObject);
    PositionCaret(true);
    if (container != nullptr)
    {
        auto* target = static_cast<ScriptingObject*>(container);
        if (const UIContainerCalls* calls = UIContainerCallsOf(target))
            calls->AddSubject(target, caretObject);
    }
    // With autoResize, Start is run at once and the configured size is applied after it, so that
    // caretSize is the last size set.
    if (autoResize)
    {
        caretSprite->Start();
        caretSprite->SetSize(caretSize.x, caretSize.y);
    }
}

// Gives the insertion point in the field's local space, the same space as the clip corners, so
// ScrollToShow can compare them directly. The top adds the scaled line height: a point at y 2 with
// a line height of 10 and a text scale of 0.5 has its top at 7. The text must exist; callers check
// that.
void UITextField::InsertionPoint(api::Vector3& point, float& top)
{
    const int32_t displayIndex = textChild->PlainIndexToDisplayIndex(insertion);
    point = get_transform()->InverseTransformPoint(textChild->GetInsertionPointPos(displayIndex));
    top = point.y + textChild->GetLineHeight() * textChild->get_transform()->get_localScale().y;
}

// Returns true when the text was moved. The caller's point is then out of date and has to be
// worked out again before the caret is placed on it.
bool UITextField::ScrollToShow(api::Vector3 point, float top)
{
    if (!textAreaSet)
        return false;
    api::Transform* textTransform = textChild->get_transform();
    api::Vector3 position = textTransform->get_localPosition();
    if (multiline)
    {
        // One line of movement, turned by the text's rotation into the space of its local
        // position. A call shifts the text by at most one such step: down when the line's top is
        // above the area, up when its foot is below.
        const api::Vector3 lineStep = api::Vector3::op_MultiplyVectorScalar(
            api::Quaternion::op_MultiplyVector(textTransform->get_localRotation(), api::Vector3::get_up()),
            textChild->get_LineSpan());
        if (top > clipTopLeft.y)
            position = api::Vector3::op_Subtraction(position, lineStep);
        else if (point.y < clipBottomRight.y)
            position = api::Vector3::op_Addition(position, lineStep);
        else
            return false;
    }
    else
    {
        const float centreX = GetCenterPoint().x;
        // Shifts the text so that the point lands on the centre, but never right of its home
        // position. With the centre at 0 and home at -45, a point at -50 moves a text from -100 to
        // -50. A text at -60 would reach -10, so it stops at -45 and the point ends at -35.
        if (point.x < clipTopLeft.x)
            position.x = std::fmin(position.x + std::fabs(centreX - point.x), textHome.x);
        else if (point.x > clipBottomRight.x)
            position.x -= std::fabs(centreX - point.x);
        else
            return false;
    }
    textTransform->set_localPosition(position);
    return true;
}

void UITextField::PositionCaret(bool scroll)
{
    if (!Exists(textChild))
        return;
    // With no caret to place, the text is still scrolled to the insertion point, whatever the
    // argument says.
    if (!Exists(caretSprite))
    {
        ScrollText(true);
        return;
    }
    api::Vector3 point{};
    float top = 0.0f;
    InsertionPoint(point, top);
    // The second pass recomputes the point from the moved text. Passing false keeps it from
    // scrolling again, so the recursion is one level deep. The text then gets its clip again,
    // since it has moved under a rectangle fixed in world space.
    if (scroll && ScrollToShow(point, top))
    {
        PositionCaret(false);
        textChild->set_ClippingRect(clippingRect);
        return;
    }
    // The transition is ended before the move and restarted after it, so that it does not run
    // across the change of position. The first animation restarts too.
    KitTransition* transition = CaretTransition();
    if (transition != nullptr)
        transition->End();
    caretSprite->get_transform()->set_localPosition(point);
    if (transition != nullptr)
        transition->Start();
    if (HasAnimations(caretSprite))
        caretSprite->DoAnimIndex(0);
    caretSprite->SetClippingRect(clippingRect);
}

// The scrolling half of PositionCaret, used when the field has no caret sprite. With false the
// text stays where it is.
void UITextField::ScrollText(bool scroll)
{
    if (!Exists(textChild))
        return;
    api::Vector3 point{};
    float top = 0.0f;
    InsertionPoint(point, top);
    if (!scroll)
        return;
    if (ScrollToShow(point, top))
        textChild->set_ClippingRect(clippingRect);
}

void UITextField::ShowCaret()
{
    if (!Exists(caretSprite))
        return;
    // Refreshed first, because PositionCaret hands clippingRect to the caret as it stands.
    UpdateClippingRect();
    caretSprite->Hide(false);
    PositionCaret(true);
    // The caret can still report itself hidden after Hide(false); then no transition or animation
    // is started here.
    if (caretSprite->get_IsHidden())
        return;
    if (KitTransition* transition = CaretTransition())
        transition->Start();
    if (HasAnimations(caretSprite))
        caretSprite->DoAnimIndex(0);
}

void UITextField::HideCaret()
{
    if (!Exists(caretSprite))
        return;
    if (KitTransition* transition = CaretTransition())
        transition->End();
    caretSprite->Hide(true);
}

// Showing the field brings the caret back only if the field has focus. Hiding it hides the caret
// in either case and leaves the clipping as it was.
void UITextField::Hide(bool tf)
{
    SpriteControlBase::Hide(tf);
    if (!Exists(caretSprite))
        return;
    if (!tf && hasFocus)
    {
        caretSprite->Hide(false);
        UpdateClippingRect();
        return;
    }
    caretSprite->Hide(true);
    if (!tf)
        UpdateClippingRect();
}

// Takes a world point, finds the nearest display position and stores it as a plain index.
// UIManager is given the same index, so that its caret and the field's agree. The text must exist.
void UITextField::MoveInsertionNear(api::Vector3 worldPoint)
{
    insertion = textChild->DisplayIndexToPlainIndex(textChild->GetNearestInsertionPoint(worldPoint));
    if (UIManager::get_Exists())
        UIManager::get_Instance()->set_Caret(insertion);
    PositionCaret(true);
}

void UITextField::PlaceCaretAt(api::Vector3 worldPoint)
{
    if (!Exists(caretSprite) || !Exists(textChild))
        return;
    MoveInsertionNear(worldPoint);
}

// Works by position and not by character count: it aims one line above the insertion point and
// takes the nearest place there. It needs no caret sprite, unlike PlaceCaretAt.
void UITextField::MoveCaretUp()
{
    if (Exists(textChild))
        MoveInsertionNear(PointLinesAway(textChild, insertion, 1.0f));
}

void UITextField::MoveCaretDown()
{
    if (Exists(textChild))
        MoveInsertionNear(PointLinesAway(textChild, insertion, -1.0f));
}

// The base takes the new clip first, then UpdateClippingRect narrows the result to the text area
// and passes it on. The other clipping overrides keep the same order, and an exempt field ignores
// them all.
void UITextField::SetClippingRect(Rect3D value)
{
    if (exemptFromClipping)
        return;
    SpriteControlBase::SetClippingRect(value);
    UpdateClippingRect();
}

void UITextField::set_Clipped(bool value)
{
    if (exemptFromClipping)
        return;
    SpriteControlBase::set_Clipped(value);
    UpdateClippingRect();
}

void UITextField::Unclip()
{
    if (exemptFromClipping)
        return;
    SpriteControlBase::Unclip();
    UpdateClippingRect();
}

void UITextField::SetSize(float w, float h)
{
    SpriteControlBase::SetSize(w, h);
    UpdateClippingRect();
}

void UITextField::SetupMesh()
{
    SpriteControlBase::SetupMesh();
    UpdateClippingRect();
}

void UITextField::RestoreFrameUVs()
{
    // The first frame of the field's own look, entry 0, has to be in frame before the base
    // restores from it. Without frames, frame keeps its value.
    if (FrameAnimDef* look = StateEntry(stateAnimations, 0); HasFrames(look))
        if (SpriteFrameObject* first = (*look->frameObjects)[0])
            frame = first->ToStruct();
    SpriteControlBase::RestoreFrameUVs();
}
} // namespace SpriteUI
