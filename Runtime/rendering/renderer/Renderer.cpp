/*
 * Connects renderer components to the renderer scene. Changes to activation, enabling or materials
 * do not add a renderer directly: they queue it on the pending list, and FlushPendingSceneUpdates
 * later calls UpdateSceneRegistration, which adds or removes it and refreshes its scene node.
 * Removal through Deactivate or SetRenderable is immediate. The scene handle ties both sides
 * together: while it is valid, the scene holds copies of the bounds, layer and message flag, and
 * the setters here keep those copies current or mark them dirty.
 */
#include "Runtime/rendering/renderer/Renderer.h"

#include "Runtime/foundation/math/AABBTransforms.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/renderer/RendererAnimationBinding.h"
#include "Runtime/rendering/scene/SceneRendererList.h"
#include "Runtime/rendering/services/MaterialValueServices.h"

#include <algorithm>

namespace
{
// Bit 0 of an awake mode: the object was loaded from a file.
constexpr int32_t kAwakeFromFileBit = 1;
// A load, clone or activation (bits 0, 2 and 3) takes the sorting layer's value again.
constexpr int32_t kSortingLayerAwakeModes = 0xD;
// The shared identity transform's game object is hidden and never saved.
constexpr uint32_t kSharedTransformHideFlags = 61;

Transform* s_SharedIdentityTransform = nullptr;

// The sorting layer's position relative to the default layer; 0 while no tag manager is loaded.
int16_t SortingLayerValue(int32_t sortingLayerID)
{
    const Object* tags = FindManagerInTable(kTagManagerSlot);
    if (tags == nullptr)
        return 0;
    return static_cast<int16_t>(static_cast<const TagManager*>(tags)->GetSortingLayerValueFromUniqueID(
        static_cast<uint32_t>(sortingLayerID)));
}

void OnRendererTransformChanged(Component* component, int32_t, MessageData&)
{
    static_cast<Renderer*>(component)->SetTransformDirty();
}

void OnRendererLayersChanged(Component* component, int32_t, MessageData&)
{
    Renderer& renderer = *static_cast<Renderer*>(component);
    SceneRendererList* scene = GetSceneRendererList();
    // The scene node has its own copy of the layer. An unregistered renderer needs no update,
    // since UpdateSceneNode copies the layer on registration.
    if (renderer.GetSceneHandle() != kInvalidSceneHandle && scene != nullptr)
        scene->GetNodes()[renderer.GetSceneHandle()].layer = renderer.GetLayer();
}

void InitializeRendererClass()
{
    RegisterMessageCallback(Renderer::kClassID, Messages::OnTransformChanged, &OnRendererTransformChanged,
                            kMessageParameterInt);
    RegisterMessageCallback(Renderer::kClassID, Messages::OnLayersChanged, &OnRendererLayersChanged,
                            kMessageParameterNone);
    RegisterRendererAnimationBindings();
}

// Builds the game object and transform that statically batched renderers without a batch root use
// as their placement. If either cannot be produced the shared pointer stays null, and
// UpdateTransformInfo then leaves the matrix as it is.
void PostInitializeRendererClass()
{
    GameObject* gameObject =
        static_cast<GameObject*>(ProduceObject(ClassID::GameObject, 0, kMemBaseObject, kCreateObjectDefault));
    Transform* transform =
        static_cast<Transform*>(ProduceObject(ClassID::Transform, 0, kMemBaseObject, kCreateObjectDefault));
    if (gameObject == nullptr || transform == nullptr)
        return;
    gameObject->Reset();
    transform->Reset();
    transform->AwakeFromLoad(kAwakeCloned);
    gameObject->AddComponentInternal(transform);
    gameObject->SetHideFlags(kSharedTransformHideFlags);
    s_SharedIdentityTransform = transform;
}

void CleanupRendererClass()
{
    FreeRendererAnimationBindings();
    s_SharedIdentityTransform = nullptr;
}
} // namespace

Renderer::Renderer(RendererType type, MemoryLabel label, ObjectCreationMode mode)
    : Component(label, mode), BaseRenderer(type), m_Materials(label), m_SubsetIndices(label),
      m_PendingUpdate(this)
{
    // Components blend light probes by default, unlike the base class, whose usage 0 takes none.
    m_LightProbeUsage = 1;
    m_ReflectionProbeUsage = 1;
}

Renderer::~Renderer() = default;

void Renderer::CleanupBeforeDestroy()
{
    // The list links through a node inside this object, so the node has to leave before the object
    // goes away.
    m_PendingUpdate.Unlink();
    Super::CleanupBeforeDestroy();
}

void Renderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Outside a file load the object may already be registered, so its registration is compared
    // with its current state at once.
    if ((mode & kAwakeFromFileBit) == 0)
        SetRenderable(m_Renderable);
    if ((mode & kSortingLayerAwakeModes) != 0)
        m_SortingLayerValue = SortingLayerValue(m_SortingLayerID);
    // An inactive object is taken off the queue instead of being added.
    QueueSceneUpdate(GetGameObject() != nullptr && GetGameObject()->IsActiveInHierarchy());
    // Computed after the layer value above, which it packs into the key.
    m_SortingKey = ComputeSortingKey(m_SortingLayerValue, m_SortingOrder);
}

void Renderer::CheckConsistency()
{
    Super::CheckConsistency();
    // Loaded data may hold a subset table of another length than the material array.
    ResizeSubsetIndices();
}

void Renderer::ResetOnAdd()
{
    SetMaterialCount(1);
}

void Renderer::Deactivate(DeactivateOperation)
{
    // Both steps are needed: the renderer may be registered, waiting in a queue, or both.
    RemoveFromScene();
    m_PendingUpdate.Unlink();
}

void Renderer::SupportedMessagesDidChange(int32_t mask)
{
    SceneRendererList* scene = GetSceneRendererList();
    // Mirrors the mask into the node so that the flag can be read there without asking the game
    // object.
    if (m_SceneHandle != kInvalidSceneHandle && scene != nullptr)
        scene->GetNodes()[m_SceneHandle].wantsWillRender = (mask & kWantsWillRenderObjectBit) != 0 ? 1 : 0;
}

int32_t Renderer::GetLayer() const
{
    return GetGameObject() != nullptr ? static_cast<int32_t>(GetGameObject()->GetLayer()) : 0;
}

int32_t Renderer::GetSubsetIndex(int32_t slot) const
{
    // An empty table means slot n draws sub-mesh n. Otherwise the slot is used unchecked and must
    // be below the material count.
    return m_SubsetIndices.empty() ? slot : static_cast<int32_t>(m_SubsetIndices[slot]);
}

void Renderer::BecameVisible()
{
    // Set before the event and the message go out, so that their receivers already see the new
    // state.
    m_IsVisibleInScene = true;
    InvokeEvent(kBecameVisibleEvent);
    MessageData data;
    SendMessage(Messages::OnBecameVisible, data);
}

void Renderer::BecameInvisible()
{
    m_IsVisibleInScene = false;
    MessageData data;
    SendMessage(Messages::OnBecameInvisible, data);
    InvokeEvent(kBecameInvisibleEvent);
}

// Recomputes only what the flags mark, except the world box, which is derived anew on each call.
// The flags stay set; GetCleanTransformInfo clears them.
const TransformInfo& Renderer::UpdateTransformInfo()
{
    if (Transform* transform = GetRenderTransform(); transform != nullptr && m_TransformDirty)
        m_TransformInfo.transformType =
            static_cast<int32_t>(transform->GetLocalToWorldMatrix(m_TransformInfo.worldMatrix));
    if (m_BoundsDirty)
        UpdateLocalAABB();
    TransformAABB(m_TransformInfo.localAABB, m_TransformInfo.worldMatrix, m_TransformInfo.worldAABB);
    return m_TransformInfo;
}

// The first call turns the implicit mapping into a table: with three materials, setting slot 1 to
// sub-mesh 5 gives 0, 5, 2. A slot out of range changes no entry.
void Renderer::SetSubsetIndex(int32_t slot, int32_t subMesh)
{
    if (m_SubsetIndices.empty())
    {
        m_SubsetIndices.resize(m_Materials.size());
        for (size_t i = 0; i < m_SubsetIndices.size(); ++i)
            m_SubsetIndices[i] = static_cast<uint32_t>(i);
    }
    if (slot >= 0 && static_cast<size_t>(slot) < m_SubsetIndices.size())
        m_SubsetIndices[slot] = static_cast<uint32_t>(subMesh);
    SetBoundsDirty();
}

void Renderer::UpdateSceneRegistration()
{
    if (ShouldBeInScene())
    {
        // Does nothing for a renderer already registered, so this path also serves to refresh the
        // node of one that is.
        AddToScene();
        UpdateSceneNode();
        // The scene takes no renderer while its removals are locked: the renderer waits for the next flush
        // instead of being dropped from the queue and never drawn.
        if (m_SceneHandle == kInvalidSceneHandle && GetSceneRendererList() != nullptr)
            QueueSceneUpdate(true);
    }
    else
        RemoveFromScene();
}

void Renderer::AddToScene()
{
    if (m_SceneHandle != kInvalidSceneHandle)
        return;
    if (SceneRendererList* scene = GetSceneRendererList())
        m_SceneHandle = scene->AddRenderer(*this);
}

void Renderer::RemoveFromScene()
{
    if (m_SceneHandle == kInvalidSceneHandle)
        return;
    // Read up front, since the notification comes last. By then the handle is invalid, so a
    // receiver that causes another removal returns at the first check.
    const bool wasVisible = m_IsVisibleInScene;
    if (SceneRendererList* scene = GetSceneRendererList())
        scene->RemoveRenderer(m_SceneHandle);
    ForgetVisibleRenderer(*this);
    m_SceneHandle = kInvalidSceneHandle;
    if (wasVisible)
        BecameInvisible();
}

void Renderer::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    // Passing the stored value back changes nothing in it but runs the comparison of wanted and
    // actual registration.
    SetRenderable(m_Renderable);
}

void Renderer::SetRenderable(bool renderable)
{
    m_Renderable = renderable;
    const bool shouldBeInScene = ShouldBeInScene();
    // Wanted and actual state agree. A renderer that is disabled while still queued also returns
    // here and stays queued; the flush checks ShouldBeInScene again and does not add it.
    if (shouldBeInScene == (m_SceneHandle != kInvalidSceneHandle))
        return;
    if (!shouldBeInScene)
    {
        RemoveFromScene();
        m_PendingUpdate.Unlink();
        InvokeEvent(kBecameInvisibleEvent);
    }
    else
        QueueSceneUpdate(true);
}

// A node can be in one list at a time. One that is already linked, in whichever list, keeps its
// place, so repeated requests cost one update.
void Renderer::QueueSceneUpdate(bool queue)
{
    if (!queue)
        m_PendingUpdate.Unlink();
    else if (!m_PendingUpdate.IsLinked())
        GetPendingSceneUpdates().PushBack(m_PendingUpdate);
}

bool Renderer::ShouldBeInScene() const
{
    return m_Enabled && m_Renderable && GetGameObject() != nullptr && GetGameObject()->IsActiveInHierarchy();
}

void Renderer::SetTransformDirty()
{
    m_TransformDirty = true;
    // The world box depends on the matrix, so a moved renderer has stale bounds too.
    SetBoundsDirty();
}

void Renderer::SetBoundsDirty()
{
    m_BoundsDirty = true;
    SceneRendererList* scene = GetSceneRendererList();
    if (m_SceneHandle != kInvalidSceneHandle && scene != nullptr)
        scene->MarkBoundsDirty(m_SceneHandle);
}

void Renderer::UpdateSceneNode()
{
    SceneRendererList* scene = GetSceneRendererList();
    if (m_SceneHandle == kInvalidSceneHandle || scene == nullptr)
        return;
    // Reading the world box brings the transform info up to date and clears the renderer's own
    // flags, which is why the node's dirty mark can be reset below.
    scene->GetBounds()[m_SceneHandle] = GetWorldAABB();
    SceneNode& node = scene->GetNodes()[m_SceneHandle];
    node.dirty = 0;
    // The game object is not checked for null: UpdateSceneRegistration comes here only after
    // ShouldBeInScene has found one.
    node.wantsWillRender = (GetGameObject()->GetSupportedMessages() & kWantsWillRenderObjectBit) != 0 ? 1 : 0;
    node.layer = GetLayer();
    node.lodGroupIndex = 0;
    node.lodMask = 0;
}

// A non-empty subset table marks the renderer as statically batched: its placement is then the
// batch root, or the shared identity transform without one, and not its own game object's
// transform.
Transform* Renderer::GetRenderTransform() const
{
    if (!m_SubsetIndices.empty())
    {
        Transform* root = m_StaticBatchRoot;
        return root != nullptr ? root : GetSharedIdentityTransform();
    }
    return GetGameObject() != nullptr ? GetGameObject()->GetTransformComponent() : nullptr;
}

void Renderer::SetMaterialCount(int32_t count)
{
    if (count < 0 || static_cast<size_t>(count) == m_Materials.size())
        return;
    m_Materials.resize(static_cast<size_t>(count));
    // GetSubsetIndex indexes the table by material slot, so the two arrays must keep the same
    // length.
    ResizeSubsetIndices();
    SetBoundsDirty();
}

// Returns 0 for a negative slot or without the materials service. A slot past the end gets an
// instance of the standard material: with two materials, slot 4 grows the array to five and stores
// the instance there.
int32_t Renderer::GetInstantiatedMaterial(int32_t slot)
{
    MaterialValueServices* materials = ServiceSlot<MaterialValueServices>::Get();
    if (materials == nullptr || slot < 0)
        return 0;
    int32_t instance = 0;
    if (slot < GetMaterialCount())
    {
        const int32_t source = GetMaterialID(slot);
        instance = materials->GetInstantiatedMaterial(source, *this);
        // The slot already holds the material to use, so nothing is stored or marked.
        if (instance == source)
            return instance;
    }
    else
        instance = materials->GetInstantiatedMaterial(materials->GetStandardMaterial(), *this);
    SetMaterialCount(std::max(GetMaterialCount(), slot + 1));
    SetMaterial(instance, slot);
    return instance;
}

// Keeps existing entries and gives new slots their own number: a table of 0, 5, 2 grown to five
// becomes 0, 5, 2, 3, 4. An empty table stays empty, as it already maps slots to themselves.
void Renderer::ResizeSubsetIndices()
{
    if (m_SubsetIndices.empty() || m_SubsetIndices.size() == m_Materials.size())
        return;
    const size_t previous = m_SubsetIndices.size();
    m_SubsetIndices.resize(m_Materials.size());
    for (size_t i = previous; i < m_SubsetIndices.size(); ++i)
        m_SubsetIndices[i] = static_cast<uint32_t>(i);
    SetBoundsDirty();
}

void Renderer::ClearSubsetIndices()
{
    // With the table empty, the renderer takes its placement from its own game object again.
    m_SubsetIndices = dynamic_array<uint32_t>(GetMemoryLabel());
    SetBoundsDirty();
}

// Updates the renderers queued so far, each once. Deferred ones join only when asked for, behind
// those already pending.
void Renderer::FlushPendingSceneUpdates(bool includeDeferred)
{
    PendingSceneUpdateList& pending = GetPendingSceneUpdates();
    if (includeDeferred)
        pending.AppendAll(GetDeferredSceneUpdates());
    // Renderers queued by the registrations below join the pending list behind the walk's own end, which
    // is taken here: they are left for the next flush.
    PendingSceneUpdateList walk;
    walk.AppendAll(pending);
    while (!walk.IsEmpty())
    {
        // The front is fetched anew on each turn, so an update may unlink other renderers from the
        // walk without upsetting it.
        PendingSceneUpdateNode& node = walk.Front();
        // Unlinked before the update because QueueSceneUpdate skips linked nodes: the renderer
        // could not queue itself again, and the walk would never move past it.
        node.Unlink();
        node.GetOwner()->UpdateSceneRegistration();
    }
    // If updating A queues C, C ends up here and waits for a flush that includes the deferred
    // list.
    GetDeferredSceneUpdates().AppendAll(pending);
}

Transform* Renderer::GetSharedIdentityTransform()
{
    return s_SharedIdentityTransform;
}

void RegisterRendererClass()
{
    RegisterClassOf<Renderer>(&InitializeRendererClass, &PostInitializeRendererClass, &CleanupRendererClass);
}
