/*
 * Implements what panels share: tracking child controls and panels, running show transitions and
 * passing input and subjects up to a container. Start scans the children, then gives the
 * transitions their subjects and end callbacks; StartTransition calls it first if it has not run
 * yet. BeginShowTransition ends the running transition, locks input if asked to and starts the new
 * one, and TransitionCompleted later undoes the lock and tells the handlers. Subjects are the
 * objects that the transitions act on besides the panel itself, and changes to them climb the
 * chain of containers.
 */
#include "sprite_ui/panels/UIPanelBase.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/application/Application.h"
#include "script_api/delegates/DelegateClass.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/ControlSupport.h"
#include "sprite_ui/input/InterfaceCalls.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/panels/PanelTexts.h"
#include "sprite_ui/panels/UIPanelManager.h"
#include "sprite_ui/sprites/SpriteRoot.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitMethods.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/support/PooledListRegistration.h"
#include "sprite_ui/text/SpriteText.h"
#include "sprite_ui/tweens/KitAnimationPump.h"
#include "sprite_ui/tweens/KitTransition.h"

#include <cctype>

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// The ShowMode values index both the front of the transition list and transitionBlocksInput, so
// the order of the names, the enum and the flags must agree.
constexpr size_t kShowTransitionCount = 4;

// Two nulls are equal, and a null never equals a string, not even an empty one. Case is folded one
// UTF-8 byte at a time, so in the default C locale only ASCII letters match across case.
bool EqualIgnoringCase(ScriptingString* a, ScriptingString* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    const std::string left = script_runtime::StringToUtf8(a);
    const std::string right = script_runtime::StringToUtf8(b);
    // Equal sizes also keep right[i] within range in the loop.
    if (left.size() != right.size())
        return false;
    // The cast to unsigned char is required: tolower is undefined for negative values, which bytes
    // above 127 can be where char is signed.
    for (size_t i = 0; i < left.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(left[i])) !=
            std::tolower(static_cast<unsigned char>(right[i])))
            return false;
    return true;
}

// An unchecked cast, so the object must already be known to be a component; here the callers pass
// results of component lookups.
api::Component* AsComponent(ScriptingObject* object)
{
    return reinterpret_cast<api::Component*>(object);
}

// The object's control: its IUIObject component unless that is a panel.
IUIObject* ControlOf(api::GameObject* gameObject)
{
    // Panels are IUIObjects too, so the lookup can return one. Turning that into null is what
    // sends AddChild and RemoveChild on to their panel branch.
    IUIObject* control = gameObject->GetComponent<IUIObject>();
    if (control == nullptr || api::AsInstanceOf<UIPanelBase>(AsComponent(control)) != nullptr)
        return nullptr;
    return control;
}

template <typename Node, typename Value> Node* NewNode(Value* value)
{
    auto* node = script_runtime::New<Node>();
    node->Construct(value);
    return node;
}

// The first node holding the value, found with the list's own cursor, unlinked.
template <typename Node, typename Value> void RemoveNodeOf(PooledLinkedList<Node>* list, Value* value)
{
    // This moves the list's single cursor, so it must not be called inside another walk of the
    // same list. It returns straight after unlinking and never steps on from a removed node. A
    // value held twice loses one node per call, and a missing one leaves the nodes alone.
    for (bool more = list->Rewind(); more; more = list->MoveNext())
        if (list->get_Current()->val == value)
        {
            list->Remove(list->get_Current());
            return;
        }
}

template <typename T> T* NewList()
{
    auto* list = script_runtime::New<T>();
    list->Construct();
    return list;
}
} // namespace

// Show transitions come first, further ones after them in the order given. Five further names make
// an array of 9, with the first of them at index 4 and the last at 8. With a count of 0,
// furtherNames is never read.
KitTransitionList* NewPanelTransitions(const char* const* furtherNames, size_t furtherCount)
{
    ScriptingArrayOf<KitTransition*>* transitions =
        NewKitArray<KitTransition*>(kShowTransitionCount + furtherCount);
    for (size_t i = 0; i < kShowTransitionCount; ++i)
        (*transitions)[i] = KitTransition::Make(ScriptingStringNew(PanelTexts::kShowTransitionNames[i]));
    for (size_t i = 0; i < furtherCount; ++i)
        (*transitions)[kShowTransitionCount + i] = KitTransition::Make(ScriptingStringNew(furtherNames[i]));
    auto* list = script_runtime::New<KitTransitionList>();
    list->ConstructWith(transitions);
    return list;
}

void TransitionCompleteDelegate::Invoke(UIPanelBase* panel, KitTransition* transition)
{
    void* arguments[] = {panel, transition};
    InvokeWithArguments(arguments);
}

// The other methods use these lists without a null check, so a derived Construct must call this
// one. The transition list is not made here; each derived panel brings its own through
// get_Transitions.
void UIPanelBase::Construct()
{
    childControls = NewList<PooledLinkedList<ControlNode>>();
    childPanels = NewList<PooledLinkedList<PanelNode>>();
    transitionBlocksInput = NewKitArray<bool>(kShowTransitionCount);
    subjects = script_runtime::New<ScriptingList<api::GameObject*>>();
    inputEnabled = true;
}

// Calls fn for each transition present, with its true position in the list: null entries are
// skipped but still counted. With entries 0 and 2 set and 1 null, fn gets 0 and 2. A panel without
// a list gets no calls.
template <typename Fn> void UIPanelBase::ForEachTransition(Fn fn)
{
    KitTransitionList* transitions = get_Transitions();
    if (transitions == nullptr || transitions->list == nullptr)
        return;
    for (uint64_t i = 0; i < transitions->list->length; ++i)
        if (KitTransition* transition = (*transitions->list)[i])
            fn(static_cast<int32_t>(i), transition);
}

// Runs its work once, whether a transition or the engine asks first. The scan must precede
// SetupTransitions, which walks childControls to find subjects.
void UIPanelBase::Start()
{
    if (started)
        return;
    // Set before the work, so a call to Start from within it returns at once.
    started = true;
    ScanChildren();
    api::GameObject* own = get_gameObject();
    ForEachTransition([own](int32_t, KitTransition* transition) { transition->set_MainSubject(own); });
    SetupTransitions();
}

// Tells whether a component found below the panel counts as a child, and has a side effect: a
// child is moved to the manager's layer, with everything under it, if the panel itself is on that
// layer.
bool UIPanelBase::TakesPart(api::Component* component, int32_t managerLayer)
{
    api::GameObject* own = get_gameObject();
    api::GameObject* other = component->get_gameObject();
    // The search in the children also yields components on the panel's own object, and the panel
    // must not become its own child.
    if (api::Object::op_Equality(other, own))
        return false;
    if (own->get_layer() == managerLayer)
        UIPanelManager::SetLayerRecursively(other, managerLayer);
    return true;
}

void UIPanelBase::ScanChildren()
{
    childControls->Clear();
    UIManager* manager = UIManager::get_Instance();
    // Without a manager the layer is -1, which no object has, so TakesPart leaves the layers
    // alone.
    const int32_t managerLayer = manager != nullptr ? manager->get_gameObject()->get_layer() : -1;
    // The argument true includes inactive children, so a part hidden at start is tracked as well.
    ScriptingArrayOf<IUIObject*>* controls = GetComponentsInChildren<IUIObject>(true);
    for (uint64_t i = 0; controls != nullptr && i < controls->length; ++i)
    {
        IUIObject* control = (*controls)[i];
        if (!TakesPart(AsComponent(control), managerLayer))
            continue;
        childControls->Add(NewNode<ControlNode>(control));
        auto* target = static_cast<ScriptingObject*>(control);
        // The node is already in the list, so a control that has no calls, or that refuses the
        // claim, is still tracked as a child.
        if (const UIObjectCalls* calls = UIObjectCallsOf(target))
            calls->ClaimByContainer(target, AsContainer());
    }
    ScriptingArrayOf<UIPanelBase*>* panels = GetComponentsInChildren<UIPanelBase>(true);
    for (uint64_t i = 0; panels != nullptr && i < panels->length; ++i)
    {
        UIPanelBase* panel = (*panels)[i];
        if (!TakesPart(panel, managerLayer))
            continue;
        childPanels->Add(NewNode<PanelNode>(panel));
        panel->ClaimByContainer(AsContainer());
    }
}

// Linear search by hash code, not by pointer; -1 means not found. The subject must not be null.
int32_t UIPanelBase::IndexOfSubject(api::GameObject* subject)
{
    const int32_t key = subject->GetHashCode();
    for (int32_t i = 0; i < subjects->GetCount(); ++i)
        if ((*subjects)[i]->GetHashCode() == key)
            return i;
    return -1;
}

// Enters the subject without looking for doubles; callers check with IndexOfSubject first. The
// container is not told here, that is AddSubject's part.
void UIPanelBase::EnterSubject(api::GameObject* subject)
{
    ForEachTransition([subject](int32_t, KitTransition* transition) { transition->AddSubSubject(subject); });
    subjects->Add(subject);
}

// Adds the objects of all T components below the panel, inactive ones included. The panel's own
// object is left out because Start made it the main subject, and an object already entered, say
// for its control, is not entered again.
template <typename T> void UIPanelBase::GatherSubjects()
{
    api::GameObject* own = get_gameObject();
    ScriptingArrayOf<T*>* parts = GetComponentsInChildren<T>(true);
    for (uint64_t i = 0; parts != nullptr && i < parts->length; ++i)
    {
        api::GameObject* subject = (*parts)[i]->get_gameObject();
        if (api::Object::op_Equality(subject, own) || IndexOfSubject(subject) != -1)
            continue;
        EnterSubject(subject);
    }
}

void UIPanelBase::SetupTransitions()
{
    // Only the show transitions report their end. Further ones, such as the state transitions of
    // an interactive panel, never reach TransitionCompleted. The method is looked up by name, so
    // the text must match its name in the registration below.
    for (size_t i = 0; i < kShowTransitionCount; ++i)
        if (KitTransition* transition = GetTransition(static_cast<int32_t>(i)))
            transition->AddTransitionEndDelegate(
                NewDelegateTo<TransitionEndDelegate, UIPanelBase>(this, "TransitionCompleted"));
    for (bool more = childControls->Rewind(); more; more = childControls->MoveNext())
    {
        api::GameObject* subject = AsComponent(childControls->get_Current()->val)->get_gameObject();
        ForEachTransition([subject](int32_t, KitTransition* transition)
                          { transition->AddSubSubject(subject); });
        // The check keeps an object with two controls from being listed twice.
        if (IndexOfSubject(subject) == -1)
            subjects->Add(subject);
    }
    // Controls come first; these two calls then pick up sprites and texts whose objects have no
    // control.
    GatherSubjects<SpriteRoot>();
    GatherSubjects<SpriteText>();
}

// Takes the object in as a control or a panel, whichever it carries; one with neither still
// becomes a subject. The transform's parent is not changed, only MakeChild does that.
void UIPanelBase::AddChild(api::GameObject* child)
{
    if (IUIObject* control = ControlOf(child))
    {
        auto* target = static_cast<ScriptingObject*>(control);
        const UIObjectCalls* calls = UIObjectCallsOf(target);
        if (calls != nullptr && calls->get_Container(target) != AsContainer())
            calls->set_Container(target, AsContainer());
        childControls->Add(NewNode<ControlNode>(control));
    }
    else if (auto* panel = child->GetComponent<UIPanelBase>())
    {
        // set_Container announces the child panel's subjects back to this panel's AddSubject,
        // which is how its contents join the transitions here. A child that already points here
        // skips that round.
        if (panel->get_Container() != AsContainer())
            panel->set_Container(AsContainer());
        childPanels->Add(NewNode<PanelNode>(panel));
    }
    AddSubject(child);
}

// The reverse of AddChild; the object stays where it is in the transform hierarchy.
void UIPanelBase::RemoveChild(api::GameObject* child)
{
    if (IUIObject* control = ControlOf(child))
    {
        RemoveNodeOf(childControls, control);
        auto* target = static_cast<ScriptingObject*>(control);
        const UIObjectCalls* calls = UIObjectCallsOf(target);
        // The link is cleared only if it still points here, so a child that has since gone to
        // another container keeps its new one.
        if (calls != nullptr && calls->get_Container(target) == AsContainer())
            calls->set_Container(target, nullptr);
    }
    else if (auto* panel = child->GetComponent<UIPanelBase>())
    {
        RemoveNodeOf(childPanels, panel);
        if (panel->get_Container() == AsContainer())
            panel->set_Container(nullptr);
    }
    RemoveSubject(child);
}

void UIPanelBase::MakeChild(api::GameObject* child)
{
    AddChild(child);
    child->get_transform()->set_parent(get_transform());
}

// Enters a new subject here, then passes it to the container, whose own AddSubject does the same,
// so an object added to an inner panel also joins the transitions of the panels around it. A known
// subject stops the climb at once, which would also end it if containers formed a loop.
void UIPanelBase::AddSubject(api::GameObject* subject)
{
    if (IndexOfSubject(subject) != -1)
        return;
    EnterSubject(subject);
    if (container != nullptr)
        if (const UIContainerCalls* calls = UIContainerCallsOf(static_cast<ScriptingObject*>(container)))
            calls->AddSubject(static_cast<ScriptingObject*>(container), subject);
}

// Takes the subject off this panel, then off the containers above. One that is not listed here
// goes no further, so a container is not asked to drop something this panel never passed on.
void UIPanelBase::RemoveSubject(api::GameObject* subject)
{
    const int32_t at = IndexOfSubject(subject);
    if (at == -1)
        return;
    subjects->RemoveAt(at);
    ForEachTransition([subject](int32_t, KitTransition* transition)
                      { transition->RemoveSubSubject(subject); });
    if (container != nullptr)
        if (const UIContainerCalls* calls = UIContainerCallsOf(static_cast<ScriptingObject*>(container)))
            calls->RemoveSubject(static_cast<ScriptingObject*>(container), subject);
}

// Changes the container and hands over the subjects: going from A to B adds each subject to B,
// then removes each from A. Setting null only removes. Setting the same container again repeats
// the adds but skips the removal, which would otherwise take the subjects away from the container
// in use.
void UIPanelBase::set_Container(IUIContainer* newContainer)
{
    IUIContainer* old = container;
    container = newContainer;
    auto announce = [this](IUIContainer* to, bool add)
    {
        auto* target = static_cast<ScriptingObject*>(to);
        const UIContainerCalls* calls = UIContainerCallsOf(target);
        if (calls == nullptr)
            return;
        for (int32_t i = 0; i < subjects->GetCount(); ++i)
        {
            if (add)
                calls->AddSubject(target, (*subjects)[i]);
            else
                calls->RemoveSubject(target, (*subjects)[i]);
        }
    };
    if (newContainer != nullptr)
        announce(newContainer, true);
    if (old != nullptr && old != newContainer)
        announce(old, false);
}

// Unlike set_Container this announces no subjects. The panel that offers itself in ScanChildren
// collects the objects below it on its own, in SetupTransitions.
bool UIPanelBase::ClaimByContainer(IUIContainer* offering)
{
    if (!IsClaimedBy(this, offering))
        return false;
    container = offering;
    return true;
}

ScriptingArrayOf<ScriptingString*>* UIPanelBase::GetTransitionNames()
{
    KitTransitionList* transitions = get_Transitions();
    if (transitions == nullptr)
        return nullptr;
    return transitions->GetTransitionNames();
}

// Returns null for a missing list or an index outside it, so callers can pass any number. The test
// for negatives must come before the cast, which would turn -1 into a huge unsigned value. An
// entry within range can be null as well.
KitTransition* UIPanelBase::GetTransition(int32_t transitionIndex)
{
    KitTransitionList* transitions = get_Transitions();
    if (transitions == nullptr || transitions->list == nullptr || transitionIndex < 0 ||
        static_cast<uint64_t>(transitionIndex) >= transitions->list->length)
        return nullptr;
    return (*transitions->list)[static_cast<size_t>(transitionIndex)];
}

// The first match in list order wins, ignoring case; null if none has the name.
KitTransition* UIPanelBase::GetTransitionNamed(ScriptingString* transitionName)
{
    KitTransition* found = nullptr;
    ForEachTransition(
        [&](int32_t, KitTransition* transition)
        {
            if (found == nullptr && EqualIgnoringCase(transition->name, transitionName))
                found = transition;
        });
    return found;
}

// Only show transitions have a flag. Any other index, such as 6 for a state transition, gives
// false instead of reading past the array.
bool UIPanelBase::BlocksInput(int32_t transitionIndex)
{
    return transitionIndex >= 0 && static_cast<size_t>(transitionIndex) < kShowTransitionCount &&
           (*transitionBlocksInput)[static_cast<size_t>(transitionIndex)];
}

// Common path of both ways to start a transition, and the order matters: end the old one, record
// the new index, lock input, store the transition, wake the object, start.
void UIPanelBase::BeginShowTransition(int32_t transitionIndex, KitTransition* transition)
{
    const bool blocks = BlocksInput(transitionIndex);
    if (currentTransition != nullptr)
        currentTransition->End();
    // Set only after End: if the old transition reports its end there, TransitionCompleted reads
    // this index to decide on the unlock and must still find the old one. The same callback clears
    // currentTransition, so that too is stored afterwards.
    currentTransitionIndex = transitionIndex;
    if (blocks)
        if (UIManager* manager = UIManager::get_Instance())
            manager->LockInput();
    currentTransition = transition;
    // Indices below DismissForward are the bring-ins. A panel that a dismissal switched off must
    // be active again before its transition starts; Start does nothing if it has already run.
    if (transitionIndex < static_cast<int32_t>(ShowMode::DismissForward) && deactivateWhenDismissed)
    {
        get_gameObject()->SetActive(true);
        Start();
    }
    if (currentTransition != nullptr)
        currentTransition->Start();
}

void UIPanelBase::StartTransition(ShowMode mode)
{
    // Until Start has run, the transitions have neither subjects nor an end callback.
    if (!started)
        Start();
    const int32_t transitionIndex = static_cast<int32_t>(mode);
    BeginShowTransition(transitionIndex, GetTransition(transitionIndex));
}

// Searches the whole list, so further transitions can be started by name too; as their index is
// past the show transitions, BlocksInput is false for them and input stays unlocked. If no name
// matches, the running transition is left to go on.
void UIPanelBase::StartTransitionNamed(ScriptingString* transitionName)
{
    if (!started)
        Start();
    ForEachTransition(
        [&](int32_t at, KitTransition* transition)
        {
            if (EqualIgnoringCase(transition->name, transitionName))
                BeginShowTransition(at, transition);
        });
}

// End callback of the show transitions. The current transition is cleared first, so handlers
// called below see the panel at rest, and a dismissed panel is already inactive when they run.
void UIPanelBase::TransitionCompleted(KitTransition* transition)
{
    currentTransition = nullptr;
    // Compared by identity with the two dismiss entries, so a bring-in never switches the object
    // off.
    if (deactivateWhenDismissed &&
        (transition == GetTransition(static_cast<int32_t>(ShowMode::DismissForward)) ||
         transition == GetTransition(static_cast<int32_t>(ShowMode::DismissBack))))
        get_gameObject()->SetActive(false);
    // These handlers are good for one ending and are dropped after the call, whereas
    // valueChangedHandler stays and hears of every ending.
    if (tempTransitionDelegate != nullptr)
    {
        TransitionCompleteDelegate* fired = tempTransitionDelegate;
        fired->Invoke(this, transition);
        tempTransitionDelegate = nullptr;
    }
    if (valueChangedHandler != nullptr)
        valueChangedHandler->Invoke(AsUIObject());
    // Pairs with LockInput in BeginShowTransition through the same flag. get_Exists is asked
    // first, so the end of a transition does not rely on a manager being there.
    if (BlocksInput(currentTransitionIndex) && UIManager::get_Exists())
        UIManager::get_Instance()->UnlockInput();
}

// Adds to the handlers already waiting instead of replacing them; they are all called together
// when the next show transition ends.
void UIPanelBase::AddTempTransitionDelegate(TransitionCompleteDelegate* handler)
{
    tempTransitionDelegate = Combined(tempTransitionDelegate, handler);
}

// Outside play mode nothing is touched. In play, the animations on the panel's own object are
// stopped and, if the option is set, pointers aimed at the panel let go of it.
void UIPanelBase::OnDisable()
{
    if (!api::Application::get_isPlaying())
        return;
    if (KitAnimationPump::get_Exists())
        KitAnimationPump::StopSubject(get_gameObject());
    if (releasePointersOnDisable)
        if (UIManager* manager = UIManager::get_Instance())
            manager->DetargetControl(AsUIObject());
}

// The base only passes the event upward and does not look at inputEnabled; an override that should
// respect it must test it before calling this.
void UIPanelBase::OnInput(POINTER_INFO ptr)
{
    ForwardToContainer(container, ptr);
}

// Describes the class to the script runtime. The names are what scripts and lookups by name use:
// GetTransition stands for three overloads, by index, mode and name, and StartTransition for two.
// The virtual methods must keep their order, since it decides their slots, and get_Transitions is
// abstract, so a concrete panel has to supply it.
void RegisterUIPanelBase(script_runtime::ImageBuilder& image)
{
    image.Enum<ShowMode>("UIPanelManager", "ShowMode");
    RegisterPooledListNodesOf<UIPanelBase>(image, "UIPanelBase");
    ScriptingClass* panel =
        image
            .Class<UIPanelBase, api::MonoBehaviour>("", "UIPanelBase",
                                                    kTypeAttributePublic | kTypeAttributeAbstract)
            .Implements(script_runtime::ClassOf<IUIContainer>())
            .Implements(script_runtime::ClassOf<IUIObject>())
            .Field<&UIPanelBase::childControls>("childControls", kFieldAttributePrivate)
            .Field<&UIPanelBase::childPanels>("childPanels", kFieldAttributePrivate)
            .Field<&UIPanelBase::transitionBlocksInput>("transitionBlocksInput")
            .Field<&UIPanelBase::currentTransition>("currentTransition", kFieldAttributePrivate)
            .Field<&UIPanelBase::currentTransitionIndex>("currentTransitionIndex", kFieldAttributePrivate)
            .Field<&UIPanelBase::started>("started", kFieldAttributePrivate)
            .Field<&UIPanelBase::index>("index")
            .Field<&UIPanelBase::deactivateWhenDismissed>("deactivateWhenDismissed")
            .Field<&UIPanelBase::releasePointersOnDisable>("releasePointersOnDisable")
            .Field<&UIPanelBase::subjects>("subjects", kFieldAttributePrivate)
            .Field<&UIPanelBase::tempTransitionDelegate>("tempTransitionDelegate", kFieldAttributePrivate)
            .Field<&UIPanelBase::inputEnabled>("inputEnabled", kFieldAttributePrivate)
            .Field<&UIPanelBase::container>("container", kFieldAttributePrivate)
            .Field<&UIPanelBase::inputHandler>("inputHandler", kFieldAttributePrivate)
            .Field<&UIPanelBase::valueChangedHandler>("valueChangedHandler", kFieldAttributePrivate)
            .Field<&UIPanelBase::dragDropHandler>("dragDropHandler", kFieldAttributePrivate)
            .Constructor<&UIPanelBase::Construct>()
            // The virtual operations in slot order.
            .VirtualMethod<&UIPanelBase::AddChild>("AddChild")
            .VirtualMethod<&UIPanelBase::RemoveChild>("RemoveChild")
            .VirtualMethod<&UIPanelBase::AddSubject>("AddSubject")
            .VirtualMethod<&UIPanelBase::RemoveSubject>("RemoveSubject")
            .VirtualMethod<&UIPanelBase::ClaimByContainer>("ClaimByContainer")
            .AbstractMethod<KitTransitionList*()>("get_Transitions")
            .VirtualMethod<&UIPanelBase::Start>("Start")
            .VirtualMethod<&UIPanelBase::SetupTransitions>("SetupTransitions")
            .VirtualMethod<&UIPanelBase::StartTransition>("StartTransition")
            .VirtualMethod<&UIPanelBase::get_Container>("get_Container")
            .VirtualMethod<&UIPanelBase::set_Container>("set_Container")
            .VirtualMethod<&UIPanelBase::OnInput>("OnInput")
            // The rest of the class.
            .Method<&UIPanelBase::ScanChildren>("ScanChildren")
            .Method<&UIPanelBase::MakeChild>("MakeChild")
            .Method<&UIPanelBase::GetTransitionNames>("GetTransitionNames")
            .Method<&UIPanelBase::GetTransition>("GetTransition")
            .Method<&UIPanelBase::GetTransitionOfMode>("GetTransition")
            .Method<&UIPanelBase::GetTransitionNamed>("GetTransition")
            .Method<&UIPanelBase::StartTransitionNamed>("StartTransition")
            .Method<&UIPanelBase::TransitionCompleted>("TransitionCompleted")
            .Method<&UIPanelBase::BringIn>("BringIn")
            .Method<&UIPanelBase::Dismiss>("Dismiss")
            .Method<&UIPanelBase::CompareIndices>("CompareIndices")
            .Method<&UIPanelBase::AddTempTransitionDelegate>("AddTempTransitionDelegate")
            .Method<&UIPanelBase::get_IsTransitioning>("get_IsTransitioning")
            .Method<&UIPanelBase::OnDisable>("OnDisable")
            .Method<&UIPanelBase::get_InputEnabled>("get_InputEnabled")
            .Method<&UIPanelBase::set_InputEnabled>("set_InputEnabled")
            .Method<&UIPanelBase::get_ReleasePointersOnDisable>("get_ReleasePointersOnDisable")
            .Method<&UIPanelBase::set_ReleasePointersOnDisable>("set_ReleasePointersOnDisable")
            .Method<&UIPanelBase::GetControl>("GetControl")
            .Method<&UIPanelBase::WantsFocus>("WantsFocus")
            .Method<&UIPanelBase::SetInputHandler>("SetInputHandler")
            .Method<&UIPanelBase::AddInputHandler>("AddInputHandler")
            .Method<&UIPanelBase::RemoveInputHandler>("RemoveInputHandler")
            .Method<&UIPanelBase::SetValueChangedHandler>("SetValueChangedHandler")
            .Method<&UIPanelBase::AddValueChangedHandler>("AddValueChangedHandler")
            .Method<&UIPanelBase::RemoveValueChangedHandler>("RemoveValueChangedHandler")
            .Method<&UIPanelBase::get_UserData>("get_UserData")
            .Method<&UIPanelBase::set_UserData>("set_UserData")
            .Method<&UIPanelBase::get_IsDraggable>("get_IsDraggable")
            .Method<&UIPanelBase::set_IsDraggable>("set_IsDraggable")
            .Method<&UIPanelBase::get_DropMask>("get_DropMask")
            .Method<&UIPanelBase::set_DropMask>("set_DropMask")
            .Method<&UIPanelBase::get_IsDragging>("get_IsDragging")
            .Method<&UIPanelBase::set_IsDragging>("set_IsDragging")
            .Method<&UIPanelBase::get_DropTarget>("get_DropTarget")
            .Method<&UIPanelBase::set_DropTarget>("set_DropTarget")
            .Method<&UIPanelBase::get_DropHandled>("get_DropHandled")
            .Method<&UIPanelBase::set_DropHandled>("set_DropHandled")
            .Method<&UIPanelBase::get_DragOffset>("get_DragOffset")
            .Method<&UIPanelBase::set_DragOffset>("set_DragOffset")
            .Method<&UIPanelBase::get_DragEasing>("get_DragEasing")
            .Method<&UIPanelBase::set_DragEasing>("set_DragEasing")
            .Method<&UIPanelBase::get_DragEasingDuration>("get_DragEasingDuration")
            .Method<&UIPanelBase::set_DragEasingDuration>("set_DragEasingDuration")
            .Method<&UIPanelBase::get_UseDefaultReturn>("get_UseDefaultReturn")
            .Method<&UIPanelBase::set_UseDefaultReturn>("set_UseDefaultReturn")
            .Method<&UIPanelBase::UpdateDragPosition>("UpdateDragPosition")
            .Method<&UIPanelBase::DefaultUpdateDragPosition>("DefaultUpdateDragPosition")
            .Method<&UIPanelBase::OnDragDropEvent>("OnDragDropEvent")
            .Method<&UIPanelBase::CancelDrag>("CancelDrag")
            .Method<&UIPanelBase::EndReturn>("EndReturn")
            .Method<&UIPanelBase::StartReturnAnimation>("StartReturnAnimation")
            .Method<&UIPanelBase::AddDragDropHandler>("AddDragDropHandler")
            .Method<&UIPanelBase::RemoveDragDropHandler>("RemoveDragDropHandler")
            .Method<&UIPanelBase::SetDragDropHandler>("SetDragDropHandler")
            .Method<&UIPanelBase::SetPositionUpdater>("SetPositionUpdater")
            .Method<&UIPanelBase::SetInternalHandler>("SetInternalHandler")
            .Method<&UIPanelBase::AddInternalHandler>("AddInternalHandler")
            .Method<&UIPanelBase::RemoveInternalHandler>("RemoveInternalHandler")
            .Method<&UIPanelBase::GetInternalHandler>("GetInternalHandler")
            .Get();
    // Comes after the class is finished, because nesting needs its handle.
    api::RegisterDelegateClass<TransitionCompleteDelegate>(image, "", "TransitionCompleteDelegate")
        .NestedIn(panel);
    // Panels are reached both as controls and as containers. AddSubject, RemoveSubject and
    // set_Container go through the container calls and silently skip a container that has none, so
    // nested panels depend on this step.
    RegisterUIObjectCalls<UIPanelBase>();
    RegisterUIContainerCalls<UIPanelBase>();
}
} // namespace SpriteUI
