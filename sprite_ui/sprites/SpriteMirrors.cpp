/*
 * Detects settings that were written straight into a sprite's fields at edit time and runs the
 * operations that such writes bypassed. On a check, Validate first corrects the sprite, then
 * DidChange compares it with the snapshot; on a difference the caller sets up the mesh and calls
 * Mirror for a new snapshot. During DidChange and its handlers the mirror therefore still holds
 * the old values while the sprite holds the new ones.
 */
#include "sprite_ui/sprites/SpriteMirrors.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "sprite_ui/sprites/AnimatedSprite.h"
#include "sprite_ui/sprites/SimpleSprite.h"
#include "sprite_ui/sprites/SpriteBatchManager.h"
#include "sprite_ui/support/KitObjects.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// The comparison is exact, so the smallest edit counts; a NaN component differs even from itself
// and would report a change each time.
bool Differ(api::Vector2 a, api::Vector2 b)
{
    return a.x != b.x || a.y != b.y;
}

bool Differ(api::Vector3 a, api::Vector3 b)
{
    return a.x != b.x || a.y != b.y || a.z != b.z;
}

bool Differ(api::Color a, api::Color b)
{
    return a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
}

// Whether a sprite's texel rectangle left its snapshot; if so its UVs are to be derived again.
bool PixelsChanged(SpriteRoot* sprite, api::Vector2 origin, api::Vector2 mirroredOrigin, api::Vector2 size,
                   api::Vector2 mirroredSize)
{
    if (!Differ(origin, mirroredOrigin) && !Differ(size, mirroredSize))
        return false;
    // Cleared before true is returned, since the caller sets up the mesh next and only then takes
    // a new snapshot.
    sprite->uvsInitialized = false;
    return true;
}
} // namespace

void SpriteRootMirror::Mirror(SpriteRoot* sprite)
{
    // A field compared in DidChange must also be copied here; one left out could differ on every
    // check and have the mesh set up again each time.
    managed = sprite->managed;
    manager = sprite->manager;
    drawLayer = sprite->drawLayer;
    plane = sprite->plane;
    winding = sprite->winding;
    width = sprite->width;
    height = sprite->height;
    texelInset = sprite->texelInset;
    anchor = sprite->anchor;
    offset = sprite->offset;
    color = sprite->color;
    pixelPerfect = sprite->pixelPerfect;
    autoResize = sprite->autoResize;
    renderCamera = sprite->renderCamera;
    startHidden = sprite->startHidden;
}

bool SpriteRootMirror::Validate(SpriteRoot* sprite)
{
    // This runs before the comparison, so once the snapshot holds true, switching autoResize off
    // on a pixel-perfect sprite is undone and not reported as a change.
    if (sprite->pixelPerfect)
        sprite->autoResize = true;
    return true;
}

bool SpriteRootMirror::DidChange(SpriteRoot* sprite)
{
    // The first difference found ends the pass, and later ones get no handler in it. The managed
    // flag is tested first because the manager and draw layer handlers branch on it.
    if (managed != sprite->managed)
    {
        ManagedChanged(sprite);
        return true;
    }
    if (api::Object::op_Inequality(manager, sprite->manager))
    {
        ManagerChanged(sprite);
        return true;
    }
    if (drawLayer != sprite->drawLayer)
    {
        DrawLayerChanged(sprite);
        return true;
    }
    // These settings need no handler: returning true makes the caller set up the mesh again.
    if (plane != sprite->plane || winding != sprite->winding || width != sprite->width ||
        height != sprite->height || Differ(texelInset, sprite->texelInset) || anchor != sprite->anchor ||
        Differ(offset, sprite->offset) || Differ(color, sprite->color) ||
        pixelPerfect != sprite->pixelPerfect || autoResize != sprite->autoResize ||
        renderCamera != sprite->renderCamera)
        return true;
    if (startHidden != sprite->startHidden)
    {
        sprite->Hide(sprite->startHidden);
        return true;
    }
    return false;
}

void SpriteRootMirror::ManagedChanged(SpriteRoot* sprite)
{
    // With a snapshot of false and a sprite set to true, the field goes back to false and
    // set_Managed(true) follows, so the setter sees a real switch and not a value already in
    // place.
    sprite->managed = managed;
    sprite->set_Managed(!managed);
}

void SpriteRootMirror::ManagerChanged(SpriteRoot* sprite)
{
    if (!sprite->managed)
    {
        sprite->manager = nullptr;
        return;
    }
    // The old manager's removal leaves the added flag alone (the sprite already names the new manager), so it
    // is cleared here: the new manager would otherwise take the sprite as already added and give no slot.
    if (Exists(manager))
    {
        manager->RemoveSprite(sprite);
        sprite->set_AddedToManager(false);
    }
    // With no live new manager the sprite is only taken out of the old one.
    if (Exists(sprite->manager))
        sprite->manager->AddSprite(sprite);
}

void SpriteRootMirror::DrawLayerChanged(SpriteRoot* sprite)
{
    // The field already holds the new layer; passing it on runs the re-sort. An unmanaged sprite
    // given layer 3 goes back to 0, which the next snapshot records.
    if (sprite->managed)
        sprite->SetDrawLayer(sprite->drawLayer);
    else
        sprite->drawLayer = 0;
}

void SimpleSpriteMirror::Mirror(SpriteRoot* sprite)
{
    SpriteRootMirror::Mirror(sprite);
    // The cast is unchecked, so this mirror must be paired with a SimpleSprite.
    auto* simple = static_cast<SimpleSprite*>(sprite);
    originPixel = simple->originPixel;
    pixelSize = simple->pixelSize;
}

bool SimpleSpriteMirror::DidChange(SpriteRoot* sprite)
{
    // The base comparison runs first with its handlers; the texel rectangle is looked at only when
    // it finds nothing.
    if (SpriteRootMirror::DidChange(sprite))
        return true;
    auto* simple = static_cast<SimpleSprite*>(sprite);
    return PixelsChanged(sprite, simple->originPixel, originPixel, simple->pixelSize, pixelSize);
}

void AnimatedSpriteMirror::Mirror(SpriteRoot* sprite)
{
    SpriteRootMirror::Mirror(sprite);
    // Unchecked as well: the sprite must be an AnimatedSprite.
    auto* animated = static_cast<AnimatedSprite*>(sprite);
    lowerLeftPixel = animated->lowerLeftPixel;
    pixelDimensions = animated->pixelDimensions;
}

bool AnimatedSpriteMirror::DidChange(SpriteRoot* sprite)
{
    if (SpriteRootMirror::DidChange(sprite))
        return true;
    auto* animated = static_cast<AnimatedSprite*>(sprite);
    // A move of lowerLeftPixel alone, say from (0, 0) to (0, 64), is enough to have the UVs
    // derived again.
    return PixelsChanged(sprite, animated->lowerLeftPixel, lowerLeftPixel, animated->pixelDimensions,
                         pixelDimensions);
}

void RegisterSpriteMirrors(script_runtime::ImageBuilder& image)
{
    image.Class<SpriteRootMirror, ScriptingObject>("", "SpriteRootMirror")
        .Field<&SpriteRootMirror::managed>("managed")
        .Field<&SpriteRootMirror::manager>("manager")
        .Field<&SpriteRootMirror::drawLayer>("drawLayer")
        .Field<&SpriteRootMirror::plane>("plane")
        .Field<&SpriteRootMirror::winding>("winding")
        .Field<&SpriteRootMirror::width>("width")
        .Field<&SpriteRootMirror::height>("height")
        .Field<&SpriteRootMirror::texelInset>("texelInset")
        .Field<&SpriteRootMirror::anchor>("anchor")
        .Field<&SpriteRootMirror::offset>("offset")
        .Field<&SpriteRootMirror::color>("color")
        .Field<&SpriteRootMirror::pixelPerfect>("pixelPerfect")
        .Field<&SpriteRootMirror::autoResize>("autoResize")
        .Field<&SpriteRootMirror::renderCamera>("renderCamera")
        .Field<&SpriteRootMirror::startHidden>("startHidden")
        .Constructor<&SpriteRootMirror::Construct>()
        .VirtualMethod<&SpriteRootMirror::Mirror>("Mirror")
        .VirtualMethod<&SpriteRootMirror::Validate>("Validate")
        .VirtualMethod<&SpriteRootMirror::DidChange>("DidChange")
        .VirtualMethod<&SpriteRootMirror::ManagedChanged>("ManagedChanged")
        .VirtualMethod<&SpriteRootMirror::ManagerChanged>("ManagerChanged")
        .VirtualMethod<&SpriteRootMirror::DrawLayerChanged>("DrawLayerChanged");
    // The derived mirrors name SpriteRootMirror as their parent, so they are registered after it.
    image.Class<SimpleSpriteMirror, SpriteRootMirror>("", "SimpleSpriteMirror")
        .Field<&SimpleSpriteMirror::originPixel>("originPixel")
        .Field<&SimpleSpriteMirror::pixelSize>("pixelSize")
        .Constructor<&SimpleSpriteMirror::Construct>()
        .VirtualMethod<&SimpleSpriteMirror::Mirror>("Mirror")
        .VirtualMethod<&SimpleSpriteMirror::DidChange>("DidChange");
    image.Class<AnimatedSpriteMirror, SpriteRootMirror>("", "AnimatedSpriteMirror")
        .Field<&AnimatedSpriteMirror::lowerLeftPixel>("lowerLeftPixel")
        .Field<&AnimatedSpriteMirror::pixelDimensions>("pixelDimensions")
        .Constructor<&AnimatedSpriteMirror::Construct>()
        .VirtualMethod<&AnimatedSpriteMirror::Mirror>("Mirror")
        .VirtualMethod<&AnimatedSpriteMirror::DidChange>("DidChange");
}
} // namespace SpriteUI
