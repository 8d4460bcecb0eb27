#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Enumerator.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/controls/DragDropHelper.h"
#include "sprite_ui/input/KitDelegates.h"
#include "sprite_ui/input/KitInterfaces.h"
#include "sprite_ui/input/PointerInfo.h"
#include "sprite_ui/panels/UIPanelBase.h"

#include <cstdint>

namespace SpriteUI
{
// Navigates between the panels below its object: one panel shows at a time; another comes in by reference,
// name or index, or by moving forward and back through the panels in index order (wrapping around when told
// to) or through the history of panels shown. Each change dismisses the current panel and brings in the next
// in the move's direction. The panels below it take it as their container; their input ends here.
struct UIPanelManager : OxlenEngine::MonoBehaviour
{
    enum class MoveDirection : int32_t
    {
        Forwards = 0,
        Backwards = 1,
        Auto = 2,
    };

    // The first manager that woke; null when none.
    static UIPanelManager* instance;

    ScriptingList<UIPanelBase*>* panels;
    UIPanelBase* initialPanel;
    bool deactivateOtherPanels;
    bool backByListOrder;
    bool wrapAround;
    bool dismissPastEnd;
    UIPanelBase* currentPanel;
    int32_t transitioningCount;
    bool started;
    // Panels in the order they became current; null where nothing was shown.
    ScriptingList<UIPanelBase*>* history;
    bool inputEnabled;
    IUIContainer* container;
    PointerInputDelegate* inputHandler;
    ControlDelegate* valueChangedHandler;
    DragDropDelegate* dragDropHandler;

    // Empty panel list and history, input enabled.
    void Construct();

    static UIPanelManager* get_instance() { return instance; }
    // The object and every object below it, inactive ones included, put on the layer.
    static void SetLayerRecursively(OxlenEngine::GameObject* gameObject, int32_t layer);

    void Awake();
    // Once: the scan, the initial panel current (without a transition); with deactivateOtherPanels one frame,
    // then the other panels deactivated.
    script_runtime::ScriptIterator Start();
    void OnEnable();
    void OnDestroy();
    void ScanChildren();

    bool MoveForward();
    bool MoveBack();
    void BringIn(UIPanelBase* panel, MoveDirection direction);
    void BringInAuto(UIPanelBase* panel) { BringIn(panel, MoveDirection::Auto); }
    void BringInNamed(ScriptingString* panelName, MoveDirection direction);
    void BringInNamedAuto(ScriptingString* panelName) { BringInNamed(panelName, MoveDirection::Auto); }
    void BringInIndex(int32_t panelIndex, MoveDirection direction);
    void BringInIndexAuto(int32_t panelIndex) { BringInIndex(panelIndex, MoveDirection::Auto); }
    void BringInImmediate(UIPanelBase* panel, MoveDirection direction);
    void BringInImmediateAuto(UIPanelBase* panel) { BringInImmediate(panel, MoveDirection::Auto); }
    void BringInImmediateNamed(ScriptingString* panelName, MoveDirection direction);
    void BringInImmediateNamedAuto(ScriptingString* panelName)
    {
        BringInImmediateNamed(panelName, MoveDirection::Auto);
    }
    void BringInImmediateIndex(int32_t panelIndex, MoveDirection direction);
    void BringInImmediateIndexAuto(int32_t panelIndex)
    {
        BringInImmediateIndex(panelIndex, MoveDirection::Auto);
    }
    void Dismiss(MoveDirection direction);
    void DismissAuto() { Dismiss(MoveDirection::Auto); }
    void DismissImmediate(MoveDirection direction);
    void DismissImmediateAuto() { DismissImmediate(MoveDirection::Auto); }

    UIPanelBase* get_CurrentPanel() { return currentPanel; }
    ScriptingArrayOf<UIPanelBase*>* GetPanels();
    int32_t get_PanelCount() { return panels->GetCount(); }
    int32_t get_TransitioningPanelCount() { return transitioningCount; }
    // The panel's show transition; counted while it runs.
    void StartPanelTransition(UIPanelBase* panel, ShowMode mode);
    void OnPanelTransitionEnded(UIPanelBase* panel, KitTransition* transition);

    // IUIContainer: panels only, kept sorted; subjects ignored.
    void AddChild(OxlenEngine::GameObject* child);
    void RemoveChild(OxlenEngine::GameObject* child);
    void AddSubject(OxlenEngine::GameObject*) {}
    void RemoveSubject(OxlenEngine::GameObject*) {}
    void MakeChild(OxlenEngine::GameObject* child);

    // IUIObject: input swallowed, handlers kept but never called.
    bool get_InputEnabled() { return inputEnabled; }
    void set_InputEnabled(bool value) { inputEnabled = value; }
    bool get_ReleasePointersOnDisable() { return false; }
    void set_ReleasePointersOnDisable(bool) {}
    IUIObject* GetControl(POINTER_INFO&) { return script_runtime::ObjectAs<IUIObject>(this); }
    IUIContainer* get_Container() { return container; }
    void set_Container(IUIContainer* value) { container = value; }
    bool ClaimByContainer(IUIContainer* offering);
    bool WantsFocus() { return false; }
    void OnInput(POINTER_INFO) {}
    SPRITE_UI_PANEL_INTERFACE_MEMBERS

    static UIPanelManager* Create(ScriptingString* name, OxlenEngine::Vector3 position);

private:
    // Runs the start routine by its name (it returns at once once run).
    void EnsureStarted();
    // Auto resolved: backwards only to a lower index than the current panel's.
    MoveDirection Resolve(UIPanelBase* panel, MoveDirection direction);
    // The panel, already current, activated and started first when it waits inactive, then brought in.
    void Show(UIPanelBase* panel, ShowMode mode);
    // The current panel dismissed (when there is one) and none current; a null marker in the history unless
    // its last entry is one already (an empty history gets one when emptyToo).
    void DismissPastEnd(ShowMode mode, bool markHistory);
    void AppendNullMarker(bool emptyToo);
    int32_t PositionOfCurrent();
    UIPanelBase* PanelNamed(ScriptingString* panelName);
    UIPanelBase* PanelOfIndex(int32_t panelIndex);
    void SortPanels();
};

// Forgets the manager instance of an earlier runtime.
void ForgetPanelManagerStatics();
void RegisterUIPanelManager(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
