#pragma once
#include <span>

class Mesh;

// The names of the meshes of the built-in resource table, whose geometry is made in code: spheres, cubes,
// cylinders, capsules, planes, the quad, the icosphere, the icosahedron and the pyramid.
std::span<const char* const> BuiltinMeshNames();

// Gives the mesh the geometry of the built-in mesh of the name (positions, normals, one texture channel and
// one triangle sub-mesh whose winding is clockwise seen from outside) and its name without the ".fbx"; false,
// changing nothing, for a name that is no built-in mesh.
bool MakeBuiltinMeshGeometry(const char* name, Mesh& mesh);
