#pragma once
#include "script_api/delegates/Delegate.h"
#include "script_api/math/Quaternion.h"
#include "sprite_ui/panels/UIPanelBase.h"

namespace SpriteUI
{
// A panel that is open or closed: a touch on it or passed up from its controls opens (or toggles) it, and by
// its options a press elsewhere, a touch passed up from a control or a pointer leaving it closes it. Opening
// plays its bring-in transition and closing its dismiss transition; a show transition asked for sets the
// state instead.
struct UIBiStateInteractivePanel : UIPanelBase
{
    enum class PanelState : int32_t
    {
        Open = 0,
        Closed = 1,
    };

    // Told the new state after each change.
    struct StateChangedDelegate : OxlenEngine::Delegate
    {
        void Invoke(PanelState newState);
    };

    PanelState state;
    StateChangedDelegate* stateChangedDelegate;
    KitTransitionList* transitions;
    bool tapOnly;
    bool touchOpensOnly;
    bool closeOnPressOverNothing;
    bool closeOnPressOutside;
    bool closeWhenChildUsed;
    bool closeOnLeave;
    bool openWhenChildTouched;
    PanelState initialState;
    int32_t lastActionId;
    // PointerKind bits: of the last event's pointer, and of the pointer the press listener was added for.
    int32_t lastPointerKind;
    int32_t listenerPointerKind;

    // The four show transitions; the defaults of the options.
    void Construct();

    PanelState get_State() { return state; }
    void set_State(PanelState value) { SetPanelState(value); }
    bool get_IsOpen() { return state == PanelState::Open; }
    KitTransitionList* get_Transitions() override { return transitions; }
    void Toggle() { SetPanelState(state == PanelState::Closed ? PanelState::Open : PanelState::Closed); }
    // A dismiss closes, a bring-in opens; the direction is not used.
    void StartTransition(ShowMode mode) override;
    void OnInput(POINTER_INFO ptr) override;
    // One pointer action is handled once.
    void ProcessTouch(POINTER_INFO ptr);
    // A change of state: the press listener kept in step, the show transition, the state delegate.
    void SetPanelState(PanelState newState);
    // The press listener while the panel is open.
    void OnPressAnywhere(POINTER_INFO ptr);
    void AddStateChangedDelegate(StateChangedDelegate* handler);
    void RemoveStateChangedDelegate(StateChangedDelegate* handler);
    void SetStateChangedDelegate(StateChangedDelegate* handler) { stateChangedDelegate = handler; }
    // The initial state, silently.
    void Awake() { state = initialState; }

    static UIBiStateInteractivePanel* Create(ScriptingString* name, OxlenEngine::Vector3 position);
    static UIBiStateInteractivePanel* CreateRotated(ScriptingString* name, OxlenEngine::Vector3 position,
                                                    OxlenEngine::Quaternion rotation);
};

void RegisterUIBiStateInteractivePanel(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
