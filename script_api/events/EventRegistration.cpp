/*
 * Describes the event classes to the script runtime: delegates, persistent call data, callable
 * listeners and the events themselves. RegisterSerializableEvents is the one entry point and runs
 * four steps on the same ImageBuilder. Templates are registered once per storage form under a
 * hand-written generic name, with ScriptingObject* standing for every reference type. Field flags
 * and attributes decide what is saved: persistent data is marked with SerializeField and often
 * carries former names, while run-time state is flagged as not serialized.
 */
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/events/SerializableEvents.h"
#include "script_api/math/Color.h"
#include "script_api/math/Vector2.h"
#include "script_api/serialization/ScriptAnnotations.h"

namespace OxlenEngine
{
namespace
{
using script_runtime::ImageBuilder;

constexpr const char* kNamespace = "OxlenEngine.Events";
// Shared by the classes whose instances hold saved data; the call and delegate classes do not use
// it.
constexpr uint32_t kSerializable = kTypeAttributePublic | kTypeAttributeSerializable;
constexpr uint16_t kPrivate = kFieldAttributePrivate;
// For private fields that hold run-time state, such as m_Calls, m_CallsDirty and the argument
// array of an event.
constexpr uint16_t kNotSerialized = kFieldAttributePrivate | kFieldAttributeNotSerialized;
constexpr uint16_t kVirtual = kMethodAttributePublic | kMethodAttributeVirtual;

using Reference = ScriptingObject*;

// The former serialized name of the field registered next.
ScriptingObject* FormerName(const char* oldName)
{
    // Each use makes a new attribute object. In the chains below it is passed after a Field call
    // and describes that field, as "intArgument" does for m_IntArgument.
    auto* attribute = script_runtime::New<FormerlySerializedAsAttribute>();
    attribute->Construct(script_runtime::NewStringFromUtf8(oldName));
    return attribute;
}

// Looks the attribute class up by name in the image being built, so SerializeField has to be
// registered there before the event classes are.
ScriptingClass* SerializeFieldClass(ImageBuilder& image)
{
    return image.GetImage().FindClass("OxlenEngine", "SerializeField");
}

void RegisterPersistentCalls(ImageBuilder& image)
{
    // Fetched once and reused, because every serialized field in this function takes the same
    // marker class.
    ScriptingClass* serializeField = SerializeFieldClass(image);
    ScriptingClass* callbackReceiver = script_runtime::ClassOf<SerializationCallbackReceiverInterface>();
    // Both enums are registered ahead of PersistentEventCall, the class with the mode and call
    // state fields.
    image.Enum<EventCallMode>(kNamespace, "EventCallMode");
    image.Enum<EventCallState>(kNamespace, "EventCallState");

    // The fields are private, so each one gets the SerializeField marker to be saved all the same.
    // The registered names are part of the saved form: renaming one calls for a further FormerName
    // entry, or data stored under the present name no longer finds its field. m_BoolArgument has
    // the marker alone, as no older name is recorded for it.
    image.Class<EventArgumentCache, ScriptingObject>(kNamespace, "EventArgumentCache", kSerializable)
        .Implements(callbackReceiver)
        .Field<&EventArgumentCache::m_ObjectArgument>("m_ObjectArgument", kPrivate)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(FormerName("objectArgument"))
        .Field<&EventArgumentCache::m_ObjectArgumentAssemblyTypeName>("m_ObjectArgumentAssemblyTypeName",
                                                                      kPrivate)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(FormerName("objectArgumentAssemblyTypeName"))
        .Field<&EventArgumentCache::m_IntArgument>("m_IntArgument", kPrivate)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(FormerName("intArgument"))
        .Field<&EventArgumentCache::m_FloatArgument>("m_FloatArgument", kPrivate)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(FormerName("floatArgument"))
        .Field<&EventArgumentCache::m_StringArgument>("m_StringArgument", kPrivate)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(FormerName("stringArgument"))
        .Field<&EventArgumentCache::m_BoolArgument>("m_BoolArgument", kPrivate)
        .FieldAttribute(serializeField)
        .Constructor<&EventArgumentCache::Construct>()
        .Method<&EventArgumentCache::get_objectArgument>("get_objectArgument")
        .Method<&EventArgumentCache::get_objectArgumentAssemblyTypeName>("get_objectArgumentAssemblyTypeName")
        .Method<&EventArgumentCache::get_intArgument>("get_intArgument")
        .Method<&EventArgumentCache::get_floatArgument>("get_floatArgument")
        .Method<&EventArgumentCache::get_stringArgument>("get_stringArgument")
        .Method<&EventArgumentCache::get_boolArgument>("get_boolArgument")
        .Method<&EventArgumentCache::OnBeforeSerialize>("OnBeforeSerialize", kVirtual)
        .Method<&EventArgumentCache::OnAfterDeserialize>("OnAfterDeserialize", kVirtual);

    // A field can carry several former names: m_CallState accepts data saved as "enabled" and as
    // "m_Enabled". Each FormerName must stay within the chain of its own field, before the next
    // Field call, or it would describe another field.
    image.Class<PersistentEventCall, ScriptingObject>(kNamespace, "PersistentEventCall", kSerializable)
        .Field<&PersistentEventCall::m_Target>("m_Target", kPrivate)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(FormerName("instance"))
        .Field<&PersistentEventCall::m_MethodName>("m_MethodName", kPrivate)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(FormerName("methodName"))
        .Field<&PersistentEventCall::m_Mode>("m_Mode", kPrivate)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(FormerName("mode"))
        .Field<&PersistentEventCall::m_Arguments>("m_Arguments", kPrivate)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(FormerName("arguments"))
        .Field<&PersistentEventCall::m_CallState>("m_CallState", kPrivate)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(FormerName("enabled"))
        .FieldAttributeObject(FormerName("m_Enabled"))
        .Constructor<&PersistentEventCall::Construct>()
        .Method<&PersistentEventCall::get_target>("get_target")
        .Method<&PersistentEventCall::get_methodName>("get_methodName")
        .Method<&PersistentEventCall::get_mode>("get_mode")
        .Method<&PersistentEventCall::get_arguments>("get_arguments")
        .Method<&PersistentEventCall::IsValid>("IsValid");

    // The group's single field holds the calls, and its former name keeps data saved as
    // "m_Listeners" readable.
    image
        .Class<PersistentEventCallGroup, ScriptingObject>(kNamespace, "PersistentEventCallGroup",
                                                          kSerializable)
        .Field<&PersistentEventCallGroup::m_Calls>("m_Calls", kPrivate)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(FormerName("m_Listeners"))
        .Constructor<&PersistentEventCallGroup::Construct>();
}

// Registers one instantiation of EventCall with EventCallBase as its parent. Invoke is marked
// virtual because it overrides the abstract Invoke of that base. The name is not derived from S,
// so the caller has to pass one that agrees with the template arguments.
template <typename... S> void RegisterEventCall(ImageBuilder& image, const char* name)
{
    // The builder's type depends on S, so the member templates need the template keyword here.
    image.Class<EventCall<S...>, EventCallBase>(kNamespace, name)
        .template Field<&EventCall<S...>::m_Delegate>("m_Delegate", kPrivate)
        .template Method<&EventCall<S...>::Invoke>("Invoke", kVirtual);
}

// The parent is EventCall of the same S, so that instantiation needs a registration of its own.
// The extra field is the one-element array whose content replaces the arguments of every
// invocation.
template <typename S> void RegisterCachedArgumentEventCall(ImageBuilder& image, const char* name)
{
    image.Class<CachedArgumentEventCall<S>, EventCall<S>>(kNamespace, name)
        .template Field<&CachedArgumentEventCall<S>::m_Arguments>("m_Arguments", kPrivate)
        .template Method<&CachedArgumentEventCall<S>::Invoke>("Invoke", kVirtual);
}

void RegisterCalls(ImageBuilder& image)
{
    // The base declares Invoke by signature only; the concrete classes supply the body.
    image
        .Class<EventCallBase, ScriptingObject>(kNamespace, "EventCallBase",
                                               kTypeAttributePublic | kTypeAttributeAbstract)
        .Constructor<&EventCallBase::Construct>()
        .AbstractMethod<void(EventArguments*)>("Invoke");
    // The call without arguments is a class of its own, since EventCall has an array of kArity
    // argument classes and a pack of zero types would give that array no elements.
    image.Class<EventCallNoArgs, EventCallBase>(kNamespace, "EventCallNoArgs")
        .Field<&EventCallNoArgs::m_Delegate>("m_Delegate", kPrivate)
        .Method<&EventCallNoArgs::Invoke>("Invoke", kVirtual);

    // The number after the backtick counts the type arguments, and the runtime's type names stand
    // for the C++ types: float is System.Single and int32_t is System.Int32.
    RegisterEventCall<float>(image, "EventCall`1<System.Single>");
    RegisterEventCall<int32_t>(image, "EventCall`1<System.Int32>");
    RegisterEventCall<bool>(image, "EventCall`1<System.Boolean>");
    RegisterEventCall<Color>(image, "EventCall`1<OxlenEngine.Color>");
    RegisterEventCall<Vector2>(image, "EventCall`1<OxlenEngine.Vector2>");
    // One registration serves all reference arguments. EventStorage turns every object pointer
    // type into ScriptingObject*, and the concrete class is checked at invocation against
    // m_ArgumentClasses.
    RegisterEventCall<Reference>(image, "EventCall`1<System.Object>");
    RegisterEventCall<Reference, Reference>(image, "EventCall`2<System.Object,System.Object>");
    RegisterEventCall<Reference, Reference, Reference>(
        image, "EventCall`3<System.Object,System.Object,System.Object>");
    RegisterEventCall<Reference, Reference, Reference, Reference>(
        image, "EventCall`4<System.Object,System.Object,System.Object,System.Object>");

    // Each type here also appears among the one-argument calls above, which supply the parent
    // classes. Color and Vector2 have an EventCall but no cached form.
    RegisterCachedArgumentEventCall<float>(image, "CachedArgumentEventCall`1<System.Single>");
    RegisterCachedArgumentEventCall<int32_t>(image, "CachedArgumentEventCall`1<System.Int32>");
    RegisterCachedArgumentEventCall<bool>(image, "CachedArgumentEventCall`1<System.Boolean>");
    RegisterCachedArgumentEventCall<Reference>(image, "CachedArgumentEventCall`1<System.Object>");

    // All three lists are registered as fields, including the executing one, which holds its own
    // references to calls after they leave the source lists.
    image.Class<EventCallList, ScriptingObject>(kNamespace, "EventCallList")
        .Field<&EventCallList::m_PersistentCalls>("m_PersistentCalls", kPrivate)
        .Field<&EventCallList::m_RuntimeCalls>("m_RuntimeCalls", kPrivate)
        .Field<&EventCallList::m_ExecutingCalls>("m_ExecutingCalls", kPrivate)
        .Field<&EventCallList::m_NeedsUpdate>("m_NeedsUpdate", kPrivate)
        .Constructor<&EventCallList::Construct>();
}

// The delegate types that listeners are bound to. An EventCall creates its delegate from the class
// of EventAction with the same S, so each EventCall registered in this program part needs its
// EventAction here.
void RegisterActions(ImageBuilder& image)
{
    RegisterEventAction<>(image, "EventAction");
    RegisterEventAction<float>(image, "EventAction`1<System.Single>");
    RegisterEventAction<int32_t>(image, "EventAction`1<System.Int32>");
    RegisterEventAction<bool>(image, "EventAction`1<System.Boolean>");
    RegisterEventAction<Color>(image, "EventAction`1<OxlenEngine.Color>");
    RegisterEventAction<Vector2>(image, "EventAction`1<OxlenEngine.Vector2>");
    RegisterEventAction<Reference>(image, "EventAction`1<System.Object>");
    RegisterEventAction<Reference, Reference>(image, "EventAction`2<System.Object,System.Object>");
    // This mixed pair has a delegate only; no EventCall or event of this shape is registered here.
    RegisterEventAction<Reference, bool>(image, "EventAction`2<System.Object,System.Boolean>");
    RegisterEventAction<Reference, Reference, Reference>(
        image, "EventAction`3<System.Object,System.Object,System.Object>");
    RegisterEventAction<Reference, Reference, Reference, Reference>(
        image, "EventAction`4<System.Object,System.Object,System.Object,System.Object>");
}

// Registers an event with one to four arguments. The script-side field name is m_InvokeArray,
// although the C++ member is m_InvokeArguments.
template <typename... S> void RegisterEvent(ImageBuilder& image, const char* name)
{
    using Event = SerializableEventOf<S...>;
    // The builder is kept in a variable so that the chain can go on inside the conditional part
    // below.
    auto builder = image.Class<Event, SerializableEventBase>(kNamespace, name, kSerializable)
                       .template Field<&Event::m_InvokeArguments>("m_InvokeArray", kNotSerialized)
                       .template Constructor<&Event::Construct>();
    // Only one-argument events get the three methods here. For two references sizeof...(S) is 2,
    // the branch is discarded, and the class is registered with just its field and constructor.
    if constexpr (sizeof...(S) == 1)
        builder.template Method<&Event::AddListener>("AddListener")
            .template Method<&Event::RemoveListener>("RemoveListener")
            .template Method<&Event::Invoke>("Invoke");
}

void RegisterEvents(ImageBuilder& image)
{
    // The abstract flag is added to the serializable one, so the common fields are saved as part
    // of each concrete event. m_PersistentCalls and m_TypeName carry the SerializeField marker,
    // while m_Calls and m_CallsDirty are left out of the saved data.
    image
        .Class<SerializableEventBase, ScriptingObject>(kNamespace, "SerializableEventBase",
                                                       kSerializable | kTypeAttributeAbstract)
        .Implements(script_runtime::ClassOf<SerializationCallbackReceiverInterface>())
        .Field<&SerializableEventBase::m_Calls>("m_Calls", kNotSerialized)
        .Field<&SerializableEventBase::m_PersistentCalls>("m_PersistentCalls", kPrivate)
        .FieldAttribute(SerializeFieldClass(image))
        .FieldAttributeObject(FormerName("m_PersistentListeners"))
        .Field<&SerializableEventBase::m_TypeName>("m_TypeName", kPrivate)
        .FieldAttribute(SerializeFieldClass(image))
        .Field<&SerializableEventBase::m_CallsDirty>("m_CallsDirty", kNotSerialized)
        .Method<&SerializableEventBase::OnBeforeSerialize>("OnBeforeSerialize", kVirtual)
        .Method<&SerializableEventBase::OnAfterDeserialize>("OnAfterDeserialize", kVirtual)
        .Method<&SerializableEventBase::ToString>("ToString", kVirtual);

    // Written out instead of using RegisterEvent, whose test for exactly one argument would leave
    // the event without arguments without its AddListener, RemoveListener and Invoke.
    image.Class<SerializableEventOf<>, SerializableEventBase>(kNamespace, "SerializableEvent", kSerializable)
        .Field<&SerializableEventOf<>::m_InvokeArguments>("m_InvokeArray", kNotSerialized)
        .Constructor<&SerializableEventOf<>::Construct>()
        .Method<&SerializableEventOf<>::AddListener>("AddListener")
        .Method<&SerializableEventOf<>::RemoveListener>("RemoveListener")
        .Method<&SerializableEventOf<>::Invoke>("Invoke");

    // The argument lists match those of the EventCall registrations one for one, so each event
    // shape here has a call class for its listeners.
    RegisterEvent<float>(image, "SerializableEvent`1<System.Single>");
    RegisterEvent<int32_t>(image, "SerializableEvent`1<System.Int32>");
    RegisterEvent<bool>(image, "SerializableEvent`1<System.Boolean>");
    RegisterEvent<Color>(image, "SerializableEvent`1<OxlenEngine.Color>");
    RegisterEvent<Vector2>(image, "SerializableEvent`1<OxlenEngine.Vector2>");
    RegisterEvent<Reference>(image, "SerializableEvent`1<System.Object>");
    RegisterEvent<Reference, Reference>(image, "SerializableEvent`2<System.Object,System.Object>");
    RegisterEvent<Reference, Reference, Reference>(
        image, "SerializableEvent`3<System.Object,System.Object,System.Object>");
    RegisterEvent<Reference, Reference, Reference, Reference>(
        image, "SerializableEvent`4<System.Object,System.Object,System.Object,System.Object>");
}
} // namespace

void RegisterSerializableEvents(ImageBuilder& image)
{
    // Delegates come first because the m_Delegate fields of the call classes have those types.
    // Within each step a base class is likewise registered before the classes derived from it, an
    // order to keep when adding a new one.
    RegisterActions(image);
    RegisterPersistentCalls(image);
    RegisterCalls(image);
    RegisterEvents(image);
}
} // namespace OxlenEngine
