#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/IUIListObject.h"

namespace SpriteUI
{
// An item of a scroll list with its call table: the list's calls of the item's IUIListObject members and of
// its component. The list takes only items whose class has a table.
class ListObjectRef
{
public:
    explicit ListObjectRef(IUIListObject* item)
        : m_Self(static_cast<ScriptingObject*>(item)), m_Calls(UIListObjectCallsOf(m_Self))
    {
    }

    bool IsGroup() const { return m_Calls->IsGroup(m_Self); }
    void MeasureExtents() const { m_Calls->MeasureExtents(m_Self); }
    OxlenEngine::Vector2 UpperLeft() const { return m_Calls->get_UpperLeftBound(m_Self); }
    OxlenEngine::Vector2 LowerRight() const { return m_Calls->get_LowerRightBound(m_Self); }
    void Hide(bool tf) const { m_Calls->Hide(m_Self, tf); }
    bool IsBatched() const { return m_Calls->get_IsBatched(m_Self); }
    void SetClippingRect(Rect3D rect) const { m_Calls->set_ClippingRect(m_Self, rect); }
    void SetClipped(bool value) const { m_Calls->set_Clipped(m_Self, value); }
    void RefitCollider() const { m_Calls->RefitCollider(m_Self); }
    void AttachToList(UIScrollList* list) const { m_Calls->AttachToList(m_Self, list); }
    int32_t ListIndex() const { return m_Calls->get_ListIndex(m_Self); }
    void SetListIndex(int32_t index) const { m_Calls->set_ListIndex(m_Self, index); }
    void SetItemText(ScriptingString* text) const { m_Calls->set_ItemText(m_Self, text); }
    SpriteText* ItemTextObject() const { return m_Calls->get_ItemTextObject(m_Self); }
    void SetSelected(bool value) const { m_Calls->set_IsSelected(m_Self, value); }
    void DestroyItem() const { m_Calls->DestroyItem(m_Self); }
    void SetRenderCamera(OxlenEngine::Component* camera) const { m_Calls->set_RenderCamera(m_Self, camera); }
    void UpdateCamera() const { m_Calls->UpdateCamera(m_Self); }

    OxlenEngine::GameObject* GameObject() const { return Component()->get_gameObject(); }
    OxlenEngine::Transform* Transform() const { return Component()->get_transform(); }
    OxlenEngine::Vector3 LocalPosition() const { return Transform()->get_localPosition(); }

    // Hidden and, unless batched, deactivated.
    void HideAway() const
    {
        Hide(true);
        if (!IsBatched())
            GameObject()->SetActive(false);
    }
    // Activated when not active in the hierarchy, then shown.
    void ShowAgain() const
    {
        OxlenEngine::GameObject* gameObject = GameObject();
        if (!gameObject->get_activeInHierarchy())
            gameObject->SetActive(true);
        Hide(false);
    }

private:
    OxlenEngine::Component* Component() const { return reinterpret_cast<OxlenEngine::Component*>(m_Self); }

    ScriptingObject* m_Self;
    const UIListObjectCalls* m_Calls;
};

// The object's item (its IUIListObject component), null when it has none or its class has no call table.
inline IUIListObject* ListObjectOf(OxlenEngine::GameObject* gameObject)
{
    IUIListObject* item = gameObject != nullptr ? gameObject->GetComponent<IUIListObject>() : nullptr;
    if (item == nullptr || UIListObjectCallsOf(static_cast<ScriptingObject*>(item)) == nullptr)
        return nullptr;
    return item;
}

// The first index of the item in the list, -1 when it is not in it.
inline int32_t IndexIn(ScriptingList<IUIListObject*>* list, IUIListObject* item)
{
    for (int32_t i = 0; i < list->GetCount(); ++i)
        if ((*list)[i] == item)
            return i;
    return -1;
}

// The item inserted at the index, the entries from there on moved up by one.
inline void InsertAt(ScriptingList<IUIListObject*>* list, int32_t index, IUIListObject* item)
{
    list->Add(item);
    for (int32_t i = list->GetCount() - 1; i > index; --i)
        (*list)[i] = (*list)[i - 1];
    (*list)[index] = item;
}
} // namespace SpriteUI
