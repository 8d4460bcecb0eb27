#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// Opens the scene's pause menu on the pause action (Escape by default) of either player, freezing game time,
// unless a shown panel's back control takes that key; the life cycle opens it through the instance when the
// app loses the focus.
struct PauseMenuOpener : OxlenEngine::MonoBehaviour
{
    // While it is active in the hierarchy the menu does not open.
    OxlenEngine::GameObject* blockingObject;

    static inline PauseMenuOpener* Instance;
    static void InitializeStatics() { Instance = nullptr; }
    static PauseMenuOpener* get_Instance() { return Instance; }
    static void set_Instance(PauseMenuOpener* value) { Instance = value; }

    void Awake();
    // The instance cleared while it is this opener.
    void OnDestroy();
    void Update();
    // Refused silently before the first entry (a negative distance), during a level change, with the menu
    // open or the blocking object active; otherwise logs, shows the menu root, marks the pause and stops
    // time.
    void Open();
};

void RegisterPauseMenuOpener(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
