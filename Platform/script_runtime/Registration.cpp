/*
 * Does the untemplated part of class registration: creating class records in an image and
 * appending members to them. The templates in the header work out offsets, type resolvers and
 * invokers, then call in here. NewClass gives null for a duplicate name, and the builder made from
 * it ignores later calls. The order of registration matters, because a class copies several
 * properties from its parent at the moment it is created.
 */
#include "Platform/script_runtime/Registration.h"

#include "Platform/script_runtime/ClassRelations.h"
#include "Platform/script_runtime/CoreTypes.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"

namespace script_runtime
{
// Needs a non-null m_Class, which the public builder methods check first. The class owns the new
// field, and m_LastField lets the attribute calls that follow find it.
ScriptingField* ClassBuilderBase::AddField(const char* name, ScriptingTypeResolver type, int32_t offset,
                                           uint16_t flags, void* staticAddress, bool pointerFree)
{
    auto* field = new ScriptingField;
    field->name = name;
    field->typeResolver = type;
    field->parent = m_Class;
    field->offset = offset;
    field->flags = flags;
    field->staticAddress = staticAddress;
    // One instance field that may hold a reference is enough to clear the flag, and later fields
    // never set it again. Static storage lies outside the instance and does not count.
    if (staticAddress == nullptr && !pointerFree)
        m_Class->isPointerFree = false;
    m_Class->fields.push_back(field);
    m_LastField = field;
    return field;
}

// Parameter and return types are left empty for the calling template to fill in. A null invoker
// stands for a method without a body.
ScriptingMethodInfo* ClassBuilderBase::AddMethod(const char* name, uint16_t flags, ScriptingInvoker invoker)
{
    auto* method = new ScriptingMethodInfo;
    method->name = name;
    method->declaringClass = m_Class;
    method->flags = flags;
    method->invoker = invoker;
    m_Class->methods.push_back(method);
    m_LastMethod = method;
    return method;
}

void ClassBuilderBase::AddAttribute(ScriptingClass* attributeClass)
{
    if (attributeClass != nullptr)
        m_Class->attributes.push_back(attributeClass);
}

void ClassBuilderBase::AddInterface(ScriptingClass* interfaceClass)
{
    if (interfaceClass != nullptr)
    {
        m_Class->interfaces.push_back(interfaceClass);
        NoteClassRelationsChanged();
    }
}

ScriptingClass* ImageBuilder::NewClass(const char* namespaceName, const char* className,
                                       ScriptingClass* parent, uint32_t flags, int32_t instanceSize,
                                       uint8_t kind)
{
    std::pair<std::string, std::string> key(namespaceName, className);
    // Checked before anything is allocated, so a refusal leaves the image and the first class
    // unchanged. The key includes the namespace, so equal names in different namespaces do not
    // clash.
    if (m_Image.classesByName.count(key) != 0)
    {
        ErrorString(Format("The class %s.%s is already registered in %s; the second registration is refused",
                           namespaceName, className, m_Image.name.c_str())
                        .c_str());
        return nullptr;
    }

    auto* scriptClass = new ScriptingClass;
    scriptClass->name = className;
    scriptClass->namespaceName = namespaceName;
    scriptClass->image = &m_Image;
    scriptClass->parent = parent;
    scriptClass->flags = flags;
    scriptClass->instanceSize = instanceSize;
    // Both descriptors point back to the class, and TypeOf hands out their addresses, so they stay
    // valid only as long as the class lives.
    scriptClass->type = ScriptingType{kind, false, scriptClass};
    scriptClass->byReferenceType = ScriptingType{kind, true, scriptClass};
    if (parent != nullptr)
    {
        // An instance contains its parent's fields, so it is pointer-free only if the parent is.
        // These are copies: a call table filed on the parent later does not reach this class.
        scriptClass->isPointerFree = parent->isPointerFree;
        scriptClass->placement = parent->placement;
        scriptClass->arrayPlacement = parent->arrayPlacement;
        scriptClass->interfaceCalls = parent->interfaceCalls;
    }
    m_Image.classes.push_back(scriptClass);
    m_Image.classesByName.emplace(std::move(key), scriptClass);
    return scriptClass;
}

ClassBuilder<ScriptingObject> ImageBuilder::RootClass(const char* namespaceName, const char* className)
{
    ScriptingClass* scriptClass = NewClass(namespaceName, className, nullptr, kTypeAttributePublic,
                                           kScriptingObjectHeaderSize, kTypeObject);
    if (scriptClass != nullptr)
    {
        scriptClass->placement = [](void* memory) { new (memory) ScriptingObject; };
        scriptClass->arrayPlacement = [](void* memory) { new (memory) ScriptingArrayOf<ScriptingObject*>; };
        // Binding the slot is what lets classes registered later with ScriptingObject as their
        // parent find this one, so the root has to come before them.
        Bind(scriptClass, ClassSlot<ScriptingObject>::s_Class);
    }
    return ClassBuilder<ScriptingObject>(scriptClass);
}

ClassBuilder<ScriptingObject> ImageBuilder::PlainClass(const char* namespaceName, const char* className,
                                                       ScriptingClass* parent, uint32_t flags)
{
    // No fields are added in C++, so a parent of 40 bytes gives instances of 40 bytes. No slot is
    // bound either, which leaves ScriptingObject standing for the root class.
    int32_t instanceSize = parent != nullptr ? parent->instanceSize : kScriptingObjectHeaderSize;
    return ClassBuilder<ScriptingObject>(
        NewClass(namespaceName, className, parent, flags, instanceSize, kTypeClass));
}

ScriptingClass* ImageBuilder::ValueTypeBase()
{
    // Null until the base class is registered; a value type created before that would have no
    // parent.
    return ClassOf<ScriptingValueTypeBase>();
}

ScriptingClass* ImageBuilder::EnumBase()
{
    return ClassOf<ScriptingEnumBase>();
}
} // namespace script_runtime
