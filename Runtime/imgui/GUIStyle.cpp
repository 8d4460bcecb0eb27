/*
 * Turns an alignment number into shares of free space for the layout code, and writes out a style
 * name's type tree nodes one by one, since its character array carries a meta flag.
 */
#include "Runtime/imgui/GUIStyle.h"

#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/serialization/typetree/CommonStringBuffer.h"

namespace
{
constexpr TransferMetaFlags kNameCharactersMetaFlags = 0x1;
} // namespace

Vector2f GetGUIAlignmentFactors(int32_t alignment)
{
    if (alignment < 0 || alignment > 8)
        return Vector2f(0.0f, 0.0f);
    // Alignment 5 (middle right) gives (2 * 0.5, 1 * 0.5) = (1, 0.5).
    return Vector2f(static_cast<float>(alignment % 3) * 0.5f, static_cast<float>(alignment / 3) * 0.5f);
}

void TransferGUIStyleName(EngineString& name, TypeTreeBuildTransfer& transfer)
{
    // Placeholders for the array's size and one element; the name's characters are not visited.
    int32_t count = 0;
    char element = 0;
    transfer.BeginTransfer("m_Name", CommonString("string"), &name, kNoTransferMetaFlags);
    transfer.BeginArrayTransfer(CommonString("Array"), CommonString("Array"), count,
                                kNameCharactersMetaFlags);
    transfer.Transfer(element, CommonString("data"));
    transfer.EndArrayTransfer();
    transfer.Align();
    transfer.EndTransfer();
}
