#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/hash/Hash128.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/serialization/transfer/SerializeTraits.h"

#include <cstdint>
#include <utility>

// Three rows of four floats, held column by column (e00, e10, e20, e01, ...) and stored row by row under the
// names "e00" .. "e23".
struct Matrix3x4f
{
    float m_Data[12] = {};

    float Get(int row, int column) const { return m_Data[row + 3 * column]; }
    float& Get(int row, int column) { return m_Data[row + 3 * column]; }

    static const char* GetTypeString() { return "Matrix3x4f"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static constexpr const char* kNames[3][4] = {
            {"e00", "e01", "e02", "e03"}, {"e10", "e11", "e12", "e13"}, {"e20", "e21", "e22", "e23"}};
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                transfer.Transfer(Get(row, column), kNames[row][column]);
    }
};

// One lookup cell. An inner cell has four probe corners; an outer cell lies outside the probes' hull, its
// first three corners a hull face and its fourth negative (-1: a cubic ray equation, any other negative value
// a quadratic one). Neighbour k is the cell across the face opposite corner k; an outer cell's fourth is the
// inner cell across its hull face. The matrix gives an inner cell's barycentric weights and an outer cell's
// ray equation coefficients.
struct Tetrahedron
{
    int32_t indices[4] = {};
    int32_t neighbors[4] = {};
    Matrix3x4f matrix;

    bool IsOuter() const { return indices[3] < 0; }

    static const char* GetTypeString() { return "Tetrahedron"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static constexpr const char* kIndexNames[4] = {"indices[0]", "indices[1]", "indices[2]",
                                                       "indices[3]"};
        static constexpr const char* kNeighborNames[4] = {"neighbors[0]", "neighbors[1]", "neighbors[2]",
                                                          "neighbors[3]"};
        for (int corner = 0; corner < 4; ++corner)
            transfer.Transfer(indices[corner], kIndexNames[corner]);
        for (int face = 0; face < 4; ++face)
            transfer.Transfer(neighbors[face], kNeighborNames[face]);
        transfer.Transfer(matrix, "matrix");
    }
};

// A group of probes baked together: its identity and its consecutive probe indices from the offset.
struct ProbeSetIndex
{
    Hash128 m_Hash = {};
    int32_t m_Offset = 0;
    int32_t m_Size = 0;

    static const char* GetTypeString() { return "ProbeSetIndex"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Hash, "m_Hash");
        transfer.Transfer(m_Offset, "m_Offset");
        transfer.Transfer(m_Size, "m_Size");
    }
};

struct ProbeSetTetrahedralization
{
    dynamic_array<Tetrahedron> m_Tetrahedra{kMemDynamicArray};
    // One ray per probe index, read only for the probes of hull faces.
    dynamic_array<Vector3f> m_HullRays{kMemDynamicArray};

    static const char* GetTypeString() { return "ProbeSetTetrahedralization"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Tetrahedra, "m_Tetrahedra");
        transfer.Transfer(m_HullRays, "m_HullRays");
    }
};

// Entries of hash and probe index stored as a "map" but kept in their stored order: reading does not sort.
struct ProbeSetIndexMap
{
    dynamic_array<std::pair<Hash128, int32_t>> entries{kMemGI};
};

template <> struct SerializeTraits<ProbeSetIndexMap>
{
    static constexpr bool kIsBasicType = false;
    static const char* GetTypeString() { return CommonString("map"); }
    template <typename TransferFunction>
    static void Transfer(ProbeSetIndexMap& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data.entries);
    }
};

// The probes' geometry and sets; a probe's index is its place in m_Positions.
struct LightProbeData
{
    ProbeSetTetrahedralization m_Tetrahedralization;
    dynamic_array<ProbeSetIndex> m_ProbeSets{kMemDynamicArray};
    dynamic_array<Vector3f> m_Positions{kMemDynamicArray};
    // Kept with the asset; no lookup reads it.
    ProbeSetIndexMap m_NonTetrahedralizedProbeSetIndexMap;

    static const char* GetTypeString() { return "LightProbeData"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Tetrahedralization, "m_Tetrahedralization");
        transfer.Transfer(m_ProbeSets, "m_ProbeSets");
        transfer.Transfer(m_Positions, "m_Positions");
        transfer.Transfer(m_NonTetrahedralizedProbeSetIndexMap, "m_NonTetrahedralizedProbeSetIndexMap");
    }
};
