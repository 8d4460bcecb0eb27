/*
 * Registers NamedObject and stores its name; null becomes empty text first, because strcmp must
 * not receive null.
 */
#include "Runtime/objects/NamedObject.h"

#include "Runtime/objects/classes/ClassRecordInitializer.h"

#include <cstring>

void NamedObject::SetName(const char* name)
{
    if (name == nullptr)
        name = "";
    if (std::strcmp(name, m_Name.c_str()) == 0)
        return;
    m_Name.Set(name, GetMemoryLabel());
}

void RegisterNamedObjectClass()
{
    RegisterClassOf<NamedObject>();
}
