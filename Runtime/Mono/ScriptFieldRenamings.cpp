/*
 * Walks the classes of the runtime's images and declares a renaming for each field attribute that
 * carries a former name, so it covers only images present at the time of the call.
 */
#include "Runtime/Mono/ScriptFieldRenamings.h"

#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/objects/classes/FieldRenaming.h"

#include <cstring>
#include <set>
#include <string>

namespace
{
// The renaming table keeps the names it is given: they live as long as the process.
const char* Kept(const std::string& text)
{
    // Set nodes don't move on later inserts, so the returned pointers stay valid; equal texts
    // share one entry.
    static std::set<std::string> s_Texts;
    return s_Texts.insert(text).first->c_str();
}

bool IsFormerNameAttribute(const ScriptingClass* attributeClass)
{
    return attributeClass->namespaceName == "OxlenEngine" &&
           attributeClass->name == "FormerlySerializedAsAttribute";
}

// The former name an attribute instance carries (its first field), empty when it carries none.
std::string FormerNameOf(ScriptingObject* attribute)
{
    // Only fields declared by the attribute's own class are searched, and static ones are passed
    // over because they have no place in the instance.
    for (const ScriptingField* field : attribute->GetClass()->fields)
        if (!field->IsStatic())
        {
            ScriptingString* text;
            const char* at = reinterpret_cast<const char*>(attribute) + field->offset;
            std::memcpy(&text, at, sizeof(text));
            return script_runtime::StringToUtf8(text);
        }
    return std::string();
}

void DeclareRenamingsOf(const ScriptingClass* holder)
{
    // Inherited fields are declared again under the derived class's name: if B derives from A and
    // A's field x was once y, both A and B get y to x.
    for (const ScriptingClass* declaring = holder; declaring != nullptr; declaring = declaring->parent)
        for (const ScriptingField* field : declaring->fields)
            for (uint32_t handle : field->attributeObjects)
            {
                ScriptingObject* attribute = script_runtime::GetHandleTarget(handle);
                if (attribute == nullptr || !IsFormerNameAttribute(attribute->GetClass()))
                    continue;
                std::string formerName = FormerNameOf(attribute);
                if (!formerName.empty())
                    DeclareFieldRenaming(Kept(holder->name), Kept(formerName), Kept(field->name));
            }
}
} // namespace

void DeclareScriptFieldRenamings()
{
    for (const ScriptingImage* image : script_runtime::GetImages())
        for (const ScriptingClass* scriptClass : image->classes)
            DeclareRenamingsOf(scriptClass);
}
