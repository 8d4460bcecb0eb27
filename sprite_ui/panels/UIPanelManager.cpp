/*
 * Steps through a group of panels of which at most one is current, either along their sorted order
 * or back through a history of those shown. A move dismisses the current panel, makes the new one
 * current and brings it in, and both transitions go through one routine that counts them until
 * their end is reported. The moves by name or index look the panel up and join the move by
 * pointer; the immediate ones make the same move and then stop its transitions. A null in the
 * history stands for a time when no panel was shown.
 */
#include "sprite_ui/panels/UIPanelManager.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/debug/Debug.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/ControlFactory.h"
#include "sprite_ui/controls/ControlSupport.h"
#include "sprite_ui/input/InterfaceCalls.h"
#include "sprite_ui/panels/PanelTexts.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitMethods.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/tweens/KitTransition.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace SpriteUI
{
namespace api = OxlenEngine;

// Filled by the first Awake that finds no existing manager in it; later managers leave it alone
// while that one exists.
UIPanelManager* UIPanelManager::instance = nullptr;

namespace
{
bool SameNameIgnoringCase(const std::string& a, const std::string& b)
{
    // The sizes are compared first because std::equal reads as many characters of b as a has. Case
    // is folded byte by byte over the UTF-8 text.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  // The cast keeps bytes above 127 from reaching
                                                  // tolower as negative values, for which its
                                                  // behaviour is undefined.
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

// Auto counts as not forwards here, so a caller that wants Auto decided by index has to pass it
// through Resolve first.
bool IsForwards(UIPanelManager::MoveDirection direction)
{
    return direction == UIPanelManager::MoveDirection::Forwards;
}

// Compares by pointer and gives the first position, or -1 when the panel is not listed.
int32_t IndexIn(ScriptingList<UIPanelBase*>* list, UIPanelBase* panel)
{
    for (int32_t i = 0; i < list->GetCount(); ++i)
        if ((*list)[i] == panel)
            return i;
    return -1;
}
} // namespace

// Empties the static slot without touching the manager it pointed to, so that the next Awake can
// fill it.
void ForgetPanelManagerStatics()
{
    UIPanelManager::instance = nullptr;
}

void UIPanelManager::Construct()
{
    panels = script_runtime::New<ScriptingList<UIPanelBase*>>();
    history = script_runtime::New<ScriptingList<UIPanelBase*>>();
    inputEnabled = true;
}

// Sets the object itself, then descends into each child, inactive or not; an object without
// children ends the recursion.
void UIPanelManager::SetLayerRecursively(api::GameObject* gameObject, int32_t layer)
{
    gameObject->set_layer(layer);
    api::Transform* transform = gameObject->get_transform();
    const int32_t count = transform->get_childCount();
    for (int32_t i = 0; i < count; ++i)
        SetLayerRecursively(transform->GetChild(i)->get_gameObject(), layer);
}

void UIPanelManager::Awake()
{
    if (!Exists(instance))
        instance = this;
}

// A coroutine in two parts: the scan and the choice of the first panel run before the yield, the
// deactivation of the other panels after it.
script_runtime::ScriptIterator UIPanelManager::Start()
{
    if (started)
        co_return;
    // Set before the scan, so that a further run started by EnsureStarted ends at the check above
    // instead of scanning again.
    started = true;
    ScanChildren();
    if (Exists(initialPanel))
    {
        // The initial panel becomes current without a transition. It also enters the history, so
        // the first move back has it to return to.
        currentPanel = initialPanel;
        history->Add(initialPanel);
    }
    // The history branch of MoveBack takes no account of wrapping, so wrapping forces the branch
    // that walks the list.
    if (wrapAround)
        backByListOrder = true;
    if (!deactivateOtherPanels)
        co_return;
    co_yield nullptr;
    for (int32_t i = 0; i < panels->GetCount(); ++i)
    {
        UIPanelBase* panel = (*panels)[i];
        // currentPanel is read after the yield, since a move may have changed it meanwhile. If the
        // initial panel A was replaced by B in that time, both stay active: B is being shown and A
        // may still be running its dismissal.
        if (panel != initialPanel && panel != currentPanel)
            panel->get_gameObject()->SetActive(false);
    }
}

void UIPanelManager::OnEnable()
{
    // Before Start has run there is no scanned list and no current panel to spare, so the work is
    // left to Start.
    if (!started || !deactivateOtherPanels)
        return;
    // Unlike the loop in Start, this one spares the current panel alone; the initial panel is
    // deactivated too if it is no longer current.
    for (int32_t i = 0; i < panels->GetCount(); ++i)
        if (UIPanelBase* panel = (*panels)[i]; panel != currentPanel)
            panel->get_gameObject()->SetActive(false);
}

void UIPanelManager::OnDestroy()
{
    instance = nullptr;
}

// Orders the list by the panels' index values. The sort is not stable, so panels with equal
// indices may come out in either order.
void UIPanelManager::SortPanels()
{
    // Besides saving work, this keeps the address of element 0 from being taken in an empty list.
    if (panels->GetCount() < 2)
        return;
    // The sort works directly on the list's own storage, which relies on its elements lying next
    // to each other.
    UIPanelBase** first = &(*panels)[0];
    std::sort(first, first + panels->GetCount(),
              [](UIPanelBase* a, UIPanelBase* b) { return UIPanelBase::CompareIndices(a, b) < 0; });
}

// Rebuilds the list from nothing, so a panel entered by AddChild stays in it only if the scan
// finds and claims it again.
void UIPanelManager::ScanChildren()
{
    panels->Clear();
    const int32_t layer = get_gameObject()->get_layer();
    ScriptingArrayOf<UIPanelBase*>* found = GetComponentsInChildren<UIPanelBase>(true);
    for (uint64_t i = 0; found != nullptr && i < found->length; ++i)
    {
        UIPanelBase* panel = (*found)[i];
        // Done before the claim, so a panel that refuses this manager still gets its layer.
        SetLayerRecursively(panel->get_gameObject(), layer);
        // A panel that turns the offer down, such as one that belongs to another container, is
        // left out of the list.
        if (panel->ClaimByContainer(script_runtime::ObjectAs<IUIContainer>(this)))
            panels->Add(panel);
    }
    SortPanels();
}

// Called at the head of moves that may come before the manager's own start. Callers read the panel
// list straight afterwards, so they depend on the part of Start before its yield having run; once
// started, the extra coroutine ends at its first check. The string has to match the name under
// which Start is registered.
void UIPanelManager::EnsureStarted()
{
    StartCoroutineByNameOnly(ScriptingStringNew("Start"));
}

// Gives -1 both when nothing is current and when the current panel is not in the list, as after
// BringIn with an unlisted panel. MoveForward then begins at the first panel.
int32_t UIPanelManager::PositionOfCurrent()
{
    return currentPanel != nullptr ? IndexIn(panels, currentPanel) : -1;
}

// Dismissals and bring-ins both pass through here, so one move from panel to panel can raise the
// count by two.
void UIPanelManager::StartPanelTransition(UIPanelBase* panel, ShowMode mode)
{
    panel->StartTransition(mode);
    // With no transition running after the start there is no end to wait for, and counting it
    // would leave the count too high for good.
    if (panel->currentTransition == nullptr)
        return;
    // Added after the start, so it waits for the transition just begun. The handler is bound by
    // its registered name, which has to change together with this string.
    panel->AddTempTransitionDelegate(
        NewDelegateTo<TransitionCompleteDelegate, UIPanelManager>(this, "OnPanelTransitionEnded"));
    ++transitioningCount;
}

void UIPanelManager::OnPanelTransitionEnded(UIPanelBase*, KitTransition*)
{
    --transitioningCount;
}

// Brings a panel in, waking it first where the manager keeps its other panels inactive. Callers
// set currentPanel beforehand.
void UIPanelManager::Show(UIPanelBase* panel, ShowMode mode)
{
    if (deactivateOtherPanels && !panel->get_gameObject()->get_activeInHierarchy())
    {
        // An inactive panel may not have started yet, so its setup is run by hand before the
        // transition needs it; UIPanelBase::Start does its work once.
        panel->Start();
        panel->get_gameObject()->SetActive(true);
    }
    StartPanelTransition(panel, mode);
}

// Adds a null unless the history already ends in one, so repeated dismissals leave a single
// marker. emptyToo decides whether an empty history gets one: Dismiss leaves it empty,
// DismissPastEnd makes it hold one null.
void UIPanelManager::AppendNullMarker(bool emptyToo)
{
    const int32_t count = history->GetCount();
    if (count == 0 ? emptyToo : (*history)[count - 1] != nullptr)
        history->Add(nullptr);
}

// Leaves no panel current after a move beyond either end. markHistory is false for a back move in
// list order, which does not use the history.
void UIPanelManager::DismissPastEnd(ShowMode mode, bool markHistory)
{
    if (currentPanel != nullptr)
        StartPanelTransition(currentPanel, mode);
    currentPanel = nullptr;
    if (markHistory)
        AppendNullMarker(true);
}

// Returns whether another forward move would find a panel. With three panels and the second
// current, position is 1, the third is shown and 2 < 2 gives false; with wrapAround the result is
// true.
bool UIPanelManager::MoveForward()
{
    EnsureStarted();
    const int32_t count = panels->GetCount();
    int32_t position = PositionOfCurrent();
    // Also true for an empty list, where -1 >= -1, so the element access below is reached with at
    // least one panel.
    if (position >= count - 1)
    {
        if (!wrapAround || count == 0)
        {
            // dismissPastEnd has no effect while wrapping is on. After such a dismissal nothing is
            // current, so the next forward move brings in the first panel.
            if (!wrapAround && dismissPastEnd)
                DismissPastEnd(ShowMode::DismissForward, true);
            return false;
        }
        // One before the first, so that position + 1 below gives panel 0.
        position = -1;
    }
    if (currentPanel != nullptr)
        StartPanelTransition(currentPanel, ShowMode::DismissForward);
    currentPanel = (*panels)[position + 1];
    history->Add(currentPanel);
    Show(currentPanel, ShowMode::BringInForward);
    return position + 1 < count - 1 || wrapAround;
}

// Works in one of two ways: along the sorted list, leaving the history as it is, or by taking the
// last entry off the history. Either way it returns whether a further step back is possible.
bool UIPanelManager::MoveBack()
{
    if (backByListOrder)
    {
        const int32_t count = panels->GetCount();
        int32_t position = PositionOfCurrent();
        // Covers the first panel and, with -1, no listed current panel.
        if (position < 1)
        {
            if (!wrapAround || count == 0)
            {
                if (!wrapAround && dismissPastEnd)
                    DismissPastEnd(ShowMode::DismissBack, false);
                return false;
            }
            // One past the last, so that position - 1 gives the last panel: with three panels and
            // the first current, position becomes 3 and panel 2 is shown.
            position = count;
        }
        if (currentPanel != nullptr)
            StartPanelTransition(currentPanel, ShowMode::DismissBack);
        currentPanel = (*panels)[position - 1];
        Show(currentPanel, ShowMode::BringInBack);
        return position > 1 || wrapAround;
    }
    // The last entry stands for what is shown now, so going back takes at least two.
    if (history->GetCount() < 2)
    {
        if (dismissPastEnd)
            DismissPastEnd(ShowMode::DismissBack, true);
        return false;
    }
    // Drops the entry for the present state, which leaves the one to return to at the end. From A,
    // B, C the move dismisses C, shows B and returns true, since A still lies behind it.
    history->RemoveAt(history->GetCount() - 1);
    if (currentPanel != nullptr)
        StartPanelTransition(currentPanel, ShowMode::DismissBack);
    currentPanel = (*history)[history->GetCount() - 1];
    // A null entry restores the state with nothing shown: from null, A the move dismisses A and
    // brings nothing in.
    if (currentPanel != nullptr)
        Show(currentPanel, ShowMode::BringInBack);
    return history->GetCount() > 1;
}

// Settles Auto by comparing index values, not list positions: from a panel of index 5 to one of
// index 2 is Backwards. Equal indices, or no current panel, give Forwards.
UIPanelManager::MoveDirection UIPanelManager::Resolve(UIPanelBase* panel, MoveDirection direction)
{
    if (direction != MoveDirection::Auto)
        return direction;
    return currentPanel != nullptr && panel->index < currentPanel->index ? MoveDirection::Backwards
                                                                         : MoveDirection::Forwards;
}

void UIPanelManager::BringIn(UIPanelBase* panel, MoveDirection direction)
{
    EnsureStarted();
    // Bringing in the panel already current does nothing, so it neither restarts its transition
    // nor enters the history twice.
    if (api::Object::op_Equality(panel, currentPanel))
        return;
    // Has to come before currentPanel changes, since it compares the new panel with the old one.
    direction = Resolve(panel, direction);
    if (currentPanel != nullptr)
        StartPanelTransition(currentPanel,
                             IsForwards(direction) ? ShowMode::DismissForward : ShowMode::DismissBack);
    currentPanel = panel;
    history->Add(panel);
    Show(panel, IsForwards(direction) ? ShowMode::BringInForward : ShowMode::BringInBack);
}

// Looks through the list in sorted order and returns the first object name that matches without
// regard to case. Without a match it returns null and logs nothing, unlike PanelOfIndex.
UIPanelBase* UIPanelManager::PanelNamed(ScriptingString* panelName)
{
    const std::string wanted = script_runtime::StringToUtf8(panelName);
    for (int32_t i = 0; i < panels->GetCount(); ++i)
        if (SameNameIgnoringCase(script_runtime::StringToUtf8((*panels)[i]->get_gameObject()->get_name()),
                                 wanted))
            return (*panels)[i];
    return nullptr;
}

// Searches for the panel's own index value, which need not be its position in the list. Failure is
// logged and gives null, on which the callers do nothing.
UIPanelBase* UIPanelManager::PanelOfIndex(int32_t panelIndex)
{
    for (int32_t i = 0; i < panels->GetCount(); ++i)
        if ((*panels)[i]->index == panelIndex)
            return (*panels)[i];
    api::Debug::LogWarning(
        ScriptingStringNew((PanelTexts::kNoPanelOfIndex + std::to_string(panelIndex)).c_str()));
    return nullptr;
}

void UIPanelManager::BringInNamed(ScriptingString* panelName, MoveDirection direction)
{
    EnsureStarted();
    if (UIPanelBase* panel = PanelNamed(panelName))
        BringIn(panel, direction);
}

void UIPanelManager::BringInIndex(int32_t panelIndex, MoveDirection direction)
{
    EnsureStarted();
    if (UIPanelBase* panel = PanelOfIndex(panelIndex))
        BringIn(panel, direction);
}

// Makes the normal move, then stops the two transitions it started, so history, current panel and
// count are handled as in BringIn.
void UIPanelManager::BringInImmediate(UIPanelBase* panel, MoveDirection direction)
{
    EnsureStarted();
    UIPanelBase* previous = currentPanel;
    // Resolved here because after BringIn the panel would be compared with itself and come out
    // Forwards. Going from index 5 to index 2 would then stop the forward transitions while the
    // backward ones kept running.
    direction = Resolve(panel, direction);
    BringIn(panel, direction);
    const bool forwards = IsForwards(direction);
    if (previous != nullptr)
        if (KitTransition* dismiss =
                previous->GetTransitionOfMode(forwards ? ShowMode::DismissForward : ShowMode::DismissBack))
            dismiss->StopSafe();
    if (currentPanel != nullptr)
        if (KitTransition* bringIn = currentPanel->GetTransitionOfMode(forwards ? ShowMode::BringInForward
                                                                                : ShowMode::BringInBack))
            bringIn->StopSafe();
}

void UIPanelManager::BringInImmediateNamed(ScriptingString* panelName, MoveDirection direction)
{
    EnsureStarted();
    if (UIPanelBase* panel = PanelNamed(panelName))
        BringInImmediate(panel, direction);
}

void UIPanelManager::BringInImmediateIndex(int32_t panelIndex, MoveDirection direction)
{
    EnsureStarted();
    if (UIPanelBase* panel = PanelOfIndex(panelIndex))
        BringInImmediate(panel, direction);
}

// Auto is not resolved, as there is no target to compare with, and plays the back dismissal.
void UIPanelManager::Dismiss(MoveDirection direction)
{
    EnsureStarted();
    if (currentPanel != nullptr)
        StartPanelTransition(currentPanel,
                             IsForwards(direction) ? ShowMode::DismissForward : ShowMode::DismissBack);
    currentPanel = nullptr;
    // The marker lets a later back move through the history return to the panel just dismissed.
    AppendNullMarker(false);
}

void UIPanelManager::DismissImmediate(MoveDirection direction)
{
    EnsureStarted();
    // Kept because Dismiss clears currentPanel, while the transition to stop belongs to the old
    // panel.
    UIPanelBase* previous = currentPanel;
    if (direction == MoveDirection::Auto)
        direction = MoveDirection::Backwards;
    Dismiss(direction);
    if (previous != nullptr)
        if (KitTransition* dismiss = previous->GetTransitionOfMode(
                IsForwards(direction) ? ShowMode::DismissForward : ShowMode::DismissBack))
            dismiss->StopSafe();
}

// Returns a fresh array in sorted order; a caller may reorder or overwrite it without affecting
// the manager's list.
ScriptingArrayOf<UIPanelBase*>* UIPanelManager::GetPanels()
{
    ScriptingArrayOf<UIPanelBase*>* copy =
        NewKitArray<UIPanelBase*>(static_cast<uint64_t>(panels->GetCount()));
    for (int32_t i = 0; i < panels->GetCount(); ++i)
        (*copy)[static_cast<size_t>(i)] = (*panels)[i];
    return copy;
}

// An object without a panel, or with one already listed, is ignored. The list is sorted again at
// once because moves rely on its order.
void UIPanelManager::AddChild(api::GameObject* child)
{
    auto* panel = child->GetComponent<UIPanelBase>();
    if (panel == nullptr || IndexIn(panels, panel) != -1)
        return;
    panels->Add(panel);
    SortPanels();
    panel->set_Container(script_runtime::ObjectAs<IUIContainer>(this));
}

void UIPanelManager::RemoveChild(api::GameObject* child)
{
    auto* panel = child->GetComponent<UIPanelBase>();
    if (panel == nullptr)
        return;
    if (const int32_t at = IndexIn(panels, panel); at != -1)
        panels->RemoveAt(at);
    // The container is cleared even if the panel was not in the list.
    panel->set_Container(nullptr);
}

// The object is put below the manager even when it carries no panel and AddChild passed over it.
void UIPanelManager::MakeChild(api::GameObject* child)
{
    AddChild(child);
    child->get_transform()->set_parent(get_transform());
}

// Takes the offered container only when the claim holds; a refusal leaves the present container as
// it was.
bool UIPanelManager::ClaimByContainer(IUIContainer* offering)
{
    if (!IsClaimedBy(this, offering))
        return false;
    container = offering;
    return true;
}

UIPanelManager* UIPanelManager::Create(ScriptingString* name, api::Vector3 position)
{
    return CreateControl<UIPanelManager>(name, position);
}

// Enters the class under its script names. Several C++ methods share one script name, such as
// BringIn, and are told apart by their parameters, so each variant needs its own entry.
void RegisterUIPanelManager(script_runtime::ImageBuilder& image)
{
    using M = UIPanelManager;
    ScriptingClass* manager =
        image.Class<M, api::MonoBehaviour>("", "UIPanelManager")
            .Implements(script_runtime::ClassOf<IUIContainer>())
            .Implements(script_runtime::ClassOf<IUIObject>())
            .StaticField("instance", &M::instance)
            .Field<&M::panels>("panels", kFieldAttributePrivate)
            .Field<&M::initialPanel>("initialPanel")
            .Field<&M::deactivateOtherPanels>("deactivateOtherPanels")
            .Field<&M::backByListOrder>("backByListOrder")
            .Field<&M::wrapAround>("wrapAround")
            .Field<&M::dismissPastEnd>("dismissPastEnd")
            .Field<&M::currentPanel>("currentPanel", kFieldAttributePrivate)
            .Field<&M::transitioningCount>("transitioningCount", kFieldAttributePrivate)
            .Field<&M::started>("started", kFieldAttributePrivate)
            .Field<&M::history>("history", kFieldAttributePrivate)
            .Field<&M::inputEnabled>("inputEnabled", kFieldAttributePrivate)
            .Field<&M::container>("container", kFieldAttributePrivate)
            .Field<&M::inputHandler>("inputHandler", kFieldAttributePrivate)
            .Field<&M::valueChangedHandler>("valueChangedHandler", kFieldAttributePrivate)
            .Field<&M::dragDropHandler>("dragDropHandler", kFieldAttributePrivate)
            .Constructor<&M::Construct>()
            .Method<&M::get_instance>("get_instance")
            .Method<&M::SetLayerRecursively>("SetLayerRecursively")
            .Method<&M::Awake>("Awake")
            .Method<&M::Start>("Start")
            .Method<&M::OnEnable>("OnEnable")
            .Method<&M::OnDestroy>("OnDestroy")
            .Method<&M::ScanChildren>("ScanChildren")
            .Method<&M::MoveForward>("MoveForward")
            .Method<&M::MoveBack>("MoveBack")
            .Method<&M::BringIn>("BringIn")
            .Method<&M::BringInAuto>("BringIn")
            .Method<&M::BringInNamed>("BringIn")
            .Method<&M::BringInNamedAuto>("BringIn")
            .Method<&M::BringInIndex>("BringIn")
            .Method<&M::BringInIndexAuto>("BringIn")
            .Method<&M::BringInImmediate>("BringInImmediate")
            .Method<&M::BringInImmediateAuto>("BringInImmediate")
            .Method<&M::BringInImmediateNamed>("BringInImmediate")
            .Method<&M::BringInImmediateNamedAuto>("BringInImmediate")
            .Method<&M::BringInImmediateIndex>("BringInImmediate")
            .Method<&M::BringInImmediateIndexAuto>("BringInImmediate")
            .Method<&M::Dismiss>("Dismiss")
            .Method<&M::DismissAuto>("Dismiss")
            .Method<&M::DismissImmediate>("DismissImmediate")
            .Method<&M::DismissImmediateAuto>("DismissImmediate")
            .Method<&M::get_CurrentPanel>("get_CurrentPanel")
            .Method<&M::GetPanels>("GetPanels")
            .Method<&M::get_PanelCount>("get_PanelCount")
            .Method<&M::get_TransitioningPanelCount>("get_TransitioningPanelCount")
            .Method<&M::StartPanelTransition>("StartPanelTransition")
            .Method<&M::OnPanelTransitionEnded>("OnPanelTransitionEnded", kMethodAttributePrivate)
            .Method<&M::AddChild>("AddChild")
            .Method<&M::RemoveChild>("RemoveChild")
            .Method<&M::AddSubject>("AddSubject")
            .Method<&M::RemoveSubject>("RemoveSubject")
            .Method<&M::MakeChild>("MakeChild")
            .Method<&M::get_InputEnabled>("get_InputEnabled")
            .Method<&M::set_InputEnabled>("set_InputEnabled")
            .Method<&M::get_ReleasePointersOnDisable>("get_ReleasePointersOnDisable")
            .Method<&M::set_ReleasePointersOnDisable>("set_ReleasePointersOnDisable")
            .Method<&M::GetControl>("GetControl")
            .Method<&M::get_Container>("get_Container")
            .Method<&M::set_Container>("set_Container")
            .Method<&M::ClaimByContainer>("ClaimByContainer")
            .Method<&M::WantsFocus>("WantsFocus")
            .Method<&M::OnInput>("OnInput")
            .Method<&M::SetInputHandler>("SetInputHandler")
            .Method<&M::AddInputHandler>("AddInputHandler")
            .Method<&M::RemoveInputHandler>("RemoveInputHandler")
            .Method<&M::SetValueChangedHandler>("SetValueChangedHandler")
            .Method<&M::AddValueChangedHandler>("AddValueChangedHandler")
            .Method<&M::RemoveValueChangedHandler>("RemoveValueChangedHandler")
            .Method<&M::get_UserData>("get_UserData")
            .Method<&M::set_UserData>("set_UserData")
            .Method<&M::get_IsDraggable>("get_IsDraggable")
            .Method<&M::set_IsDraggable>("set_IsDraggable")
            .Method<&M::get_DropMask>("get_DropMask")
            .Method<&M::set_DropMask>("set_DropMask")
            .Method<&M::get_IsDragging>("get_IsDragging")
            .Method<&M::set_IsDragging>("set_IsDragging")
            .Method<&M::get_DropTarget>("get_DropTarget")
            .Method<&M::set_DropTarget>("set_DropTarget")
            .Method<&M::get_DropHandled>("get_DropHandled")
            .Method<&M::set_DropHandled>("set_DropHandled")
            .Method<&M::get_DragOffset>("get_DragOffset")
            .Method<&M::set_DragOffset>("set_DragOffset")
            .Method<&M::get_DragEasing>("get_DragEasing")
            .Method<&M::set_DragEasing>("set_DragEasing")
            .Method<&M::get_DragEasingDuration>("get_DragEasingDuration")
            .Method<&M::set_DragEasingDuration>("set_DragEasingDuration")
            .Method<&M::get_UseDefaultReturn>("get_UseDefaultReturn")
            .Method<&M::set_UseDefaultReturn>("set_UseDefaultReturn")
            .Method<&M::UpdateDragPosition>("UpdateDragPosition")
            .Method<&M::DefaultUpdateDragPosition>("DefaultUpdateDragPosition")
            .Method<&M::OnDragDropEvent>("OnDragDropEvent")
            .Method<&M::CancelDrag>("CancelDrag")
            .Method<&M::EndReturn>("EndReturn")
            .Method<&M::StartReturnAnimation>("StartReturnAnimation")
            .Method<&M::AddDragDropHandler>("AddDragDropHandler")
            .Method<&M::RemoveDragDropHandler>("RemoveDragDropHandler")
            .Method<&M::SetDragDropHandler>("SetDragDropHandler")
            .Method<&M::SetPositionUpdater>("SetPositionUpdater")
            .Method<&M::SetInternalHandler>("SetInternalHandler")
            .Method<&M::AddInternalHandler>("AddInternalHandler")
            .Method<&M::RemoveInternalHandler>("RemoveInternalHandler")
            .Method<&M::GetInternalHandler>("GetInternalHandler")
            .Method<&M::Create>("Create")
            .Get();
    // Nested in the class entered above, which therefore has to be built first.
    image.Enum<M::MoveDirection>("UIPanelManager", "MoveDirection").NestedIn(manager);
    RegisterUIObjectCalls<UIPanelManager>();
    RegisterUIContainerCalls<UIPanelManager>();
}
} // namespace SpriteUI
