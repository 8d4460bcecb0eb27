#pragma once
#include "script_api/delegates/Delegate.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/support/PooledLinkedList.h"
#include "sprite_ui/tweens/KitAnimation.h"
#include "sprite_ui/tweens/KitAnimationParams.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct KitTransition;

// Called with the transition when it starts, and when it has finished.
struct TransitionStartDelegate : OxlenEngine::Delegate
{
    void Invoke(KitTransition* transition);
};
struct TransitionEndDelegate : OxlenEngine::Delegate
{
    void Invoke(KitTransition* transition);
};

// The tweens a control plays when it enters a state: elements (a kind and a record each) played at once on a
// main subject and, for the colour kinds, on its sub-subjects. It tracks the tweens it started (each running
// tween's data is its node), tells its end delegate when the last finite one has finished, and stops them.
struct KitTransition : ScriptingObject
{
    using AnimationNode = PooledListNode<KitAnimation>;
    using AnimationNodes = PooledLinkedList<AnimationNode>;
    using SubjectNode = PooledListNode<OxlenEngine::GameObject>;
    using SubjectNodes = PooledLinkedList<SubjectNode>;

    ScriptingString* name;
    ScriptingArrayOf<AnimType>* animationTypes;
    ScriptingArrayOf<KitAnimationParams*>* animationParams;
    AnimationNodes* runningList;
    AnimationNodes* idleList;
    OxlenEngine::GameObject* mainSubject;
    SubjectNodes* subSubjects;
    TransitionEndDelegate* endDelegate;
    TransitionStartDelegate* startDelegate;
    bool edited;
    bool forcedStop;

    // No elements, empty idle and sub-subject lists, no running list.
    void Construct(ScriptingString* transitionName);
    static KitTransition* Make(ScriptingString* transitionName);

    void AddTransitionStartDelegate(TransitionStartDelegate* value);
    void RemoveTransitionStartDelegate(TransitionStartDelegate* value);
    void AddTransitionEndDelegate(TransitionEndDelegate* value);
    void RemoveTransitionEndDelegate(TransitionEndDelegate* value);
    OxlenEngine::GameObject* get_MainSubject() { return mainSubject; }
    void set_MainSubject(OxlenEngine::GameObject* value) { mainSubject = value; }
    SubjectNodes* get_SubSubjects() { return subSubjects; }
    void AddSubSubject(OxlenEngine::GameObject* subject);
    // Removes the first node in list order (the latest added) holding an object equal to the given one.
    void RemoveSubSubject(OxlenEngine::GameObject* subject);

    void Start();
    // Stops the running tweens (By tweens at their end, others in place), then fires the end delegate.
    void End();
    // The same with every tween at its end; the running list's cursor is not restored.
    void StopSafe();
    void Pause();
    void Unpause();
    // A running tween with a positive duration.
    bool IsRunning();
    // Any running tween.
    bool IsRunningAtAll();
    // The completion callback of every tween of the transition.
    void OnAnimEnd(KitAnimation* animation);
    void FireTransitionEnd();
    // A node of the running list (from the idle list when it has one).
    AnimationNode* GetRunningNode();
    // A new completion callback bound to OnAnimEnd.
    CompletionDelegate* NewAnimEndDelegate();

    // A deep copy of the source's elements.
    void CopyFrom(KitTransition* source);
    // Editing: appends an AnimatePosition element (answering its index), or one of the kind (answering its
    // record); removes one; sets one's kind; one label per element ("<index> - <kind>").
    int32_t AddElement();
    KitAnimationParams* AddElementOfKind(AnimType kind);
    void RemoveElementAt(int32_t index);
    void SetElementType(int32_t index, AnimType kind);
    ScriptingArrayOf<ScriptingString*>* GetElementNames();

private:
    void StopAll(bool allToEnd, bool restoreCursor);
};

// A control's transitions, one per state.
struct KitTransitionList : ScriptingObject
{
    ScriptingArrayOf<KitTransition*>* list;

    // An empty transition array.
    void Construct();
    void ConstructWith(ScriptingArrayOf<KitTransition*>* transitions) { list = transitions; }
    void CopyTo(KitTransitionList* target, bool copyEdited);
    void CloneInto(KitTransitionList* target, bool copyEdited);
    void CopyToOthers(int32_t sourceIndex, bool force);
    void MarkAllEdited();
    ScriptingArrayOf<ScriptingString*>* GetTransitionNames();
};

void RegisterKitTransition(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
