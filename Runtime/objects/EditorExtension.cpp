/*
 * Registers EditorExtension with the class system, without class callbacks.
 */
#include "Runtime/objects/EditorExtension.h"

#include "Runtime/objects/classes/ClassRecordInitializer.h"

void RegisterEditorExtensionClass()
{
    RegisterClassOf<EditorExtension>();
}
