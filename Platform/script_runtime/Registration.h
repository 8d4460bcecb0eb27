#pragma once
#include "Platform/script_runtime/Enumerator.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/InterfaceCalls.h"
#include "Platform/script_runtime/Metadata.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/ScriptInterface.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

// The registration API of script classes. A script class is a C++ class deriving from ScriptingObject (a
// value type: a trivially copyable struct) that declares its metadata once, beside itself, in its image's
// registration function:
//
//   image.Class<Spinner, ScriptingObject>("Game", "Spinner")
//       .Field<&Spinner::speed>("speed")
//       .Constructor<&Spinner::Construct>()
//       .Method<&Spinner::Update>("Update");
//
// Fields and methods are registered in their declaration order: the order is the layout. Offsets and
// invokers come from the member pointers. A script class has no default member initialisers and no
// constructor of its own: new instances are zeroed memory, and initial values belong in ".ctor".
template <typename Element> struct ScriptingList;

namespace script_runtime
{
// The class registered for a C++ type (filled by registration, cleared at shutdown).
template <typename T> struct ClassSlot
{
    static inline ScriptingClass* s_Class = nullptr;
};

template <typename T> struct IsArrayOf : std::false_type
{
};
template <typename E> struct IsArrayOf<ScriptingArrayOf<E>> : std::true_type
{
    using Element = E;
};
template <typename T> struct IsListOf : std::false_type
{
};
template <typename E> struct IsListOf<ScriptingList<E>> : std::true_type
{
    using Element = E;
};

// A pointer to a managed object type stands for that type in signatures and fields.
template <typename T>
constexpr bool kIsObjectPointer =
    std::is_pointer_v<T>&& std::is_base_of_v<ScriptingObject, std::remove_cv_t<std::remove_pointer_t<T>>>;

template <typename T> ScriptingClass* ClassOf();

// The class a C++ signature type stands for: an object pointer its object's class, a value its own class.
template <typename T> ScriptingClass* ClassOfSignatureType()
{
    using Plain = std::remove_cv_t<T>;
    if constexpr (kIsObjectPointer<Plain>)
        return ClassOf<std::remove_cv_t<std::remove_pointer_t<Plain>>>();
    else
        return ClassOf<Plain>();
}

// An array of arrays or lists of class T is made as the C++ type that reads it, as arrays of classes are.
template <typename T> ScriptingClass* WithTypedArrayOfIt(ScriptingClass* scriptClass)
{
    if (scriptClass != nullptr)
        TypeArraysOf(scriptClass, [](void* memory) { new (memory) ScriptingArrayOf<T*>; });
    return scriptClass;
}

template <typename T> ScriptingClass* ClassOf()
{
    if constexpr (IsArrayOf<T>::value)
    {
        ScriptingClass* element = ClassOfSignatureType<typename IsArrayOf<T>::Element>();
        return WithTypedArrayOfIt<T>(element != nullptr ? ArrayClassOf(element, 1) : nullptr);
    }
    else if constexpr (IsListOf<T>::value)
    {
        ScriptingClass* element = ClassOfSignatureType<typename IsListOf<T>::Element>();
        return WithTypedArrayOfIt<T>(
            element != nullptr ? ListClassOf(element, [](void* memory) { new (memory) T; }) : nullptr);
    }
    // Iterator methods are declared as returning System.Collections.IEnumerator.
    else if constexpr (std::is_same_v<T, ScriptIterator>)
        return ClassSlot<ScriptingEnumeratorInterface>::s_Class;
    else
        return ClassSlot<T>::s_Class;
}

// The call table of type Table the object's class files for Interface (InterfaceCalls.h); null when it has
// none, or for null.
template <typename Interface, typename Table> const Table* InterfaceCallsOf(const ScriptingObject* object)
{
    return static_cast<const Table*>(FindInterfaceCalls(object, ClassOf<Interface>()));
}

// The type descriptor of a C++ signature type; a reference parameter is the by-reference type.
template <typename T> const ScriptingType* TypeOf()
{
    if constexpr (std::is_reference_v<T>)
    {
        ScriptingClass* scriptClass = ClassOfSignatureType<std::remove_reference_t<T>>();
        return scriptClass != nullptr ? &scriptClass->byReferenceType : nullptr;
    }
    else
    {
        ScriptingClass* scriptClass = ClassOfSignatureType<T>();
        return scriptClass != nullptr ? &scriptClass->type : nullptr;
    }
}

template <typename F> struct FunctionTraits;
template <typename R, typename... A> struct FunctionTraits<R (*)(A...)>
{
    using Return = R;
    using Self = void;
    static constexpr bool kIsStatic = true;
    static constexpr size_t kArity = sizeof...(A);
    template <size_t I> using Argument = std::tuple_element_t<I, std::tuple<A...>>;
};
template <typename T, typename R, typename... A> struct FunctionTraits<R (T::*)(A...)>
{
    using Return = R;
    using Self = T;
    static constexpr bool kIsStatic = false;
    static constexpr size_t kArity = sizeof...(A);
    template <size_t I> using Argument = std::tuple_element_t<I, std::tuple<A...>>;
};
template <typename T, typename R, typename... A>
struct FunctionTraits<R (T::*)(A...) const> : FunctionTraits<R (T::*)(A...)>
{
};

// One argument from the engine's argument convention.
template <typename A> decltype(auto) ArgumentFrom(void* argument)
{
    if constexpr (std::is_reference_v<A>)
        return *static_cast<std::remove_reference_t<A>*>(argument);
    else if constexpr (kIsObjectPointer<A>)
        return ObjectAs<std::remove_pointer_t<A>>(static_cast<ScriptingObject*>(argument));
    else
        return *static_cast<A*>(argument);
}

// The managed form of a result: objects as themselves, values boxed.
template <typename R> ScriptingObject* ResultToObject(R&& result)
{
    using Plain = std::remove_cvref_t<R>;
    if constexpr (kIsObjectPointer<Plain>)
        return result;
    else if constexpr (std::is_same_v<Plain, ScriptIterator>)
        return result.GetEnumerator();
    else
        return Box(ClassOf<Plain>(), &result);
}

template <typename Self> Self* SelfFrom(void* self)
{
    if constexpr (std::is_base_of_v<ScriptingObject, Self>)
        return ObjectAs<Self>(static_cast<ScriptingObject*>(self));
    else
        return static_cast<Self*>(self);
}

template <auto Function, size_t... I>
ScriptingObject* CallWithArguments(void* self, void** arguments, std::index_sequence<I...>)
{
    using Traits = FunctionTraits<decltype(Function)>;
    using Return = typename Traits::Return;
    auto call = [&]() -> decltype(auto)
    {
        if constexpr (Traits::kIsStatic)
            return Function(ArgumentFrom<typename Traits::template Argument<I>>(arguments[I])...);
        else
            return (SelfFrom<typename Traits::Self>(self)->*Function)(
                ArgumentFrom<typename Traits::template Argument<I>>(arguments[I])...);
    };
    if constexpr (std::is_void_v<Return>)
    {
        call();
        return nullptr;
    }
    else
        return ResultToObject<Return>(call());
}

// The invoker generated for a member or static function.
template <auto Function>
ScriptingObject* InvokerOf(const ScriptingMethodInfo*, void* self, void** arguments, ScriptingObject**)
{
    using Traits = FunctionTraits<decltype(Function)>;
    return CallWithArguments<Function>(self, arguments, std::make_index_sequence<Traits::kArity>());
}

// The invoker of a free function whose first parameter is the target (an instance method written as a
// function, for classes whose C++ type has no member of that name).
template <auto Function, size_t... I>
ScriptingObject* CallInstanceFunction(void* self, void** arguments, std::index_sequence<I...>)
{
    using Traits = FunctionTraits<decltype(Function)>;
    using Self = std::remove_pointer_t<typename Traits::template Argument<0>>;
    using Return = typename Traits::Return;
    if constexpr (std::is_void_v<Return>)
    {
        Function(SelfFrom<Self>(self),
                 ArgumentFrom<typename Traits::template Argument<I + 1>>(arguments[I])...);
        return nullptr;
    }
    else
        return ResultToObject<Return>(Function(
            SelfFrom<Self>(self), ArgumentFrom<typename Traits::template Argument<I + 1>>(arguments[I])...));
}

template <auto Function>
ScriptingObject* InstanceFunctionInvokerOf(const ScriptingMethodInfo*, void* self, void** arguments,
                                           ScriptingObject**)
{
    using Traits = FunctionTraits<decltype(Function)>;
    return CallInstanceFunction<Function>(self, arguments, std::make_index_sequence<Traits::kArity - 1>());
}

template <typename Traits, size_t... I>
void AddParameterTypesAfterFirst(ScriptingMethodInfo& method, std::index_sequence<I...>)
{
    (method.parameterTypes.push_back(&TypeOf<typename Traits::template Argument<I + 1>>), ...);
}

template <typename Traits, size_t... I>
void AddParameterTypes(ScriptingMethodInfo& method, std::index_sequence<I...>)
{
    (method.parameterTypes.push_back(&TypeOf<typename Traits::template Argument<I>>), ...);
}

// A field type holds no managed pointer when it is a plain number, an enumeration or a value type
// already known to be free of them.
template <typename T> bool IsPointerFreeFieldType()
{
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
        return true;
    else if constexpr (std::is_class_v<T> && !std::is_base_of_v<ScriptingObject, T>)
    {
        ScriptingClass* valueClass = ClassOf<T>();
        return valueClass != nullptr && valueClass->isValueType && valueClass->isPointerFree;
    }
    else
        return false;
}

template <typename Member> struct MemberPointerTraits;
template <typename C, typename M> struct MemberPointerTraits<M C::*>
{
    using Class = C;
    using Type = M;
};

// The byte offset of a data member inside its C++ class.
template <auto Member> size_t MemberOffset()
{
    using Class = typename MemberPointerTraits<decltype(Member)>::Class;
    alignas(Class) static unsigned char storage[sizeof(Class)];
    Class* object = reinterpret_cast<Class*>(storage);
    return static_cast<size_t>(reinterpret_cast<unsigned char*>(&(object->*Member)) - storage);
}

// Class registration shared by all C++ types.
class ClassBuilderBase
{
public:
    explicit ClassBuilderBase(ScriptingClass* scriptClass) : m_Class(scriptClass) {}

    // Null when the registration was refused (a second class of the same name in the image).
    ScriptingClass* Get() const { return m_Class; }

protected:
    ScriptingField* AddField(const char* name, ScriptingTypeResolver type, int32_t offset, uint16_t flags,
                             void* staticAddress, bool pointerFree);
    ScriptingMethodInfo* AddMethod(const char* name, uint16_t flags, ScriptingInvoker invoker);
    void AddAttribute(ScriptingClass* attributeClass);
    void AddInterface(ScriptingClass* interfaceClass);

    ScriptingClass* m_Class;
    ScriptingField* m_LastField = nullptr;
    ScriptingMethodInfo* m_LastMethod = nullptr;
};

template <typename T> class ClassBuilder : public ClassBuilderBase
{
public:
    using ClassBuilderBase::ClassBuilderBase;

    // An instance field (public unless flags say otherwise).
    template <auto Member> ClassBuilder& Field(const char* name, uint16_t flags = kFieldAttributePublic)
    {
        if (m_Class == nullptr)
            return *this;
        using Type = typename MemberPointerTraits<decltype(Member)>::Type;
        int32_t offset = static_cast<int32_t>(MemberOffset<Member>());
        if (m_Class->isValueType)
            offset += kScriptingObjectHeaderSize;
        AddField(name, &TypeOf<Type>, offset, flags, nullptr, IsPointerFreeFieldType<Type>());
        return *this;
    }

    // A static field: a C++ global, scanned by the collector with the program's data.
    template <typename Type>
    ClassBuilder& StaticField(const char* name, Type* address,
                              uint16_t flags = kFieldAttributePublic | kFieldAttributeStatic)
    {
        if (m_Class != nullptr)
            AddField(name, &TypeOf<Type>, 0, flags | kFieldAttributeStatic, address, true);
        return *this;
    }

    // Attributes of the field registered last.
    ClassBuilder& FieldAttribute(ScriptingClass* attributeClass)
    {
        if (m_LastField != nullptr && attributeClass != nullptr)
            m_LastField->attributes.push_back(attributeClass);
        return *this;
    }

    // An attribute instance declared on the field registered last; kept alive until the runtime shuts down.
    ClassBuilder& FieldAttributeObject(ScriptingObject* attribute)
    {
        if (m_LastField != nullptr && attribute != nullptr)
        {
            m_LastField->attributes.push_back(attribute->GetClass());
            m_LastField->attributeObjects.push_back(NewHandle(attribute));
        }
        return *this;
    }

    template <auto Function> ClassBuilder& Method(const char* name, uint16_t flags = kMethodAttributePublic)
    {
        using Traits = FunctionTraits<decltype(Function)>;
        if (m_Class == nullptr)
            return *this;
        uint16_t allFlags = Traits::kIsStatic ? static_cast<uint16_t>(flags | kMethodAttributeStatic) : flags;
        ScriptingMethodInfo* method = AddMethod(name, allFlags, &InvokerOf<Function>);
        AddParameterTypes<Traits>(*method, std::make_index_sequence<Traits::kArity>());
        method->returnType = &TypeOf<typename Traits::Return>;
        return *this;
    }

    // An instance method written as a free function taking the target first.
    template <auto Function>
    ClassBuilder& InstanceFunction(const char* name, uint16_t flags = kMethodAttributePublic)
    {
        using Traits = FunctionTraits<decltype(Function)>;
        static_assert(Traits::kIsStatic && Traits::kArity >= 1, "the target is the first parameter");
        if (m_Class == nullptr)
            return *this;
        ScriptingMethodInfo* method = AddMethod(name, flags, &InstanceFunctionInvokerOf<Function>);
        AddParameterTypesAfterFirst<Traits>(*method, std::make_index_sequence<Traits::kArity - 1>());
        method->returnType = &TypeOf<typename Traits::Return>;
        return *this;
    }

    template <auto Function> ClassBuilder& VirtualMethod(const char* name)
    {
        return Method<Function>(name, kMethodAttributePublic | kMethodAttributeVirtual);
    }

    template <auto Function> ClassBuilder& Constructor()
    {
        return Method<Function>(".ctor", kMethodAttributePublic | kMethodAttributeSpecialName |
                                             kMethodAttributeRuntimeSpecialName);
    }

    // A method without a body (of an interface or an abstract class), with the signature's function type:
    // AbstractMethod<bool()>("MoveNext").
    template <typename Signature> ClassBuilder& AbstractMethod(const char* name)
    {
        using Traits = FunctionTraits<Signature*>;
        if (m_Class == nullptr)
            return *this;
        ScriptingMethodInfo* method = AddMethod(
            name, kMethodAttributePublic | kMethodAttributeVirtual | kMethodAttributeAbstract, nullptr);
        AddParameterTypes<Traits>(*method, std::make_index_sequence<Traits::kArity>());
        method->returnType = &TypeOf<typename Traits::Return>;
        return *this;
    }

    // Marks the method registered last as a generic method definition.
    ClassBuilder& GenericMethodDefinition()
    {
        if (m_LastMethod != nullptr)
            m_LastMethod->isGenericDefinition = true;
        return *this;
    }

    ClassBuilder& MethodAttribute(ScriptingClass* attributeClass)
    {
        if (m_LastMethod != nullptr && attributeClass != nullptr)
            m_LastMethod->attributes.push_back(attributeClass);
        return *this;
    }

    // An attribute instance declared on the method registered last; kept alive until the runtime shuts down.
    ClassBuilder& MethodAttributeObject(ScriptingObject* attribute)
    {
        if (m_LastMethod != nullptr && attribute != nullptr)
        {
            m_LastMethod->attributes.push_back(attribute->GetClass());
            m_LastMethod->attributeObjects.push_back(NewHandle(attribute));
        }
        return *this;
    }

    ClassBuilder& Attribute(ScriptingClass* attributeClass)
    {
        if (m_Class != nullptr)
            AddAttribute(attributeClass);
        return *this;
    }

    // An attribute instance declared on the class (made by the registration with its constructor
    // arguments); kept alive until the runtime shuts down.
    ClassBuilder& AttributeObject(ScriptingObject* attribute)
    {
        if (m_Class != nullptr && attribute != nullptr)
        {
            AddAttribute(attribute->GetClass());
            m_Class->attributeObjects.push_back(NewHandle(attribute));
        }
        return *this;
    }

    ClassBuilder& Implements(ScriptingClass* interfaceClass)
    {
        if (m_Class != nullptr)
            AddInterface(interfaceClass);
        return *this;
    }

    // Files the class's call table for an interface it implements (InterfaceCalls.h).
    ClassBuilder& InterfaceCalls(const ScriptingClass* interfaceClass, const void* table)
    {
        FileInterfaceCalls(m_Class, interfaceClass, table);
        return *this;
    }

    // Adds type attributes (abstract 0x80, serializable 0x2000, ...).
    ClassBuilder& Flags(uint32_t flags)
    {
        if (m_Class != nullptr)
            m_Class->flags |= flags;
        return *this;
    }

    ClassBuilder& NestedIn(ScriptingClass* outerClass)
    {
        if (m_Class != nullptr)
            m_Class->declaringClass = outerClass;
        return *this;
    }

    ClassBuilder& StaticConstructor(void (*function)())
    {
        if (m_Class != nullptr)
            m_Class->staticConstructor = function;
        return *this;
    }

    // A generic type definition (never instantiated from its metadata).
    ClassBuilder& GenericDefinition()
    {
        if (m_Class != nullptr)
            m_Class->isGenericDefinition = true;
        return *this;
    }

    // The element-type code of the class's type descriptor, for classes that stand for something else
    // than a class (a generic parameter, 0x13 or 0x1e).
    ClassBuilder& TypeKind(uint8_t kind)
    {
        if (m_Class != nullptr)
        {
            m_Class->type.kind = kind;
            m_Class->byReferenceType.kind = kind;
        }
        return *this;
    }
};

// Registers the classes of one image.
class ImageBuilder
{
public:
    explicit ImageBuilder(ScriptingImage& image) : m_Image(image) {}

    ScriptingImage& GetImage() const { return m_Image; }

    // A reference class: T derives from ScriptingObject; Parent is the C++ type of its base class
    // (registered before it).
    template <typename T, typename Parent>
    ClassBuilder<T> Class(const char* namespaceName, const char* className,
                          uint32_t flags = kTypeAttributePublic)
    {
        static_assert(std::is_base_of_v<ScriptingObject, T>, "a script class derives from ScriptingObject");
        ScriptingClass* scriptClass = NewClass(namespaceName, className, ClassOf<Parent>(), flags,
                                               static_cast<int32_t>(sizeof(T)), kTypeClass);
        if (scriptClass != nullptr)
        {
            if constexpr (!std::is_abstract_v<T>)
                scriptClass->placement = [](void* memory) { new (memory) T; };
            scriptClass->arrayPlacement = [](void* memory) { new (memory) ScriptingArrayOf<T*>; };
            Bind(scriptClass, ClassSlot<T>::s_Class);
        }
        return ClassBuilder<T>(scriptClass);
    }

    // The root class, System.Object.
    ClassBuilder<ScriptingObject> RootClass(const char* namespaceName, const char* className);

    // An interface; Marker is the C++ type that stands for it in signatures (a ScriptInterface subclass).
    template <typename Marker>
    ClassBuilder<Marker> Interface(const char* namespaceName, const char* className)
    {
        static_assert(kIsScriptInterface<Marker>, "an interface's C++ type derives from ScriptInterface");
        ScriptingClass* scriptClass =
            NewClass(namespaceName, className, nullptr,
                     kTypeAttributePublic | kTypeAttributeInterface | kTypeAttributeAbstract,
                     kScriptingObjectHeaderSize, kTypeClass);
        if (scriptClass != nullptr)
        {
            scriptClass->arrayPlacement = [](void* memory) { new (memory) ScriptingArrayOf<Marker*>; };
            Bind(scriptClass, ClassSlot<Marker>::s_Class);
        }
        return ClassBuilder<Marker>(scriptClass);
    }

    // A value type: T is a trivially copyable struct; boxed it is the header followed by T. Kind is its
    // element-type code (0x11 for value types, the primitive's code for the core library's primitives).
    template <typename T>
    ClassBuilder<T> ValueType(const char* namespaceName, const char* className, uint8_t kind = kTypeValueType)
    {
        static_assert(std::is_trivially_copyable_v<T>, "a value type is trivially copyable");
        ScriptingClass* scriptClass =
            NewClass(namespaceName, className, ValueTypeBase(), kTypeAttributePublic | kTypeAttributeSealed,
                     kScriptingObjectHeaderSize + static_cast<int32_t>(sizeof(T)), kind);
        if (scriptClass != nullptr)
        {
            scriptClass->isValueType = true;
            scriptClass->isPointerFree = std::is_arithmetic_v<T> || std::is_enum_v<T>;
            scriptClass->arrayPlacement = [](void* memory) { new (memory) ScriptingArrayOf<T>; };
            Bind(scriptClass, ClassSlot<T>::s_Class);
        }
        return ClassBuilder<T>(scriptClass);
    }

    // An enumeration over its C++ enum type; its underlying class is the one of the enum's integer type.
    template <typename E> ClassBuilder<E> Enum(const char* namespaceName, const char* className)
    {
        static_assert(std::is_enum_v<E>);
        ScriptingClass* scriptClass =
            NewClass(namespaceName, className, EnumBase(), kTypeAttributePublic | kTypeAttributeSealed,
                     kScriptingObjectHeaderSize + static_cast<int32_t>(sizeof(E)), kTypeValueType);
        if (scriptClass != nullptr)
        {
            scriptClass->isValueType = true;
            scriptClass->isEnum = true;
            scriptClass->elementClass = ClassOf<std::underlying_type_t<E>>();
            scriptClass->arrayPlacement = [](void* memory) { new (memory) ScriptingArrayOf<E>; };
            Bind(scriptClass, ClassSlot<E>::s_Class);
        }
        return ClassBuilder<E>(scriptClass);
    }

    // A class made only from metadata (no C++ type of its own): instances have the parent's C++ layout.
    ClassBuilder<ScriptingObject> PlainClass(const char* namespaceName, const char* className,
                                             ScriptingClass* parent, uint32_t flags = kTypeAttributePublic);

    // Names the class as the one of a C++ type's slot.
    static void Bind(ScriptingClass* scriptClass, ScriptingClass*& slot)
    {
        slot = scriptClass;
        scriptClass->registeredSlot = &slot;
    }

private:
    ScriptingClass* NewClass(const char* namespaceName, const char* className, ScriptingClass* parent,
                             uint32_t flags, int32_t instanceSize, uint8_t kind);
    static ScriptingClass* ValueTypeBase();
    static ScriptingClass* EnumBase();

    ScriptingImage& m_Image;
};
} // namespace script_runtime
