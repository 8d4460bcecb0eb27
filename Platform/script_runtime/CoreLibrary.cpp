#include "Platform/script_runtime/CoreLibrary.h"

#include "Platform/script_runtime/AppDomain.h"
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Enumerator.h"
#include "Platform/script_runtime/ObsoleteAttribute.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Serialization.h"
#include "Platform/script_runtime/Strings.h"
#include "Platform/script_runtime/TextEncodings.h"
#include "Platform/script_runtime/TypeNames.h"

#include <cstdint>
#include <cstring>

namespace script_runtime
{
namespace
{
// System.UIntPtr's value.
struct UnsignedNativeInteger
{
    uintptr_t value;
};

// The list definition's static field, shared by every list class.
ScriptingArray* g_EmptyListItems = nullptr;

using ObjectList = ScriptingList<ScriptingObject*>;

ScriptingTypeObject* GetTypeOfObject(ScriptingObject* self)
{
    return GetTypeObject(self->GetClass());
}

void ConstructObject(ScriptingObject*) {}

// List`1's Count serves the lists of every element type, each an object of the typed list of its own element
// type, so it takes the list as a plain object: the count lies at the same offset whatever the element type.
int32_t GetListCount(ScriptingObject* self)
{
    static const size_t sizeOffset = MemberOffset<&ObjectList::size>();
    int32_t size = 0;
    std::memcpy(&size, reinterpret_cast<const uint8_t*>(self) + sizeOffset, sizeof(size));
    return size;
}

// System.Type.GetType(name): null when no class has that name (it never raises).
ScriptingTypeObject* GetTypeByName(ScriptingString* typeName)
{
    if (typeName == nullptr)
        RaiseCoreException("System", "ArgumentNullException", "typeName");
    return GetTypeObject(FindClassByTypeName(StringToUtf8(typeName)));
}

ScriptingString* GetTypeFullName(ScriptingTypeObject* self)
{
    return NewStringFromUtf8(FullNameOf(self->representedClass).c_str());
}

ScriptingString* GetTypeAssemblyQualifiedName(ScriptingTypeObject* self)
{
    return NewStringFromUtf8(AssemblyQualifiedNameOf(self->representedClass).c_str());
}

int32_t GetStringLength(ScriptingString* self)
{
    return self->length;
}

int32_t GetArrayLength(ScriptingArray* self)
{
    return static_cast<int32_t>(self->length);
}

constexpr uint16_t kExceptionConstructorFlags =
    kMethodAttributePublic | kMethodAttributeSpecialName | kMethodAttributeRuntimeSpecialName;

// The four constructors of an exception class (they are not inherited): none, a message, a message and an
// inner exception, and the deserialising one (serialisation info, streaming context).
void AddExceptionConstructors(ClassBuilder<ScriptingObject>& builder)
{
    builder.Constructor<&ScriptingException::Construct>()
        .Constructor<&ScriptingException::ConstructWithMessage>()
        .Constructor<&ScriptingException::ConstructWithInner>()
        .InstanceFunction<&ConstructExceptionFromData>(".ctor", kExceptionConstructorFlags);
}

void RegisterPrimitives(ImageBuilder& image)
{
    ClassBuilder<ScriptingObject> voidClass = image.PlainClass(
        "System", "Void", ClassOf<ScriptingValueTypeBase>(), kTypeAttributePublic | kTypeAttributeSealed);
    voidClass.TypeKind(kTypeVoid);
    voidClass.Get()->isValueType = true;
    ImageBuilder::Bind(voidClass.Get(), ClassSlot<void>::s_Class);

    image.ValueType<bool>("System", "Boolean", kTypeBoolean);
    image.ValueType<char16_t>("System", "Char", kTypeChar);
    image.ValueType<int8_t>("System", "SByte", kTypeI1);
    image.ValueType<uint8_t>("System", "Byte", kTypeU1);
    image.ValueType<int16_t>("System", "Int16", kTypeI2);
    image.ValueType<uint16_t>("System", "UInt16", kTypeU2);
    image.ValueType<int32_t>("System", "Int32", kTypeI4);
    image.ValueType<uint32_t>("System", "UInt32", kTypeU4);
    image.ValueType<int64_t>("System", "Int64", kTypeI8);
    image.ValueType<uint64_t>("System", "UInt64", kTypeU8);
    image.ValueType<float>("System", "Single", kTypeR4);
    image.ValueType<double>("System", "Double", kTypeR8);
    image.ValueType<void*>("System", "IntPtr", kTypeIntPtr).Get()->isPointerFree = true;
    image.ValueType<UnsignedNativeInteger>("System", "UIntPtr", kTypeUIntPtr).Get()->isPointerFree = true;
}

void RegisterExceptions(ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kFieldAttributePrivate;
    image
        .Class<ScriptingException, ScriptingObject>("System", "Exception",
                                                    kTypeAttributePublic | kTypeAttributeSerializable)
        .Field<&ScriptingException::message>("_message", kPrivate)
        .Field<&ScriptingException::innerException>("inner_exception", kPrivate)
        .Field<&ScriptingException::stackTrace>("stack_trace", kPrivate)
        .Field<&ScriptingException::hResult>("hresult", kPrivate)
        .Constructor<&ScriptingException::Construct>()
        .Constructor<&ScriptingException::ConstructWithMessage>()
        .Constructor<&ScriptingException::ConstructWithInner>()
        .InstanceFunction<&ConstructExceptionFromData>(".ctor", kExceptionConstructorFlags)
        .InstanceFunction<&GetExceptionObjectData>("GetObjectData",
                                                   kMethodAttributePublic | kMethodAttributeVirtual)
        .Method<&ScriptingException::GetMessage>("get_Message")
        .Method<&ScriptingException::GetInnerException>("get_InnerException")
        .Method<&ScriptingException::GetStackTrace>("get_StackTrace")
        .Method<&ScriptingException::GetHResult>("get_HResult")
        .Method<&ScriptingException::SetHResult>("set_HResult", kMethodAttributeFamily);

    struct Derived
    {
        const char* name;
        const char* parent;
    };
    static constexpr Derived kExceptions[] = {
        {"SystemException", "Exception"},
        {"NullReferenceException", "SystemException"},
        {"ArgumentException", "SystemException"},
        {"ArgumentNullException", "ArgumentException"},
        {"ArgumentOutOfRangeException", "ArgumentException"},
        {"InvalidCastException", "SystemException"},
        {"IndexOutOfRangeException", "SystemException"},
        {"NotSupportedException", "SystemException"},
        {"NotImplementedException", "SystemException"},
        {"MissingMethodException", "SystemException"},
        {"FormatException", "SystemException"},
        {"InvalidOperationException", "SystemException"},
        {"ArithmeticException", "SystemException"},
        {"DivideByZeroException", "ArithmeticException"},
    };
    for (const Derived& exception : kExceptions)
    {
        ClassBuilder<ScriptingObject> builder =
            image.PlainClass("System", exception.name, image.GetImage().FindClass("System", exception.parent),
                             kTypeAttributePublic | kTypeAttributeSerializable);
        AddExceptionConstructors(builder);
    }
    ClassBuilder<ScriptingObject> targetInvocation = image.PlainClass(
        "System.Reflection", "TargetInvocationException", image.GetImage().FindClass("System", "Exception"),
        kTypeAttributePublic | kTypeAttributeSerializable);
    AddExceptionConstructors(targetInvocation);
    ClassBuilder<ScriptingObject> keyNotFound =
        image.PlainClass("System.Collections.Generic", "KeyNotFoundException",
                         image.GetImage().FindClass("System", "SystemException"),
                         kTypeAttributePublic | kTypeAttributeSerializable);
    AddExceptionConstructors(keyNotFound);
    ClassBuilder<ScriptingObject> serialization =
        image.PlainClass("System.Runtime.Serialization", "SerializationException",
                         image.GetImage().FindClass("System", "SystemException"),
                         kTypeAttributePublic | kTypeAttributeSerializable);
    AddExceptionConstructors(serialization);
}
} // namespace

void RegisterCoreLibrary(ImageBuilder& image)
{
    constexpr uint32_t kAbstract = kTypeAttributePublic | kTypeAttributeAbstract;
    image.RootClass("System", "Object")
        .InstanceFunction<&ConstructObject>(".ctor", kMethodAttributePublic | kMethodAttributeSpecialName)
        .InstanceFunction<&GetTypeOfObject>("GetType");

    image.Class<ScriptingValueTypeBase, ScriptingObject>("System", "ValueType", kAbstract);
    image.Class<ScriptingEnumBase, ScriptingValueTypeBase>("System", "Enum", kAbstract);
    RegisterPrimitives(image);

    image
        .Class<ScriptingString, ScriptingObject>("System", "String",
                                                 kTypeAttributePublic | kTypeAttributeSealed)
        .TypeKind(kTypeString)
        .InstanceFunction<&GetStringLength>("get_Length");
    image.Class<ScriptingArray, ScriptingObject>("System", "Array", kAbstract)
        .InstanceFunction<&GetArrayLength>("get_Length");
    image.Class<ScriptingTypeObject, ScriptingObject>("System", "Type", kAbstract)
        .Method<&GetTypeByName>("GetType")
        .InstanceFunction<&GetTypeFullName>("get_FullName")
        .InstanceFunction<&GetTypeAssemblyQualifiedName>("get_AssemblyQualifiedName");
    image.PlainClass("System", "Attribute", ClassOf<ScriptingObject>(), kAbstract);
    RegisterObsoleteAttribute(image);

    image
        .Class<ObjectList, ScriptingObject>("System.Collections.Generic", "List`1",
                                            kTypeAttributePublic | kTypeAttributeSerializable)
        .GenericDefinition()
        .StaticField("EmptyArray", &g_EmptyListItems,
                     kFieldAttributePrivate | kFieldAttributeStatic | kFieldAttributeInitOnly)
        .Field<&ObjectList::items>("_items", kFieldAttributePrivate)
        .Field<&ObjectList::size>("_size", kFieldAttributePrivate)
        .Field<&ObjectList::version>("_version", kFieldAttributePrivate)
        .InstanceFunction<&ConstructObject>(".ctor", kMethodAttributePublic | kMethodAttributeSpecialName |
                                                         kMethodAttributeRuntimeSpecialName)
        .InstanceFunction<&GetListCount>("get_Count");

    image.Class<ScriptingDelegate, ScriptingObject>("System", "Delegate", kAbstract);
    image.Class<ScriptingMulticastDelegate, ScriptingDelegate>("System", "MulticastDelegate", kAbstract);

    image.Interface<ScriptingEnumeratorInterface>("System.Collections", "IEnumerator")
        .AbstractMethod<bool()>("MoveNext")
        .AbstractMethod<ScriptingObject*()>("get_Current")
        .AbstractMethod<void()>("Reset");
    image.Interface<ScriptingDisposableInterface>("System", "IDisposable").AbstractMethod<void()>("Dispose");
    RegisterScriptEnumerator(image);
    image.Interface<ScriptingListInterface>("System.Collections", "IList");
    image.Interface<ScriptingDictionaryInterface>("System.Collections", "IDictionary");
    image
        .Class<ScriptingArrayList, ScriptingObject>("System.Collections", "ArrayList",
                                                    kTypeAttributePublic | kTypeAttributeSerializable)
        .Implements(ClassOf<ScriptingListInterface>());
    image
        .Class<ScriptingHashtable, ScriptingObject>("System.Collections", "Hashtable",
                                                    kTypeAttributePublic | kTypeAttributeSerializable)
        .Implements(ClassOf<ScriptingDictionaryInterface>());
    image.ValueType<ScriptingDateTime>("System", "DateTime")
        .Field<&ScriptingDateTime::ticks>("ticks", kFieldAttributePrivate);
    RegisterTextEncodings(image);

    RegisterSerialization(image);
    RegisterExceptions(image);
    RegisterAppDomain(image);
}
} // namespace script_runtime
