#pragma once
#include "script_api/math/Quaternion.h"
#include "script_api/math/Vector3.h"
#include "sprite_ui/panels/UIPanelBase.h"

namespace SpriteUI
{
// A panel that follows the pointer over its own collider through three states, playing a transition for each
// change, and that the pointer may drag across a plane facing the camera, kept in a box when told to.
struct UIInteractivePanel : UIPanelBase
{
    enum class PanelState : int32_t
    {
        Normal = 0,
        Over = 1,
        Dragging = 2,
    };

    PanelState state;
    KitTransitionList* transitions;
    bool draggable;
    bool constrainDrag;
    OxlenEngine::Vector3 dragMin;
    OxlenEngine::Vector3 dragMax;

    // The four show transitions, then the five state transitions.
    void Construct();

    PanelState get_State() { return state; }
    KitTransitionList* get_Transitions() override { return transitions; }
    // Nothing while input is disabled; else the handler, the state rules, then the container.
    void OnInput(POINTER_INFO ptr) override;
    // The state's transition, chosen by the old state, made current and started (it reports no end).
    void SetPanelState(PanelState newState);

    static UIInteractivePanel* Create(ScriptingString* name, OxlenEngine::Vector3 position);
    static UIInteractivePanel* CreateRotated(ScriptingString* name, OxlenEngine::Vector3 position,
                                             OxlenEngine::Quaternion rotation);

private:
    void Drag(const POINTER_INFO& ptr);
};

// A MoveOff or ReleaseOff whose ray still meets the panel's own collider within the ray depth turns into a
// Move or a Release (true); false when it misses or the panel has no collider (hasCollider tells which).
bool StillOverOwnCollider(OxlenEngine::Component* panel, POINTER_INFO& ptr, bool& hasCollider);

void RegisterUIInteractivePanel(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
