#pragma once
#include "Runtime/animation/vantor/avatar/AvatarConstant.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/foundation/utility/UserList.h"
#include "Runtime/objects/NamedObject.h"

#include <cstdint>
#include <map>

// The asset that describes a character's skeleton to the Vantor runtime (class 90): one avatar constant blob
// in a chained allocator of its own, and the table of strings that turns name hashes back into the transform
// paths they were made from. Animators attach to its users and are sent "OnDidModifyAvatar" when it is read
// and when it goes.
//
// Stored form, after the named object's part: "m_AvatarSize" (the blob's byte size), "m_Avatar" (the avatar
// constant) and "m_TOS" (hash and string pairs, in hash order; a hash stored twice keeps its first string).
// A read whose data ends early or whose avatar constant would make the runtime read outside its arrays is
// refused with an error naming the avatar, which then keeps no blob.
class Avatar : public NamedObject
{
    OXLEN_CLASS(Avatar, NamedObject)

public:
    // The chained allocator's block size.
    static constexpr size_t kBlockSize = 4096;

    Avatar(MemoryLabel label, ObjectCreationMode mode);
    ~Avatar() override;

    OXLEN_DECLARE_TRANSFER

    // Both tell every user that the avatar changed.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CleanupBeforeDestroy() override;
    // Rebuilds the human index map when its length differs from the human skeleton's node count.
    void CheckConsistency() override;

    // The blob's root, null when there is none.
    const vantor::AvatarConstant* GetAvatarConstant() const { return m_Avatar; }
    // An avatar made in code (a content builder's): the constant copied into the avatar's own allocator.
    void SetAvatarConstant(const vantor::AvatarConstant& constant);
    // A blob with a human whose skeleton has at least one node.
    bool IsHuman() const;

    const std::map<uint32_t, EngineString>& GetTOS() const { return m_TOS; }
    std::map<uint32_t, EngineString>& GetTOS() { return m_TOS; }
    const vantor::memory::ChainedAllocator& GetAllocator() const { return m_Allocator; }

    // The users' list: Animators (components) attach their nodes to it.
    UserList& GetUsers() { return m_Users; }

private:
    // The root record for the blob, made in the chained allocator after reserving the stored size.
    vantor::AvatarConstant* MakeRoot();
    void RefuseReadData(const char* reason);
    void TellUsers();

    vantor::memory::ChainedAllocator m_Allocator{kBlockSize};
    vantor::AvatarConstant* m_Avatar = nullptr;
    std::map<uint32_t, EngineString> m_TOS;
    uint32_t m_AvatarSize = 0;
    UserList m_Users;
};

void RegisterAvatarClass();
