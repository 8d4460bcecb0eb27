#pragma once
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/lighting/probes/LightProbeData.h"
#include "Runtime/lighting/probes/ProbeCellMatrix.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

// Probes on the corners of an nx x ny x nz grid of cubes of the given side from the origin, each cube split
// into the six tetrahedra along its main diagonal (one split for all cubes, so neighbouring cubes share their
// faces' triangles). Neighbour k of a cell is the cell across the face opposite corner k; a face on the
// grid's boundary names the cell itself.
struct ProbeCellGrid
{
    std::vector<Vector3f> positions;
    std::vector<Tetrahedron> cells;
};

inline ProbeCellGrid MakeProbeCellGrid(int32_t nx, int32_t ny, int32_t nz, float side)
{
    ProbeCellGrid grid;
    const auto probe = [&](int32_t x, int32_t y, int32_t z) { return (z * (ny + 1) + y) * (nx + 1) + x; };
    for (int32_t z = 0; z <= nz; ++z)
        for (int32_t y = 0; y <= ny; ++y)
            for (int32_t x = 0; x <= nx; ++x)
                grid.positions.push_back(Vector3f(x * side, y * side, z * side));
    static constexpr int32_t kAxisOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                                  {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (int32_t z = 0; z < nz; ++z)
        for (int32_t y = 0; y < ny; ++y)
            for (int32_t x = 0; x < nx; ++x)
                for (const auto& order : kAxisOrders)
                {
                    int32_t at[3] = {x, y, z};
                    Tetrahedron cell;
                    cell.indices[0] = probe(at[0], at[1], at[2]);
                    for (int32_t step = 0; step < 3; ++step)
                    {
                        ++at[order[step]];
                        cell.indices[step + 1] = probe(at[0], at[1], at[2]);
                    }
                    Vector3f corners[4];
                    for (int32_t corner = 0; corner < 4; ++corner)
                        corners[corner] = grid.positions[static_cast<size_t>(cell.indices[corner])];
                    cell.matrix = InnerCellMatrix(corners);
                    grid.cells.push_back(cell);
                }
    std::map<std::array<int32_t, 3>, std::vector<std::pair<int32_t, int32_t>>> faces;
    for (int32_t index = 0; index < static_cast<int32_t>(grid.cells.size()); ++index)
        for (int32_t opposite = 0; opposite < 4; ++opposite)
        {
            std::array<int32_t, 3> face;
            int32_t taken = 0;
            for (int32_t corner = 0; corner < 4; ++corner)
                if (corner != opposite)
                    face[static_cast<size_t>(taken++)] =
                        grid.cells[static_cast<size_t>(index)].indices[corner];
            std::sort(face.begin(), face.end());
            faces[face].push_back({index, opposite});
        }
    for (const auto& [face, sides] : faces)
        for (const auto& [index, opposite] : sides)
        {
            int32_t across = index;
            for (const auto& other : sides)
                if (other.first != index)
                    across = other.first;
            grid.cells[static_cast<size_t>(index)].neighbors[opposite] = across;
        }
    return grid;
}
