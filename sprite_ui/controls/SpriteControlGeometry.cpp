/*
 * Keeps the trigger box, the outer edges and the attached text and layer sprites in step with the
 * control's sprite. FitCollider reads the mesh as it is drawn now and is run again after showing,
 * clipping and unclipping; ComputeOuterEdges uses unclipped corners, so clipping does not shrink
 * its result. Both bring the text's corners into the control's local space before comparing them.
 * The overrides call the state sprite's version before passing the call on, because the refit at
 * the end depends on the new state.
 */
#include "script_api/application/Application.h"
#include "script_api/math/Matrix4x4.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/sprites/ISpriteMesh.h"
#include "sprite_ui/support/KitColliders.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/text/SpriteText.h"

#include <algorithm>

// The control's geometry: its trigger box fitted to the quad and the text, its outer edges, hiding (which
// takes the box out of reach of the rays), the camera, clipping and truncation passed on to the text child
// and the layer sprites.

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// A corner of another object's local space in the control's: through its local-to-world matrix, then the
// control's world-to-local one.
api::Vector3 IntoControlSpace(const api::Matrix4x4& worldToControl, api::Transform* other,
                              api::Vector3 corner)
{
    return worldToControl.MultiplyPoint3x4(other->get_localToWorldMatrix().MultiplyPoint3x4(corner));
}
} // namespace

void SpriteControlBase::CreateCollider()
{
    // Before Start nothing is made, and a control marked with a collider of its own never gets a
    // second one.
    if (userCollider || !api::Application::get_isPlaying() || !started)
        return;
    auto* box = get_gameObject()->AddComponent<api::BoxCollider>();
    if (!Exists(box))
        return;
    box->set_isTrigger(true);
    // FitCollider does nothing while the control is hidden, so the empty size has to be set here;
    // otherwise the new box could be hit while nothing is drawn. Showing the control later fits
    // it.
    if (hidden)
        box->set_size({0.0f, 0.0f, 0.0f});
    else
        FitCollider();
}

void SpriteControlBase::FitCollider()
{
    if (destroyed || spriteMesh == nullptr || hidden || userCollider)
        return;
    api::BoxCollider* box = ColliderOfKind<api::BoxCollider>(get_gameObject());
    ScriptingArrayOf<api::Vector3>* vertices = spriteMesh->get_vertices();
    // A collider of another kind gives no box here and is left as it is.
    if (box == nullptr || vertices == nullptr || vertices->length < 4)
        return;
    // Vertices 1 and 3 are opposite corners of the quad, which is enough to give its full extent.
    const api::Vector3 bottomLeft = (*vertices)[1];
    const api::Vector3 topRight = (*vertices)[3];
    api::Vector2 min{bottomLeft.x, bottomLeft.y};
    api::Vector2 max{topRight.x, topRight.y};
    if (textInCollider && Exists(textChild))
    {
        const api::Matrix4x4 worldToControl = get_transform()->get_worldToLocalMatrix();
        api::Transform* textTransform = textChild->get_transform();
        const api::Vector3 tl = IntoControlSpace(worldToControl, textTransform, textChild->get_TopLeft());
        const api::Vector3 br = IntoControlSpace(worldToControl, textTransform, textChild->get_BottomRight());
        // Text with no width or height is left out; otherwise its bare position could stretch the
        // box towards a place where nothing is shown.
        if (br.x - tl.x > 0.0f && tl.y - br.y > 0.0f)
        {
            // For example, a quad from (-50, -20) to (50, 20) with text from top left (-60, 10) to
            // bottom right (40, -10) gives min (-60, -20) and max (50, 20): a box of 110 by 40
            // centred on (-5, 0).
            min = {std::min(min.x, tl.x), std::min(min.y, br.y)};
            max = {std::max(max.x, br.x), std::max(max.y, tl.y)};
        }
    }
    // Depth comes from the quad alone; the text widens the box only in x and y.
    const api::Vector3 size{max.x - min.x, max.y - min.y, topRight.z - bottomLeft.z};
    box->set_size(size);
    box->set_center({min.x + size.x * 0.5f, min.y + size.y * 0.5f, bottomLeft.z + size.z * 0.5f});
    box->set_isTrigger(true);
}

void SpriteControlBase::ComputeOuterEdges()
{
    if (destroyed)
        return;
    // A control that has not woken has no animations to start with: its edges wait for its Start.
    if (!woken)
    {
        outerEdgesPending = true;
        return;
    }
    if (!started)
        Start();
    // The control's own corners are already in its local space, so they are the starting rectangle
    // and need no conversion.
    const api::Vector3 topLeftCorner = get_UnclippedTopLeft();
    const api::Vector3 bottomRightCorner = get_UnclippedBottomRight();
    outerTopLeft = {topLeftCorner.x, topLeftCorner.y};
    outerBottomRight = {bottomRightCorner.x, bottomRightCorner.y};
    const api::Matrix4x4 worldToControl = get_transform()->get_worldToLocalMatrix();
    auto include = [&](api::Transform* other, api::Vector3 otherTopLeft, api::Vector3 otherBottomRight)
    {
        const api::Vector3 a = IntoControlSpace(worldToControl, other, otherTopLeft);
        const api::Vector3 b = IntoControlSpace(worldToControl, other, otherBottomRight);
        // Since y grows upwards, the top left takes the smaller x and larger y, and the bottom
        // right the larger x and smaller y. The rectangle can therefore only grow.
        outerTopLeft = {std::min(outerTopLeft.x, a.x), std::max(outerTopLeft.y, a.y)};
        outerBottomRight = {std::max(outerBottomRight.x, b.x), std::min(outerBottomRight.y, b.y)};
    };
    if (Exists(textChild))
        include(textChild->get_transform(), textChild->get_UnclippedTopLeft(),
                textChild->get_UnclippedBottomRight());
    ForEachLayerSprite(
        [&](SpriteRoot* sprite)
        {
            // Layer sprites that are hidden or inactive take no room. The text child above is
            // counted without such a test.
            if (!sprite->get_IsHidden() && sprite->get_gameObject()->get_activeInHierarchy())
                include(sprite->get_transform(), sprite->get_UnclippedTopLeft(),
                        sprite->get_UnclippedBottomRight());
        });
}

void SpriteControlBase::Hide(bool tf)
{
    if (!started)
        Start();
    // Acts only on a real change. A second Hide(true) would otherwise save the emptied size over
    // the real one, and the box could not be restored.
    if (tf != hidden)
        if (api::BoxCollider* box = ColliderOfKind<api::BoxCollider>(get_gameObject()))
        {
            // FitCollider below leaves a user's own collider alone, so for such a box this saved
            // size is the only way back.
            if (!tf)
                box->set_size(hiddenColliderSize);
            else if (api::Application::get_isPlaying())
            {
                hiddenColliderSize = box->get_size();
                box->set_size({0.0f, 0.0f, 0.0f});
            }
        }
    StateSpriteBase::Hide(tf);
    ForEachLayerSprite([tf](SpriteRoot* sprite) { sprite->Hide(tf); });
    if (Exists(textChild))
        textChild->Hide(tf);
    // Has to follow the base call, because FitCollider returns early while hidden is still set.
    if (!tf)
        FitCollider();
}

void SpriteControlBase::SetCamera(api::Component* camera)
{
    StateSpriteBase::SetCamera(camera);
    if (Exists(textChild))
        textChild->SetCamera(camera);
    // A pixel-perfect sprite's size depends on its camera, so a new camera can change the quad
    // that the box has to match.
    if (pixelPerfect)
        FitCollider();
}

void SpriteControlBase::set_RenderCamera(api::Component* camera)
{
    StateSpriteBase::set_RenderCamera(camera);
    if (Exists(textChild))
        textChild->set_RenderCamera(camera);
}

void SpriteControlBase::set_Clipped(bool value)
{
    // Returning before the base call also leaves the text child and layer sprites untouched, so an
    // exempt control stays unclipped as a whole.
    if (exemptFromClipping)
        return;
    StateSpriteBase::set_Clipped(value);
    if (Exists(textChild))
        textChild->set_Clipped(value);
    ForEachLayerSprite([value](SpriteRoot* sprite) { sprite->set_Clipped(value); });
    // Comes after the text child has been clipped, since the fit reads that child's current
    // corners.
    FitCollider();
}

void SpriteControlBase::SetClippingRect(Rect3D value)
{
    if (exemptFromClipping)
        return;
    StateSpriteBase::SetClippingRect(value);
    if (Exists(textChild))
        textChild->set_ClippingRect(value);
    ForEachLayerSprite([value](SpriteRoot* sprite) { sprite->SetClippingRect(value); });
    FitCollider();
}

void SpriteControlBase::Unclip()
{
    if (exemptFromClipping)
        return;
    StateSpriteBase::Unclip();
    if (Exists(textChild))
        textChild->Unclip();
    ForEachLayerSprite([](SpriteRoot* sprite) { sprite->Unclip(); });
    // The box grows back only now, when both the quad and the text have their full corners again.
    FitCollider();
}

void SpriteControlBase::TruncateRight(float fraction)
{
    // The layer sprites get the same fraction as the control. Unlike clipping, truncation is not
    // passed to the text child, and the box is not refitted here; the other three sides work the
    // same way.
    StateSpriteBase::TruncateRight(fraction);
    ForEachLayerSprite([fraction](SpriteRoot* sprite) { sprite->TruncateRight(fraction); });
}

void SpriteControlBase::TruncateLeft(float fraction)
{
    StateSpriteBase::TruncateLeft(fraction);
    ForEachLayerSprite([fraction](SpriteRoot* sprite) { sprite->TruncateLeft(fraction); });
}

void SpriteControlBase::TruncateTop(float fraction)
{
    StateSpriteBase::TruncateTop(fraction);
    ForEachLayerSprite([fraction](SpriteRoot* sprite) { sprite->TruncateTop(fraction); });
}

void SpriteControlBase::TruncateBottom(float fraction)
{
    StateSpriteBase::TruncateBottom(fraction);
    ForEachLayerSprite([fraction](SpriteRoot* sprite) { sprite->TruncateBottom(fraction); });
}

void SpriteControlBase::Untruncate()
{
    StateSpriteBase::Untruncate();
    // Reaches the same layer sprites as the four truncations, so none of them stays cut after the
    // control is whole again.
    ForEachLayerSprite([](SpriteRoot* sprite) { sprite->Untruncate(); });
}
} // namespace SpriteUI
