#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/delegates/Delegate.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/controls/DragDropHelper.h"
#include "sprite_ui/input/KitDelegates.h"
#include "sprite_ui/input/KitInterfaces.h"
#include "sprite_ui/input/PointerInfo.h"
#include "sprite_ui/panels/PanelInterfaceMembers.h"
#include "sprite_ui/support/PooledLinkedList.h"

#include <cstddef>
#include <cstdint>

namespace SpriteUI
{
struct KitTransition;
struct KitTransitionList;
struct UIPanelBase;

// The four show transitions of a panel: the index of the transition in its list and of its block-input flag.
// Below DismissForward a bring-in, from it on a dismiss.
enum class ShowMode : int32_t
{
    BringInForward = 0,
    BringInBack = 1,
    DismissForward = 2,
    DismissBack = 3,
};

// Told once when a panel's show transition ends: the panel and the transition.
struct TransitionCompleteDelegate : OxlenEngine::Delegate
{
    void Invoke(UIPanelBase* panel, KitTransition* transition);
};

// The abstract base of the kit's panels: a group of controls under one object, shown and hidden as a whole by
// its show transitions. It claims the controls and panels below it, animates every object below it with its
// transitions (its subjects), blocks input while a transition so flagged runs, activates its object before a
// bring-in and deactivates it after a dismiss when told to, reports each end of a show transition, and passes
// the pointer input it gets to its own container. A panel is never dragged: its drag-and-drop members are
// inert but for the handler.
struct UIPanelBase : OxlenEngine::MonoBehaviour
{
    using ControlNode = PooledListNode<IUIObject>;
    using PanelNode = PooledListNode<UIPanelBase>;

    PooledLinkedList<ControlNode>* childControls;
    PooledLinkedList<PanelNode>* childPanels;
    ScriptingArrayOf<bool>* transitionBlocksInput;
    KitTransition* currentTransition;
    int32_t currentTransitionIndex;
    bool started;
    int32_t index;
    bool deactivateWhenDismissed;
    bool releasePointersOnDisable;
    // The objects the transitions animate, in the order they were entered, keyed by their hash codes.
    ScriptingList<OxlenEngine::GameObject*>* subjects;
    TransitionCompleteDelegate* tempTransitionDelegate;
    bool inputEnabled;
    IUIContainer* container;
    PointerInputDelegate* inputHandler;
    ControlDelegate* valueChangedHandler;
    DragDropDelegate* dragDropHandler;

    // Empty lists and subjects, no flag set, input enabled.
    void Construct();

    IUIObject* AsUIObject() { return reinterpret_cast<IUIObject*>(this); }
    IUIContainer* AsContainer() { return reinterpret_cast<IUIContainer*>(this); }

    // The virtual operations, in slot order.
    virtual void AddChild(OxlenEngine::GameObject* child);
    virtual void RemoveChild(OxlenEngine::GameObject* child);
    virtual void AddSubject(OxlenEngine::GameObject* subject);
    virtual void RemoveSubject(OxlenEngine::GameObject* subject);
    virtual bool ClaimByContainer(IUIContainer* offering);
    virtual KitTransitionList* get_Transitions() = 0;
    // Once: the scan, the panel as every transition's main subject, the wiring.
    virtual void Start();
    virtual void SetupTransitions();
    virtual void StartTransition(ShowMode mode);
    virtual IUIContainer* get_Container() { return container; }
    virtual void set_Container(IUIContainer* newContainer);
    // A copy marked fromControl to the container; the interactive panels handle the record first.
    virtual void OnInput(POINTER_INFO ptr);

    // The controls, then the panels, below the panel (inactive ones too) claimed and listed.
    void ScanChildren();
    void MakeChild(OxlenEngine::GameObject* child);
    ScriptingArrayOf<ScriptingString*>* GetTransitionNames();
    KitTransition* GetTransition(int32_t transitionIndex);
    KitTransition* GetTransitionOfMode(ShowMode mode) { return GetTransition(static_cast<int32_t>(mode)); }
    KitTransition* GetTransitionNamed(ScriptingString* transitionName);
    // Every transition of the name, in list order, started in turn.
    void StartTransitionNamed(ScriptingString* transitionName);
    void TransitionCompleted(KitTransition* transition);
    void BringIn() { StartTransition(ShowMode::BringInForward); }
    void Dismiss() { StartTransition(ShowMode::DismissForward); }
    static int32_t CompareIndices(UIPanelBase* a, UIPanelBase* b) { return a->index - b->index; }
    void AddTempTransitionDelegate(TransitionCompleteDelegate* handler);
    bool get_IsTransitioning() { return currentTransition != nullptr; }

    void OnDisable();

    // IUIObject.
    bool get_InputEnabled() { return inputEnabled; }
    void set_InputEnabled(bool value) { inputEnabled = value; }
    bool get_ReleasePointersOnDisable() { return releasePointersOnDisable; }
    void set_ReleasePointersOnDisable(bool value) { releasePointersOnDisable = value; }
    IUIObject* GetControl(POINTER_INFO&) { return AsUIObject(); }
    bool WantsFocus() { return false; }
    SPRITE_UI_PANEL_INTERFACE_MEMBERS

protected:
    // The transition made current and started: the running one ended first (its end handled now), the index
    // kept, input locked when the index's flag is set, the object activated and started before a bring-in
    // when it is deactivated after a dismiss.
    void BeginShowTransition(int32_t transitionIndex, KitTransition* transition);
    // Calls fn with every transition of the list.
    template <typename Fn> void ForEachTransition(Fn fn);

private:
    // The flag of a show transition; a further transition of a derived panel blocks nothing.
    bool BlocksInput(int32_t transitionIndex);
    int32_t IndexOfSubject(OxlenEngine::GameObject* subject);
    // A component below the panel, not on its own object, moved to the input manager's layer when the panel
    // is on it.
    bool TakesPart(OxlenEngine::Component* component, int32_t managerLayer);
    void EnterSubject(OxlenEngine::GameObject* subject);
    template <typename T> void GatherSubjects();
};

// A panel's transition list: new transitions named as the four show transitions, then one per further name.
KitTransitionList* NewPanelTransitions(const char* const* furtherNames = nullptr, size_t furtherCount = 0);

void RegisterUIPanelBase(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
