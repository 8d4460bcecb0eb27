#include "Platform/PhysX/PxRigidBodyExt.h"
#include "Platform/PhysX/PxConvexMesh.h"
#include "Platform/PhysX/internal/BulletShapes.h"
#include "Platform/PhysX/internal/KitServices.h"

#include <cmath>
#include <vector>

namespace physx
{
namespace
{
constexpr PxReal kPi = 3.14159265358979f;

// Row-major 3x3 matrix helpers for inertia tensors.
struct Matrix3
{
    PxReal m[3][3] = {};

    static Matrix3 Diagonal(const PxVec3& d)
    {
        Matrix3 r;
        for (int i = 0; i < 3; ++i)
            r.m[i][i] = d[i];
        return r;
    }
    static Matrix3 FromQuat(const PxQuat& q)
    {
        Matrix3 r;
        const PxVec3 columns[3] = {q.rotate(PxVec3(1, 0, 0)), q.rotate(PxVec3(0, 1, 0)),
                                   q.rotate(PxVec3(0, 0, 1))};
        for (int c = 0; c < 3; ++c)
            for (int row = 0; row < 3; ++row)
                r.m[row][c] = columns[c][row];
        return r;
    }
    void add(const Matrix3& o)
    {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                m[i][j] += o.m[i][j];
    }
    Matrix3 scaled(PxReal factor) const
    {
        Matrix3 r = *this;
        for (auto& row : r.m)
            for (PxReal& value : row)
                value *= factor;
        return r;
    }
};

// The volume of a geometry and its inertia tensor about its centre, in its own frame, at unit density.
struct SolidOfShape
{
    PxReal volume = 0.0f;
    Matrix3 inertia;
    // Where the solid's centre lies in the shape's frame.
    PxVec3 centre;
};

SolidOfShape BoxSolid(const PxVec3& size)
{
    SolidOfShape solid;
    solid.volume = size.x * size.y * size.z;
    solid.inertia =
        Matrix3::Diagonal(PxVec3(size.y * size.y + size.z * size.z, size.x * size.x + size.z * size.z,
                                 size.x * size.x + size.y * size.y) *
                          (solid.volume / 12.0f));
    return solid;
}

// A hull's volume, centre and inertia from its faces by the divergence theorem: each outward triangle
// (a, b, c) with the origin spans a signed tetrahedron of volume a . (b x c) / 6 and second moment
// (a . (b x c) / 120) (a a^T + b b^T + c c^T + s s^T), s = a + b + c; their sums are the hull's. Summed in
// double precision about the first vertex, so that a hull far from its origin keeps its digits.
SolidOfShape HullSolid(const PxGeometry& geometry)
{
    const auto& convex = static_cast<const PxConvexMeshGeometry&>(geometry);
    const std::vector<PxVec3> vertices = kit::ScaledMeshVertices(geometry);
    const PxU32* triangles = convex.convexMesh->getTriangles();
    const PxU32 triangleCount = convex.convexMesh->getNbTriangles();
    const PxVec3 base = vertices.front();
    double volume = 0.0, first[3] = {}, second[3][3] = {};
    for (PxU32 t = 0; t < triangleCount; ++t)
    {
        double corner[3][3];
        for (int k = 0; k < 3; ++k)
        {
            const PxVec3 v = vertices[triangles[t * 3 + k]] - base;
            corner[k][0] = v.x;
            corner[k][1] = v.y;
            corner[k][2] = v.z;
        }
        const double* a = corner[0];
        const double* b = corner[1];
        const double* c = corner[2];
        const double determinant = a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                                   a[2] * (b[0] * c[1] - b[1] * c[0]);
        volume += determinant / 6.0;
        for (int i = 0; i < 3; ++i)
        {
            const double sumI = a[i] + b[i] + c[i];
            first[i] += determinant / 24.0 * sumI;
            for (int j = 0; j < 3; ++j)
                second[i][j] += determinant / 120.0 *
                                (a[i] * a[j] + b[i] * b[j] + c[i] * c[j] + sumI * (a[j] + b[j] + c[j]));
        }
    }
    // A mirroring scale turns the faces inwards: every integral changes its sign.
    const double sign = volume < 0.0 ? -1.0 : 1.0;
    volume *= sign;
    SolidOfShape solid;
    if (!(volume > 0.0))
        return solid;
    double centre[3];
    for (int i = 0; i < 3; ++i)
        centre[i] = first[i] * sign / volume;
    // The second moment about the centre, then the tensor: trace(C) I - C.
    double aboutCentre[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            aboutCentre[i][j] = second[i][j] * sign - volume * centre[i] * centre[j];
    const double trace = aboutCentre[0][0] + aboutCentre[1][1] + aboutCentre[2][2];
    solid.volume = static_cast<PxReal>(volume);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            solid.inertia.m[i][j] = static_cast<PxReal>((i == j ? trace : 0.0) - aboutCentre[i][j]);
    solid.centre = base + PxVec3(static_cast<PxReal>(centre[0]), static_cast<PxReal>(centre[1]),
                                 static_cast<PxReal>(centre[2]));
    return solid;
}

SolidOfShape SolidOf(const PxGeometryHolder& geometry)
{
    SolidOfShape solid;
    switch (geometry.getType())
    {
    case PxGeometryType::eBOX:
        return BoxSolid(geometry.box().halfExtents * 2.0f);
    case PxGeometryType::eSPHERE:
    {
        const PxReal r = geometry.sphere().radius;
        solid.volume = 4.0f / 3.0f * kPi * r * r * r;
        solid.inertia = Matrix3::Diagonal(PxVec3(0.4f * solid.volume * r * r));
        break;
    }
    case PxGeometryType::eCAPSULE:
    {
        // A cylinder of length 2h along X and two half spheres at its ends.
        const PxReal r = geometry.capsule().radius;
        const PxReal h = geometry.capsule().halfHeight;
        const PxReal cylinder = kPi * r * r * 2.0f * h;
        const PxReal sphere = 4.0f / 3.0f * kPi * r * r * r;
        solid.volume = cylinder + sphere;
        const PxReal axial = cylinder * r * r * 0.5f + sphere * 0.4f * r * r;
        const PxReal transverse =
            cylinder * (r * r / 4.0f + h * h / 3.0f) + sphere * (0.4f * r * r + h * h + 0.75f * h * r);
        solid.inertia = Matrix3::Diagonal(PxVec3(axial, transverse, transverse));
        break;
    }
    case PxGeometryType::eCONVEXMESH:
        return HullSolid(geometry.any());
    default:
        break;
    }
    return solid;
}

// R M R^T.
Matrix3 Rotated(const PxQuat& rotation, const Matrix3& tensor)
{
    const Matrix3 r = Matrix3::FromQuat(rotation);
    Matrix3 out;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                for (int l = 0; l < 3; ++l)
                    out.m[i][j] += r.m[i][k] * tensor.m[k][l] * r.m[j][l];
    return out;
}

// The tensor of a point mass at offset: mass (|d|^2 I - d d^T).
Matrix3 ParallelAxis(PxReal mass, const PxVec3& d)
{
    Matrix3 out;
    const PxReal squared = d.magnitudeSquared();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out.m[i][j] = mass * ((i == j ? squared : 0.0f) - d[i] * d[j]);
    return out;
}

// Eigen decomposition of a symmetric matrix by Jacobi rotations: the diagonal and the rotation of its axes.
void Diagonalize(Matrix3 a, PxVec3& diagonal, PxQuat& rotation)
{
    Matrix3 v;
    for (int i = 0; i < 3; ++i)
        v.m[i][i] = 1.0f;
    for (int sweep = 0; sweep < 24; ++sweep)
    {
        int p = 0, q = 1;
        PxReal largest = std::fabs(a.m[0][1]);
        if (std::fabs(a.m[0][2]) > largest)
        {
            p = 0;
            q = 2;
            largest = std::fabs(a.m[0][2]);
        }
        if (std::fabs(a.m[1][2]) > largest)
        {
            p = 1;
            q = 2;
            largest = std::fabs(a.m[1][2]);
        }
        if (largest < 1e-9f * (std::fabs(a.m[0][0]) + std::fabs(a.m[1][1]) + std::fabs(a.m[2][2]) + 1e-30f))
            break;
        const PxReal theta = 0.5f * std::atan2(2.0f * a.m[p][q], a.m[q][q] - a.m[p][p]);
        const PxReal c = std::cos(theta), s = std::sin(theta);
        for (int k = 0; k < 3; ++k)
        {
            const PxReal akp = a.m[k][p], akq = a.m[k][q];
            a.m[k][p] = c * akp - s * akq;
            a.m[k][q] = s * akp + c * akq;
        }
        for (int k = 0; k < 3; ++k)
        {
            const PxReal apk = a.m[p][k], aqk = a.m[q][k];
            a.m[p][k] = c * apk - s * aqk;
            a.m[q][k] = s * apk + c * aqk;
        }
        for (int k = 0; k < 3; ++k)
        {
            const PxReal vkp = v.m[k][p], vkq = v.m[k][q];
            v.m[k][p] = c * vkp - s * vkq;
            v.m[k][q] = s * vkp + c * vkq;
        }
    }
    diagonal = PxVec3(a.m[0][0], a.m[1][1], a.m[2][2]);
    // Columns of v are the axes; make them a right-handed rotation and turn it into a quaternion.
    const PxVec3 x(v.m[0][0], v.m[1][0], v.m[2][0]);
    const PxVec3 y(v.m[0][1], v.m[1][1], v.m[2][1]);
    PxVec3 z = x.cross(y);
    const PxReal trace = x.x + y.y + z.z;
    if (trace > 0.0f)
    {
        const PxReal s = std::sqrt(trace + 1.0f) * 2.0f;
        rotation = PxQuat((y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, 0.25f * s);
    }
    else if (x.x > y.y && x.x > z.z)
    {
        const PxReal s = std::sqrt(1.0f + x.x - y.y - z.z) * 2.0f;
        rotation = PxQuat(0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s);
    }
    else if (y.y > z.z)
    {
        const PxReal s = std::sqrt(1.0f + y.y - x.x - z.z) * 2.0f;
        rotation = PxQuat((y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s);
    }
    else
    {
        const PxReal s = std::sqrt(1.0f + z.z - x.x - y.y) * 2.0f;
        rotation = PxQuat((z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s);
    }
    rotation = rotation.getNormalized();
}

struct PlacedSolid
{
    SolidOfShape solid;
    PxTransform pose;
};

// The solids of the shapes that count, at their local poses.
std::vector<PlacedSolid> SolidsOf(PxRigidBody& body, bool includeNonSimShapes)
{
    std::vector<PlacedSolid> solids;
    for (PxShape* shape : body.shapes())
        if (includeNonSimShapes || shape->getFlags().isSet(PxShapeFlag::eSIMULATION_SHAPE))
            solids.push_back({SolidOf(shape->getGeometry()), shape->getLocalPose()});
    return solids;
}

// Fills the solids uniformly at the mass: their common centre (or massLocalPose) and, by the parallel-axis
// rule, the sum of their tensors about it, turned onto its principal axes.
void ApplyMass(PxRigidBody& body, const std::vector<PlacedSolid>& solids, PxReal volume, PxReal mass,
               const PxVec3* massLocalPose)
{
    PxVec3 centre;
    for (const PlacedSolid& placed : solids)
        centre += placed.pose.transform(placed.solid.centre) * placed.solid.volume;
    centre = massLocalPose != nullptr ? *massLocalPose : centre / volume;
    const PxReal density = mass / volume;
    Matrix3 tensor;
    for (const PlacedSolid& placed : solids)
    {
        tensor.add(Rotated(placed.pose.q, placed.solid.inertia.scaled(density)));
        tensor.add(
            ParallelAxis(placed.solid.volume * density, placed.pose.transform(placed.solid.centre) - centre));
    }
    PxVec3 diagonal;
    PxQuat axes;
    Diagonalize(tensor, diagonal, axes);
    body.setMass(mass);
    body.setMassSpaceInertiaTensor(diagonal);
    body.setCMassLocalPose(PxTransform(centre, axes));
}

// The mass of the counted shapes, given or at a density: refused with a report when the amount is not
// positive, false without a change when no shape has a volume.
bool UpdateMass(PxRigidBody& body, PxReal amount, bool amountIsDensity, const PxVec3* massLocalPose,
                bool includeNonSimShapes, const char* operation)
{
    if (!(amount > 0.0f) || !std::isfinite(amount))
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER, "PxRigidBodyExt::%s: %s must be positive.", operation,
                  amountIsDensity ? "density" : "mass");
        return false;
    }
    const std::vector<PlacedSolid> solids = SolidsOf(body, includeNonSimShapes);
    PxReal volume = 0.0f;
    for (const PlacedSolid& placed : solids)
        volume += placed.solid.volume;
    const PxReal mass = amountIsDensity ? volume * amount : amount;
    if (!(volume > 0.0f) || !std::isfinite(mass))
        return false;
    ApplyMass(body, solids, volume, mass, massLocalPose);
    return true;
}
} // namespace

bool PxRigidBodyExt::setMassAndUpdateInertia(PxRigidBody& body, PxReal mass, const PxVec3* massLocalPose,
                                             bool includeNonSimShapes)
{
    return UpdateMass(body, mass, false, massLocalPose, includeNonSimShapes, "setMassAndUpdateInertia");
}

bool PxRigidBodyExt::updateMassAndInertia(PxRigidBody& body, PxReal density, const PxVec3* massLocalPose,
                                          bool includeNonSimShapes)
{
    return UpdateMass(body, density, true, massLocalPose, includeNonSimShapes, "updateMassAndInertia");
}

void PxRigidBodyExt::addLocalForceAtLocalPos(PxRigidBody& body, const PxVec3& force, const PxVec3& position,
                                             PxForceMode::Enum mode, bool wakeup)
{
    const PxTransform pose = body.getGlobalPose();
    const PxVec3 worldForce = pose.q.rotate(force);
    const PxVec3 worldPosition = pose.transform(position);
    const PxVec3 centre = (pose * body.getCMassLocalPose()).p;
    body.addForce(worldForce, mode, wakeup);
    const PxVec3 torque = (worldPosition - centre).cross(worldForce);
    if (!torque.isZero())
        body.addTorque(torque, mode, wakeup);
}
} // namespace physx
