/*
 * Holds an avatar constant whose data lives in the object's own allocator, and moves it through
 * serialization. Reading fills the constant in place and then checks it; data that fails is
 * dropped, leaving an avatar without a constant. Registered users are told after a load and again
 * before destruction. The constant's pointer is valid only until the allocator is reset, so the
 * two are changed together.
 */
#include "Runtime/animation/avatar/Avatar.h"

#include "Runtime/animation/vantor/blob/BlobCopy.h"
#include "Runtime/animation/vantor/memory/TransferAllocator.h"
#include "Runtime/animation/vantor/skeleton/SkeletonOperations.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>
#include <type_traits>

namespace
{
// A stored blob size is a hint for one first block; a damaged one must not ask for more than this.
constexpr uint32_t kLargestReservedAvatarSize = 64u << 20;

void SendAvatarMessage(void* owner, void* message)
{
    // The user list hands over untyped owners; one that isn't a component gets no message.
    Component* user = DynamicCast<Component>(static_cast<Object*>(owner));
    if (user == nullptr)
        return;
    MessageData data;
    SendMessageToComponent(user, *static_cast<const EngineMessage*>(message), data);
}

void InitializeAvatarClass()
{
    vantor::DeclareAvatarConstantRenamings();
}
} // namespace

Avatar::Avatar(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode), m_Users(this) {}

Avatar::~Avatar() = default;

vantor::AvatarConstant* Avatar::MakeRoot()
{
    m_Allocator.Reserve(std::min(m_AvatarSize, kLargestReservedAvatarSize));
    return vantor::AllocateBlobElements<vantor::AvatarConstant>(&m_Allocator, 1);
}

void Avatar::SetAvatarConstant(const vantor::AvatarConstant& constant)
{
    // The allocator is reset before the copy is made, so the source must not be this avatar's own
    // constant or lie in its memory.
    auto& source = const_cast<vantor::AvatarConstant&>(constant);
    constexpr size_t alignment = alignof(vantor::AvatarConstant);
    m_Allocator.Reset();
    m_AvatarSize = static_cast<uint32_t>(vantor::BlobSize(source, alignment));
    m_Avatar = vantor::CopyBlob(source, alignment, m_Allocator);
}

template <typename TransferFunction> void Avatar::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    vantor::memory::ScopedTransferAllocator scope(&m_Allocator);
    // Goes ahead of the constant because MakeRoot uses the size just read to reserve memory.
    transfer.Transfer(m_AvatarSize, "m_AvatarSize");
    // The avatar constant holds no object references: the reference visit passes it by.
    if constexpr (!std::is_same_v<TransferFunction, ReferenceRemapTransfer>)
    {
        // Writing creates an empty root too, so an avatar without data still writes the field.
        if (m_Avatar == nullptr && (TransferFunction::IsReading() || TransferFunction::IsWriting()))
            m_Avatar = MakeRoot();
        if (m_Avatar != nullptr)
            transfer.Transfer(*m_Avatar, "m_Avatar");
        else
        {
            // Other transfers, or a root that couldn't be allocated, go through a temporary
            // constant, so the field is visited either way.
            vantor::AvatarConstant standIn;
            transfer.Transfer(standIn, "m_Avatar");
        }
    }
    transfer.Transfer(m_TOS, "m_TOS");
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
    {
        const char* fault = nullptr;
        // A failed reader is reported first, and the constant it left incomplete is then not
        // examined.
        if (transfer.GetCachedReader().HasFailed())
            fault = "the data ends before the avatar does";
        else if (m_Avatar != nullptr)
            fault = vantor::FindAvatarConstantFault(*m_Avatar);
        if (fault != nullptr)
            RefuseReadData(fault);
    }
}

OXLEN_DEFINE_TRANSFER(Avatar)

void Avatar::RefuseReadData(const char* reason)
{
    ErrorStringObject(Format("The Avatar '%s' could not be read: %s.", GetName(), reason).c_str(),
                      GetInstanceID());
    // Only the constant is dropped; m_AvatarSize and m_TOS keep what was read.
    m_Avatar = nullptr;
    m_Allocator.Reset();
}

bool Avatar::IsHuman() const
{
    return m_Avatar != nullptr && vantor::IsHumanAvatar(*m_Avatar);
}

void Avatar::TellUsers()
{
    m_Users.SendToAll(&SendAvatarMessage, &Messages::OnDidModifyAvatar);
}

void Avatar::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    TellUsers();
}

void Avatar::CleanupBeforeDestroy()
{
    // Users hear of the change while the constant still exists; afterwards the list is emptied and
    // the memory released.
    TellUsers();
    m_Users.Clear();
    m_TOS.clear();
    m_Avatar = nullptr;
    m_Allocator.Reset();
    Super::CleanupBeforeDestroy();
}

void Avatar::CheckConsistency()
{
    Super::CheckConsistency();
    // IsHuman is false without a constant, so the accesses below need no null test of their own.
    if (!IsHuman() || m_Avatar->m_AvatarSkeleton.IsNull())
        return;
    const vantor::Skeleton& human = *m_Avatar->m_Human->m_Skeleton;
    // A map with one entry per human skeleton node is kept as it is; any other length has it
    // rebuilt.
    if (m_Avatar->m_HumanSkeletonIndexCount == human.m_NodeCount)
        return;
    vantor::CreateBlobArray(m_Avatar->m_HumanSkeletonIndexCount, m_Avatar->m_HumanSkeletonIndexArray,
                            human.m_NodeCount, m_Allocator);
    // The count is tested again so that the map is filled only if the array really got its full
    // length.
    if (m_Avatar->m_HumanSkeletonIndexCount == human.m_NodeCount)
        vantor::BuildSkeletonIndexMap(m_Avatar->m_HumanSkeletonIndexArray.Get(), human,
                                      *m_Avatar->m_AvatarSkeleton);
}

void RegisterAvatarClass()
{
    RegisterClassOf<Avatar>(&InitializeAvatarClass);
}
