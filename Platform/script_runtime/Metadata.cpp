/*
 * Implements the ownership and lookup of metadata: deleting an image deletes its classes, and each
 * class deletes its fields and methods.
 */
#include "Platform/script_runtime/Metadata.h"

#include "Platform/script_runtime/ClassRelations.h"

#include <cstring>

ScriptingClass::~ScriptingClass()
{
    for (ScriptingField* field : fields)
        delete field;
    for (ScriptingMethodInfo* method : methods)
        delete method;
    // The slot is cleared only if it still names this class, so a slot since bound to another
    // class is left alone.
    if (registeredSlot != nullptr && *registeredSlot == this)
        *registeredSlot = nullptr;
    NoteClassRelationsChanged();
}

ScriptingImage::~ScriptingImage()
{
    for (ScriptingClass* scriptClass : classes)
        delete scriptClass;
}

ScriptingImage::ScriptingImage(const char* imageName) : name(imageName), assemblyName(imageName)
{
    constexpr const char* kExtension = ".dll";
    const size_t extensionLength = std::strlen(kExtension);
    // "Game.dll" gives the assembly name "Game"; a name that is just ".dll" is not longer than the
    // extension and stays whole.
    if (name.size() > extensionLength &&
        name.compare(name.size() - extensionLength, extensionLength, kExtension) == 0)
        assemblyName.resize(name.size() - extensionLength);
}

ScriptingClass* ScriptingImage::FindClass(const char* namespaceName, const char* className) const
{
    auto found = classesByName.find(
        {namespaceName != nullptr ? namespaceName : "", className != nullptr ? className : ""});
    return found != classesByName.end() ? found->second : nullptr;
}
