#pragma once
#include "Platform/script_runtime/Enumerator.h"
#include "script_api/math/Quaternion.h"
#include "script_api/math/Vector3.h"
#include "sprite_ui/controls/ControlFactory.h"
#include "sprite_ui/controls/UIButton.h"

namespace SpriteUI
{
struct KitTransition;
struct UIPanelBase;

// A button whose click loads a scene in place of the loaded ones: after invokeDelay, or once a loading panel
// has been brought in (through its panel manager when that is its container, else by its own bring-in), and
// then one frame later. While its load is pending a click starts no second one. The load follows the
// button's own handling.
struct UILoadSceneButton : UIButton
{
    ScriptingString* sceneName;
    UIPanelBase* loadingPanel;
    // A load was asked for and has not been started yet.
    bool loadPending;

    void OnInputRef(POINTER_INFO& ptr) override;
    void CopyParts(SpriteRoot* source, ControlCopyParts parts) override;

    // Both start LoadSceneAfterFrame.
    void LoadScene();
    void OnLoadingPanelShown(UIPanelBase* panel, KitTransition* transition);
    // One frame, then the scene's load (to complete on the next frame).
    script_runtime::ScriptIterator LoadSceneAfterFrame();

    SPRITE_UI_CONTROL_FACTORIES(UILoadSceneButton)
};

void RegisterUILoadSceneButton(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
