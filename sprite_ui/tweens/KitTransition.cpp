/*
 * Plays a named group of tweens as one unit and reports its start and end through delegates. Each
 * element is a kind in animationTypes plus a record at the same index in animationParams; Start
 * hands them to the pump's PlayTransition, which tracks each running tween in a node of
 * runningList. When a tween completes, OnAnimEnd moves its node to idleList and fires the end
 * delegate once no timed tween is left, while End and StopSafe stop them all and fire it once.
 * KitTransitionList holds several transitions and copies elements between them, using the edited
 * flag to spare those changed by hand.
 */
#include "sprite_ui/tweens/KitTransition.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "script_api/delegates/DelegateClass.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/PooledListRegistration.h"
#include "sprite_ui/tweens/KitAnimationPump.h"

#include <cstring>
#include <string>

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
constexpr const char* kElementNameSeparator = " - ";

// GetElementNames indexes this by the numeric AnimType value, so the order must follow the enum.
constexpr const char* kAnimTypeNames[] = {
    "PlayAnimClip",       "FadeSprite",      "FadeMaterial",          "FadeText",          "AnimatePosition",
    "PunchPosition",      "JitterPosition",  "ShakePosition",         "OscillatePosition", "AnimateScale",
    "PunchScale",         "AnimateRotation", "PunchRotation",         "OscillateRotation", "ShakeRotation",
    "FadeAudio",          "AnimatePitch",    "AnimateScreenPosition", "FadeSpriteAlpha",   "FadeTextAlpha",
    "AnimateEulerAngles",
};

// OnAnimEnd's method record, found on first use; a new runtime makes new records, so the image registration
// forgets it.
const ScriptingMethodInfo* g_OnAnimEnd = nullptr;

// PlayTransition plays these kinds on the sub-subjects as well as the main subject; other kinds go
// to the main subject alone.
bool IsColourKind(AnimType kind)
{
    return kind == AnimType::FadeSprite || kind == AnimType::FadeMaterial || kind == AnimType::FadeText ||
           kind == AnimType::FadeSpriteAlpha || kind == AnimType::FadeTextAlpha;
}

// Returns a new array with the old elements in order, leaving out the one at skip; the default of
// -1 matches no index. For A, B, C with length 2 and skip 1 the result is A, C. A null array
// counts as empty, slots beyond the old elements stay as NewKitArray made them, and object
// elements are shared rather than cloned.
template <typename T>
ScriptingArrayOf<T>* Resized(ScriptingArrayOf<T>* array, int32_t length, int32_t skip = -1)
{
    ScriptingArrayOf<T>* resized = NewKitArray<T>(static_cast<uint64_t>(length));
    const int32_t old = array != nullptr ? static_cast<int32_t>(array->length) : 0;
    for (int32_t from = 0, to = 0; from < old && to < length; ++from)
        if (from != skip)
            (*resized)[to++] = (*array)[from];
    return resized;
}

// Null counts as 0, so loops and index checks need no null test of their own.
int32_t LengthOf(ScriptingArray* array)
{
    return array != nullptr ? static_cast<int32_t>(array->length) : 0;
}

// Combining yields a delegate rather than changing the list in place, so the caller must store the
// result.
template <typename D> D* Combined(D* list, D* value)
{
    return static_cast<D*>(api::Delegate::Combine(list, value));
}

template <typename D> D* Removed(D* list, D* value)
{
    return static_cast<D*>(api::Delegate::Remove(list, value));
}
} // namespace

void TransitionStartDelegate::Invoke(KitTransition* transition)
{
    void* arguments[] = {transition};
    InvokeWithArguments(arguments);
}

void TransitionEndDelegate::Invoke(KitTransition* transition)
{
    void* arguments[] = {transition};
    InvokeWithArguments(arguments);
}

// The two arrays start empty and are kept parallel. runningList is not made here but by
// GetRunningNode for the first tracked tween, which is why the other methods test it for null.
void KitTransition::Construct(ScriptingString* transitionName)
{
    name = transitionName;
    animationTypes = NewKitArray<AnimType>(0);
    animationParams = NewKitArray<KitAnimationParams*>(0);
    idleList = script_runtime::New<AnimationNodes>();
    idleList->Construct();
    subSubjects = script_runtime::New<SubjectNodes>();
    subSubjects->Construct();
}

KitTransition* KitTransition::Make(ScriptingString* transitionName)
{
    KitTransition* transition = script_runtime::New<KitTransition>();
    transition->Construct(transitionName);
    return transition;
}

void KitTransition::AddTransitionStartDelegate(TransitionStartDelegate* value)
{
    startDelegate = Combined(startDelegate, value);
}

void KitTransition::RemoveTransitionStartDelegate(TransitionStartDelegate* value)
{
    startDelegate = Removed(startDelegate, value);
}

void KitTransition::AddTransitionEndDelegate(TransitionEndDelegate* value)
{
    endDelegate = Combined(endDelegate, value);
}

void KitTransition::RemoveTransitionEndDelegate(TransitionEndDelegate* value)
{
    endDelegate = Removed(endDelegate, value);
}

// Duplicates are not checked: an object added twice has two nodes and gets each colour tween
// twice.
void KitTransition::AddSubSubject(api::GameObject* subject)
{
    if (subSubjects == nullptr)
    {
        subSubjects = script_runtime::New<SubjectNodes>();
        subSubjects->Construct();
    }
    SubjectNode* node = script_runtime::New<SubjectNode>();
    node->Construct(subject);
    subSubjects->Add(node);
}

void KitTransition::RemoveSubSubject(api::GameObject* subject)
{
    if (subSubjects == nullptr)
        return;
    for (SubjectNode* node = subSubjects->head; node != nullptr; node = node->next)
        if (api::Object::op_Equality(node->val, subject))
        {
            // Takes out the first match only and leaves at once, since the removed node's next can
            // no longer be followed.
            subSubjects->Remove(node);
            return;
        }
}

void KitTransition::Start()
{
    // With neither a live main subject nor a sub-subject nothing happens, and no delegate fires.
    if (!api::Object::op_Implicit(mainSubject) && (subSubjects == nullptr || subSubjects->get_Empty()))
        return;
    // Finishes what is left of an earlier run, so two runs never overlap. If tweens were still
    // tracked, their end delegate fires here, before the new start delegate.
    End();
    if (startDelegate != nullptr)
        startDelegate->Invoke(this);
    KitAnimationPump::get_Instance()->PlayTransition(this);
    // Tracked tweens report the end later through OnAnimEnd. With none, because there were no
    // elements or they were over at once, the end is reported below.
    if (runningList != nullptr && !runningList->get_Empty())
        return;
    if (!forcedStop && endDelegate != nullptr)
        endDelegate->Invoke(this);
}

void KitTransition::End()
{
    StopAll(false, true);
}

void KitTransition::StopSafe()
{
    StopAll(true, false);
}

// Stops each tracked tween and then fires the end delegate once. With nothing tracked it returns
// early and fires nothing, so calling End twice reports one end.
void KitTransition::StopAll(bool allToEnd, bool restoreCursor)
{
    if (runningList == nullptr || runningList->get_Empty())
        return;
    // While this is set, OnAnimEnd and FireTransitionEnd do not fire the end delegate.
    forcedStop = true;
    AnimationNode* cursor = runningList->current;
    // Walks with the list's own cursor, because each node is relinked into idleList in the body
    // and its next would then lead through the idle nodes.
    for (bool more = runningList->Rewind(); more; more = runningList->MoveNext())
    {
        AnimationNode* node = runningList->current;
        if (KitAnimation* animation = node->val)
        {
            // Cleared before the stop, or OnAnimEnd would run for this tween and move the node,
            // which is moved again below.
            animation->completedDelegate = nullptr;
            // By tweens go to their end even under StopSafe, which leaves the other modes where
            // they are.
            KitAnimationPump::StopAnimationAtEnd(animation, allToEnd || animation->mode == AnimMode::By);
        }
        runningList->Remove(node);
        idleList->Add(node);
        // The tween is back in the pump's pool and may soon serve another owner, so the idle node
        // must not point to it.
        node->val = nullptr;
    }
    // Reset before the delegate fires, so that a callback which starts the transition again can
    // have that run's end reported.
    forcedStop = false;
    if (endDelegate != nullptr)
        endDelegate->Invoke(this);
    if (restoreCursor)
        runningList->current = cursor;
}

void KitTransition::Pause()
{
    if (runningList == nullptr)
        return;
    for (AnimationNode* node = runningList->head; node != nullptr; node = node->next)
        if (node->val != nullptr)
            node->val->paused = node->val->running;
}

void KitTransition::Unpause()
{
    if (runningList == nullptr)
        return;
    for (AnimationNode* node = runningList->head; node != nullptr; node = node->next)
        if (node->val != nullptr)
            node->val->paused = false;
}

bool KitTransition::IsRunning()
{
    if (runningList == nullptr)
        return false;
    // Tweens with a duration of 0 or less do not count here, though IsRunningAtAll counts them.
    // With durations of 0.5 and -1 tracked, this turns false when the first one ends, and
    // OnAnimEnd then reports the end while the other is still listed.
    for (AnimationNode* node = runningList->head; node != nullptr; node = node->next)
        if (node->val != nullptr && node->val->duration > 0.0f)
            return true;
    return false;
}

bool KitTransition::IsRunningAtAll()
{
    return runningList != nullptr && !runningList->get_Empty();
}

// Completion callback of a tracked tween, bound by NewAnimEndDelegate. It finds the node in the
// tween's data, where PlayTransition put it; data that is null or of another type is ignored.
void KitTransition::OnAnimEnd(KitAnimation* animation)
{
    auto* node = api::AsInstanceOf<AnimationNode>(animation != nullptr ? animation->data : nullptr);
    if (node == nullptr || runningList == nullptr)
        return;
    // The node is released before IsRunning is asked, otherwise the last tween would count itself
    // and the end would not be reported.
    node->val = nullptr;
    runningList->Remove(node);
    idleList->Add(node);
    if (endDelegate == nullptr || forcedStop || IsRunning())
        return;
    FireTransitionEnd();
}

void KitTransition::FireTransitionEnd()
{
    // Tests both conditions again because scripts can call this directly, not just through
    // OnAnimEnd.
    if (!forcedStop && endDelegate != nullptr)
        endDelegate->Invoke(this);
}

// Gives a node already linked into runningList with an empty val, which the caller must fill.
// Nodes move between the two lists, so new ones are made only when more tweens run at once than
// before.
KitTransition::AnimationNode* KitTransition::GetRunningNode()
{
    if (runningList == nullptr)
    {
        runningList = script_runtime::New<AnimationNodes>();
        runningList->Construct();
        if (idleList == nullptr)
        {
            idleList = script_runtime::New<AnimationNodes>();
            idleList->Construct();
        }
    }
    // The head is as good as any, since idle nodes carry no tween. It must leave idleList before
    // it can join the other list.
    AnimationNode* node = idleList->head;
    if (node != nullptr)
        idleList->Remove(node);
    else
    {
        node = script_runtime::New<AnimationNode>();
        node->Construct(nullptr);
    }
    runningList->Add(node);
    return node;
}

CompletionDelegate* KitTransition::NewAnimEndDelegate()
{
    // Searched by the name given in RegisterKitTransition, so the two strings must stay equal. The
    // record is shared by all transitions; the target passed below ties the delegate to this one.
    if (g_OnAnimEnd == nullptr)
        for (ScriptingMethodInfo* method : script_runtime::ClassOf<KitTransition>()->methods)
            if (method->name == "OnAnimEnd")
                g_OnAnimEnd = method;
    return static_cast<CompletionDelegate*>(
        api::Delegate::Create(script_runtime::ClassOf<CompletionDelegate>(), this, g_OnAnimEnd));
}

// Takes over the source's elements but not its name, subjects or delegates. The source must be
// another transition, since with itself the array being read would be the empty one just made.
void KitTransition::CopyFrom(KitTransition* source)
{
    // Cleared first, so it is reset even when the source has no elements to copy; CopyTo can
    // restore it afterwards.
    edited = false;
    if (source->animationTypes == nullptr)
        return;
    animationTypes = Resized(source->animationTypes, LengthOf(source->animationTypes));
    if (source->animationParams == nullptr)
        return;
    const int32_t count = LengthOf(source->animationParams);
    animationParams = NewKitArray<KitAnimationParams*>(static_cast<uint64_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        // Each record is new and owned by this transition, so later changes do not reach the
        // source. A null source record becomes one with Make's defaults.
        KitAnimationParams* record = KitAnimationParams::Make(this);
        if ((*source->animationParams)[i] != nullptr)
            record->CopyFrom((*source->animationParams)[i]);
        (*animationParams)[i] = record;
    }
}

// Appends to both arrays and returns the new index: with 2 elements it is 2 and both lengths
// become 3. The arrays are replaced, so pointers to the old ones no longer show the transition's
// elements.
int32_t KitTransition::AddElement()
{
    edited = true;
    const int32_t index = LengthOf(animationTypes);
    animationTypes = Resized(animationTypes, index + 1);
    (*animationTypes)[index] = AnimType::AnimatePosition;
    animationParams = Resized(animationParams, index + 1);
    (*animationParams)[index] = KitAnimationParams::Make(this);
    return index;
}

KitAnimationParams* KitTransition::AddElementOfKind(AnimType kind)
{
    // AddElement has set AnimatePosition, which is overwritten below; the record is returned for
    // the caller to fill in.
    const int32_t index = AddElement();
    (*animationTypes)[index] = kind;
    return (*animationParams)[index];
}

void KitTransition::RemoveElementAt(int32_t index)
{
    if (index < 0 || index >= LengthOf(animationTypes))
        return;
    edited = true;
    animationTypes = Resized(animationTypes, LengthOf(animationTypes) - 1, index);
    // The records may be fewer than the kinds, so they have a bounds check of their own.
    if (index < LengthOf(animationParams))
        animationParams = Resized(animationParams, LengthOf(animationParams) - 1, index);
}

void KitTransition::SetElementType(int32_t index, AnimType kind)
{
    if (index < 0 || index >= LengthOf(animationTypes))
        return;
    // Setting the same kind again does not count as an edit. The element's record is kept whatever
    // the new kind is.
    if ((*animationTypes)[index] != kind)
        edited = true;
    (*animationTypes)[index] = kind;
}

ScriptingArrayOf<ScriptingString*>* KitTransition::GetElementNames()
{
    const int32_t count = LengthOf(animationTypes);
    ScriptingArrayOf<ScriptingString*>* names = NewKitArray<ScriptingString*>(static_cast<uint64_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        const auto kind = static_cast<int32_t>((*animationTypes)[i]);
        // Kind 1 at index 0 gives "0 - FadeSprite"; a value beyond the table, such as 30, is shown
        // as its number.
        const std::string label =
            std::to_string(i) + kElementNameSeparator +
            (kind >= 0 && kind < static_cast<int32_t>(std::size(kAnimTypeNames)) ? kAnimTypeNames[kind]
                                                                                 : std::to_string(kind));
        (*names)[i] = ScriptingStringNew(label.c_str());
        // Building the names also repairs the records' back pointers, so this call can change the
        // transition's records.
        if (i < LengthOf(animationParams) && (*animationParams)[i] != nullptr &&
            (*animationParams)[i]->transition != this)
            (*animationParams)[i]->transition = this;
    }
    return names;
}

void KitTransitionList::Construct()
{
    list = NewKitArray<KitTransition*>(0);
}

void KitTransitionList::CopyTo(KitTransitionList* target, bool copyEdited)
{
    if (target == nullptr || target->list == nullptr || list == nullptr)
        return;
    // Pairs transitions by index up to the shorter list, so surplus ones on either side are left
    // alone.
    for (int32_t i = 0; i < LengthOf(list) && i < LengthOf(target->list); ++i)
    {
        KitTransition* into = (*target->list)[i];
        if (into == nullptr)
            continue;
        into->CopyFrom((*list)[i]);
        // Must follow CopyFrom, which has just cleared the flag.
        if (copyEdited)
            into->edited = (*list)[i]->edited;
    }
}

void KitTransitionList::CloneInto(KitTransitionList* target, bool copyEdited)
{
    // The target needs an array already, which Construct gives it; otherwise nothing is cloned.
    if (target == nullptr || target->list == nullptr)
        return;
    const int32_t count = LengthOf(list);
    target->list = NewKitArray<KitTransition*>(static_cast<uint64_t>(count));
    // CopyTo skips empty slots and does not copy names, so named transitions are put in place
    // first. Main subjects, sub-subjects and delegates are not carried over.
    for (int32_t i = 0; i < count; ++i)
        (*target->list)[i] = KitTransition::Make((*list)[i]->name);
    CopyTo(target, copyEdited);
}

void KitTransitionList::CopyToOthers(int32_t sourceIndex, bool force)
{
    if (sourceIndex < 0 || sourceIndex >= LengthOf(list))
        return;
    KitTransition* source = (*list)[sourceIndex];
    // Without force, an empty source must not wipe out the others.
    if (!force && LengthOf(source->animationTypes) == 0)
        return;
    // Without force, edited transitions are kept: with 4 of them, source 0 and number 2 edited,
    // only 1 and 3 are overwritten. CopyFrom leaves the overwritten ones unedited, so they follow
    // the next copy too.
    for (int32_t i = 0; i < LengthOf(list); ++i)
        if (i != sourceIndex && (force || !(*list)[i]->edited))
            (*list)[i]->CopyFrom(source);
}

void KitTransitionList::MarkAllEdited()
{
    // Shields the whole list from a CopyToOthers without force.
    for (int32_t i = 0; i < LengthOf(list); ++i)
        (*list)[i]->edited = true;
}

ScriptingArrayOf<ScriptingString*>* KitTransitionList::GetTransitionNames()
{
    const int32_t count = LengthOf(list);
    ScriptingArrayOf<ScriptingString*>* names = NewKitArray<ScriptingString*>(static_cast<uint64_t>(count));
    // The names are the transitions' own string objects, in list order, so an index here is also
    // an index into the list.
    for (int32_t i = 0; i < count; ++i)
        (*names)[i] = (*list)[i]->name;
    return names;
}

void KitAnimationPump::PlayTransition(KitTransition* transition)
{
    // The arrays can differ in length, and an element needs both its kind and its record to play.
    const int32_t count =
        std::min(LengthOf(transition->animationTypes), LengthOf(transition->animationParams));
    auto play = [transition](AnimType kind, KitAnimationParams* record, api::GameObject* subject)
    {
        KitAnimation* animation = GetAnimation(kind);
        if (animation == nullptr)
            return;
        // Set before Start, which gets the record as its only link to the transition. One record
        // serves each subject the element plays on.
        record->transition = transition;
        if (!animation->Start(subject, record))
        {
            // It was taken out of its pool but did not start, so it goes straight back.
            ReturnAnimation(animation);
            return;
        }
        // A tween that is already over gets no node; a tracked one would keep runningList from
        // being empty and hold back the end report in KitTransition::Start.
        if (!animation->running)
            return;
        KitTransition::AnimationNode* node = transition->GetRunningNode();
        // Linked both ways: Pause and StopAll reach the tween through the node, and OnAnimEnd
        // finds the node through the tween.
        node->val = animation;
        animation->data = node;
    };
    for (int32_t i = 0; i < count; ++i)
    {
        const AnimType kind = (*transition->animationTypes)[i];
        KitAnimationParams* record = (*transition->animationParams)[i];
        // AddElement can leave null records when the record array was shorter than the kinds.
        if (record == nullptr)
            continue;
        if (IsColourKind(kind) && transition->subSubjects != nullptr)
            for (KitTransition::SubjectNode* node = transition->subSubjects->head; node != nullptr;
                 node = node->next)
                play(kind, record, node->val);
        if (api::Object::op_Implicit(transition->mainSubject))
            play(kind, record, transition->mainSubject);
    }
}

void RegisterKitTransition(script_runtime::ImageBuilder& image)
{
    g_OnAnimEnd = nullptr;
    RegisterPooledListNodesOf<KitAnimation>(image, "KitAnimation");
    ScriptingClass* transition =
        image.Class<KitTransition, ScriptingObject>("", "KitTransition")
            .Field<&KitTransition::name>("name")
            .Field<&KitTransition::animationTypes>("animationTypes")
            .Field<&KitTransition::animationParams>("animationParams")
            .Field<&KitTransition::runningList>("runningList", kFieldAttributePrivate)
            .Field<&KitTransition::idleList>("idleList", kFieldAttributePrivate)
            .Field<&KitTransition::mainSubject>("mainSubject", kFieldAttributePrivate)
            .Field<&KitTransition::subSubjects>("subSubjects", kFieldAttributePrivate)
            .Field<&KitTransition::endDelegate>("endDelegate", kFieldAttributePrivate)
            .Field<&KitTransition::startDelegate>("startDelegate", kFieldAttributePrivate)
            .Field<&KitTransition::edited>("edited")
            .Field<&KitTransition::forcedStop>("forcedStop", kFieldAttributePrivate)
            .Constructor<&KitTransition::Construct>()
            .Method<&KitTransition::AddTransitionStartDelegate>("AddTransitionStartDelegate")
            .Method<&KitTransition::RemoveTransitionStartDelegate>("RemoveTransitionStartDelegate")
            .Method<&KitTransition::AddTransitionEndDelegate>("AddTransitionEndDelegate")
            .Method<&KitTransition::RemoveTransitionEndDelegate>("RemoveTransitionEndDelegate")
            .Method<&KitTransition::get_MainSubject>("get_MainSubject")
            .Method<&KitTransition::set_MainSubject>("set_MainSubject")
            .Method<&KitTransition::get_SubSubjects>("get_SubSubjects")
            .Method<&KitTransition::AddSubSubject>("AddSubSubject")
            .Method<&KitTransition::RemoveSubSubject>("RemoveSubSubject")
            .Method<&KitTransition::Start>("Start")
            .Method<&KitTransition::End>("End")
            .Method<&KitTransition::StopSafe>("StopSafe")
            .Method<&KitTransition::Pause>("Pause")
            .Method<&KitTransition::Unpause>("Unpause")
            .Method<&KitTransition::IsRunning>("IsRunning")
            .Method<&KitTransition::IsRunningAtAll>("IsRunningAtAll")
            .Method<&KitTransition::OnAnimEnd>("OnAnimEnd")
            .Method<&KitTransition::FireTransitionEnd>("FireTransitionEnd")
            .Method<&KitTransition::GetRunningNode>("GetRunningNode")
            .Method<&KitTransition::CopyFrom>("CopyFrom")
            .Method<&KitTransition::AddElement>("AddElement")
            .Method<&KitTransition::AddElementOfKind>("AddElement")
            .Method<&KitTransition::RemoveElementAt>("RemoveElementAt")
            .Method<&KitTransition::SetElementType>("SetElementType")
            .Method<&KitTransition::GetElementNames>("GetElementNames")
            .Get();
    // The delegate classes are nested in KitTransition, so its class must be registered first.
    api::RegisterDelegateClass<TransitionStartDelegate>(image, "", "TransitionStartDelegate")
        .NestedIn(transition);
    api::RegisterDelegateClass<TransitionEndDelegate>(image, "", "TransitionEndDelegate")
        .NestedIn(transition);
    image.Class<KitTransitionList, ScriptingObject>("", "KitTransitionList")
        .Field<&KitTransitionList::list>("list")
        .Constructor<&KitTransitionList::Construct>()
        .Constructor<&KitTransitionList::ConstructWith>()
        .Method<&KitTransitionList::CopyTo>("CopyTo")
        .Method<&KitTransitionList::CloneInto>("CloneInto")
        .Method<&KitTransitionList::CopyToOthers>("CopyToOthers")
        .Method<&KitTransitionList::MarkAllEdited>("MarkAllEdited")
        .Method<&KitTransitionList::GetTransitionNames>("GetTransitionNames");
}
} // namespace SpriteUI
