#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/foundation/math/Vector4.h"
#include "tools/datafolder/FileObjects.h"

#include <cstdint>
#include <vector>

class Animation;
class AnimationClip;
class Camera;
class GameObject;
class Object;
class Shader;

// What the default scene shows, so that a test can look for it: the main camera at kMainCameraPosition
// looking along +z, clearing to kDefaultBackgroundColor (clear flags 2, a solid colour), and three shapes of
// the built-in meshes, each drawn in its own colour by the colour shader: a cube, a sphere and a quad, side
// by side across the lower part of the view, below the sprite scene's sprite at the origin (SpriteScene.h).
// The shapes are lit: their materials' colours are the diffuse shader's "_Color" under the lighting below.
struct DefaultSceneShape
{
    const char* name;
    const char* meshName;
    Vector3f position;
    Vector3f eulerDegrees;
    float scale;
    ColorRGBA color;
};

inline constexpr Vector3f kMainCameraPosition{0.0f, 0.0f, -10.0f};
inline constexpr ColorRGBA kDefaultBackgroundColor{0.1f, 0.15f, 0.3f, 1.0f};
inline constexpr int32_t kSolidColorClearFlags = 2;
inline constexpr DefaultSceneShape kDefaultSceneShapes[] = {
    {"Cube", "Cube.fbx", {-3.0f, -3.5f, 0.0f}, {20.0f, 30.0f, 0.0f}, 2.0f, {0.9f, 0.2f, 0.15f, 1.0f}},
    {"Sphere", "New-Sphere.fbx", {0.0f, -3.5f, 0.0f}, {0.0f, 0.0f, 0.0f}, 2.0f, {0.2f, 0.8f, 0.3f, 1.0f}},
    {"Quad", "Quad.fbx", {3.0f, -3.5f, 0.0f}, {0.0f, 0.0f, 0.0f}, 2.0f, {0.95f, 0.85f, 0.2f, 1.0f}},
};

// The demonstration scene's lighting, by which its shapes are drawn with the built-in diffuse shader: a flat
// grey ambient (the render settings' sky colour), the sun (a white directional light pitched kSunPitchDegrees
// down from the camera's view direction, so that it meets the quad's face at that angle) and a red point
// light in front of the gap between the cube and the sphere, whose range ends before it reaches the quad.
inline constexpr ColorRGBA kShowcaseAmbient{0.4f, 0.4f, 0.4f, 1.0f};
inline constexpr const char* kSunName = "Sun";
inline constexpr float kSunPitchDegrees = 60.0f;
inline constexpr ColorRGBA kSunColor{1.0f, 1.0f, 1.0f, 1.0f};
// The sun casts hard shadows: the physics shapes above the quad darken a band of its upper half.
inline constexpr int32_t kSunShadowType = 1;
inline constexpr const char* kRedLampName = "Red Lamp";
inline constexpr Vector3f kRedLampPosition{-1.5f, -3.5f, -1.5f};
inline constexpr ColorRGBA kRedLampColor{1.0f, 0.15f, 0.1f, 1.0f};
inline constexpr float kRedLampIntensity = 1.5f;
inline constexpr float kRedLampRange = 4.0f;

// A third light carries the demonstration scene's lens flare and lights nothing (its culling mask is empty):
// the point light kFlareLampName at kFlareLampPosition, up left in the main camera's view where no other
// object is drawn, names the flare asset kShowcaseFlareName. The flare's texture, kShowcaseFlareTextureName,
// is drawn in code as one image (layout kShowcaseFlareLayout, a grid of one): a kShowcaseFlareTextureSide
// square, white at its centre falling to black at the inscribed circle. Its three elements lie along the
// line from the lamp's screen point through the screen centre, each in its own colour (the lamp's colour
// not used) and faded with the flare's visibility: one on the lamp, one as far beyond it, away from the
// centre (both over the background), and one past the centre. The main camera carries a FlareLayer, so it
// draws them.
struct ShowcaseFlareElement
{
    float position;
    float size;
    ColorRGBA color;
};

inline constexpr const char* kFlareLampName = "Flare Lamp";
inline constexpr Vector3f kFlareLampPosition{-2.5f, 2.0f, 0.0f};
inline constexpr ColorRGBA kFlareLampColor{1.0f, 0.9f, 0.7f, 1.0f};
inline constexpr const char* kShowcaseFlareName = "Showcase Flare";
inline constexpr const char* kShowcaseFlareTextureName = "Showcase Flare Texture";
inline constexpr int32_t kShowcaseFlareTextureSide = 64;
inline constexpr int32_t kShowcaseFlareLayout = 2;
inline constexpr ShowcaseFlareElement kShowcaseFlareElements[] = {
    {0.0f, 8.0f, {0.6f, 0.5f, 0.3f, 1.0f}},
    {-1.0f, 5.0f, {0.2f, 0.4f, 0.6f, 1.0f}},
    {1.6f, 6.0f, {0.5f, 0.2f, 0.5f, 1.0f}},
};

// The quad is lightmapped: lightmap 0 of the demonstration scene's lightmap settings, a kShowcaseLightmapSide
// square gradient drawn in code from kShowcaseLightmapDark at its left edge to kShowcaseLightmapBright at its
// right, of which the quad's scale-offset kQuadLightmapST shows the middle half across its second texture
// coordinates (the built-in quad's are its first). The lightmap takes the place of the ambient light; the sun
// still lights it, in an additive pass.
inline constexpr const char* kLightmappedShapeName = "Quad";
inline constexpr int32_t kShowcaseLightmapSide = 64;
inline constexpr float kShowcaseLightmapDark = 0.1f;
inline constexpr float kShowcaseLightmapBright = 0.4f;
inline constexpr Vector4f kQuadLightmapST{0.5f, 1.0f, 0.25f, 0.0f};

// The sphere is lit by light probes, the other shapes by the ambient: one cell of four probes around the
// sphere's centre (at the offsets kSphereProbeOffsets, whose middle is the centre), each lit by a colour of
// its own in its constant terms (kSphereProbeColors). The lightmap settings name the probes.
inline constexpr const char* kProbeLitShapeName = "Sphere";
inline constexpr Vector3f kSphereProbeOffsets[4] = {
    {2.0f, 2.0f, 2.0f}, {2.0f, -2.0f, -2.0f}, {-2.0f, 2.0f, -2.0f}, {-2.0f, -2.0f, 2.0f}};
inline constexpr ColorRGBA kSphereProbeColors[4] = {{0.45f, 0.08f, 0.08f, 1.0f},
                                                    {0.08f, 0.45f, 0.08f, 1.0f},
                                                    {0.08f, 0.08f, 0.45f, 1.0f},
                                                    {0.45f, 0.45f, 0.08f, 1.0f}};

// The cube plays the looping legacy clip kTurnClipName automatically: a full turn about the world's up axis
// every kTurnSeconds and a bob of kTurnBobHeight about its place, so that its centre stays on the cube.
inline constexpr const char* kTurningShapeName = "Cube";
inline constexpr const char* kTurnClipName = "Turn";
inline constexpr float kTurnSeconds = 6.0f;
inline constexpr float kTurnBobHeight = 0.1f;

// Two cubes of the physics in the demonstration scene, above the quad and right of the sprite, where no other
// of its objects is drawn: "Floor", a flattened cube with a box collider, and "Drop", a small cube with a
// rigid body and a box collider that starts kDropHeight above the floor's top, falls onto it and rests there.
struct DefaultScenePhysicsShape
{
    const char* name;
    Vector3f position;
    Vector3f scale;
    ColorRGBA color;
    bool falls;
};

inline constexpr float kDropHeight = 3.0f;
inline constexpr DefaultScenePhysicsShape kDefaultScenePhysicsShapes[] = {
    {"Floor", {3.0f, -2.2f, 0.0f}, {1.2f, 0.2f, 1.2f}, {0.6f, 0.6f, 0.65f, 1.0f}, false},
    {"Drop", {3.0f, -2.1f + kDropHeight + 0.25f, 0.0f}, {0.5f, 0.5f, 0.5f}, {1.0f, 0.5f, 0.0f, 1.0f}, true},
};

// The built-in meshes made in code, each named after its file and paired with its path ID of the built-in
// table.
FileObjects MakeBuiltinMeshes();

// The main camera's view: a Camera clearing to the background colour, and the camera's place.
void AddMainCameraView(GameObject& mainCamera);
// A Camera added to the game object for the player's one display (as the main camera's is); null when none
// was added.
Camera* AddCameraForMainDisplay(GameObject& gameObject);

// The shapes' game objects (each with its Transform, MeshFilter and MeshRenderer) and their materials over
// the given shader (the showcase's lit one, or the colour shader); the meshes are found among the built-in
// resources by path ID.
struct DefaultSceneObjects
{
    std::vector<GameObject*> gameObjects;
    std::vector<Object*> materials;
};
DefaultSceneObjects MakeDefaultSceneShapes(Shader& shader, const FileObjects& builtinResources);
// The turning cube's clip and the Animation component added to the shape's game object (both null when the
// shapes lack it). The builder writes them after the rest of the scene and the shared assets, so that the
// objects written before keep their places in the files.
struct TurningAnimation
{
    AnimationClip* clip = nullptr;
    Animation* animation = nullptr;
};
TurningAnimation AddTurningAnimation(const DefaultSceneObjects& shapes);
// The physics cubes, drawn as the shapes are, with their box colliders and the drop's rigid body.
DefaultSceneObjects MakeDefaultScenePhysicsShapes(Shader& colorShader, const FileObjects& builtinResources);

// A second quad, kRealtimeQuadName, is lit by realtime global illumination: it is the one renderer of the one
// GI system in the demonstration scene's mapping (realtime lightmap index 0, the whole of atlas 0 across its
// second texture coordinates), whose precomputed data the builder writes into the scene's GI data folder
// (SceneRealtimeGI.h). The kit lights the system with the average of the environment, the scene's flat
// ambient: the scene's lights do not bounce (bounce intensity 0), so they add nothing to it. It stands at the
// top of the view, right of the title's text and above the bars, where no other object is drawn.
inline constexpr const char* kRealtimeQuadName = "Realtime Quad";
inline constexpr Vector3f kRealtimeQuadPosition{2.6f, 5.0f, 0.0f};
inline constexpr float kRealtimeQuadScale = 1.0f;
inline constexpr ColorRGBA kRealtimeQuadColor{1.0f, 1.0f, 1.0f, 1.0f};
