/*
 * Moves a capsule controller through the scene by sweeps instead of by simulation. A move splits
 * the displacement into a part along the up direction and a sideways part, gathers what lies near,
 * and runs an up, a sideways and a down pass over it. A sideways move may be lifted by the step
 * offset first, and is run again without the lift if it came down on too steep a surface. The
 * result is added to the controller's position, the actor is placed there, and the contacts go to
 * the report callback. The setters for position, radius and height refuse bad values and keep the
 * actor in line with the controller.
 */
#include "Platform/PhysX/PxController.h"
#include "Platform/PhysX/PxControllerManager.h"
#include "Platform/PhysX/PxRigidDynamic.h"
#include "Platform/PhysX/PxScene.h"
#include "Platform/PhysX/PxShape.h"
#include "Platform/PhysX/internal/BulletConversions.h"
#include "Platform/PhysX/internal/ControllerSweeps.h"
#include "Platform/PhysX/internal/KitServices.h"
#include "Platform/PhysX/internal/SceneSimulation.h"

#include <cmath>
#include <vector>

namespace physx
{
namespace
{
// Slides along what the capsule meets end after this many contacts of one pass.
constexpr int kMaxSlides = 8;
// A normal whose up part is not above this is a wall, however the slope limit reads.
constexpr PxReal kWallUpPart = 1e-3f;

struct MoveContact
{
    kit::SweepContact contact;
    PxVec3 direction;
    // The length the sweep was asked for, not the distance at which it met the contact.
    PxReal length = 0.0f;
};

// One try of a move: where the capsule ends, what it touched and where.
struct MoveOutcome
{
    PxVec3 position;
    PxControllerCollisionFlags flags;
    std::vector<MoveContact> contacts;
    // The down pass first came to rest on a surface steeper than the slope limit.
    bool landedOnSteepSurface = false;
};

// The sweeps of one move, with what stays the same across its passes.
class MoveSweeper
{
public:
    // Keeps references to the surroundings, the filters and the filter data, so these must outlive
    // the sweeper. The swept capsule is wider than the controller by the contact offset, which
    // leaves that gap to whatever stops it; the foot drop uses the bare radius.
    MoveSweeper(const PxController& controller, const kit::ControllerSurroundings& surroundings,
                const PxControllerFilters& filters, const PxFilterData& filterData, PxReal minDistance)
        : m_Up(controller.getUpDirection()), m_SlopeLimit(controller.getSlopeLimit()),
          m_StepOffset(controller.getStepOffset()), m_MinDistance(minDistance),
          m_Capsule(controller.getRadius() + controller.getContactOffset(), controller.getHeight()),
          m_Rotation(kit::ControllerUprightRotation(controller.getUpDirection())),
          m_Surroundings(surroundings), m_Filters(filters), m_FilterData(filterData),
          m_FootDrop(controller.getHeight() * 0.5f + controller.getRadius())
    {
    }

    // Runs the passes from the given start. It changes nothing in the sweeper, so a move can be
    // tried again with another lift.
    MoveOutcome run(const PxVec3& start, PxReal vertical, const PxVec3& side, PxReal lift) const
    {
        MoveOutcome outcome;
        outcome.position = start;
        // Taken before any lift, so that the step offset is measured from where the feet stood and
        // not from the raised capsule.
        const PxReal footHeight = (start - m_Up * m_FootDrop).dot(m_Up);

        const PxReal upLength = vertical > 0.0f ? vertical : lift;
        PxReal risen = 0.0f;
        if (upLength >= m_MinDistance && upLength > 0.0f)
        {
            const kit::SweepContact contact = sweep(outcome, m_Up, upLength);
            risen = contact.found ? contact.distance : upLength;
            outcome.position += m_Up * risen;
            // Something met during a mere step lift limits the rise but does not count as a
            // collision above.
            if (contact.found && vertical > 0.0f)
                outcome.flags |= PxControllerCollisionFlag::eCOLLISION_UP;
        }

        slideSideways(outcome, side, footHeight);

        // Takes back the height actually gained and adds the downward motion. With vertical -0.1
        // and a lift of 0.5 stopped at 0.3, the capsule goes down by 0.3 + 0.1 = 0.4. An upward
        // move has no down pass.
        const PxReal downLength = vertical > 0.0f ? 0.0f : risen - vertical;
        if (downLength >= m_MinDistance && downLength > 0.0f)
            fall(outcome, downLength);
        return outcome;
    }

private:
    // The slope limit is the cosine of the steepest walkable angle: with a limit of 0.7, a normal
    // with an up part of 0.8 is walkable and one of 0.6 is not. The separate wall threshold
    // matters when the limit is 0, which would otherwise admit vertical walls.
    bool isWalkable(const PxVec3& normal) const
    {
        const PxReal upPart = normal.dot(m_Up);
        return upPart > kWallUpPart && upPart >= m_SlopeLimit;
    }

    kit::SweepContact sweep(MoveOutcome& outcome, const PxVec3& direction, PxReal length) const
    {
        kit::SweepContact contact = m_Surroundings.sweep(m_Capsule, m_Rotation, outcome.position, direction,
                                                         length, m_Filters, m_FilterData);
        // Each contact is recorded in sweep order, whichever pass met it; the later report relies
        // on that order.
        if (contact.found)
            outcome.contacts.push_back({contact, direction, length});
        return contact;
    }

    // Sideways the capsule slides along walls, and along walkable slopes met within the step offset of its
    // feet (which it thereby climbs).
    void slideSideways(MoveOutcome& outcome, const PxVec3& motion, PxReal footHeight) const
    {
        PxVec3 remaining = motion;
        for (int slide = 0; slide < kMaxSlides; ++slide)
        {
            const PxReal length = remaining.magnitude();
            // The second test guards the division below when the minimum distance is 0.
            if (length < m_MinDistance || length <= 0.0f)
                return;
            const PxVec3 direction = remaining / length;
            const kit::SweepContact contact = sweep(outcome, direction, length);
            if (!contact.found)
            {
                outcome.position += remaining;
                return;
            }
            outcome.position += direction * contact.distance;
            remaining = direction * (length - contact.distance);
            PxVec3 plane = contact.normal;
            // Both conditions count: a walkable slope touched higher above the feet than the step
            // offset is treated as a wall.
            const bool climbable =
                isWalkable(contact.normal) && contact.point.dot(m_Up) - footHeight <= m_StepOffset;
            if (!climbable)
            {
                outcome.flags |= PxControllerCollisionFlag::eCOLLISION_SIDES;
                // Uses only the level part of the normal, so that sliding cannot push the capsule
                // up a steep slope. A normal of 0.6 sideways and 0.8 up, under a limit of 0.9,
                // becomes fully sideways. If hardly any level part is left, the normal stays as it
                // is, since normalizing it would give an unreliable direction.
                const PxVec3 level = plane - m_Up * plane.dot(m_Up);
                if (level.magnitude() > kWallUpPart)
                    plane = level.getNormalized();
            }
            // Removes the part of the motion that goes into the surface. A remainder of (1, 0, 1)
            // against the normal (-1, 0, 0) becomes (0, 0, 1).
            remaining -= plane * remaining.dot(plane);
            // Ends the pass when nothing is left or the slide would turn against the wanted
            // motion, which keeps the capsule from bouncing back and forth in a corner.
            if (remaining.dot(motion) <= 0.0f)
                return;
        }
    }

    // Down the capsule stops on walkable ground and slides down what is steeper.
    void fall(MoveOutcome& outcome, PxReal length) const
    {
        PxVec3 remaining = -m_Up * length;
        for (int slide = 0; slide < kMaxSlides; ++slide)
        {
            const PxReal left = remaining.magnitude();
            if (left < m_MinDistance || left <= 0.0f)
                return;
            const PxVec3 direction = remaining / left;
            const kit::SweepContact contact = sweep(outcome, direction, left);
            if (!contact.found)
            {
                outcome.position += remaining;
                return;
            }
            outcome.position += direction * contact.distance;
            // Steep ground sets this flag too; only walls and surfaces facing down do not.
            if (contact.normal.dot(m_Up) > kWallUpPart)
                outcome.flags |= PxControllerCollisionFlag::eCOLLISION_DOWN;
            if (isWalkable(contact.normal))
                return;
            // Only the first contact counts: a steep surface reached after sliding off another one
            // does not cancel the step.
            if (slide == 0 && contact.normal.dot(m_Up) > kWallUpPart)
                outcome.landedOnSteepSurface = true;
            remaining = direction * (left - contact.distance);
            // Leaves the part that runs down the slope. For a remainder of 1 straight down and a
            // normal of 0.8 sideways and 0.6 up, it is 0.48 sideways and 0.64 down. Once nothing
            // points down any more, the pass ends.
            remaining -= contact.normal * remaining.dot(contact.normal);
            if (remaining.dot(m_Up) >= 0.0f)
                return;
        }
    }

    PxVec3 m_Up;
    PxReal m_SlopeLimit;
    PxReal m_StepOffset;
    PxReal m_MinDistance;
    btCapsuleShape m_Capsule;
    btQuaternion m_Rotation;
    const kit::ControllerSurroundings& m_Surroundings;
    const PxControllerFilters& m_Filters;
    const PxFilterData& m_FilterData;
    PxReal m_FootDrop;
};

// The box the whole move can reach: the capsule's box at the start widened by every pass's length, then
// grown by the volume growth factor about its centre.
PxBounds3 MoveVolume(const PxVec3& centre, PxReal radius, PxReal height, PxReal contactOffset, PxReal reach,
                     PxReal growth)
{
    // The same extent is used on all three axes, so the box holds the capsule whatever its up
    // direction. Height 1, radius 0.5, offset 0.1, reach 0.9 and growth 1.5 give (0.5 + 0.5 + 0.1
    // + 0.9) * 1.5 = 3.
    const PxReal extent = (height * 0.5f + radius + contactOffset + reach) * growth;
    PxBounds3 box;
    box.minimum = centre - PxVec3(extent);
    box.maximum = centre + PxVec3(extent);
    return box;
}

// Each shape and each controller once per move, in the order the move met them.
void ReportContacts(PxController& controller, PxUserControllerHitReport& report,
                    const std::vector<MoveContact>& contacts)
{
    // Candidates are told apart by address. A linear search is enough, as one run records at most
    // 1 + 8 + 8 = 17 contacts. The first contact with a candidate supplies the point, normal and
    // direction reported.
    std::vector<const kit::SweepCandidate*> reported;
    for (const MoveContact& touched : contacts)
    {
        const kit::SweepCandidate* candidate = touched.contact.candidate;
        bool seen = false;
        for (const kit::SweepCandidate* earlier : reported)
            seen = seen || earlier == candidate;
        if (seen)
            continue;
        reported.push_back(candidate);
        PxControllerHit hit;
        hit.controller = &controller;
        hit.worldPos = toExtended(touched.contact.point);
        hit.worldNormal = touched.contact.normal;
        hit.dir = touched.direction;
        hit.length = touched.length;
        if (candidate->controller != nullptr)
        {
            PxControllersHit controllersHit;
            // Copies just the common base part of the hit; the field that names the other party is
            // set after it.
            static_cast<PxControllerHit&>(controllersHit) = hit;
            controllersHit.other = candidate->controller;
            report.onControllerHit(controllersHit);
            continue;
        }
        PxControllerShapeHit shapeHit;
        static_cast<PxControllerHit&>(shapeHit) = hit;
        shapeHit.shape = candidate->shape;
        shapeHit.actor = candidate->shape->getActor();
        report.onShapeHit(shapeHit);
    }
}

// The actor's capsule lies along X; this turns it onto the up direction.
PxQuat ActorRotation(const PxVec3& up)
{
    const PxVec3 along(1.0f, 0.0f, 0.0f);
    const PxReal cosine = along.dot(up);
    // Near the opposite direction the cross product and 1 + cosine both approach zero and cannot
    // be normalized, so a half turn about Y is used.
    if (cosine < -0.9999f)
        return PxQuat(0.0f, 1.0f, 0.0f, 0.0f);
    const PxVec3 axis = along.cross(up);
    // Adding 1 to the cosine yields the half-angle rotation once normalized. For up (0, 1, 0) the
    // cross product is (0, 0, 1) and the cosine 0, which gives a quarter turn about Z.
    return PxQuat(axis.x, axis.y, axis.z, 1.0f + cosine).getNormalized();
}
} // namespace

// A NaN in any of the numbers fails its comparison and so makes the description invalid. The step
// may be at most the capsule's full height: radius 0.5 and height 1 allow 2. Of the climbing and
// non-walkable modes, one each is accepted.
bool PxCapsuleControllerDesc::isValid() const
{
    const bool finitePosition =
        std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z);
    return finitePosition && upDirection.isFinite() && std::fabs(upDirection.magnitude() - 1.0f) < 1e-3f &&
           radius > 0.0f && height > 0.0f && contactOffset > 0.0f && stepOffset >= 0.0f &&
           stepOffset <= 2.0f * radius + height && slopeLimit >= 0.0f && slopeLimit <= 1.0f &&
           scaleCoeff > 0.0f && scaleCoeff <= 1.0f && volumeGrowth >= 1.0f && density > 0.0f &&
           material != nullptr && nonWalkableMode == PxControllerNonWalkableMode::ePREVENT_CLIMBING &&
           climbingMode == PxCapsuleClimbingMode::eCONSTRAINED;
}

// Radius and height are copied out of the description because the setters change them; the
// description keeps the initial values.
PxController::PxController(PxControllerManager& manager, const PxCapsuleControllerDesc& description,
                           PxRigidDynamic& actor)
    : userData(description.userData), m_Manager(manager), m_Description(description), m_Actor(&actor),
      m_Position(description.position), m_Radius(description.radius), m_Height(description.height)
{
}

PxController::~PxController() = default;

// The manager forgets the controller while it is still whole, then the actor goes. Destroying the
// controller comes last, since no member may be touched after it.
void PxController::release()
{
    m_Manager.forget(*this);
    m_Actor->release();
    kit::Destroy(this);
}

void PxController::placeActor()
{
    // The false argument keeps the placement from waking the actor.
    m_Actor->setGlobalPose(PxTransform(toVec3(m_Position), ActorRotation(m_Description.upDirection)), false);
}

void PxController::updateActorGeometry()
{
    PxShape* shape = nullptr;
    // The geometry takes half the height, and the scale coefficient, at most 1 in a valid
    // description, keeps the actor's capsule within the controller's. An actor without a shape is
    // left alone.
    if (m_Actor->getShapes(&shape, 1) == 1)
        shape->setGeometry(PxCapsuleGeometry(m_Radius * m_Description.scaleCoeff,
                                             m_Height * 0.5f * m_Description.scaleCoeff));
}

bool PxController::setPosition(const PxExtendedVec3& position)
{
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER, "PxController::setPosition: the position must be finite.");
        return false;
    }
    // A jump without any sweep: nothing checks whether the capsule fits at the new place.
    m_Position = position;
    placeActor();
    return true;
}

bool PxController::setRadius(PxReal radius)
{
    // Written as a negated comparison so that NaN is refused as well; radius <= 0 would let it
    // through.
    if (!(radius > 0.0f) || !std::isfinite(radius))
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER, "PxController::setRadius: the radius must be positive.");
        return false;
    }
    m_Radius = radius;
    updateActorGeometry();
    return true;
}

bool PxController::setHeight(PxReal height)
{
    if (!(height > 0.0f) || !std::isfinite(height))
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER, "PxController::setHeight: the height must be positive.");
        return false;
    }
    // The centre stays where it is, so going from height 1 to 2 puts the feet 0.5 lower. A caller
    // that wants them to stay on the ground has to move the controller too.
    m_Height = height;
    updateActorGeometry();
    return true;
}

// The unnamed third parameter has no effect. Empty flags are returned for a refused move as well
// as for one that touched nothing.
PxControllerCollisionFlags PxController::move(const PxVec3& disp, PxReal minDist, PxReal,
                                              const PxControllerFilters& filters)
{
    if (!disp.isFinite())
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER, "PxController::move: the displacement must be finite.");
        return PxControllerCollisionFlags();
    }
    PxScene& scene = m_Manager.getScene();
    if (scene.refuseWhileSimulating("PxController::move", __FILE__, __LINE__))
        return PxControllerCollisionFlags();
    // Has to come before the gather, which reads the scene for this move.
    scene.simulation().synchronizeForQueries();

    // The caller's filter data wins, then the query data of the actor's first shape, then the
    // default.
    PxFilterData filterData;
    if (filters.mFilterData != nullptr)
        filterData = *filters.mFilterData;
    else if (PxShape* shape = nullptr; m_Actor->getShapes(&shape, 1) == 1)
        filterData = shape->getQueryFilterData();

    const PxVec3& up = m_Description.upDirection;
    const PxReal vertical = disp.dot(up);
    // With up (0, 1, 0), a displacement of (3, -1, 0) gives vertical -1 and side (3, 0, 0).
    const PxVec3 side = disp - up * vertical;
    const PxReal stepOffset = m_Description.stepOffset;
    const PxVec3 start = toVec3(m_Position);

    // Gathered once for both tries, so the volume includes the step offset even if no step is
    // made.
    kit::ControllerSurroundings surroundings;
    surroundings.gather(*this,
                        MoveVolume(start, m_Radius, m_Height, m_Description.contactOffset,
                                   disp.magnitude() + stepOffset, m_Description.volumeGrowth),
                        filters, filterData);
    const MoveSweeper sweeper(*this, surroundings, filters, filterData, minDist);
    // No step lift for a rising move or for one whose sideways part is below the minimum distance.
    const bool stepping = vertical <= 0.0f && stepOffset > 0.0f && side.magnitude() >= minDist;
    MoveOutcome outcome = sweeper.run(start, vertical, side, stepping ? stepOffset : 0.0f);
    // Starts over from the same place without the lift, so that a step cannot carry the capsule
    // onto ground it may not climb. The first try's flags and contacts are dropped and never
    // reported.
    if (stepping && outcome.landedOnSteepSurface)
        outcome = sweeper.run(start, vertical, side, 0.0f);

    // Only the difference is added to the extended position. Storing the single-precision result
    // instead would round the position on every move far from the origin.
    const PxVec3 moved = outcome.position - start;
    m_Position = PxExtendedVec3(m_Position.x + moved.x, m_Position.y + moved.y, m_Position.z + moved.z);
    placeActor();
    // Called after the new position is stored and the actor placed, so the callback finds the
    // controller where the move ended.
    if (m_Description.reportCallback != nullptr)
        ReportContacts(*this, *m_Description.reportCallback, outcome.contacts);
    return outcome.flags;
}
} // namespace physx
