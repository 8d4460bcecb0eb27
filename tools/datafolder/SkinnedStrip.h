#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector3.h"

#include <vector>

class Animator;
class AnimationClip;
class AnimatorController;
class Avatar;
class GameObject;
class Material;
class Mesh;
class Object;
class Shader;

// The demonstration scene's skinned strip, left of the cube: kStripName, kStripWidth wide, three rows of two
// vertices kStripBoneLength apart upward from kStripPosition, drawn in kStripColor with the built-in colour
// shader. Its lowest row follows the bone "Hip" at the strip's foot, its middle row the hip and the knee half
// and half, its top row the knee "Hip/Knee" (one bone length up). An Animator without a transform hierarchy
// (its skeleton lives in the avatar kStripAvatarName only) plays the looping state of the controller
// kStripControllerName, whose compiled clip kStripClipName (dense curves, kStripClipSampleRate frames a
// second) turns the knee about the view axis by kStripBendDegrees times the sine of a full turn every
// kStripBendSeconds: straight at the start and at half the period, its top leaning left as the camera sees
// it at a quarter and right at three quarters.
inline constexpr const char* kStripName = "Strip";
inline constexpr const char* kStripAvatarName = "Strip Avatar";
inline constexpr const char* kStripControllerName = "Strip Controller";
inline constexpr const char* kStripClipName = "Bend";
inline constexpr Vector3f kStripPosition{-6.0f, -5.0f, 0.0f};
inline constexpr float kStripWidth = 0.6f;
inline constexpr float kStripBoneLength = 1.2f;
inline constexpr ColorRGBA kStripColor{0.2f, 0.5f, 0.95f, 1.0f};
inline constexpr float kStripBendDegrees = 60.0f;
inline constexpr float kStripBendSeconds = 4.0f;
inline constexpr float kStripClipSampleRate = 8.0f;

// The knee's turn in degrees at the time (seconds from the clip's start).
float StripBendDegreesAt(float seconds);

struct SkinnedStrip
{
    GameObject* gameObject = nullptr;
    Animator* animator = nullptr;
    Mesh* mesh = nullptr;
    Material* material = nullptr;
    Avatar* avatar = nullptr;
    AnimationClip* clip = nullptr;
    AnimatorController* controller = nullptr;

    // The assets, for the shared assets: mesh, material, avatar, clip, controller.
    std::vector<Object*> Assets() const;
};

// The strip's game object (a skinned mesh renderer and the Animator) and its assets; nothing made is kept
// when one of them cannot be made (null game object).
SkinnedStrip MakeSkinnedStrip(Shader& colorShader);
