#pragma once
#include "Platform/script_runtime/Enumerator.h"
#include "game/input/InputTypes.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"

#include <cstdint>

namespace SpriteUI
{
struct SpriteControlBase;
} // namespace SpriteUI

namespace Morrowcart
{
// Added to the navigator's pointer position of the control that carries it.
struct NavPointerOffset : OxlenEngine::MonoBehaviour
{
    float x;
    float y;
};

// Works the kit's screens with keys and pads: keeps one control in focus and highlighted, moves the focus
// towards the axis input's direction, and presses the focused control by aiming the kit's ray pointer at it
// for a one-frame press, as a touch would. Back presses the screen's back control; sliders take a mode in
// which horizontal input moves their value. One navigator, kept across scene loads, listens to the input
// hub; times are real time, so it works while the game's time is stopped.
struct MenuNavigator : OxlenEngine::MonoBehaviour
{
    // A small record of the navigation; its construction sets its first flag.
    struct MenuNavigationRecord : ScriptingObject
    {
        bool enabled;

        void Construct() { enabled = true; }
    };

    bool optionFlag;
    float deadZone;
    OxlenEngine::GameObject* cursor;
    OxlenEngine::Vector2 cursorOffset;
    float directionWeight;
    float clickInterval;
    float holdOffTime;
    float holdOffEnd;
    int32_t reselectState;
    ScriptingList<SpriteUI::SpriteControlBase*>* controls;
    OxlenEngine::Vector3 pointer;
    bool pointerActive;
    SpriteUI::SpriteControlBase* previous;
    SpriteUI::SpriteControlBase* current;
    ScriptingList<SpriteUI::SpriteControlBase*>* priorityControls;
    bool moved;
    bool latchHorizontal;
    bool latchVertical;
    int32_t mode;
    float lastClickTime;
    // The level whose controls are registered: controls of kept panels handed over in one level would
    // otherwise keep the list from being empty, and the next level's controls from being scanned.
    ScriptingString* registeredLevel;
    // Panels shown over the screen, in the order handed over: while one is shown, the focus stays among the
    // controls of the last of them (the panel on top, what the player works with). They are kept across
    // level loads (a level's popups start before its name is the loaded level's); destroyed ones are
    // dropped.
    ScriptingList<OxlenEngine::GameObject*>* heldPanels;

    // While any object is listed the navigator ignores every input event; made on first use.
    static inline ScriptingList<OxlenEngine::GameObject*>* blockers;
    static inline MenuNavigator* instance;

    static void InitializeStatics();
    void Construct();

    // A second navigator logs and stays idle; the first becomes the instance, subscribes to the hub and is
    // kept across scene loads.
    void Awake();
    // Unsubscribes from the hub (a restart destroys the navigator while the hub lives on) and gives up the
    // instance.
    void OnDestroy();
    void Update();
    void OnButton(ButtonAction action, ButtonState state, ScriptingString* deviceName, int32_t deviceIndex);
    void OnAxis(AxisAction action, ScriptingString* deviceName, int32_t deviceIndex, float value);

    static MenuNavigator* get_Instance();
    // An empty control clears the instance's focus; otherwise the instance, when there is one, selects it.
    static void Focus(SpriteUI::SpriteControlBase* control);
    // A panel shown after the scene's controls were registered, handed to the instance when there is one:
    // the scene's shown controls and the panel's, hidden ones too, join the registered ones, and the panel's
    // navigable control of the highest priority, the first of equal ones, takes the focus.
    static void FocusPanel(OxlenEngine::GameObject* panel);
    // A panel shown over the screen: handed over as by FocusPanel, and the focus stays among its controls
    // while it is the last such panel shown.
    static void HoldFocusIn(OxlenEngine::GameObject* panel);
    static void AddBlocker(OxlenEngine::GameObject* blocker);
    static void RemoveBlocker(OxlenEngine::GameObject* blocker);
    static bool HasBlockers();

    void Select(SpriteUI::SpriteControlBase* control);
    // The kit's ray pointer off, the pointer inactive, the highlight removed (the focus stays).
    void Clear();
    void SelectDefault();
    void RestorePrevious() { Select(previous); }
    void Highlight();
    void Unhighlight();
    void Click();
    void SetMode(int32_t newMode);
    void ExitSliderMode() { SetMode(0); }
    bool IsSliderMode() { return mode == 1; }
    int32_t get_Mode() { return mode; }
    SpriteUI::SpriteControlBase* get_Current() { return current; }
    void set_Current(SpriteUI::SpriteControlBase* control) { current = control; }
    void ShowCursor();
    void HideCursor();
    void SetPointer(bool clearCurrent, float x, float y);
    OxlenEngine::Vector2 get_PointerPosition() { return {pointer.x, pointer.y}; }

    static bool IsNavigable(SpriteUI::SpriteControlBase* control);
    // The last held panel that is shown, none when no held panel is.
    OxlenEngine::GameObject* get_TopPanel();
    // Whether a panel on top is shown and the control lies outside it.
    bool IsHeldOut(SpriteUI::SpriteControlBase* control);
    static OxlenEngine::Vector2 PointerPositionOf(SpriteUI::SpriteControlBase* control);
    static SpriteUI::SpriteControlBase* FindBackControl();

    void Register(SpriteUI::SpriteControlBase* control);
    void Unregister(SpriteUI::SpriteControlBase* control);
    // The navigable controls in registration order; the scene's controls are registered while none is.
    ScriptingList<SpriteUI::SpriteControlBase*>* GetNavigable();

    void LatchHorizontal() { latchHorizontal = true; }
    void LatchVertical() { latchVertical = true; }
    void LatchAll();
    bool get_Moved() { return moved; }
    void ClearMoved() { moved = false; }
    void StartHoldOff();
    bool QueryCurrentFlag();

    void Move(float h, float v);
    void MoveByDirection(float h, float v);
    void MoveSlider(float h);

    // Waits one frame, then remembers the control as the previous focus.
    script_runtime::ScriptIterator MenuFocusRoutine(SpriteUI::SpriteControlBase* control);

private:
    void StartFocusRoutine(SpriteUI::SpriteControlBase* control);
    void SetHighlight(bool on);
    // Drops destroyed controls from both lists.
    void DropDestroyedControls();
    // Registers the controls that are not registered yet.
    void RegisterUnlisted(ScriptingArray* found);
    // Drops the destroyed controls, and every control once another level is loaded.
    void DropEarlierControls();
    // With exactly one navigable control: selects it (true).
    bool SelectOnlyNavigable();
    // The panel's navigable control of the highest priority, the first of equal ones; none without one.
    static SpriteUI::SpriteControlBase* FirstOfTopPriorityIn(OxlenEngine::GameObject* panel);
};

void RegisterMenuNavigator(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
