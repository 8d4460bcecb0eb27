#pragma once
#include <cstdint>

// The engine's class IDs: the number every serialized object, flags word and component list stores for
// its class. This is the one list of them; code names a class ID as ClassID::Transform, never as a number,
// also for classes that are not built yet. A class that comes into the engine adds its row here.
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
    X(QualitySettings, 47)                                                                                   \
    X(Shader, 48)                                                                                            \
    X(TextAsset, 49)                                                                                         \
    X(Collider2D, 53)                                                                                        \
    X(Rigidbody, 54)                                                                                         \
    X(PhysicsManager, 55)                                                                                    \
    X(Collider, 56)                                                                                          \
    X(MeshCollider, 64)                                                                                      \
    X(BoxCollider, 65)                                                                                       \
    X(WorldParticleCollider, 76)                                                                             \
    X(TagManager, 78)                                                                                        \
    X(AudioListener, 81)                                                                                     \
    X(AudioSource, 82)                                                                                       \
    X(AudioClip, 83)                                                                                         \
    X(RenderTexture, 84)                                                                                     \
    X(ParticleEmitter, 88)                                                                                   \
    X(Cubemap, 89)                                                                                           \
    X(Avatar, 90)                                                                                            \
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
    X(BuildSettings, 141)                                                                                    \
    X(AssetBundle, 142)                                                                                      \
    X(CharacterController, 143)                                                                              \
    X(ResourceManager, 147)                                                                                  \
    X(NetworkManager, 149)                                                                                   \
    X(PreloadData, 150)                                                                                      \
    X(MasterServerInterface, 155)                                                                            \
    X(LightmapSettings, 157)                                                                                 \
    X(AudioBehaviour, 180)                                                                                   \
    X(SpriteRenderer, 212)                                                                                   \
    X(Sprite, 213)                                                                                           \
    X(CanvasRenderer, 222)                                                                                   \
    X(Canvas, 223)                                                                                           \
    X(RectTransform, 224)                                                                                    \
    X(CanvasGroup, 225)                                                                                      \
    X(LightProbes, 258)                                                                                      \
    X(SampleClip, 271)                                                                                       \
    X(RuntimeInitializeOnLoadManager, 300)                                                                   \
    X(DirectorPlayer, 320)

namespace ClassID
{
#define OXLEN_CLASS_ID_CONSTANT(name, id) inline constexpr int32_t name = id;
OXLEN_CLASS_IDS(OXLEN_CLASS_ID_CONSTANT)
#undef OXLEN_CLASS_ID_CONSTANT

// Every class ID lies below this count (the derivation matrix is built for it).
inline constexpr int32_t kCount = 321;
} // namespace ClassID
