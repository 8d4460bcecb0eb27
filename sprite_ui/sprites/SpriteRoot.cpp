// SpriteRoot, in this order:
//   life of the sprite: construction, Awake, Start, its mesh, copying, enable, disable and destroy;
//   size and placement: plane, winding, anchor, offset, screen size and the corners read back;
//   texture coordinates: UV rectangles, frames, texel inset and the pixel-to-UV conversions;
//   texture, material and colour; the camera the sprite is sized for;
//   truncation and clipping; the managed (batched) mesh and the sprite's own mesh;
//   the per-frame build: corners, vertices for each plane and UVs written into the mesh.

#include "sprite_ui/sprites/SpriteRoot.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "script_api/application/Application.h"
#include "script_api/debug/Debug.h"
#include "script_api/delegates/DelegateClass.h"
#include "script_api/materials/Materials.h"
#include "script_api/math/Geometry.h"
#include "script_api/math/Mathf.h"
#include "script_api/meshes/Mesh.h"
#include "script_api/meshes/MeshComponents.h"
#include "script_api/textures/Textures.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/ISpriteMesh.h"
#include "sprite_ui/sprites/SpriteBatchManager.h"
#include "sprite_ui/sprites/SpriteMesh.h"
#include "sprite_ui/sprites/SpriteMirrors.h"
#include "sprite_ui/sprites/SpriteTexts.h"
#include "sprite_ui/support/KitCameras.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/text/KitScreenPlacement.h"

#include <string_view>

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
bool IsPlaying()
{
    return api::Application::get_isPlaying();
}

float Clamp01(float value)
{
    return api::Mathf::Clamp01(value);
}

float Clamp(float value, float min, float max)
{
    return api::Mathf::ClampFloat(value, min, max);
}

// a + (b - a) * t with t clamped to 0..1.
float Lerp(float a, float b, float t)
{
    return api::Mathf::Lerp(a, b, t);
}

// Yields null when the mesh is a batch slot and not the sprite's own SpriteMesh. Callers pass
// spriteMesh unchecked and test only the result, so null also covers a sprite with no mesh yet.
SpriteMesh* OwnMesh(ISpriteMesh* mesh)
{
    return api::AsInstanceOf<SpriteMesh>(mesh);
}
} // namespace

// The two sizes travel as addresses of the local parameters while the sprite goes in as the object
// pointer itself. The order must match the delegate's parameter list.
void SpriteResizedDelegate::Invoke(float width, float height, SpriteRoot* sprite)
{
    void* arguments[] = {&width, &height, sprite};
    InvokeWithArguments(arguments);
}

// Sets up an uncut, centred quad. With frameScale 0.5 and frame offsets of -1 and 1, a width of 10
// gives left = 10 * 0.5 * -1 = -5 and right = 5. Truncation and clip values are the fraction of
// the sprite that stays visible, so 1 means whole and they must not start at 0.
void SpriteRoot::Construct()
{
    winding = SpriteWinding::Clockwise;
    anchor = AnchorPoint::FrameOffset;
    frame.SetDefault();
    frameScale = {0.5f, 0.5f};
    frameTopLeftOffset = {-1.0f, 1.0f};
    frameBottomRightOffset = {1.0f, -1.0f};
    truncTopLeft = {1.0f, 1.0f};
    truncBottomRight = {1.0f, 1.0f};
    clipLeft = 1.0f;
    clipRight = 1.0f;
    clipTop = 1.0f;
    clipBottom = 1.0f;
    color = api::Color::get_white();
    MonoBehaviour::Construct();
}

// Gives the sprite something to draw into: its own mesh, or a slot in its manager's batch. A
// managed sprite with no live manager only logs an error and is left without a mesh, which is why
// later methods test spriteMesh for null.
void SpriteRoot::Awake()
{
    cameraPixelSize = {0.0f, 0.0f};
    const EngineString name = ScriptingStringToUtf8(get_gameObject()->get_name());
    // The name suffix marks a duplicated object. Start reads the flag and then leaves foundMesh
    // undestroyed, because that is a shared mesh which another object may still show.
    if (std::string_view(name.c_str(), name.size()).ends_with(SpriteTexts::kCopySuffix))
        isCopy = true;
    if (!managed)
    {
        if (auto* filter = get_gameObject()->GetComponent<api::MeshFilter>())
        {
            // The mesh already in the filter is detached before the sprite's own takes its place,
            // and remembered so that Start can dispose of it.
            foundMesh = filter->get_sharedMesh();
            filter->set_sharedMesh(nullptr);
        }
        AddOwnMesh();
    }
    else if (!Exists(manager))
    {
        const EngineString text =
            EngineString(SpriteTexts::kNoManagerBefore) + name + SpriteTexts::kNoManagerAfter;
        api::Debug::LogError(ScriptingStringNew(text.c_str()));
    }
    else
    {
        manager->AddSprite(this);
    }
}

// Can run more than once, because the unclipped corner getters and CheckEditorChanges also call
// it. The steps build on each other: mesh, UV scale, texture size, camera and size, clipped UVs,
// and visibility last.
void SpriteRoot::Start()
{
    // Must be set before SetCamera is called below, since SetCamera returns at once on a sprite
    // that has not started and the first sizing would be lost.
    started = true;
    if (managed)
    {
        if (spriteMesh != nullptr)
            SetupMesh();
    }
    else if (IsPlaying())
    {
        // Only play mode destroys the replaced mesh, and never for a copy. The reference is
        // dropped in both cases, so a second Start cannot destroy it again.
        if (!isCopy && foundMesh != nullptr)
            api::Object::DestroyNow(foundMesh);
        foundMesh = nullptr;
    }
    if (persistent)
    {
        api::Object::DontDestroyOnLoad(get_gameObject());
        if (SpriteMesh* own = OwnMesh(spriteMesh))
            own->MakePersistent();
    }
    if (spriteMesh == nullptr && !managed)
        AddOwnMesh();
    // SetTextureSize leaves uvToWorld alone while the old texture size is zero, so the scale has
    // to be worked out here first from width, height and the frame.
    UpdateUVToWorld();
    if (spriteMesh != nullptr && spriteMesh->get_Texture() != nullptr)
        SetTextureSizeFrom(spriteMesh->get_Texture());
    if (!Exists(renderCamera))
        renderCamera = api::Camera::get_main();
    // Measures the size of a screen pixel at the sprite and then runs CalcSize, which builds the
    // first vertices.
    SetCamera(renderCamera);
    // The sizing just done has refreshed the clip fractions, and the UVs must be cut by the same
    // amounts or the picture would be squeezed into the clipped quad.
    if (clipped)
        WriteUVs();
    if (startHidden)
        Hide(true);
}

// Prepares an existing mesh: it hands the camera to the placement component, measures the texture,
// then lets the mesh initialise itself. It does nothing to the mesh when there is none.
void SpriteRoot::SetupMesh()
{
    KitScreenPlacement* placement = GetComponent<KitScreenPlacement>();
    screenPlacement = placement;
    if (placement != nullptr)
        placement->SetCamera(renderCamera);
    if (spriteMesh != nullptr)
    {
        SpriteMesh* own = OwnMesh(spriteMesh);
        if (persistent && !managed && own != nullptr)
            own->MakePersistent();
        // Pixel-to-UV conversions return zero until textureSize is known, so the texture is
        // measured before Init runs.
        if (spriteMesh->get_Texture() != nullptr)
            SetTextureSizeFrom(spriteMesh->get_Texture());
        spriteMesh->Init();
    }
    // Outside play the width or height may have been edited, so the world size per UV unit is
    // taken afresh from the current values.
    if (!IsPlaying())
        UpdateUVToWorld();
}

// The colour reaches the mesh at once, but the offset is only stored. It shows in the vertices at
// the next SetSize.
void SpriteRoot::ResetDefaults()
{
    SetColor(api::Color::get_white());
    offset = {0.0f, 0.0f, 0.0f};
}

// Requires a non-null source. Material, camera and texture size are settled first, then the
// settings are assigned field by field. Those assignments bypass the setters, so only the colour
// is pushed to the mesh at the end; size, plane, anchor and offset take effect at the next
// SetSize.
void SpriteRoot::CopyFrom(SpriteRoot* other)
{
    if (!managed)
    {
        SpriteMesh* own = OwnMesh(spriteMesh);
        // With a mesh on both sides the material is taken through the mesh interface, which also
        // works when the source is batched. Otherwise it is passed from renderer to renderer,
        // which needs an unmanaged source that has a renderer.
        if (spriteMesh != nullptr && other->spriteMesh != nullptr)
        {
            if (own != nullptr)
                own->set_Material(other->spriteMesh->get_Material());
        }
        else if (!other->managed)
        {
            auto* renderer = get_gameObject()->GetComponent<api::MeshRenderer>();
            auto* otherRenderer = other->get_gameObject()->GetComponent<api::MeshRenderer>();
            if (renderer != nullptr && otherRenderer != nullptr)
                renderer->set_sharedMaterial(otherRenderer->get_sharedMaterial());
        }
    }
    drawLayer = other->drawLayer;
    if (Exists(other->renderCamera))
        SetCamera(other->renderCamera);
    if (!Exists(renderCamera))
        renderCamera = api::Camera::get_main();
    if (spriteMesh != nullptr && (spriteMesh->get_Texture() != nullptr || !managed))
    {
        // An own mesh with no texture yet takes its material from the renderer first, so that the
        // texture read after it has a chance to exist. If there is still none, SetTextureSizeFrom
        // keeps the old size.
        if (spriteMesh->get_Texture() == nullptr)
        {
            SpriteMesh* own = OwnMesh(spriteMesh);
            auto* renderer = get_gameObject()->GetComponent<api::MeshRenderer>();
            if (own != nullptr && renderer != nullptr)
                own->set_Material(renderer->get_sharedMaterial());
        }
        SetTextureSizeFrom(spriteMesh->get_Texture());
    }
    plane = other->plane;
    winding = other->winding;
    offset = other->offset;
    anchor = other->anchor;
    texelInset = other->texelInset;
    autoResize = other->autoResize;
    pixelPerfect = other->pixelPerfect;
    exemptFromClipping = other->exemptFromClipping;
    uvRect = other->uvRect;
    frameScale = other->frameScale;
    frameTopLeftOffset = other->frameTopLeftOffset;
    frameBottomRightOffset = other->frameBottomRightOffset;
    width = other->width;
    height = other->height;
    SetColor(other->color);
}

// Returns uvRect to the raw frame rectangle, which drops any texel inset, truncation or clipping
// that had been worked into it.
void SpriteRoot::RestoreFrameUVs()
{
    uvRect = frame.uvs;
}

// Destroys only a mesh that this sprite owns, and only in play. A batched sprite's vertices belong
// to its manager's slot. The released flag is set in all cases, even when nothing is destroyed.
void SpriteRoot::ReleaseMesh()
{
    released = true;
    if (managed || !IsPlaying())
        return;
    if (SpriteMesh* own = OwnMesh(spriteMesh))
    {
        // The engine mesh is destroyed first and the reference cleared afterwards, so the
        // SpriteMesh does not keep pointing at a dead object.
        if (own->mesh != nullptr)
            api::Object::DestroyNow(own->mesh);
        own->set_Mesh(nullptr);
    }
}

// Rejoins the batch after a disable. On the usual first enable the sprite has not started and has
// no lastManager, so the AddSprite already made in Awake is not repeated.
void SpriteRoot::OnEnable()
{
    if (managed && Exists(manager) && started)
    {
        // The slot's set-up may overwrite the frame.
        const SpriteFrameInfo saved = frame;
        manager->AddSprite(this);
        frame = saved;
        // SetTexelInset adds to whatever uvRect holds, so the rectangle must go back to the raw
        // frame before the inset is applied again, or the inset would build up with each enable.
        uvRect = frame.uvs;
        ReapplyTexelInset();
    }
    else if (Exists(lastManager))
    {
        // OnDisable recorded this manager, so the sprite finds its way back even if its manager
        // field no longer leads to a live one.
        lastManager->AddSprite(this);
    }
}

void SpriteRoot::OnDisable()
{
    if (managed && Exists(manager))
    {
        // Recorded before RemoveSprite, so that OnEnable does not depend on what the removal does
        // to the manager field.
        lastManager = manager;
        manager->RemoveSprite(this);
    }
}

void SpriteRoot::OnDestroy()
{
    destroyed = true;
    ReleaseMesh();
}

// Flattened: the plane's vertex build, its corners and the slot's write become one body (see
// CalculateCorners).
[[gnu::flatten]] void SpriteRoot::SetSize(float w, float h)
{
    // Without a mesh nothing is stored either, so width and height keep their old values and the
    // delegate is not called.
    if (spriteMesh == nullptr)
        return;
    width = w;
    height = h;
    // Keeps uvToWorld in step with the new size. A later frame change under autoResize then scales
    // from this size and not from an earlier one.
    UpdateUVToWorld();
    switch (plane)
    {
    case SpritePlane::XY:
        BuildVerticesXY();
        break;
    case SpritePlane::XZ:
        BuildVerticesXZ();
        break;
    case SpritePlane::YZ:
        BuildVerticesYZ();
        break;
    }
    // Called once the vertices are written, so a listener reads finished corners. It also fires
    // when the size is unchanged, because SetPlane, SetAnchor and SetOffset rebuild through
    // SetSize.
    if (resizedDelegate != nullptr)
        resizedDelegate->Invoke(width, height, this);
}

// Picks the size by priority: pixelPerfect, then autoResize, otherwise the present width and
// height. In each case it ends in SetSize, so calling it is also the way to rebuild the vertices
// after a change to truncation or clipping.
void SpriteRoot::CalcSize()
{
    // A zero extent is replaced by a tiny one, so uvRect never enters the build with no width or
    // height.
    if (uvRect.width == 0.0f)
        uvRect.width = 1.0e-7f;
    if (uvRect.height == 0.0f)
        uvRect.height = 1.0e-7f;
    if (pixelPerfect)
    {
        // One texel covers one screen pixel. With a pixel 0.01 units wide at the sprite, a frame a
        // quarter of the texture wide and a 256-pixel texture, the width is 0.01 * 0.25 * 256 =
        // 0.64. The frame is used and not uvRect, so truncation and clipping do not shrink the
        // sprite twice.
        width = screenPixelWorldSize * frame.uvs.width * textureSize.x;
        height = screenPixelWorldSize * frame.uvs.height * textureSize.y;
    }
    else if (autoResize && uvToWorld.x != 0.0f && uvToWorld.y != 0.0f)
    {
        // Keeps the world size per UV unit while frames change. A sprite 4 wide showing a frame
        // 0.5 wide has uvToWorld.x = 8, so a following frame 0.25 wide makes it 2 wide. A zero
        // uvToWorld means no scale is known and the size stays as it is.
        width = frame.uvs.width * uvToWorld.x;
        height = frame.uvs.height * uvToWorld.y;
    }
    SetSize(width, height);
}

// Passing the present size back to SetSize is how the plane, anchor and offset setters get the
// vertices rebuilt.
void SpriteRoot::SetPlane(SpritePlane value)
{
    plane = value;
    SetSize(width, height);
}

// An own mesh is told at once. The mirrored corners that CalculateCorners makes for
// CounterClockwise appear only at the next build, as nothing is rebuilt here.
void SpriteRoot::SetWinding(SpriteWinding value)
{
    winding = value;
    if (!managed)
        if (SpriteMesh* own = OwnMesh(spriteMesh))
            own->SetWinding(winding);
}

void SpriteRoot::SetAnchor(AnchorPoint value)
{
    anchor = value;
    SetSize(width, height);
}

void SpriteRoot::SetOffset(api::Vector3 value)
{
    offset = value;
    SetSize(width, height);
}

// Converts world units to screen pixels: 0.64 wide at 0.01 per pixel gives 64. Both this and
// SetScreenSize depend on screenPixelWorldSize, which SetCamera measures, so they need a camera to
// have been applied first.
api::Vector2 SpriteRoot::GetScreenSize()
{
    return {width / screenPixelWorldSize, height / screenPixelWorldSize};
}

void SpriteRoot::SetScreenSize(float x, float y)
{
    SetSize(x * screenPixelWorldSize, y * screenPixelWorldSize);
}

// Takes the midpoint of the diagonal from vertex 0 (top left) to vertex 2 (bottom right), so it is
// the centre of what is left after truncation and clipping. With corners (-2, 3) and (2, 1) on the
// XY plane the result is (0, 2). The axis across the plane comes from the offset.
api::Vector3 SpriteRoot::GetCenterPoint()
{
    if (spriteMesh == nullptr)
        return {0.0f, 0.0f, 0.0f};
    const api::Vector3 a = (*spriteMesh->get_vertices())[0];
    const api::Vector3 c = (*spriteMesh->get_vertices())[2];
    switch (plane)
    {
    case SpritePlane::XY:
        return {a.x + (c.x - a.x) / 2.0f, a.y - (a.y - c.y) / 2.0f, offset.z};
    case SpritePlane::XZ:
        return {a.x + (c.x - a.x) / 2.0f, offset.y, a.z - (a.z - c.z) / 2.0f};
    case SpritePlane::YZ:
        return {offset.x, a.y - (a.y - c.y) / 2.0f, a.z - (a.z - c.z) / 2.0f};
    }
    return {0.0f, 0.0f, 0.0f};
}

// The unclipped corners are a by-product of the vertex build, so a sprite that has not started is
// started here on demand.
api::Vector3 SpriteRoot::get_UnclippedTopLeft()
{
    if (!started)
        Start();
    return unclippedTopLeft;
}

api::Vector3 SpriteRoot::get_UnclippedBottomRight()
{
    if (!started)
        Start();
    return unclippedBottomRight;
}

// Read from the vertices as last written, so offset, truncation, clipping and mirroring are all
// included, unlike in the unclipped corners.
api::Vector3 SpriteRoot::get_MeshTopLeft()
{
    return spriteMesh != nullptr ? (*spriteMesh->get_vertices())[0] : api::Vector3{0.0f, 0.0f, 0.0f};
}

api::Vector3 SpriteRoot::get_MeshBottomRight()
{
    return spriteMesh != nullptr ? (*spriteMesh->get_vertices())[2] : api::Vector3{0.0f, 0.0f, 0.0f};
}

// A batched sprite returns its slot's array, while an own mesh is read back from the engine mesh.
// The result is null when there is no mesh or the engine mesh has been destroyed, so callers must
// check it.
ScriptingArrayOf<api::Vector3>* SpriteRoot::GetVertices()
{
    if (spriteMesh == nullptr)
        return nullptr;
    if (managed)
        return spriteMesh->get_vertices();
    SpriteMesh* own = OwnMesh(spriteMesh);
    api::Mesh* engineMesh = own != nullptr ? Alive(own->get_Mesh()) : nullptr;
    return engineMesh != nullptr ? engineMesh->get_vertices() : nullptr;
}

// Replaces the frame's rectangle but keeps its scale and offsets. Both frame.uvs and uvRect are
// set, because the inset is added to uvRect while sizing reads frame.uvs.
void SpriteRoot::SetUVRect(api::Rect uv)
{
    frame.uvs = uv;
    uvRect = uv;
    SetTexelInset(texelInset);
    // Outside play the scale is recomputed from the new frame, so a CalcSize under autoResize
    // leaves the sprite at its present size. In play the old scale is kept and the sprite grows or
    // shrinks with the frame.
    if (!IsPlaying())
        UpdateUVToWorld();
    if (autoResize || pixelPerfect)
        CalcSize();
}

// Pixel rows count from the top and UVs from the bottom, so the rectangle's yMax gives the lower
// UV edge. On a 256 x 128 texture, a 64 x 32 rectangle at (0, 0) becomes x 0 to 0.25 and y 95/128
// to 127/128. With no known texture size all edges come out as 0.
void SpriteRoot::SetUVRectFromPixels(api::Rect pxCoords)
{
    scratchUV = PixelPointToUV({pxCoords.x, pxCoords.get_yMax()});
    uvRect.x = scratchUV.x;
    uvRect.y = scratchUV.y;
    scratchUV = PixelPointToUV({pxCoords.get_xMax(), pxCoords.y});
    // The maximum edges are set after x and y, since the width and height they produce are
    // measured from those.
    uvRect.set_xMax(scratchUV.x);
    uvRect.set_yMax(scratchUV.y);
    frame.uvs = uvRect;
    SetTexelInset(texelInset);
    if (autoResize || pixelPerfect)
        CalcSize();
}

void SpriteRoot::SetFrame(SpriteFrameInfo value)
{
    frame = value;
    uvRect = value.uvs;
    // Must come before CalcSize: it ends in WriteUVs, which copies the frame's scale and corner
    // offsets into the fields that the FrameOffset anchor uses. With neither autoResize nor
    // pixelPerfect set, those offsets wait for the next SetSize.
    SetTexelInset(texelInset);
    if (autoResize || pixelPerfect)
        CalcSize();
}

// Shrinks uvRect by the inset, given in pixels, and writes the UVs. The change is relative: a
// second call on a plain sprite shrinks the rectangle again, so callers first reset uvRect to
// frame.uvs.
void SpriteRoot::SetTexelInset(api::Vector2 inset)
{
    texelInset = inset;
    texelInsetUV = PixelSizeToUV(inset);
    // The factor is -2 because moving x also carries xMax along with it. With x = 0.25, width 0.5
    // and an inset of 0.01, x becomes 0.26 and xMax 0.76, and subtracting 0.02 gives 0.74, which
    // is 0.01 inside the old edge.
    texelInsetUVMax = {-2.0f * texelInsetUV.x, -2.0f * texelInsetUV.y};
    uvRect.x += texelInsetUV.x;
    uvRect.y += texelInsetUV.y;
    uvRect.set_xMax(uvRect.get_xMax() + texelInsetUVMax.x);
    uvRect.set_yMax(uvRect.get_yMax() + texelInsetUVMax.y);
    WriteUVs();
}

// Flips y, with row 0 as the top row: on a texture 128 high, y = 0 gives 127/128 and y = 127 gives
// 0. An unknown texture size gives (0, 0) and avoids a division by zero. The result also
// overwrites scratchUV.
api::Vector2 SpriteRoot::PixelPointToUV(api::Vector2 point)
{
    if (textureSize.x == 0.0f || textureSize.y == 0.0f)
        return {0.0f, 0.0f};
    scratchUV = {point.x / textureSize.x, (textureSize.y - point.y - 1.0f) / textureSize.y};
    return scratchUV;
}

api::Vector2 SpriteRoot::PixelPointToUVInts(int32_t x, int32_t y)
{
    return PixelPointToUV({static_cast<float>(x), static_cast<float>(y)});
}

// For extents and not positions, so y is not flipped and no row is subtracted: 32 pixels of 128
// give 0.25.
api::Vector2 SpriteRoot::PixelSizeToUV(api::Vector2 size)
{
    if (textureSize.x == 0.0f || textureSize.y == 0.0f)
        return {0.0f, 0.0f};
    scratchUV = {size.x / textureSize.x, size.y / textureSize.y};
    return scratchUV;
}

api::Vector2 SpriteRoot::PixelSizeToUVInts(int32_t x, int32_t y)
{
    return PixelSizeToUV({static_cast<float>(x), static_cast<float>(y)});
}

// Measures uvRect, so the inset, truncation and clipping all reduce the result below the frame's
// full pixel size.
api::Vector2 SpriteRoot::GetUVPixelSize()
{
    return {uvRect.width * textureSize.x, uvRect.height * textureSize.y};
}

// Changes the scale but not the size itself. A sprite 2 wide showing half of a 256-pixel texture
// has uvToWorld.x = 4; a 512-pixel texture makes it 2 / (256 * 0.5) * 512 = 8, and the next
// autoResize CalcSize doubles the width to 4. If an old size or the frame is zero, uvToWorld stays
// as it was.
void SpriteRoot::SetTextureSize(int32_t w, int32_t h)
{
    const api::Rect f = frame.uvs;
    const api::Vector2 old = textureSize;
    textureSize = {static_cast<float>(w), static_cast<float>(h)};
    // The world size of one texel stays the same.
    if (f.width != 0.0f && f.height != 0.0f && old.x != 0.0f && old.y != 0.0f)
        uvToWorld = {width / (old.x * f.width) * textureSize.x, height / (old.y * f.height) * textureSize.y};
}

// A missing or destroyed texture keeps the last known size, so callers may pass whatever a
// material returns.
void SpriteRoot::SetTextureSizeFrom(api::Texture* texture)
{
    if (!Exists(texture))
        return;
    SetTextureSize(texture->get_width(), texture->get_height());
}

void SpriteRoot::RefreshTextureSize()
{
    api::Material* material = nullptr;
    if (managed)
    {
        if (spriteMesh != nullptr)
            material = spriteMesh->get_Material();
    }
    else
    {
        material = SharedMaterialOf(get_gameObject()->GetComponent<api::MeshRenderer>());
    }
    if (Exists(material))
        SetTextureSizeFrom(MainTextureOf(material));
}

// Has no effect on a batched sprite, which does not draw through a renderer of its own. A new
// material may bring a texture of another size, so the texture is measured before the camera step.
void SpriteRoot::SetMaterial(api::Material* material)
{
    auto* renderer = managed ? nullptr : get_gameObject()->GetComponent<api::MeshRenderer>();
    if (renderer == nullptr)
        return;
    renderer->set_sharedMaterial(Alive(material));
    if (Exists(material))
        SetTextureSizeFrom(material->get_mainTexture());
    UpdateCamera();
}

void SpriteRoot::SetTexture(api::Texture* texture)
{
    auto* renderer = managed ? nullptr : get_gameObject()->GetComponent<api::MeshRenderer>();
    if (renderer == nullptr)
        return;
    if (api::Material* material = Alive(renderer->get_material()))
        material->set_mainTexture(Alive(texture));
    SetTextureSizeFrom(texture);
    UpdateCamera();
}

// World units covered by the full 0 to 1 UV range: width 4 with a frame 0.25 wide gives 16. Zero
// stands for no usable scale and makes CalcSize skip autoResize. It is given for an empty frame
// and for one whose x and y are both 1.
void SpriteRoot::UpdateUVToWorld()
{
    const api::Rect f = frame.uvs;
    if (f.width == 0.0f || f.height == 0.0f || (f.x == 1.0f && f.y == 1.0f))
        uvToWorld = {0.0f, 0.0f};
    else
        uvToWorld = {width / f.width, height / f.height};
}

// The colour is stored even when there is no mesh to receive it.
void SpriteRoot::SetColor(api::Color c)
{
    color = c;
    if (spriteMesh != nullptr)
        spriteMesh->SetColor(color);
}

api::Component* SpriteRoot::get_RenderCamera()
{
    return renderCamera;
}

// Stored directly as well, because SetCamera ignores the call on a sprite that has not started;
// Start then applies the stored camera.
void SpriteRoot::set_RenderCamera(api::Component* camera)
{
    renderCamera = camera;
    SetCamera(camera);
}

// Measures the camera and resizes the sprite to suit. It is ignored before Start, and when the
// component yields no camera.
void SpriteRoot::SetCamera(api::Component* camera)
{
    if (CameraOf(camera) == nullptr || !started)
        return;
    const bool playing = IsPlaying();
    cameraPixelSize = PixelSizeOf(camera);
    // Outside play a camera can report no pixel size. The earlier renderCamera and pixel scale are
    // then left as they are.
    if (!playing && cameraPixelSize.x == 0.0f)
        return;
    renderCamera = camera;
    if (auto* placement = api::AsInstanceOf<KitScreenPlacement>(screenPlacement))
        placement->SetCamera(camera);
    // Taken at the sprite's own position, so it has to be measured again when the sprite or the
    // camera moves. It must precede CalcSize, which multiplies by it for pixelPerfect sprites.
    screenPixelWorldSize = PixelWorldSizeAt(camera, get_transform()->get_position());
    // Outside play, a sprite that starts hidden is not built here.
    if (playing || !startHidden)
        CalcSize();
}

// Does nothing in play. Start may be repeated from here, since its SetCamera step gives up while
// the camera reports a zero pixel width.
void SpriteRoot::CheckEditorChanges()
{
    if (api::Application::get_isPlaying())
        return;
    if (LacksCameraPixelSize())
        Start();
    ReplayEditorChanges<SpriteRootMirror>();
}

// The hidden flag is recorded even without a mesh, so the state can be queried either way.
void SpriteRoot::Hide(bool tf)
{
    if (spriteMesh != nullptr)
        spriteMesh->Hide(tf);
    hidden = tf;
}

// The fraction is the part kept, measured from the left edge: 0.25 leaves the left quarter.
// Resetting the left side to 1 means only one horizontal side is cut at a time, while a vertical
// cut stays in force. The three methods after this follow the same pattern.
void SpriteRoot::TruncateRight(float fraction)
{
    truncTopLeft.x = 1.0f;
    truncBottomRight.x = Clamp01(fraction);
    ApplyTruncation();
}

void SpriteRoot::TruncateLeft(float fraction)
{
    truncTopLeft.x = Clamp01(fraction);
    truncBottomRight.x = 1.0f;
    ApplyTruncation();
}

void SpriteRoot::TruncateTop(float fraction)
{
    truncTopLeft.y = Clamp01(fraction);
    truncBottomRight.y = 1.0f;
    ApplyTruncation();
}

void SpriteRoot::TruncateBottom(float fraction)
{
    truncTopLeft.y = 1.0f;
    truncBottomRight.y = Clamp01(fraction);
    ApplyTruncation();
}

void SpriteRoot::ApplyTruncation()
{
    // When all sides are whole again the sprite returns to the plain path, so the frame's own UVs
    // come back and CalculateCorners no longer calls CutCorners for truncation.
    if (truncTopLeft.x == 1.0f && truncTopLeft.y == 1.0f && truncBottomRight.x == 1.0f &&
        truncBottomRight.y == 1.0f)
    {
        Untruncate();
        return;
    }
    truncated = true;
    // The texture is cut by the same fractions as the quad, so the picture is cropped and not
    // squeezed. CalcSize then rebuilds the corners through CutCorners.
    WriteUVs();
    CalcSize();
}

// The flag must be cleared before the rebuild, since both the corner and the UV code branch on it.
// uvRect restarts from the raw frame because the inset is added to it.
void SpriteRoot::Untruncate()
{
    truncTopLeft = {1.0f, 1.0f};
    truncBottomRight = {1.0f, 1.0f};
    truncated = false;
    uvRect = frame.uvs;
    ReapplyTexelInset();
    CalcSize();
}

// An exempt sprite is left untouched. For the others the fractions go back to whole and the flag
// is cleared before the UVs and vertices are rebuilt, for the same reason as in Untruncate.
void SpriteRoot::Unclip()
{
    if (exemptFromClipping)
        return;
    clipLeft = 1.0f;
    clipRight = 1.0f;
    clipTop = 1.0f;
    clipBottom = 1.0f;
    clipped = false;
    uvRect = frame.uvs;
    ReapplyTexelInset();
    CalcSize();
}

// Takes a world-space rectangle and converts it to the sprite's local space once. The local copy
// does not follow later movement, so the rectangle has to be set again after the sprite moves
// relative to it.
void SpriteRoot::SetClippingRect(Rect3D value)
{
    if (exemptFromClipping)
        return;
    clippingRect = value;
    const Rect3D local = Rect3D::Multiply(value, get_transform()->get_worldToLocalMatrix());
    localClipRect =
        api::Rect::MinMaxRect(local.bottomLeft.x, local.bottomLeft.y, local.topRight.x, local.topLeft.y);
    clipped = true;
    // The order matters: building the corners works out clipLeft, clipRight, clipTop and
    // clipBottom, and WriteUVs reads them. The other way round the texture would be cut by the
    // previous rectangle's fractions.
    CalcSize();
    WriteUVs();
}

void SpriteRoot::set_Clipped(bool value)
{
    if (exemptFromClipping)
        return;
    // Switching on reuses the local rectangle from the last SetClippingRect. A value equal to the
    // present state does nothing.
    if (value && !clipped)
    {
        clipped = true;
        CalcSize();
    }
    else if (!value && clipped)
    {
        Unclip();
    }
}

void SpriteRoot::set_SpriteMesh(ISpriteMesh* value)
{
    spriteMesh = value;
    if (value == nullptr)
        return;
    // The back reference is set only when it differs, which ends the exchange if set_Sprite
    // assigns this mesh in turn.
    if (value->get_Sprite() != this)
        value->set_Sprite(this);
    // A batch slot knows its manager, so the sprite adopts it from there. This applies only if
    // managed was set beforehand.
    if (managed)
        if (SpriteMeshManaged* slot = api::AsInstanceOf<SpriteMeshManaged>(value))
            manager = slot->manager;
}

// Switches between batched and own drawing. Turning batching off leaves the manager first and then
// adds an own mesh if the present one is a slot or missing. Turning it on removes the own mesh and
// its components but does not join a manager.
void SpriteRoot::set_Managed(bool value)
{
    if (!value)
    {
        if (managed && Exists(manager))
            manager->RemoveSprite(this);
        manager = nullptr;
        managed = false;
        if (OwnMesh(spriteMesh) == nullptr)
            AddOwnMesh();
        return;
    }
    if (!managed)
        RemoveOwnMesh();
    managed = true;
}

// Draw layers apply only within a batch, so an unmanaged sprite ignores the call. The layer is
// kept on both the sprite and its slot, and both are updated before the manager sorts.
void SpriteRoot::SetDrawLayer(int32_t layer)
{
    if (!managed)
        return;
    drawLayer = layer;
    if (SpriteMeshManaged* slot = api::AsInstanceOf<SpriteMeshManaged>(spriteMesh))
        slot->drawLayer = layer;
    if (Exists(manager))
        manager->SortDrawingOrder();
}

// The field is assigned directly and not through set_SpriteMesh; InitRenderer then makes the link
// from the mesh back to the sprite.
void SpriteRoot::AddOwnMesh()
{
    SpriteMesh* own = script_runtime::New<SpriteMesh>();
    own->Construct();
    spriteMesh = own;
    InitRenderer();
}

void SpriteRoot::InitRenderer()
{
    if (SpriteMesh* own = OwnMesh(spriteMesh))
        own->set_Sprite(this);
}

void SpriteRoot::RemoveOwnMesh()
{
    // The mesh is unlinked from the sprite before the reference is dropped and the components go,
    // so it no longer refers to a sprite that has given it up.
    if (spriteMesh != nullptr)
        spriteMesh->set_Sprite(nullptr);
    spriteMesh = nullptr;
    const auto destroy = IsPlaying() ? &api::Object::DestroyNow : &api::Object::DestroyImmediateNow;
    if (auto* renderer = get_gameObject()->GetComponent<api::MeshRenderer>())
        destroy(renderer);
    if (auto* filter = get_gameObject()->GetComponent<api::MeshFilter>())
        destroy(filter);
}

// uvRect is loaded from the frame only the first time. Later calls keep what it holds by then and
// go straight to the inset.
void SpriteRoot::ApplyFrameUVsInMesh()
{
    if (!uvsInitialized)
    {
        RestoreFrameUVs();
        uvsInitialized = true;
    }
    ReapplyTexelInset();
}

// A pixelPerfect sprite needs its texture size before SetCamera, which does the sizing. Any other
// sprite is rebuilt at its present size, unless it starts hidden.
void SpriteRoot::ApplySizeInMesh(api::Texture* texture)
{
    if (pixelPerfect)
    {
        if (texture != nullptr)
            SetTextureSizeFrom(texture);
        SetCamera(Exists(renderCamera) ? renderCamera : api::Camera::get_main());
    }
    else if (!startHidden)
    {
        SetSize(width, height);
    }
}

void SpriteRoot::ComputeCorners()
{
    CalculateCorners();
}

// The corners are worked out in locals, stored into the fields once, and handed back so that the vertex
// builds need not read the fields just written. Inlined into the builds, and the builds and the slot's write
// into SetSize: the per-frame path keeps corners and vertices in registers instead of passing them through
// memory at each call (a quarter of the frame of 10,000 batched sprites, in and out of cache).
[[gnu::always_inline]] inline SpriteRoot::QuadCorners SpriteRoot::CalculateCorners()
{
    const float w = width;
    const float h = height;
    // The locals begin with the last stored corners, so they hold defined values whichever way the
    // switch goes.
    float left = topLeft.x;
    float top = topLeft.y;
    float right = bottomRight.x;
    float bottom = bottomRight.y;
    // The anchor names the point of the quad that sits at the origin, with y pointing up. For a
    // sprite 4 wide and 2 high, UpperLeft gives left 0, top 0, right 4, bottom -2, and
    // MiddleCenter gives -2, 1, 2, -1.
    switch (anchor)
    {
    case AnchorPoint::UpperLeft:
        left = 0.0f, top = 0.0f, right = w, bottom = -h;
        break;
    case AnchorPoint::UpperCenter:
        left = -w / 2.0f, top = 0.0f, right = w / 2.0f, bottom = -h;
        break;
    case AnchorPoint::UpperRight:
        left = -w, top = 0.0f, right = 0.0f, bottom = -h;
        break;
    case AnchorPoint::MiddleLeft:
        left = 0.0f, top = h / 2.0f, right = w, bottom = -h / 2.0f;
        break;
    case AnchorPoint::MiddleCenter:
        left = -w / 2.0f, top = h / 2.0f, right = w / 2.0f, bottom = -h / 2.0f;
        break;
    case AnchorPoint::MiddleRight:
        left = -w, top = h / 2.0f, right = 0.0f, bottom = -h / 2.0f;
        break;
    case AnchorPoint::LowerLeft:
        left = 0.0f, top = h, right = w, bottom = 0.0f;
        break;
    case AnchorPoint::LowerCenter:
        left = -w / 2.0f, top = h, right = w / 2.0f, bottom = 0.0f;
        break;
    case AnchorPoint::LowerRight:
        left = -w, top = h, right = 0.0f, bottom = 0.0f;
        break;
    case AnchorPoint::FrameOffset:
        // Here the frame decides where the quad lies within the nominal size. For width 10 and
        // scale 0.5, an offset of -1 puts the left edge at -5 and an offset of -0.5 puts it at
        // -2.5.
        left = w * frameScale.x * frameTopLeftOffset.x;
        top = h * frameScale.y * frameTopLeftOffset.y;
        right = w * frameScale.x * frameBottomRightOffset.x;
        bottom = h * frameScale.y * frameBottomRightOffset.y;
        break;
    }
    // Captured with the offset added, before cutting and mirroring, so these describe the full
    // sprite whatever is visible of it.
    unclippedTopLeft = {left + offset.x, top + offset.y, topLeft.z + offset.z};
    unclippedBottomRight = {right + offset.x, bottom + offset.y, bottomRight.z + offset.z};

    if (truncated || clipped) [[unlikely]]
    {
        const QuadCorners cut = CutCorners({left, top, right, bottom});
        left = cut.left, top = cut.top, right = cut.right, bottom = cut.bottom;
    }

    // Mirrored about the origin's y axis before the offset, which reverses the triangles' facing.
    if (winding == SpriteWinding::CounterClockwise)
    {
        left = -left;
        right = -right;
    }
    // The stored corners are cut and mirrored but carry no offset; each vertex build adds that
    // itself.
    topLeft.x = left;
    topLeft.y = top;
    bottomRight.x = right;
    bottomRight.y = bottom;
    return {left, top, right, bottom};
}

// Truncation, then clipping (each clipping test reads the corner as the earlier sides left it; the clamps and
// fractions use the corners before clipping). Never inlined into the flattened SetSize: it is off the common
// path.
[[gnu::noinline]] SpriteRoot::QuadCorners SpriteRoot::CutCorners(QuadCorners corners)
{
    float left = corners.left;
    float top = corners.top;
    float right = corners.right;
    float bottom = corners.bottom;
    if (truncated)
    {
        // Each edge is measured from the opposite one. With left 0, right 10 and truncTopLeft.x =
        // 0.25, left becomes 10 - 10 * 0.25 = 7.5 and right stays at 10. The setters keep one side
        // of each pair at 1, so the order of the two cuts does not change the result.
        left = right - (right - left) * truncTopLeft.x;
        top = bottom - (bottom - top) * truncTopLeft.y;
        right = left - (left - right) * truncBottomRight.x;
        bottom = top - (top - bottom) * truncBottomRight.y;
    }

    if (clipped)
    {
        const float x0 = left;
        const float x1 = right;
        const float y0 = top;
        const float y1 = bottom;
        const float clipWidth = x1 - x0;
        const float clipHeight = y0 - y1;
        // An empty quad has nothing to clip and would divide by zero below, so the fractions keep
        // their earlier values.
        if (clipWidth != 0.0f && clipHeight != 0.0f)
        {
            // The corners do not include the offset yet, so the clip rectangle is shifted back by
            // it to compare like with like.
            api::Rect clip = localClipRect;
            clip.x -= offset.x;
            clip.y -= offset.y;
            // With x0 = 0, x1 = 10 and a clip edge at 3, clipLeft is 1 - 3 / 10 = 0.7 and left
            // moves to 3. An edge that needs no cut is reset to 1, so a fraction from an earlier
            // rectangle does not linger.
            if (left < clip.x)
            {
                clipLeft = 1.0f - (clip.x - x0) / clipWidth;
                left = Clamp(clip.x, x0, x1);
                // The sprite lies wholly left of the clip area: an edge at 12 gives 1 - 1.2 =
                // -0.2. Both sides collapse onto the edge, leaving a quad of no width.
                if (clipLeft <= 0.0f)
                    left = right = clip.x;
            }
            else
            {
                clipLeft = 1.0f;
            }
            // Measured from the left edge: for the same quad, a clip edge at 8 keeps 0.8. A
            // fraction of 0 or less means the sprite lies wholly to the right, and the quad
            // collapses as before.
            if (right > clip.get_xMax())
            {
                clipRight = (clip.get_xMax() - x0) / clipWidth;
                right = Clamp(clip.get_xMax(), x0, x1);
                if (clipRight <= 0.0f)
                    left = right = clip.get_xMax();
            }
            else
            {
                clipRight = 1.0f;
            }
            // Measured up from the bottom. With y1 = -5, y0 = 5 and a clip edge at 2, clipTop is 7
            // / 10 = 0.7.
            if (top > clip.get_yMax())
            {
                clipTop = (clip.get_yMax() - y1) / clipHeight;
                top = Clamp(clip.get_yMax(), y1, y0);
                if (clipTop <= 0.0f)
                    top = bottom = clip.get_yMax();
            }
            else
            {
                clipTop = 1.0f;
            }
            // Measured down from the top: a clip edge at -3 on the same quad gives 1 - 2 / 10 =
            // 0.8.
            if (bottom < clip.y)
            {
                clipBottom = 1.0f - (clip.y - y1) / clipHeight;
                bottom = Clamp(clip.y, y1, y0);
                if (clipBottom <= 0.0f)
                    top = bottom = clip.y;
            }
            else
            {
                clipBottom = 1.0f;
            }
        }
    }
    return {left, top, right, bottom};
}

// Vertices go in the order top left, bottom left, bottom right, top right. WriteUVs and the corner
// getters rely on that order, so the three plane builds must keep it. The corner fields are
// refreshed even when there is no mesh to write to.
void SpriteRoot::BuildVerticesXY()
{
    const QuadCorners c = CalculateCorners();
    if (spriteMesh == nullptr)
        return;
    const api::Vector3 o = offset;
    WriteQuad({o.x + c.left, o.y + c.top, o.z}, {o.x + c.left, o.y + c.bottom, o.z},
              {o.x + c.right, o.y + c.bottom, o.z}, {o.x + c.right, o.y + c.top, o.z});
}

// The quad's vertical direction runs along z here, and y holds only the offset.
void SpriteRoot::BuildVerticesXZ()
{
    const QuadCorners c = CalculateCorners();
    if (spriteMesh == nullptr)
        return;
    const api::Vector3 o = offset;
    WriteQuad({o.x + c.left, o.y, o.z + c.top}, {o.x + c.left, o.y, o.z + c.bottom},
              {o.x + c.right, o.y, o.z + c.bottom}, {o.x + c.right, o.y, o.z + c.top});
}

// The quad's horizontal direction runs along z here, and x holds only the offset.
void SpriteRoot::BuildVerticesYZ()
{
    const QuadCorners c = CalculateCorners();
    if (spriteMesh == nullptr)
        return;
    const api::Vector3 o = offset;
    WriteQuad({o.x, o.y + c.top, o.z + c.left}, {o.x, o.y + c.bottom, o.z + c.left},
              {o.x, o.y + c.bottom, o.z + c.right}, {o.x, o.y + c.top, o.z + c.right});
}

// Requires a mesh, which the builds check first. Any mesh other than a batch slot has its vertex
// array filled in place and then pushed; without the push the new values would stay in the array.
[[gnu::always_inline]] inline void SpriteRoot::WriteQuad(api::Vector3 v0, api::Vector3 v1, api::Vector3 v2,
                                                         api::Vector3 v3)
{
    // A batch slot takes the values in hand (an exact class test: the slot's own push is not overridden).
    if (spriteMesh->GetClass() == script_runtime::ClassOf<SpriteMeshManaged>())
    {
        static_cast<SpriteMeshManaged*>(spriteMesh)->SetVertices(v0, v1, v2, v3);
        return;
    }
    ScriptingArrayOf<api::Vector3>& v = *spriteMesh->get_vertices();
    v[0] = v0;
    v[1] = v1;
    v[2] = v2;
    v[3] = v3;
    spriteMesh->PushVertices();
}

// Turns the frame, inset, truncation and clip fractions into uvRect and writes it to the mesh. An
// uncut sprite keeps the uvRect its caller prepared, so only the write happens.
void SpriteRoot::WriteUVs()
{
    // Refreshed here so that the next vertex build under the FrameOffset anchor uses the current
    // frame's layout.
    frameScale = frame.scaleFactor;
    frameTopLeftOffset = frame.topLeftOffset;
    frameBottomRightOffset = frame.bottomRightOffset;
    const api::Rect f = frame.uvs;
    const api::Vector2 m = texelInsetUV;
    const api::Vector2 M = texelInsetUVMax;
    // Each edge is measured from the opposite edge of the frame, as for the corners. With no inset
    // or clipping, a frame from 0.2 to 0.6 and truncTopLeft.x = 0.5 give x = 0.6 - 0.4 * 0.5 =
    // 0.4, the right half. Both fractions multiply because clipping was measured on the quad
    // already truncated.
    if (truncated)
    {
        // The clip fractions fold into the truncated edges.
        uvRect.x = f.get_xMax() + m.x - f.width * truncTopLeft.x * clipLeft;
        uvRect.y = f.get_yMax() + m.y - f.height * truncBottomRight.y * clipBottom;
        uvRect.set_xMax(f.x + M.x + f.width * truncBottomRight.x * clipRight);
        uvRect.set_yMax(f.y + M.y + f.height * truncTopLeft.y * clipTop);
    }
    else if (clipped)
    {
        const api::Rect g =
            api::Rect::MinMaxRect(f.x + m.x, f.y + m.y, f.get_xMax() + M.x, f.get_yMax() + M.y);
        // With g spanning 0 to 1 and clipLeft = 0.7, x becomes 0.3, which matches a quad that lost
        // its left 30 percent. Lerp clamps its fraction, so the negative value of a sprite wholly
        // outside stops at the far edge.
        uvRect.x = Lerp(g.get_xMax(), g.x, clipLeft);
        uvRect.y = Lerp(g.get_yMax(), g.y, clipBottom);
        uvRect.set_xMax(Lerp(g.x, g.get_xMax(), clipRight));
        uvRect.set_yMax(Lerp(g.y, g.get_yMax(), clipTop));
    }
    if (spriteMesh == nullptr)
        return;
    ScriptingArrayOf<api::Vector2>& uvs = *spriteMesh->get_uvs();
    // Pairs with the vertex order of the builds. UV y grows upwards, so the two top vertices take
    // yMax.
    uvs[0] = {uvRect.x, uvRect.get_yMax()};
    uvs[1] = {uvRect.x, uvRect.y};
    uvs[2] = {uvRect.get_xMax(), uvRect.y};
    uvs[3] = {uvRect.get_xMax(), uvRect.get_yMax()};
    spriteMesh->PushUVs();
}

// Makes the class known to the script runtime. The quoted strings are the names scripts use, so
// renaming a C++ member must leave its string alone. The interface is registered first because the
// class refers to it.
void RegisterSpriteRoot(script_runtime::ImageBuilder& image)
{
    image.Interface<ICameraUser>("", "ICameraUser")
        .AbstractMethod<api::Component*()>("get_RenderCamera")
        .AbstractMethod<void(api::Component*)>("set_RenderCamera")
        .AbstractMethod<void()>("UpdateCamera")
        .AbstractMethod<void(api::Component*)>("SetCamera");
    // Several C++ functions can share one script name and then act as overloads told apart by
    // parameters: PixelPointToUV and PixelPointToUVInts do, as do SetTextureSize and
    // SetTextureSizeFrom. SetAnchor goes the other way and appears under two names.
    ScriptingClass* sprite =
        image.Class<SpriteRoot, api::MonoBehaviour>("", "SpriteRoot")
            .Implements(script_runtime::ClassOf<ICameraUser>())
            .Field<&SpriteRoot::managed>("managed")
            .Field<&SpriteRoot::manager>("manager")
            .Field<&SpriteRoot::addedToManager>("addedToManager", kFieldAttributePrivate)
            .Field<&SpriteRoot::drawLayer>("drawLayer")
            .Field<&SpriteRoot::persistent>("persistent")
            .Field<&SpriteRoot::plane>("plane")
            .Field<&SpriteRoot::winding>("winding")
            .Field<&SpriteRoot::width>("width")
            .Field<&SpriteRoot::height>("height")
            .Field<&SpriteRoot::texelInset>("texelInset")
            .Field<&SpriteRoot::anchor>("anchor")
            .Field<&SpriteRoot::pixelPerfect>("pixelPerfect")
            .Field<&SpriteRoot::autoResize>("autoResize")
            .Field<&SpriteRoot::texelInsetUV>("texelInsetUV", kFieldAttributePrivate)
            .Field<&SpriteRoot::texelInsetUVMax>("texelInsetUVMax", kFieldAttributePrivate)
            .Field<&SpriteRoot::frame>("frame", kFieldAttributePrivate)
            .Field<&SpriteRoot::uvRect>("uvRect", kFieldAttributePrivate)
            .Field<&SpriteRoot::frameScale>("frameScale", kFieldAttributePrivate)
            .Field<&SpriteRoot::frameTopLeftOffset>("frameTopLeftOffset", kFieldAttributePrivate)
            .Field<&SpriteRoot::frameBottomRightOffset>("frameBottomRightOffset", kFieldAttributePrivate)
            .Field<&SpriteRoot::topLeft>("topLeft", kFieldAttributePrivate)
            .Field<&SpriteRoot::bottomRight>("bottomRight", kFieldAttributePrivate)
            .Field<&SpriteRoot::unclippedTopLeft>("unclippedTopLeft", kFieldAttributePrivate)
            .Field<&SpriteRoot::unclippedBottomRight>("unclippedBottomRight", kFieldAttributePrivate)
            .Field<&SpriteRoot::truncTopLeft>("truncTopLeft", kFieldAttributePrivate)
            .Field<&SpriteRoot::truncBottomRight>("truncBottomRight", kFieldAttributePrivate)
            .Field<&SpriteRoot::truncated>("truncated", kFieldAttributePrivate)
            .Field<&SpriteRoot::clippingRect>("clippingRect", kFieldAttributePrivate)
            .Field<&SpriteRoot::localClipRect>("localClipRect", kFieldAttributePrivate)
            .Field<&SpriteRoot::clipLeft>("clipLeft", kFieldAttributePrivate)
            .Field<&SpriteRoot::clipRight>("clipRight", kFieldAttributePrivate)
            .Field<&SpriteRoot::clipTop>("clipTop", kFieldAttributePrivate)
            .Field<&SpriteRoot::clipBottom>("clipBottom", kFieldAttributePrivate)
            .Field<&SpriteRoot::clipped>("clipped", kFieldAttributePrivate)
            .Field<&SpriteRoot::isCopy>("isCopy", kFieldAttributePrivate)
            .Field<&SpriteRoot::uvsInitialized>("uvsInitialized", kFieldAttributePrivate)
            .Field<&SpriteRoot::started>("started", kFieldAttributePrivate)
            .Field<&SpriteRoot::released>("released", kFieldAttributePrivate)
            .Field<&SpriteRoot::offset>("offset")
            .Field<&SpriteRoot::color>("color")
            .Field<&SpriteRoot::spriteMesh>("spriteMesh", kFieldAttributePrivate)
            .Field<&SpriteRoot::prevAnimated>("prevAnimated", kFieldAttributePrivate)
            .Field<&SpriteRoot::nextAnimated>("nextAnimated", kFieldAttributePrivate)
            .Field<&SpriteRoot::cameraPixelSize>("cameraPixelSize", kFieldAttributePrivate)
            .Field<&SpriteRoot::renderCamera>("renderCamera")
            .Field<&SpriteRoot::uvToWorld>("uvToWorld", kFieldAttributePrivate)
            .Field<&SpriteRoot::textureSize>("textureSize", kFieldAttributePrivate)
            .Field<&SpriteRoot::screenPixelWorldSize>("screenPixelWorldSize", kFieldAttributePrivate)
            .Field<&SpriteRoot::resizedDelegate>("resizedDelegate", kFieldAttributePrivate)
            .Field<&SpriteRoot::screenPlacement>("screenPlacement", kFieldAttributePrivate)
            .Field<&SpriteRoot::startHidden>("startHidden")
            .Field<&SpriteRoot::hidden>("hidden", kFieldAttributePrivate)
            .Field<&SpriteRoot::exemptFromClipping>("exemptFromClipping")
            .Field<&SpriteRoot::mirror>("mirror", kFieldAttributePrivate)
            .Field<&SpriteRoot::scratchUV>("scratchUV", kFieldAttributePrivate)
            .Field<&SpriteRoot::foundMesh>("foundMesh", kFieldAttributePrivate)
            .Field<&SpriteRoot::lastManager>("lastManager", kFieldAttributePrivate)
            .Field<&SpriteRoot::destroyed>("destroyed", kFieldAttributePrivate)
            .Constructor<&SpriteRoot::Construct>()
            .VirtualMethod<&SpriteRoot::Awake>("Awake")
            .VirtualMethod<&SpriteRoot::Start>("Start")
            .VirtualMethod<&SpriteRoot::SetupMesh>("SetupMesh")
            .VirtualMethod<&SpriteRoot::ResetDefaults>("ResetDefaults")
            .VirtualMethod<&SpriteRoot::CopyFrom>("CopyFrom")
            .VirtualMethod<&SpriteRoot::RestoreFrameUVs>("RestoreFrameUVs")
            .VirtualMethod<&SpriteRoot::ReleaseMesh>("ReleaseMesh")
            .VirtualMethod<&SpriteRoot::OnEnable>("OnEnable")
            .VirtualMethod<&SpriteRoot::OnDisable>("OnDisable")
            .VirtualMethod<&SpriteRoot::OnDestroy>("OnDestroy")
            .VirtualMethod<&SpriteRoot::SetSize>("SetSize")
            .VirtualMethod<&SpriteRoot::TruncateRight>("TruncateRight")
            .VirtualMethod<&SpriteRoot::TruncateLeft>("TruncateLeft")
            .VirtualMethod<&SpriteRoot::TruncateTop>("TruncateTop")
            .VirtualMethod<&SpriteRoot::TruncateBottom>("TruncateBottom")
            .VirtualMethod<&SpriteRoot::Untruncate>("Untruncate")
            .VirtualMethod<&SpriteRoot::Unclip>("Unclip")
            .VirtualMethod<&SpriteRoot::WriteUVs>("WriteUVs")
            .VirtualMethod<&SpriteRoot::SetColor>("SetColor")
            .VirtualMethod<&SpriteRoot::get_RenderCamera>("get_RenderCamera")
            .VirtualMethod<&SpriteRoot::set_RenderCamera>("set_RenderCamera")
            .VirtualMethod<&SpriteRoot::SetCamera>("SetCamera")
            .VirtualMethod<&SpriteRoot::Hide>("Hide")
            .VirtualMethod<&SpriteRoot::SetUVRect>("SetUVRect")
            .VirtualMethod<&SpriteRoot::ShowState>("ShowState")
            .VirtualMethod<&SpriteRoot::SetClippingRect>("SetClippingRect")
            .VirtualMethod<&SpriteRoot::set_Clipped>("set_Clipped")
            .VirtualMethod<&SpriteRoot::GetDefaultPixelSize>("GetDefaultPixelSize")
            .VirtualMethod<&SpriteRoot::IndexOfAnim>("IndexOfAnim")
            .VirtualMethod<&SpriteRoot::InitRenderer>("InitRenderer")
            .VirtualMethod<&SpriteRoot::CheckEditorChanges>("CheckEditorChanges")
            .Method<&SpriteRoot::CalcSize>("CalcSize")
            .Method<&SpriteRoot::SetPlane>("SetPlane")
            .Method<&SpriteRoot::SetWinding>("SetWinding")
            .Method<&SpriteRoot::SetAnchor>("SetAnchor")
            .Method<&SpriteRoot::SetAnchor>("set_Anchor")
            .Method<&SpriteRoot::get_Anchor>("get_Anchor")
            .Method<&SpriteRoot::SetOffset>("SetOffset")
            .Method<&SpriteRoot::GetScreenSize>("GetScreenSize")
            .Method<&SpriteRoot::SetScreenSize>("SetScreenSize")
            .Method<&SpriteRoot::GetCenterPoint>("GetCenterPoint")
            .Method<&SpriteRoot::get_UnclippedTopLeft>("get_UnclippedTopLeft")
            .Method<&SpriteRoot::get_UnclippedBottomRight>("get_UnclippedBottomRight")
            .Method<&SpriteRoot::get_MeshTopLeft>("get_MeshTopLeft")
            .Method<&SpriteRoot::get_MeshBottomRight>("get_MeshBottomRight")
            .Method<&SpriteRoot::GetVertices>("GetVertices")
            .Method<&SpriteRoot::SetUVRectFromPixels>("SetUVRectFromPixels")
            .Method<&SpriteRoot::SetFrame>("SetFrame")
            .Method<&SpriteRoot::GetUVRect>("GetUVRect")
            .Method<&SpriteRoot::SetTexelInset>("SetTexelInset")
            .Method<&SpriteRoot::SetTexelInsetXY>("SetTexelInset")
            .Method<&SpriteRoot::ReapplyTexelInset>("ReapplyTexelInset")
            .Method<&SpriteRoot::PixelPointToUV>("PixelPointToUV")
            .Method<&SpriteRoot::PixelPointToUVInts>("PixelPointToUV")
            .Method<&SpriteRoot::PixelSizeToUV>("PixelSizeToUV")
            .Method<&SpriteRoot::PixelSizeToUVInts>("PixelSizeToUV")
            .Method<&SpriteRoot::GetUVPixelSize>("GetUVPixelSize")
            .Method<&SpriteRoot::SetTextureSize>("SetTextureSize")
            .Method<&SpriteRoot::SetTextureSizeFrom>("SetTextureSize")
            .Method<&SpriteRoot::RefreshTextureSize>("RefreshTextureSize")
            .Method<&SpriteRoot::SetMaterial>("SetMaterial")
            .Method<&SpriteRoot::SetTexture>("SetTexture")
            .Method<&SpriteRoot::UpdateUVToWorld>("UpdateUVToWorld")
            .Method<&SpriteRoot::UpdateCamera>("UpdateCamera")
            .Method<&SpriteRoot::UpdateCamera>("ReapplyCamera")
            .Method<&SpriteRoot::get_Color>("get_Color")
            .Method<&SpriteRoot::set_Color>("set_Color")
            .Method<&SpriteRoot::get_IsHidden>("get_IsHidden")
            .Method<&SpriteRoot::get_ClippingRect>("get_ClippingRect")
            .Method<&SpriteRoot::set_ClippingRect>("set_ClippingRect")
            .Method<&SpriteRoot::get_Clipped>("get_Clipped")
            .Method<&SpriteRoot::get_SpriteMesh>("get_SpriteMesh")
            .Method<&SpriteRoot::set_SpriteMesh>("set_SpriteMesh")
            .Method<&SpriteRoot::get_Managed>("get_Managed")
            .Method<&SpriteRoot::set_Managed>("set_Managed")
            .Method<&SpriteRoot::SetDrawLayer>("SetDrawLayer")
            .Method<&SpriteRoot::get_AddedToManager>("get_AddedToManager")
            .Method<&SpriteRoot::set_AddedToManager>("set_AddedToManager")
            .Method<&SpriteRoot::get_Started>("get_Started")
            .Method<&SpriteRoot::AddOwnMesh>("AddOwnMesh")
            .Method<&SpriteRoot::RemoveOwnMesh>("RemoveOwnMesh")
            .Method<&SpriteRoot::get_PrevAnimated>("get_PrevAnimated")
            .Method<&SpriteRoot::set_PrevAnimated>("set_PrevAnimated")
            .Method<&SpriteRoot::get_NextAnimated>("get_NextAnimated")
            .Method<&SpriteRoot::set_NextAnimated>("set_NextAnimated")
            .Method<&SpriteRoot::ComputeCorners>("ComputeCorners")
            .Method<&SpriteRoot::BuildVerticesXY>("BuildVerticesXY")
            .Method<&SpriteRoot::BuildVerticesXZ>("BuildVerticesXZ")
            .Method<&SpriteRoot::BuildVerticesYZ>("BuildVerticesYZ")
            .Get();
    // These types are nested in the sprite class, so they need the class handle returned above and
    // must follow its registration.
    image.Enum<SpritePlane>("", "SpritePlane").NestedIn(sprite);
    image.Enum<AnchorPoint>("", "AnchorPoint").NestedIn(sprite);
    image.Enum<SpriteWinding>("", "SpriteWinding").NestedIn(sprite);
    api::RegisterDelegateClass<SpriteResizedDelegate>(image, "", "SpriteResizedDelegate").NestedIn(sprite);
}
} // namespace SpriteUI
