/*
 * Destroys objects at once or after a delay, choosing the path by the object's class. A component
 * passes a row of refusals, is deactivated and told, and leaves its game object's list before it
 * is destroyed. A game object has its whole subtree deactivated, marked, detached from the parent
 * and collected into a deletion batch. The marking and the collecting walk both test the
 * activating flag to decide which subtrees stay. A delayed destroy comes back through the same
 * entry point, so the refusals are judged when the call fires, not when it was scheduled.
 */
#include "Runtime/objects/gameobject/DestroyObject.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"
#include "Runtime/objects/delayedcalls/DelayedCallModes.h"
#include "Runtime/objects/gameobject/DeletionBatch.h"
#include "Runtime/objects/gameobject/RemoveComponent.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/script/ScriptTypeService.h"
#include "Runtime/objects/transform/Transform.h"

namespace
{

constexpr const char* kDestroyedTwiceMessage = "Destroying object multiple times. Don't use DestroyImmediate "
                                               "on the same object in OnDisable or OnDestroy.";
constexpr const char* kGameObjectActivatingMessage =
    "Cannot destroy GameObject while it is being activated or deactivated.";

// The transform leaves its parent with the parent-change notifications. Its own parent link is cleared too:
// a game object that stays (one being activated) must not point at a parent about to be freed.
void LeaveParent(GameObject& gameObject)
{
    Transform* transform = gameObject.GetTransformComponent();
    if (transform == nullptr || transform->GetParent() == nullptr)
        return;
    transform->RemoveFromParent(true);
    transform->SetParentInternal(nullptr);
}

template <typename Visit> void ForEachChildGameObject(GameObject& gameObject, Visit visit)
{
    Transform* transform = gameObject.GetTransformComponent();
    if (transform == nullptr)
        return;
    for (size_t i = 0; i < transform->GetChildCount(); ++i)
    {
        if (GameObject* child = transform->GetChild(i).GetGameObject())
            visit(*child);
    }
}

// Marks each game object before its children; answers the number of objects marked (components and game
// objects). A game object being activated keeps itself and its subtree.
size_t MarkHierarchyBeingDestroyed(GameObject& gameObject)
{
    if (gameObject.IsActivating())
    {
        ErrorStringObject(kGameObjectActivatingMessage, gameObject.GetInstanceID());
        return 0;
    }
    gameObject.MarkBeingDestroyed();
    // The 1 is the game object itself. A root with 3 components and one child with 2 gives 4 + 3 =
    // 7; a child that is being activated adds 0.
    size_t count = gameObject.GetComponentCount() + 1;
    ForEachChildGameObject(gameObject,
                           [&](GameObject& child) { count += MarkHierarchyBeingDestroyed(child); });
    return count;
}

// Adds the children's subtrees first, then the game object's components in list order and the game object.
// A game object being activated leaves its parent and stays, with its subtree: its children were not
// marked, and deleting them would leave it with links to freed transforms.
void CollectHierarchy(GameObject& gameObject, DeletionBatch& batch)
{
    if (gameObject.IsActivating())
    {
        LeaveParent(gameObject);
        ErrorStringObject(kGameObjectActivatingMessage, gameObject.GetInstanceID());
        return;
    }
    // Children go first because an Add can commit a full batch in the middle of the walk: the
    // transform whose child links are being read here has not been added yet, so it cannot be torn
    // down under the loop.
    ForEachChildGameObject(gameObject, [&](GameObject& child) { CollectHierarchy(child, batch); });
    for (size_t i = 0; i < gameObject.GetComponentCount(); ++i)
        batch.Add(gameObject.GetComponentList()[i].component);
    // Added last, since the loop above reads the component list out of the game object and any of
    // its Adds may commit.
    batch.Add(&gameObject);
}

// A script behaviour inside its own destruction.
bool IsBehaviourDestroying(Component& component)
{
    ScriptTypeService* scripts = ServiceSlot<ScriptTypeService>::Get();
    return scripts != nullptr && IsDerivedFrom(component.GetClassID(), ClassID::MonoBehaviour) &&
           scripts->IsBehaviourDestroying(component);
}

void DestroyComponentImmediate(Component& component, bool force)
{
    // Tested before the owner is looked up, so it also holds for a behaviour without a game
    // object.
    if (IsBehaviourDestroying(component))
    {
        ErrorString(kDestroyedTwiceMessage);
        return;
    }
    GameObject* gameObject = component.GetGameObject();
    // Without a game object there is no list to leave, and neither the forbidden-callback test nor
    // the dependency test applies: the component is told and destroyed directly.
    if (gameObject == nullptr)
    {
        component.WillDestroyComponent();
        DestroyObjectInternal(&component);
        return;
    }
    if (IsDestroyImmediateForbidden())
    {
        ErrorStringObject(
            "Destroying components immediately is not permitted during physics trigger/contact, animation "
            "event callbacks or OnValidate. You must use Destroy instead.",
            component.GetInstanceID());
        return;
    }
    // MarkBeingDestroyed raises this flag before it tells the components, so a destroy requested
    // from one of those callbacks ends here.
    if (gameObject->IsBeingDestroyed())
    {
        ErrorString(kDestroyedTwiceMessage);
        return;
    }
    // The activation walk goes through the component list by index while this flag is set.
    // Removing an entry now would move the later ones up, and the walk would skip one.
    if (gameObject->IsActivating())
    {
        ErrorStringObject("Cannot destroy Component while GameObject is being activated or deactivated.",
                          gameObject->GetInstanceID());
        return;
    }
    if (!force)
    {
        EngineString error;
        if (!CanRemoveComponent(component, &error))
        {
            ErrorStringObject(error.c_str(), component.GetInstanceID());
            return;
        }
    }
    // This test stands outside the force branch, so force does not lift it.
    if (component.GetClassID() == ClassID::RectTransform)
    {
        EngineString message = Format("Can't destroy RectTransform component of '%s'. If you want to destroy "
                                      "the game object, please call 'Destroy' on the game object instead. "
                                      "Destroying the RectTransform component is not allowed.",
                                      gameObject->GetName());
        ErrorStringObject(message.c_str(), component.GetInstanceID());
        return;
    }

    // The ID is taken before the callbacks run. Either callback may destroy the component, and
    // then only the ID, not the reference, can still be used to find that out.
    const int32_t instanceID = component.GetInstanceID();
    if (gameObject->IsActiveInHierarchy())
    {
        component.Deactivate(kDeactivateForComponentDestroy);
        if (!IsInstanceIDRegistered(instanceID))
            return;
    }
    component.WillDestroyComponent();
    if (!IsInstanceIDRegistered(instanceID))
        return;
    // The callbacks may have moved the component to another game object or detached it.
    gameObject = component.GetGameObject();
    int32_t index = gameObject != nullptr ? gameObject->GetComponentIndex(&component) : -1;
    // A missing entry is only reported; the component is destroyed all the same. When the entry is
    // found it is removed first, so the list never holds a component that has been destroyed by
    // this path.
    if (index == -1)
        ErrorString("Component Removing internal failure");
    else
        gameObject->RemoveComponentAtIndex(static_cast<size_t>(index));
    DestroyObjectInternal(&component);
}

void DestroyGameObjectImmediate(GameObject& gameObject)
{
    if (IsDestroyImmediateForbidden())
    {
        ErrorStringObject(
            "Destroying GameObjects immediately is not permitted during physics trigger/contact, animation "
            "event callbacks or OnValidate. You must use Destroy instead.",
            gameObject.GetInstanceID());
        return;
    }
    if (gameObject.IsBeingDestroyed())
    {
        ErrorString(kDestroyedTwiceMessage);
        return;
    }
    Transform* transform = gameObject.GetTransformComponent();
    Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
    GameObject* parentGameObject = parent != nullptr ? parent->GetGameObject() : nullptr;
    // The parent is tested as well because this game object is about to leave the parent's child
    // list, which the activation walk reads by index.
    if (gameObject.IsActivating() || (parentGameObject != nullptr && parentGameObject->IsActivating()))
    {
        ErrorStringObject(kGameObjectActivatingMessage, gameObject.GetInstanceID());
        return;
    }
    DestroyGameObjectHierarchy(gameObject);
}

void DestroyDelayedObject(Object* object, void*)
{
    DestroyObjectImmediate(object, false);
}
} // namespace

void DestroyObjectImmediate(Object* object, bool force)
{
    if (object == nullptr)
        return;
    const int32_t classID = object->GetClassID();
    // These class tests are what make the casts below valid. Only the component path looks at
    // force.
    if (IsDerivedFrom(classID, Component::kClassID))
        DestroyComponentImmediate(static_cast<Component&>(*object), force);
    else if (IsDerivedFrom(classID, GameObject::kClassID))
        DestroyGameObjectImmediate(static_cast<GameObject&>(*object));
    else if (IsDerivedFrom(classID, ClassID::AssetBundle))
        ErrorStringObject("Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle "
                          "to destroy an AssetBundle.",
                          object->GetInstanceID());
    else
        DestroyObjectInternal(object);
}

void DestroyGameObjectHierarchy(GameObject& root)
{
    // Runs while the hierarchy is still linked, because the deactivation reaches the descendants
    // through the transforms. Only the root's own active flag is cleared; the descendants become
    // inactive through their parent.
    root.Deactivate(kDeactivateForGameObjectDestroy);
    const size_t count = MarkHierarchyBeingDestroyed(root);
    // Done even when nothing was marked, so a root that is being activated still leaves its parent
    // although it is not deleted.
    LeaveParent(root);
    if (count == 0)
        return;
    // The count only sizes the first run. With 300 objects the capacity is 256, the 257th Add
    // commits the first 256, and the final Commit deletes the other 44.
    DeletionBatch batch(count);
    CollectHierarchy(root, batch);
    batch.Commit();
}

void DestroyObjectDelayed(Object* object, float seconds)
{
    // Only the ID is handed over for the wait, so no pointer to an object that may be deleted in
    // the meantime is stored by this call.
    const int32_t instanceID = object != nullptr ? object->GetInstanceID() : 0;
    GetDelayedCallManager().ScheduleCall(&DestroyDelayedObject, instanceID, nullptr, nullptr,
                                         kDelayedDestroyMode, seconds, 0.0f);
}
