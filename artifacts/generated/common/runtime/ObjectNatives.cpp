/*
 * Bridges script calls on objects, components and game objects to the engine. A handle is turned
 * into its engine object, one engine call does the work, and a resulting object goes back as its
 * script wrapper. Natives that need a live object convert with ScriptingObjectToObject, while
 * those that accept a null or destroyed handle read the cached pointer instead. Both tag searches
 * share ExtractTag, so a bad tag name raises before any searching starts.
 */
#include "artifacts/generated/common/runtime/ObjectNatives.h"

#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/objects/cloning/CloneObject.h"
#include "Runtime/objects/gameobject/ActiveGameObjectLists.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/queries/ObjectDisplayText.h"
#include "Runtime/objects/queries/SceneQueries.h"
#include "Runtime/objects/scripting/AddComponentForScripting.h"
#include "Runtime/objects/scripting/CreateGameObjectForScripting.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/serialization/scenes/SceneManager.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace object_natives
{
namespace
{
// The tag number of a name passed to the tag searches.
uint32_t ExtractTag(BindingString name)
{
    // Has to be tested before the conversion, which turns null into "" and would leave a null name
    // looking like an empty one.
    if (BindingString::IsNull(name))
        RaiseNullReferenceException("Tag: tag name is null.");
    EngineString text = BindingString::ToUtf8(name);
    int32_t tag = GetTagManager().GetTagNumberFromName(text.c_str());
    // The test comes before the cast because -1 as unsigned would be 4294967295 and would pass for
    // an ordinary tag number.
    if (tag == -1)
        RaiseOxlenException("Tag: %s is not defined.", text.c_str());
    return static_cast<uint32_t>(tag);
}
} // namespace

ScriptingObject* CloneSingle(ScriptingObject* source)
{
    return GetOrCreateScriptingWrapper(CloneObject(*ScriptingObjectToObject<Object>(source)));
}

ScriptingObject* InstantiateSingle(ScriptingObject* source, const Vector3f* position,
                                   const Quaternionf* rotation)
{
    Object& original = *ScriptingObjectToObject<Object>(source);
    return GetOrCreateScriptingWrapper(CloneObject(original, *position, *rotation));
}

ScriptingString* GetName(ScriptingObject* self)
{
    return ScriptingStringNew(ScriptingObjectToObject<Object>(self)->GetName());
}

void SetName(ScriptingObject* self, BindingString name)
{
    Object* object = ScriptingObjectToObject<Object>(self);
    object->SetName(BindingString::ToUtf8(name).c_str());
}

void DontDestroyOnLoad(ScriptingObject* target)
{
    // The cached pointer is used because the raising conversion would turn a null or destroyed
    // handle into an exception instead of a quiet no-op.
    if (Object* object = ScriptingObjectGetCachedPtr(target))
        MarkDontDestroyOnLoad(object);
}

void SetHideFlags(ScriptingObject* self, int32_t flags)
{
    ScriptingObjectToObject<Object>(self)->SetHideFlags(static_cast<uint32_t>(flags));
}

ScriptingString* ToString(ScriptingObject* self)
{
    return ScriptingStringNew(ObjectToString(ScriptingObjectGetCachedPtr(self)).c_str());
}

ScriptingObject* GetTransform(ScriptingObject* self)
{
    GameObject* gameObject = ScriptingObjectToObject<Component>(self)->GetGameObject();
    // Both tests guard the read of component 0 below, which relies on the raise not returning.
    if (gameObject == nullptr || gameObject->GetComponentCount() == 0)
        RaiseOxlenException("The component is not attached to any game object!");
    return GetOrCreateScriptingWrapper(&gameObject->GetComponentAtIndex(0));
}

ScriptingObject* GetGameObject(ScriptingObject* self)
{
    return GetOrCreateScriptingWrapper(ScriptingObjectToObject<Component>(self)->GetGameObject());
}
void CreateGameObject(ScriptingObject* self, BindingString name)
{
    EngineString text = BindingString::ToUtf8(name);
    // Whether the name is null is asked of the original string, since text is "" for null as well
    // as for an empty name. Only a real null reaches the creation as nullptr and gets the default
    // name.
    GameObject& gameObject =
        CreateGameObjectForScripting(BindingString::IsNull(name) ? nullptr : text.c_str());
    // The script object already exists here, so the new game object is tied to it rather than
    // given a wrapper of its own.
    BindScriptingWrapper(self, &gameObject);
}

ScriptingObject* GameObjectGetTransform(ScriptingObject* self)
{
    GameObject* gameObject = ScriptingObjectToObject<GameObject>(self);
    // A game object without components gives null here, where the component version, GetTransform,
    // raises.
    if (gameObject->GetComponentCount() == 0)
        return nullptr;
    return GetOrCreateScriptingWrapper(&gameObject->GetComponentAtIndex(0));
}

int32_t GetLayer(ScriptingObject* self)
{
    return static_cast<int32_t>(ScriptingObjectToObject<GameObject>(self)->GetLayer());
}

void SetLayer(ScriptingObject* self, int32_t layer)
{
    ScriptingObjectToObject<GameObject>(self)->SetLayer(static_cast<uint32_t>(layer));
}

bool IsActiveInHierarchy(ScriptingObject* self)
{
    return ScriptingObjectToObject<GameObject>(self)->IsActiveInHierarchy();
}

bool IsSelfActive(ScriptingObject* self)
{
    return ScriptingObjectToObject<GameObject>(self)->IsSelfActive();
}

void SetActive(ScriptingObject* self, bool active)
{
    ScriptingObjectToObject<GameObject>(self)->SetActive(active);
}

void SetActiveRecursively(ScriptingObject* self, bool active)
{
    ScriptingObjectToObject<GameObject>(self)->SetActiveRecursively(active);
}

ScriptingString* GetTag(ScriptingObject* self)
{
    const EngineString& name =
        GetTagManager().GetTagNameFromNumber(ScriptingObjectToObject<GameObject>(self)->GetTag());
    // An empty name is how the tag manager's answer shows that the number has no tag, so it is
    // reported instead of being handed to the script.
    if (name.empty())
        RaiseOxlenException("GameObject has undefined tag!");
    return ScriptingStringNew(name.c_str());
}

ScriptingObject* FindGameObjectWithTag(BindingString tag)
{
    return GetOrCreateScriptingWrapper(::FindGameObjectWithTag(ExtractTag(tag)));
}

ScriptingArray* FindGameObjectsWithTag(BindingString tag)
{
    const uint32_t number = ExtractTag(tag);
    // Grows from capacity 1, doubling when full.
    dynamic_array<GameObject*> found(kMemTempAlloc);
    // Without a tagged list nothing is collected, and the code below still builds an array, of
    // length 0.
    if (ActiveGameObjectList* tagged = GetActiveGameObjectList(kTaggedActiveGameObjects))
        tagged->ForEachInReadingOrder(
            [&](GameObject& gameObject)
            {
                // The list mixes objects of different tags, so each one's number is compared with
                // the wanted one.
                if (gameObject.GetTag() == number)
                    found.push_back(&gameObject);
            });
    ScriptingClass* gameObjectClass = script_runtime::ClassOf<OxlenEngine::GameObject>();
    // The matches are gathered first because a script array's length is fixed when it is made: 3
    // matches among 10 tagged objects give an array of 3.
    ScriptingArray* result =
        ScriptingArrayNew(gameObjectClass, sizeof(ScriptingObject*), static_cast<uint32_t>(found.size()));
    for (size_t i = 0; i < found.size(); ++i)
        ScriptingArraySetObject(result, static_cast<int32_t>(i), GetOrCreateScriptingWrapper(found[i]));
    return result;
}

ScriptingObject* AddComponentWithType(ScriptingObject* self, ScriptingObject* type)
{
    return AddComponentForScripting(*ScriptingObjectToObject<GameObject>(self), type);
}

ScriptingObject* Find(BindingString name)
{
    Transform* found = Transform::FindFromRoot(BindingString::ToUtf8(name).c_str());
    // The search yields a Transform, but scripts expect the game object that owns it.
    return found != nullptr ? GetOrCreateScriptingWrapper(found->GetGameObject()) : nullptr;
}
} // namespace object_natives
