/*
 * Keeps the class numbers as a macro list and expands that list once into named integer constants.
 * The list produces no code by itself: whoever expands it passes a macro that receives each row's
 * name and number, so further tables can be made from the same rows without copying them. The
 * count at the end is written by hand, one above the highest ID, and does not follow the list. It
 * sizes the derivation matrix, whose build skips IDs outside it, so a row numbered 321 or more
 * needs a larger count before IsDerivedFrom can answer true for its class.
 */
#pragma once
#include <cstdint>

// The engine's class IDs: the number every serialized object, flags word and component list stores for
// its class. This is the one list of them; code names a class ID as ClassID::Transform, never as a number,
// also for classes that are not built yet. Every ID lies in the 321 slots 0 to 320; the list holds each
// slot the engine refers to. A class the engine knows only by its number (a component rule, a loading
// bucket, the unused-asset scan or a file fix-up names it; no class of the engine registers it) is named
// ClassN after that number. A class that comes into the engine adds its row here, or renames its ClassN row.
//
// OXLEN_CLASS_IDS(X) calls X(name, id) once per class, in ascending ID order.
#define OXLEN_CLASS_IDS(X)                                                                                   \
    X(Object, 0)                                                                                             \
    X(GameObject, 1)                                                                                         \
    X(Component, 2)                                                                                          \
    X(LevelGameManager, 3)                                                                                   \
    X(Transform, 4)                                                                                          \
    X(TimeManager, 5)                                                                                        \
    X(GlobalGameManager, 6)                                                                                  \
    X(Behaviour, 8)                                                                                          \
    X(GameManager, 9)                                                                                        \
    X(AudioManager, 11)                                                                                      \
    X(ParticleAnimator, 12)                                                                                  \
    X(InputManager, 13)                                                                                      \
    X(EllipsoidParticleEmitter, 15)                                                                          \
    X(Class17, 17)                                                                                           \
    X(EditorExtension, 18)                                                                                   \
    X(Physics2DSettings, 19)                                                                                 \
    X(Camera, 20)                                                                                            \
    X(Material, 21)                                                                                          \
    X(MeshRenderer, 23)                                                                                      \
    X(Renderer, 25)                                                                                          \
    X(ParticleRenderer, 26)                                                                                  \
    X(Texture, 27)                                                                                           \
    X(Texture2D, 28)                                                                                         \
    X(GraphicsSettings, 30)                                                                                  \
    X(MeshFilter, 33)                                                                                        \
    X(Mesh, 43)                                                                                              \
    X(Skybox, 45)                                                                                            \
    X(QualitySettings, 47)                                                                                   \
    X(Shader, 48)                                                                                            \
    X(TextAsset, 49)                                                                                         \
    X(PhysicsBody2D, 50)                                                                                     \
    X(Collider2D, 53)                                                                                        \
    X(Rigidbody, 54)                                                                                         \
    X(PhysicsManager, 55)                                                                                    \
    X(Collider, 56)                                                                                          \
    X(Class57, 57)                                                                                           \
    X(Class58, 58)                                                                                           \
    X(Class59, 59)                                                                                           \
    X(Class60, 60)                                                                                           \
    X(Class61, 61)                                                                                           \
    X(MeshCollider, 64)                                                                                      \
    X(BoxCollider, 65)                                                                                       \
    X(Class68, 68)                                                                                           \
    X(AnimationClip, 74)                                                                                     \
    X(Class75, 75)                                                                                           \
    X(WorldParticleCollider, 76)                                                                             \
    X(TagManager, 78)                                                                                        \
    X(AudioListener, 81)                                                                                     \
    X(AudioSource, 82)                                                                                       \
    X(AudioClip, 83)                                                                                         \
    X(RenderTexture, 84)                                                                                     \
    X(Class87, 87)                                                                                           \
    X(ParticleEmitter, 88)                                                                                   \
    X(Cubemap, 89)                                                                                           \
    X(Avatar, 90)                                                                                            \
    X(AnimatorController, 91)                                                                                \
    X(GUILayer, 92)                                                                                          \
    X(RuntimeAnimatorController, 93)                                                                         \
    X(ScriptMapper, 94)                                                                                      \
    X(Animator, 95)                                                                                          \
    X(DelayedCallManager, 98)                                                                                \
    X(TextMesh, 102)                                                                                         \
    X(RenderSettings, 104)                                                                                   \
    X(Light, 108)                                                                                            \
    X(Animation, 111)                                                                                        \
    X(MonoBehaviour, 114)                                                                                    \
    X(MonoScript, 115)                                                                                       \
    X(MonoManager, 116)                                                                                      \
    X(Texture3D, 117)                                                                                        \
    X(Flare, 121)                                                                                            \
    X(Class122, 122)                                                                                         \
    X(FlareLayer, 124)                                                                                       \
    X(Font, 128)                                                                                             \
    X(PlayerSettings, 129)                                                                                   \
    X(NamedObject, 130)                                                                                      \
    X(GUIText, 132)                                                                                          \
    X(GUIElement, 133)                                                                                       \
    X(PhysicMaterial, 134)                                                                                   \
    X(SphereCollider, 135)                                                                                   \
    X(CapsuleCollider, 136)                                                                                  \
    X(SkinnedMeshRenderer, 137)                                                                              \
    X(Class138, 138)                                                                                         \
    X(BuildSettings, 141)                                                                                    \
    X(AssetBundle, 142)                                                                                      \
    X(CharacterController, 143)                                                                              \
    X(Class144, 144)                                                                                         \
    X(Class145, 145)                                                                                         \
    X(ResourceManager, 147)                                                                                  \
    X(NetworkView, 148)                                                                                      \
    X(NetworkManager, 149)                                                                                   \
    X(PreloadData, 150)                                                                                      \
    X(Class153, 153)                                                                                         \
    X(MasterServerInterface, 155)                                                                            \
    X(Class156, 156)                                                                                         \
    X(LightmapSettings, 157)                                                                                 \
    X(Class158, 158)                                                                                         \
    X(Class164, 164)                                                                                         \
    X(Class165, 165)                                                                                         \
    X(Class166, 166)                                                                                         \
    X(ReverbZone, 167)                                                                                       \
    X(Class168, 168)                                                                                         \
    X(LowPassFilter, 169)                                                                                    \
    X(Class170, 170)                                                                                         \
    X(Class171, 171)                                                                                         \
    X(AudioBehaviour, 180)                                                                                   \
    X(AudioFilter, 181)                                                                                      \
    X(Class183, 183)                                                                                         \
    X(ProceduralMaterial, 185)                                                                               \
    X(ProceduralTexture, 186)                                                                                \
    X(Class191, 191)                                                                                         \
    X(Class196, 196)                                                                                         \
    X(Class198, 198)                                                                                         \
    X(Class199, 199)                                                                                         \
    X(SpriteRenderer, 212)                                                                                   \
    X(Sprite, 213)                                                                                           \
    X(ReflectionProbe, 215)                                                                                  \
    X(Class218, 218)                                                                                         \
    X(CanvasRenderer, 222)                                                                                   \
    X(Canvas, 223)                                                                                           \
    X(RectTransform, 224)                                                                                    \
    X(CanvasGroup, 225)                                                                                      \
    X(Class230, 230)                                                                                         \
    X(Class231, 231)                                                                                         \
    X(Class232, 232)                                                                                         \
    X(Class233, 233)                                                                                         \
    X(Class234, 234)                                                                                         \
    X(Class235, 235)                                                                                         \
    X(AudioMixer, 240)                                                                                       \
    X(Class241, 241)                                                                                         \
    X(Class243, 243)                                                                                         \
    X(Class245, 245)                                                                                         \
    X(Class246, 246)                                                                                         \
    X(Class247, 247)                                                                                         \
    X(CollisionModifier2D, 248)                                                                              \
    X(LightProbes, 258)                                                                                      \
    X(SampleClip, 271)                                                                                       \
    X(Class272, 272)                                                                                         \
    X(Class273, 273)                                                                                         \
    X(RuntimeInitializeOnLoadManager, 300)                                                                   \
    X(DirectorPlayer, 320)

namespace ClassID
{
// Turns the row X(Transform, 4) into "inline constexpr int32_t Transform = 4;". The semicolon
// belongs to the macro because the rows follow one another without a separator. Being inline, the
// constants can be defined in a header that many sources include, and being constexpr they can
// serve as case labels and array sizes. They are plain int32_t values, not an enum, so they pass
// to functions such as FindClassRecord without a cast. The enclosing namespace keeps a constant
// such as ClassID::Camera apart from the class Camera.
#define OXLEN_CLASS_ID_CONSTANT(name, id) inline constexpr int32_t name = id;
// Each row carries its own number, so its position does not affect the value, and adding a row
// never shifts the others. A number without a row, such as 7 or 10, simply has no constant; its
// row and column in the derivation matrix are reserved all the same. Two rows with the same name
// stop the build as a redefinition, but two rows with the same number compile silently and give
// one ID two names, so check that a number is free before using it. Renaming a row touches only
// source code, while renumbering it changes what stored IDs mean. The helper macro is dropped
// afterwards; the list stays defined for other expansions.
OXLEN_CLASS_IDS(OXLEN_CLASS_ID_CONSTANT)
#undef OXLEN_CLASS_ID_CONSTANT

// Every class ID lies below this count (the derivation matrix is built for it).
inline constexpr int32_t kCount = 321;
} // namespace ClassID
