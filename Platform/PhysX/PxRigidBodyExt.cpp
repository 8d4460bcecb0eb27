#include "Platform/PhysX/PxRigidBodyExt.h"
#include "Platform/PhysX/internal/BulletShapes.h"
#include "Platform/PhysX/internal/KitServices.h"

#include <cmath>

namespace physx
{
namespace
{
constexpr PxReal kPi = 3.14159265358979f;

// The volume of a geometry and its inertia tensor about its centre, in its own frame, at unit density.
struct SolidOfShape
{
    PxReal volume = 0.0f;
    PxVec3 inertia;
    // Where the solid's centre lies in the shape's frame.
    PxVec3 centre;
};

SolidOfShape SolidOf(const PxGeometryHolder& geometry)
{
    SolidOfShape solid;
    switch (geometry.getType())
    {
    case PxGeometryType::eBOX:
    {
        const PxVec3 size = geometry.box().halfExtents * 2.0f;
        solid.volume = size.x * size.y * size.z;
        const PxReal scale = solid.volume / 12.0f;
        solid.inertia = PxVec3(size.y * size.y + size.z * size.z, size.x * size.x + size.z * size.z,
                               size.x * size.x + size.y * size.y) *
                        scale;
        break;
    }
    case PxGeometryType::eSPHERE:
    {
        const PxReal r = geometry.sphere().radius;
        solid.volume = 4.0f / 3.0f * kPi * r * r * r;
        solid.inertia = PxVec3(0.4f * solid.volume * r * r);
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
        solid.inertia = PxVec3(axial, transverse, transverse);
        break;
    }
    case PxGeometryType::eCONVEXMESH:
    {
        // A hull counts as the box around its scaled vertices.
        const std::vector<PxVec3> vertices = kit::ScaledMeshVertices(geometry.any());
        PxVec3 low = vertices.front(), high = vertices.front();
        for (const PxVec3& v : vertices)
        {
            low = low.minimum(v);
            high = high.maximum(v);
        }
        const PxVec3 size = high - low;
        solid.volume = size.x * size.y * size.z;
        solid.inertia = PxVec3(size.y * size.y + size.z * size.z, size.x * size.x + size.z * size.z,
                               size.x * size.x + size.y * size.y) *
                        (solid.volume / 12.0f);
        solid.centre = (low + high) * 0.5f;
        break;
    }
    default:
        break;
    }
    return solid;
}

// Row-major 3x3 matrix helpers for summing inertia tensors.
struct Matrix3
{
    PxReal m[3][3] = {};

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
};

// R diag(d) R^T.
Matrix3 RotateDiagonal(const PxQuat& rotation, const PxVec3& diagonal)
{
    const Matrix3 r = Matrix3::FromQuat(rotation);
    Matrix3 out;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out.m[i][j] = r.m[i][0] * diagonal.x * r.m[j][0] + r.m[i][1] * diagonal.y * r.m[j][1] +
                          r.m[i][2] * diagonal.z * r.m[j][2];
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
} // namespace

bool PxRigidBodyExt::setMassAndUpdateInertia(PxRigidBody& body, PxReal mass, const PxVec3* massLocalPose,
                                             bool includeNonSimShapes)
{
    if (!(mass > 0.0f) || !std::isfinite(mass))
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER,
                  "PxRigidBodyExt::setMassAndUpdateInertia: mass must be positive.");
        return false;
    }
    PxReal volume = 0.0f;
    PxVec3 centre;
    for (PxShape* shape : body.shapes())
    {
        if (!includeNonSimShapes && !shape->getFlags().isSet(PxShapeFlag::eSIMULATION_SHAPE))
            continue;
        const SolidOfShape solid = SolidOf(shape->getGeometry());
        volume += solid.volume;
        centre += shape->getLocalPose().transform(solid.centre) * solid.volume;
    }
    if (!(volume > 0.0f))
        return false;
    centre = massLocalPose != nullptr ? *massLocalPose : centre / volume;
    const PxReal density = mass / volume;
    Matrix3 tensor;
    for (PxShape* shape : body.shapes())
    {
        if (!includeNonSimShapes && !shape->getFlags().isSet(PxShapeFlag::eSIMULATION_SHAPE))
            continue;
        const SolidOfShape solid = SolidOf(shape->getGeometry());
        const PxTransform pose = shape->getLocalPose();
        tensor.add(RotateDiagonal(pose.q, solid.inertia * density));
        tensor.add(ParallelAxis(solid.volume * density, pose.transform(solid.centre) - centre));
    }
    PxVec3 diagonal;
    PxQuat axes;
    Diagonalize(tensor, diagonal, axes);
    body.setMass(mass);
    body.setMassSpaceInertiaTensor(diagonal);
    body.setCMassLocalPose(PxTransform(centre, axes));
    return true;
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
