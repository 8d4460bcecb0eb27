#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/cameras/Camera.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The mouse messages game objects get without asking: once a frame the engine has this class find, per
// slot (0 the cameras' GUI layers, 1 their ray casts against colliders, 2 their 2D ray casts), the object
// under the mouse pointer, and sends it by name the messages for entering, staying over and leaving it, for
// the primary button going down on it, being held and coming up (with its own message when it comes up
// over the object it went down on).
struct SendMouseEvents : ScriptingObject
{
    // A slot's target and the camera that found it.
    struct MouseHit
    {
        GameObject* target;
        Camera* camera;

        // Both the target and the camera exist.
        bool IsValid();
        static bool SameAs(MouseHit a, MouseHit b);
        // The target's message of the name, without a value and with option 1 (no receiver needed).
        void SendMessage(ScriptingString* name);
    };

    static constexpr int32_t kSlotCount = 3;
    // The message names, by role.
    static constexpr const char* kPressMessage = "OnMouseDown";
    static constexpr const char* kDragMessage = "OnMouseDrag";
    static constexpr const char* kClickMessage = "OnMouseUpAsButton";
    static constexpr const char* kReleaseMessage = "OnMouseUp";
    static constexpr const char* kExitMessage = "OnMouseExit";
    static constexpr const char* kEnterMessage = "OnMouseEnter";
    static constexpr const char* kOverMessage = "OnMouseOver";

    // Set by SetMouseMoved, cleared at the end of each DoSendMouseEvents.
    static inline bool mouseUsed = false;
    // Per slot: the previous frame's targets, the targets the button went down on and has not come up
    // from, and this frame's targets.
    static inline ScriptingArrayOf<MouseHit>* lastHits = nullptr;
    static inline ScriptingArrayOf<MouseHit>* pressHits = nullptr;
    static inline ScriptingArrayOf<MouseHit>* currentHits = nullptr;
    // The cameras of the frame, kept while their count stays the same.
    static inline ScriptingArrayOf<Camera*>* cameraBuffer = nullptr;
    // The message names as script strings, made once by the class initialisation.
    static inline ScriptingString* pressMessage = nullptr;
    static inline ScriptingString* dragMessage = nullptr;
    static inline ScriptingString* clickMessage = nullptr;
    static inline ScriptingString* releaseMessage = nullptr;
    static inline ScriptingString* exitMessage = nullptr;
    static inline ScriptingString* enterMessage = nullptr;
    static inline ScriptingString* overMessage = nullptr;

    static void StaticConstructor();

    // The frame's entry, called by the engine after the input step with 1: cameras that draw into a texture
    // are skipped unless skipRTCameras is 0.
    static void DoSendMouseEvents(int32_t skipRTCameras);
    // The messages of one slot for this frame's target.
    static void DeliverEvents(int32_t i, MouseHit hit);
    // Called by the immediate-mode GUI after it used a mouse button event: the next frame finds no target.
    static void SetMouseMoved();

private:
    // The element the camera's GUI layer finds under the mouse position into slot 0 (emptied when it finds
    // none); a camera without a GUI layer leaves the slot.
    static void FindGUIElement(Camera* camera, Vector3 mousePosition);
    // The camera's 3D and 2D hits for the mouse position into slots 1 and 2.
    static void CastFrom(Camera* camera, Vector3 mousePosition);
};

void RegisterSendMouseEvents(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
