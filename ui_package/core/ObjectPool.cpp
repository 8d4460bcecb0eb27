/*
 * Hands out reusable objects, last returned first, and makes a new one only when none is waiting.
 * Get and Release share m_Stack, which holds just the idle elements; one that is handed out is not
 * tracked until it comes back.
 */
#include "ui_package/core/ObjectPool.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/debug/Debug.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"

namespace UIPackage
{
ObjectPool* ObjectPool::Make(Factory create, Hook actionOnGet, Hook actionOnRelease)
{
    auto* pool = script_runtime::New<ObjectPool>();
    pool->m_Stack = script_runtime::New<ScriptingList<ScriptingObject*>>();
    pool->m_Create = create;
    pool->m_ActionOnGet = actionOnGet;
    pool->m_ActionOnRelease = actionOnRelease;
    return pool;
}

ScriptingObject* ObjectPool::Get()
{
    ScriptingObject* element = nullptr;
    const int32_t count = m_Stack->GetCount();
    if (count == 0)
    {
        element = m_Create();
        // Counts elements made, not elements in use: reusing or releasing one leaves the number
        // alone.
        ++countAll;
    }
    else
    {
        element = (*m_Stack)[count - 1];
        m_Stack->RemoveAt(count - 1);
    }
    // Runs for new and reused elements alike.
    if (m_ActionOnGet != nullptr)
        m_ActionOnGet(element);
    return element;
}

void ObjectPool::Release(ScriptingObject* element)
{
    const int32_t count = m_Stack->GetCount();
    // The count test keeps the index from becoming -1 on an empty stack. Returning here also
    // spares the element a second run of the release hook.
    if (count > 0 && (*m_Stack)[count - 1] == element)
    {
        OxlenEngine::Debug::LogError(script_runtime::NewStringFromUtf8(Texts::kPoolDoubleRelease));
        return;
    }
    // The hook runs before the push, so an element is already reset while it waits; ListPool
    // relies on this to hand out empty lists.
    if (m_ActionOnRelease != nullptr)
        m_ActionOnRelease(element);
    m_Stack->Add(element);
}

void RegisterObjectPool(script_runtime::ImageBuilder& image)
{
    image.Class<ObjectPool, ScriptingObject>(kUINamespace, "ObjectPool`1<System.Object>")
        .Field<&ObjectPool::m_Stack>("m_Stack", kFieldAttributePrivate)
        .Field<&ObjectPool::countAll>("countAll", kFieldAttributePrivate)
        .Method<&ObjectPool::Get>("Get")
        .Method<&ObjectPool::Release>("Release")
        .Method<&ObjectPool::get_countAll>("get_countAll");
}
} // namespace UIPackage
