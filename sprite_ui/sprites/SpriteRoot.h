#pragma once
#include "Platform/script_runtime/ScriptInterface.h"
#include "script_api/delegates/Delegate.h"
#include "script_api/math/Color.h"
#include "script_api/math/Rect.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/sprites/AssetHooks.h"
#include "sprite_ui/sprites/Rect3D.h"
#include "sprite_ui/sprites/SpriteFrame.h"

#include <cstdint>

namespace OxlenEngine
{
struct Material;
struct Mesh;
struct Texture;
} // namespace OxlenEngine

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct ISpriteMesh;
struct SpriteBatchManager;
struct SpriteRoot;

enum class SpritePlane : int32_t
{
    XY = 0,
    XZ = 1,
    YZ = 2,
};

enum class AnchorPoint : int32_t
{
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
    FrameOffset = 9,
};

// The triangles' winding; CounterClockwise mirrors the quad's x coordinates.
enum class SpriteWinding : int32_t
{
    CounterClockwise = 0,
    Clockwise = 1,
};

// Called with (width, height, sprite) after every size change.
struct SpriteResizedDelegate : OxlenEngine::Delegate
{
    void Invoke(float width, float height, SpriteRoot* sprite);
};

// An object whose size depends on the camera it is drawn for (the interface's marker; its members are the
// render-camera getter and setter, UpdateCamera and SetCamera).
struct ICameraUser : script_runtime::ScriptInterface
{
};

// The kit's quad sprite: one textured, coloured rectangle on its game object, on one of three planes of the
// object's local space, placed by an anchor and an offset, sized directly or from its texture, its UVs the
// current frame's inset by the texel inset and cut by truncation and clipping. The sprite computes; its
// sprite mesh (an own mesh or a slot of a batch manager) stores and uploads. Cameras are component handles
// of the script API's Camera.
struct SpriteRoot : OxlenEngine::MonoBehaviour
{
    // The members the size change and the colour change read or write on every batched frame, together right
    // after the base so that they share as few cache lines as possible (the frame's UVs last: only they are
    // read); the settings and state those changes do not touch follow. The script fields keep the order of
    // their registrations, which the member order does not change.
    ISpriteMesh* spriteMesh;
    SpriteResizedDelegate* resizedDelegate;
    float width;
    float height;
    SpritePlane plane;
    AnchorPoint anchor;
    SpriteWinding winding;
    bool truncated;
    bool clipped;
    OxlenEngine::Vector2 uvToWorld;
    OxlenEngine::Vector3 offset;
    OxlenEngine::Color color;
    // Corners relative to the offset after truncation and clipping (x and y only).
    OxlenEngine::Vector3 topLeft;
    OxlenEngine::Vector3 bottomRight;
    OxlenEngine::Vector3 unclippedTopLeft;
    OxlenEngine::Vector3 unclippedBottomRight;
    OxlenEngine::Vector2 frameScale;
    OxlenEngine::Vector2 frameTopLeftOffset;
    OxlenEngine::Vector2 frameBottomRightOffset;
    SpriteFrameInfo frame;

    bool managed;
    // The batch manager to join when managed.
    SpriteBatchManager* manager;
    bool addedToManager;
    int32_t drawLayer;
    bool persistent;
    OxlenEngine::Vector2 texelInset;
    bool pixelPerfect;
    bool autoResize;
    OxlenEngine::Vector2 texelInsetUV;
    OxlenEngine::Vector2 texelInsetUVMax;
    OxlenEngine::Rect uvRect;
    // Kept fractions: x the left side, y the top side; x the right side, y the bottom side.
    OxlenEngine::Vector2 truncTopLeft;
    OxlenEngine::Vector2 truncBottomRight;
    Rect3D clippingRect;
    OxlenEngine::Rect localClipRect;
    float clipLeft;
    float clipRight;
    float clipTop;
    float clipBottom;
    bool isCopy;
    bool uvsInitialized;
    bool started;
    bool released;
    ScriptingObject* prevAnimated;
    ScriptingObject* nextAnimated;
    OxlenEngine::Vector2 cameraPixelSize;
    OxlenEngine::Component* renderCamera;
    OxlenEngine::Vector2 textureSize;
    float screenPixelWorldSize;
    // The screen placement component on the same object.
    OxlenEngine::Component* screenPlacement;
    bool startHidden;
    bool hidden;
    bool exemptFromClipping;
    // The edit-time settings snapshot.
    ScriptingObject* mirror;
    OxlenEngine::Vector2 scratchUV;
    OxlenEngine::Mesh* foundMesh;
    SpriteBatchManager* lastManager;
    // Set while the sprite is being destroyed.
    bool destroyed;

    // The defaults, then the behaviour's construction.
    void Construct();

    // Engine messages and the virtual operations, in slot order.
    virtual void Awake();
    virtual void Start();
    virtual void SetupMesh();
    virtual void ResetDefaults();
    virtual void CopyFrom(SpriteRoot* other);
    virtual void RestoreFrameUVs();
    virtual void ReleaseMesh();
    virtual void OnEnable();
    virtual void OnDisable();
    virtual void OnDestroy();
    virtual void SetSize(float w, float h);
    virtual void TruncateRight(float fraction);
    virtual void TruncateLeft(float fraction);
    virtual void TruncateTop(float fraction);
    virtual void TruncateBottom(float fraction);
    virtual void Untruncate();
    virtual void Unclip();
    virtual void WriteUVs();
    virtual void SetColor(OxlenEngine::Color c);
    virtual OxlenEngine::Component* get_RenderCamera();
    virtual void set_RenderCamera(OxlenEngine::Component* camera);
    virtual void SetCamera(OxlenEngine::Component* camera);
    virtual void Hide(bool tf);
    virtual void SetUVRect(OxlenEngine::Rect uv);
    // A state of the concrete sprite class; the quad has none.
    virtual void ShowState(int32_t) {}
    virtual void SetClippingRect(Rect3D value);
    virtual void set_Clipped(bool value);
    // The pixel size of the edit-time atlas, the texture found through the asset hooks where a sprite needs
    // one (a hook not given is not called); the quad has none.
    virtual OxlenEngine::Vector2 GetDefaultPixelSize(GUIDToAssetPathDelegate*, LoadTextureAtPathDelegate*)
    {
        return {0.0f, 0.0f};
    }
    // The index of the state animation of that name, ignoring case; a sprite without states answers -1.
    virtual int32_t IndexOfAnim(ScriptingString*) { return -1; }
    // Binds the own sprite mesh to the object's renderer (found, or added when missing), taking its material;
    // run when the own mesh is added.
    virtual void InitRenderer();
    // Edit time: replays a designer's direct changes to the settings through the proper operations (the
    // quad's start first when the camera pixel size has a zero component); nothing while playing.
    virtual void CheckEditorChanges();
    // Whether the camera pixel size has a zero component (an edit-time check starts the sprite first).
    bool LacksCameraPixelSize() const { return cameraPixelSize.x == 0.0f || cameraPixelSize.y == 0.0f; }

    // Size and placement.
    void CalcSize();
    void SetPlane(SpritePlane value);
    void SetWinding(SpriteWinding value);
    void SetAnchor(AnchorPoint value);
    AnchorPoint get_Anchor() { return anchor; }
    void SetOffset(OxlenEngine::Vector3 value);
    OxlenEngine::Vector2 GetScreenSize();
    void SetScreenSize(float x, float y);
    OxlenEngine::Vector3 GetCenterPoint();
    OxlenEngine::Vector3 get_UnclippedTopLeft();
    OxlenEngine::Vector3 get_UnclippedBottomRight();
    OxlenEngine::Vector3 get_MeshTopLeft();
    OxlenEngine::Vector3 get_MeshBottomRight();
    ScriptingArrayOf<OxlenEngine::Vector3>* GetVertices();

    // UVs and texture.
    void SetUVRectFromPixels(OxlenEngine::Rect pxCoords);
    void SetFrame(SpriteFrameInfo value);
    OxlenEngine::Rect GetUVRect() { return uvRect; }
    void SetTexelInset(OxlenEngine::Vector2 inset);
    void SetTexelInsetXY(float x, float y) { SetTexelInset({x, y}); }
    void ReapplyTexelInset() { SetTexelInset(texelInset); }
    OxlenEngine::Vector2 PixelPointToUV(OxlenEngine::Vector2 point);
    OxlenEngine::Vector2 PixelPointToUVInts(int32_t x, int32_t y);
    OxlenEngine::Vector2 PixelSizeToUV(OxlenEngine::Vector2 size);
    OxlenEngine::Vector2 PixelSizeToUVInts(int32_t x, int32_t y);
    OxlenEngine::Vector2 GetUVPixelSize();
    void SetTextureSize(int32_t w, int32_t h);
    void SetTextureSizeFrom(OxlenEngine::Texture* texture);
    void RefreshTextureSize();
    void SetMaterial(OxlenEngine::Material* material);
    void SetTexture(OxlenEngine::Texture* texture);
    void UpdateUVToWorld();

    // Camera, colour, visibility.
    void UpdateCamera() { SetCamera(renderCamera); }
    OxlenEngine::Color get_Color() { return color; }
    void set_Color(OxlenEngine::Color value) { SetColor(value); }
    bool get_IsHidden() { return hidden; }

    // Truncation and clipping.
    Rect3D get_ClippingRect() { return clippingRect; }
    void set_ClippingRect(Rect3D value) { SetClippingRect(value); }
    bool get_Clipped() { return clipped; }

    // Mesh, manager and copying.
    ISpriteMesh* get_SpriteMesh() { return spriteMesh; }
    void set_SpriteMesh(ISpriteMesh* value);
    bool get_Managed() { return managed; }
    // Leaving a manager adds an own mesh; joining removes it (the sprite joins in Awake or OnEnable).
    void set_Managed(bool value);
    void SetDrawLayer(int32_t layer);
    bool get_AddedToManager() { return addedToManager; }
    void set_AddedToManager(bool value) { addedToManager = value; }
    bool get_Started() { return started; }
    void AddOwnMesh();
    void RemoveOwnMesh();
    ScriptingObject* get_PrevAnimated() { return prevAnimated; }
    void set_PrevAnimated(ScriptingObject* value) { prevAnimated = value; }
    ScriptingObject* get_NextAnimated() { return nextAnimated; }
    void set_NextAnimated(ScriptingObject* value) { nextAnimated = value; }

    // The corners for the current settings (run by every vertex build).
    void ComputeCorners();
    void BuildVerticesXY();
    void BuildVerticesXZ();
    void BuildVerticesYZ();

    // The set-up a sprite mesh's Init asks of its owner: the frame's UVs once, then the texel inset (which
    // writes the UVs); then the size: pixel-perfect from the texture (when given) and the render camera (else
    // the main camera), otherwise the stored size unless the sprite starts hidden.
    void ApplyFrameUVsInMesh();
    void ApplySizeInMesh(OxlenEngine::Texture* texture);

protected:
    // The quad's edges after anchor, truncation, clipping and winding (x: left and right, y: top and bottom).
    struct QuadCorners
    {
        float left, top, right, bottom;
    };
    QuadCorners CalculateCorners();
    // Truncation and clipping applied to the anchored corners; kept out of the common path. The corners go in
    // and out by value, so the common path keeps its own in registers.
    QuadCorners CutCorners(QuadCorners corners);
    // Writes the four vertices (top-left, bottom-left, bottom-right, top-right) into the sprite mesh and
    // pushes them.
    void WriteQuad(OxlenEngine::Vector3 v0, OxlenEngine::Vector3 v1, OxlenEngine::Vector3 v2,
                   OxlenEngine::Vector3 v3);

    // After a Truncate...: untruncates when all four fractions are 1, else writes the cut UVs and size.
    void ApplyTruncation();

    // The check after its start: a first snapshot in a new mirror of the sprite's class, Validate, then
    // DidChange; a change runs SetupMesh and takes a new snapshot.
    template <typename Mirror> void ReplayEditorChanges();
};

// Registers ICameraUser, SpriteRoot and its nested enumerations and callback type.
void RegisterSpriteRoot(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
