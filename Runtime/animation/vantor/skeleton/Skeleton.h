#pragma once
#include "Runtime/animation/vantor/blob/BlobTransfer.h"
#include "Runtime/animation/vantor/math/Xform.h"

#include <cstdint>

namespace vantor
{
// One node of a skeleton: its parent's index (-1 for the root) and its axes' index (-1 for none).
struct Node
{
    int32_t m_ParentId = -1;
    int32_t m_AxesId = -1;

    static const char* GetTypeString() { return "Node"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ParentId, "m_ParentId");
        transfer.Transfer(m_AxesId, "m_AxesId");
    }
};

// A per-axis rotation range.
struct Limit
{
    float4 m_Min;
    float4 m_Max;

    static const char* GetTypeString() { return "Limit"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Min, "m_Min");
        transfer.Transfer(m_Max, "m_Max");
    }
};

// The joint description of a node. A new one has identity pre- and post-rotations, signs 1, an empty range
// (minimum 1 above maximum -1), length 1 and type 3. Stored in 88 bytes.
struct Axes
{
    float4 m_PreQ{0.0f, 0.0f, 0.0f, 1.0f};
    float4 m_PostQ{0.0f, 0.0f, 0.0f, 1.0f};
    float4 m_Sgn{1.0f, 1.0f, 1.0f, 1.0f};
    Limit m_Limit{{1.0f, 1.0f, 1.0f, 1.0f}, {-1.0f, -1.0f, -1.0f, -1.0f}};
    float m_Length = 1.0f;
    uint32_t m_Type = 3;

    static const char* GetTypeString() { return "Axes"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_PreQ, "m_PreQ");
        transfer.Transfer(m_PostQ, "m_PostQ");
        transfer.Transfer(m_Sgn, "m_Sgn");
        transfer.Transfer(m_Limit, "m_Limit");
        transfer.Transfer(m_Length, "m_Length");
        transfer.Transfer(m_Type, "m_Type");
    }
};

// A node hierarchy: node 0 is the root and every other node's parent has a smaller index. The IDs share the
// node count.
struct Skeleton
{
    uint32_t m_NodeCount = 0;
    OffsetPtr<Node> m_Node;
    OffsetPtr<uint32_t> m_ID;
    uint32_t m_AxesCount = 0;
    OffsetPtr<Axes> m_AxesArray;

    static const char* GetTypeString() { return "Skeleton"; }
    // The stream holds the node count twice, before the nodes and before the IDs. A read whose ID count
    // differs from its node count leaves the skeleton without IDs, which a reader that checks skeletons
    // refuses.
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_NodeCount, m_Node, "m_Node");
        if constexpr (kIsBlobKind<TransferFunction>)
        {
            // In a blob the IDs are the pointer alone.
            BlobArrayData<uint32_t> ids{m_NodeCount, m_ID};
            transfer.Transfer(ids, "m_ID");
        }
        else
        {
            uint32_t idCount = m_NodeCount;
            TransferBlobArray(transfer, idCount, m_ID, "m_ID");
            if (idCount != m_NodeCount)
                m_ID.Set(nullptr);
        }
        TransferBlobArray(transfer, m_AxesCount, m_AxesArray, "m_AxesArray");
    }
};

// One transform per node of a skeleton.
struct SkeletonPose
{
    uint32_t m_Count = 0;
    OffsetPtr<xform> m_X;

    static const char* GetTypeString() { return "SkeletonPose"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_Count, m_X, "m_X");
    }
};
} // namespace vantor
