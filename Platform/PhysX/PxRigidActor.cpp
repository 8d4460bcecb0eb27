/*
 * Handles what actors share, namely flags, pose and the list of shapes, and how a static actor
 * mirrors its shapes into the scene's simulation. Public calls check their input, refuse while the
 * scene is simulating, change the actor's own state and then call a virtual hook that the concrete
 * actor answers. For a static actor these hooks place, unplace or move single shapes through
 * m_Scene->simulation(). Without a scene they leave the simulation alone, and the actor merely
 * keeps its state. The actor owns its shapes and destroys them on detaching or at its own end.
 */
#include "Platform/PhysX/PxRigidActor.h"
#include "Platform/PhysX/PxMaterial.h"
#include "Platform/PhysX/PxRigidDynamic.h"
#include "Platform/PhysX/PxScene.h"
#include "Platform/PhysX/internal/BulletConversions.h"
#include "Platform/PhysX/internal/BulletShapes.h"
#include "Platform/PhysX/internal/KitServices.h"
#include "Platform/PhysX/internal/SceneSimulation.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <algorithm>

namespace physx
{
void PxActor::release()
{
    // The scene must let go of the actor while its shapes still exist, because the destruction
    // below ends them too.
    if (m_Scene != nullptr)
        m_Scene->removeActor(*this, true);
    kit::Destroy(this);
}

void PxActor::setActorFlag(PxActorFlag::Enum flag, bool value)
{
    PxActorFlags flags = m_ActorFlags;
    if (value)
        flags.set(flag);
    else
        flags.clear(flag);
    // Goes through setActorFlags on a copy, so the change hook runs only if the flag really
    // changed.
    setActorFlags(flags);
}

void PxActor::setActorFlags(PxActorFlags flags)
{
    const PxActorFlags previous = m_ActorFlags;
    m_ActorFlags = flags;
    // The new flags are already stored when the hook runs, so it can compare them with the
    // previous ones; setting equal flags does not call it.
    if (!(previous == flags))
        actorFlagsChanged(previous);
}

PxRigidActor::PxRigidActor(PxActorType::Enum type, const PxTransform& pose)
    : PxActor(type), m_Id(kit::NextObjectId()), m_GlobalPose(pose)
{
}

PxRigidActor::~PxRigidActor()
{
    for (PxShape* shape : m_Shapes)
        kit::Destroy(shape);
}

void PxRigidActor::setGlobalPose(const PxTransform& pose, bool autowake)
{
    if (!pose.isSane())
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER, "PxRigidActor::setGlobalPose: pose is not valid.");
        return;
    }
    if (m_Scene != nullptr &&
        m_Scene->refuseWhileSimulating("PxRigidActor::setGlobalPose", __FILE__, __LINE__))
        return;
    m_GlobalPose = pose.getNormalized();
    // Without this, the next getGlobalPose would fetch the simulated pose and overwrite the one
    // just set.
    m_PoseStale = false;
    poseChanged(autowake);
}

PxShape* PxRigidActor::createShape(const PxGeometry& geometry, const PxMaterial& material, PxShapeFlags flags)
{
    if (!IsValidGeometry(geometry))
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER, "PxRigidActor::createShape: the geometry is not a box, "
                                                   "sphere, capsule or cooked mesh of valid size.");
        return nullptr;
    }
    // The type test has to come before the cast to PxRigidDynamic, which is valid only for a
    // dynamic actor. A mesh without the simulation flag, for queries say, is accepted on any
    // actor.
    if (geometry.getType() == PxGeometryType::eTRIANGLEMESH && flags.isSet(PxShapeFlag::eSIMULATION_SHAPE) &&
        getType() == PxActorType::eRIGID_DYNAMIC && !static_cast<const PxRigidDynamic&>(*this).isKinematic())
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER, "PxRigidActor::createShape: a triangle mesh can only be a "
                                                   "simulation shape of a static or kinematic actor.");
        return nullptr;
    }
    if (flags.isSet(PxShapeFlag::eTRIGGER_SHAPE) && flags.isSet(PxShapeFlag::eSIMULATION_SHAPE))
    {
        PX_REPORT(
            PxErrorCode::eINVALID_PARAMETER,
            "PxRigidActor::createShape: a shape cannot be a simulation shape and a trigger shape at once.");
        return nullptr;
    }
    // Tested before anything is built, so a refusal leaves nothing to clean up.
    if (m_Scene != nullptr && m_Scene->refuseWhileSimulating("PxRigidActor::createShape", __FILE__, __LINE__))
        return nullptr;
    PxShape* shape = kit::Create<PxShape>("PxShape", *this, geometry, const_cast<PxMaterial&>(material),
                                          flags, kit::CreateBulletShape(geometry));
    if (shape == nullptr)
        return nullptr;
    // The shape joins the list before the hook runs, so a hook that walks m_Shapes finds it.
    m_Shapes.push_back(shape);
    shapeAdded(*shape);
    return shape;
}

void PxRigidActor::detachShape(PxShape& shape, bool wakeOnLostTouch)
{
    auto it = std::find(m_Shapes.begin(), m_Shapes.end(), &shape);
    if (it == m_Shapes.end())
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER,
                  "PxRigidActor::detachShape: the shape is not attached to this actor.");
        return;
    }
    if (m_Scene != nullptr && m_Scene->refuseWhileSimulating("PxRigidActor::detachShape", __FILE__, __LINE__))
        return;
    // The hook runs while the shape is still listed and knows its actor; only then is it unlisted,
    // cut loose and destroyed. The caller's reference is dead afterwards.
    shapeRemoving(shape, wakeOnLostTouch);
    // Searches afresh instead of keeping the iterator across the virtual call, which would be
    // invalid had the list changed meanwhile.
    m_Shapes.erase(std::find(m_Shapes.begin(), m_Shapes.end(), &shape));
    shape.detachFromActor();
    kit::Destroy(&shape);
}

PxU32 PxRigidActor::getShapes(PxShape** userBuffer, PxU32 bufferSize, PxU32 startIndex) const
{
    // With 5 shapes, startIndex 3 and room for 4, two are written; a start past the end writes
    // none and answers 0.
    PxU32 written = 0;
    for (PxU32 index = startIndex; index < m_Shapes.size() && written < bufferSize; ++index)
        userBuffer[written++] = m_Shapes[index];
    return written;
}

void PxRigidStatic::poseChanged(bool)
{
    if (m_Scene == nullptr)
        return;
    for (PxShape* shape : m_Shapes)
        shapeMoved(*shape);
}

void PxRigidStatic::shapeAdded(PxShape& shape)
{
    if (m_Scene != nullptr)
        m_Scene->simulation().placeShape(shape);
}

void PxRigidStatic::shapeRemoving(PxShape& shape, bool wakeOnLostTouch)
{
    if (m_Scene == nullptr)
        return;
    // The simulation hears of the departure first, while the shape is still placed, and only then
    // takes it out.
    m_Scene->simulation().shapeLeaving(shape, wakeOnLostTouch, false);
    m_Scene->simulation().unplaceShape(shape);
}

void PxRigidStatic::shapeChanged(PxShape& shape, btCollisionShape* retiredShape)
{
    if (m_Scene != nullptr)
    {
        // Taking the shape out and placing it again makes the simulation pick up its new geometry
        // or flags.
        m_Scene->simulation().unplaceShape(shape);
        m_Scene->simulation().placeShape(shape);
    }
    // Comes last, so that the shape has been placed anew before its old Bullet shape goes. It also
    // runs without a scene, and deleting null does nothing.
    delete retiredShape;
}

void PxRigidStatic::shapeMoved(PxShape& shape)
{
    // A shape without a standalone object has nothing to move. m_Scene is used untested below, so
    // such an object may exist only while the actor is in a scene.
    if (btCollisionObject* object = shape.standaloneObject())
    {
        object->setWorldTransform(kit::ToBullet(shape.worldPose()));
        // The bounds follow from the transform, so they are refreshed after it is set; otherwise
        // the object would still be looked for at its old place.
        m_Scene->simulation().refreshBounds(*object);
    }
}
} // namespace physx
