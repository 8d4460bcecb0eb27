// The kit's character controllers beside the same moves written by hand on Bullet: 100 controllers, each
// moved once per frame for 200 frames across a floor with low steps and walls. The kit side moves them with
// PxController::move; the hand-written side keeps each capsule as a Bullet collision object and runs the
// same passes (step lift, sideways slides, the fall) with btCollisionWorld::convexSweepTest on a world of the
// same boxes. The two sides alternate in one process; each round builds its world afresh and times only the
// moves. Both sides print where the controllers ended, which must agree.
#include "Platform/PhysX/PxControllerManager.h"
#include "Platform/PhysX/PxFoundation.h"
#include "Platform/PhysX/PxMaterial.h"
#include "Platform/PhysX/PxPhysics.h"
#include "Platform/PhysX/PxRigidDynamic.h"
#include "Platform/PhysX/PxScene.h"
#include "Platform/PhysX/bench/KitBenchCallbacks.h"
#include "Runtime/foundation/bench/BenchmarkFigures.h"

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
using namespace physx;
using namespace kit_bench;

// The controllers stand in a square grid, so this is squared to get their number: 10 gives 100.
constexpr int kControllersPerSide = 10;
constexpr int kFrames = 200;
constexpr int kRounds = 11;
constexpr double kTarget = 1.5;
constexpr float kRadius = 0.3f;
constexpr float kCylinder = 1.4f;
constexpr float kSkin = 0.08f;
constexpr float kStepOffset = 0.3f;
// Compared with the up part of a unit contact normal, so it is the cosine of the steepest slope
// that still carries a controller, here 45 degrees.
constexpr float kSlopeLimit = 0.70710677f;
// Shorter lifts, slides and falls are dropped. This also ends the slide loops and keeps a
// zero-length direction from being normalized.
constexpr float kMinDistance = 0.001f;
constexpr float kSpeed = 0.1f;
constexpr float kFall = 0.05f;
constexpr float kSpacing = 3.0f;
constexpr int kMaxSlides = 8;
// A normal whose up part is no larger than this is treated as that of a vertical wall or an
// overhang, not of a slope.
constexpr float kWallUpPart = 1e-3f;

struct Box
{
    btVector3 centre;
    btVector3 half;
};

// The floor, a row of low steps (climbed) and walls (slid along) across the field.
std::vector<Box> FieldBoxes()
{
    // The floor's centre lies half its thickness below zero, which puts its top at y = 0.
    std::vector<Box> boxes{{btVector3(0.0f, -0.5f, 0.0f), btVector3(60.0f, 0.5f, 60.0f)}};
    for (int row = -3; row <= 3; ++row)
    {
        // For rows -3 to 3 the steps lie at x = -16.5 to 19.5 with their tops at 0.2, below
        // kStepOffset, so they can be climbed. The walls lie at z = -13.5 to 22.5 and reach up to
        // 2.0, far above it.
        boxes.push_back({btVector3(6.0f * row + 1.5f, 0.1f, 0.0f), btVector3(1.0f, 0.1f, 20.0f)});
        boxes.push_back({btVector3(0.0f, 1.0f, 6.0f * row + 4.5f), btVector3(8.0f, 1.0f, 0.3f)});
    }
    return boxes;
}

// Places the capsule's centre so that nothing overlaps at the start. Index 37 gives x = 2 and z =
// -2, hence (6.0, 1.381, -5.3). The capsule's foot is then at 0.381, which clears a step's top at
// 0.2 by more than the skin, and no start is nearer than 0.5 to a wall's face, against a swept
// radius of 0.38.
btVector3 StartOf(int index)
{
    const int x = index % kControllersPerSide - kControllersPerSide / 2;
    const int z = index / kControllersPerSide - kControllersPerSide / 2;
    return btVector3(kSpacing * x, 0.3f + kCylinder * 0.5f + kRadius + kSkin + 0.001f, kSpacing * z + 0.7f);
}

// Each controller walks its own heading, turning back every 50 frames, while falling.
btVector3 MotionOf(int index, int frame)
{
    const float heading = 0.7f * static_cast<float>(index);
    // Integer division makes the sign positive for frames 0 to 49 and 100 to 149 and negative for
    // the rest, so each controller asks for 5 units out and 5 back, twice. Where it ends therefore
    // depends on what blocked it on the way.
    const float sign = (frame / 50) % 2 == 0 ? 1.0f : -1.0f;
    return btVector3(std::cos(heading) * kSpeed * sign, -kFall, std::sin(heading) * kSpeed * sign);
}

// Seconds for the moves, and the controllers' mean end position (both sides must agree on the motion).
struct Round
{
    double seconds;
    btVector3 meanEnd;
};

// Builds the scene, times nothing but the moves, then reads the positions and tears the scene
// down. The scene is never simulated: the controllers are the only things that move. The
// dispatcher is a local that the scene refers to, so the scene has to be released before this
// returns.
Round RunKit(PxPhysics& physics, PxMaterial& material)
{
    InlineDispatcher dispatcher;
    PxSceneDesc description(physics.getTolerancesScale());
    description.filterShader = &SolidPairs;
    description.cpuDispatcher = &dispatcher;
    PxScene* scene = physics.createScene(description);
    std::vector<PxRigidStatic*> statics;
    for (const Box& box : FieldBoxes())
    {
        PxRigidStatic* actor =
            physics.createRigidStatic(PxTransform(PxVec3(box.centre.x(), box.centre.y(), box.centre.z())));
        actor->createShape(PxBoxGeometry(box.half.x(), box.half.y(), box.half.z()), material);
        scene->addActor(*actor);
        statics.push_back(actor);
    }
    PxControllerManager* manager = PxCreateControllerManager(*scene);
    std::vector<PxController*> controllers;
    for (int index = 0; index < kControllersPerSide * kControllersPerSide; ++index)
    {
        PxCapsuleControllerDesc made;
        const btVector3 start = StartOf(index);
        made.position = PxExtendedVec3(start.x(), start.y(), start.z());
        made.radius = kRadius;
        made.height = kCylinder;
        made.contactOffset = kSkin;
        made.stepOffset = kStepOffset;
        made.slopeLimit = kSlopeLimit;
        made.material = &material;
        controllers.push_back(manager->createController(made));
    }
    const PxControllerFilters filters;
    const double seconds = bench_figures::SecondsOf(
        [&]
        {
            for (int frame = 0; frame < kFrames; ++frame)
                for (size_t index = 0; index < controllers.size(); ++index)
                {
                    // Worked out inside the timed loop here and in RunBullet, so its cost falls on
                    // both sides alike.
                    const btVector3 motion = MotionOf(static_cast<int>(index), frame);
                    controllers[index]->move(PxVec3(motion.x(), motion.y(), motion.z()), kMinDistance,
                                             1.0f / 60.0f, filters);
                }
        });
    btVector3 sum(0.0f, 0.0f, 0.0f);
    for (PxController* controller : controllers)
        sum += btVector3(static_cast<float>(controller->getPosition().x),
                         static_cast<float>(controller->getPosition().y),
                         static_cast<float>(controller->getPosition().z));
    // The positions have been read by now; the manager goes before the scene it was created on.
    manager->release();
    for (PxRigidStatic* actor : statics)
        actor->release();
    scene->release();
    return {seconds, sum / static_cast<float>(controllers.size())};
}

// The closest contact that the cast moves into, other than with the caster itself.
struct ApproachingSweep : btCollisionWorld::ClosestConvexResultCallback
{
    // Normalizing the direction needs two different points. Callers of sweep ensure this by
    // skipping lengths below kMinDistance.
    ApproachingSweep(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestConvexResultCallback(from, to), direction((to - from).normalized()), caster(self)
    {
    }
    // Replaces the base class's test of collision groups: everything but the caster is an
    // obstacle, the other controllers' capsules included.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return proxy->m_clientObject != caster; }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        // A contact whose normal doesn't oppose the motion is ignored, and returning the present
        // closest fraction leaves the search as it was. Without this, a capsule touching the floor
        // could be stopped at once when moving sideways: normal (0, 1, 0) and direction (1, 0, 0)
        // give 0. No object here is rotated, so local and world normals agree.
        if (result.m_hitNormalLocal.dot(direction) >= 0.0f)
            return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    btVector3 direction;
    const btCollisionObject* caster;
};

// One controller's move written out on Bullet: the same passes as the kit's.
class HandWrittenController
{
public:
    // Sweeps use a capsule grown by the skin (radius 0.38), while the world holds the bare one
    // (0.3), so a controller comes to rest a skin's width away from obstacles. The world keeps a
    // pointer to m_Object, so a controller must stay at one address and must not outlive the
    // world.
    HandWrittenController(btCollisionWorld& world, const btVector3& start)
        : m_World(world), m_Sweeper(kRadius + kSkin, kCylinder), m_Body(kRadius, kCylinder), m_Position(start)
    {
        m_Object.setCollisionShape(&m_Body);
        m_Object.setWorldTransform(btTransform(btQuaternion::getIdentity(), start));
        m_World.addCollisionObject(&m_Object);
    }
    ~HandWrittenController() { m_World.removeCollisionObject(&m_Object); }

    const btVector3& position() const { return m_Position; }

    // Splits the motion into a vertical and a sideways part, lets pass work out the end position,
    // and only then commits it to the member and the collision object.
    void move(const btVector3& motion)
    {
        const btVector3 up(0.0f, 1.0f, 0.0f);
        const float vertical = motion.dot(up);
        const btVector3 side = motion - up * vertical;
        // The lift over low steps is used only when the controller isn't rising and really moves
        // sideways; otherwise a controller standing still would be raised and lowered on each
        // call.
        const bool stepping = vertical <= 0.0f && side.length() >= kMinDistance;
        bool steep = false;
        btVector3 end = pass(m_Position, vertical, side, stepping ? kStepOffset : 0.0f, steep);
        // The lifted pass came down on ground too steep to stand on, so its result is thrown away
        // and the move is repeated from the same start without the lift. Otherwise the lift would
        // carry the controller up slopes beyond the limit.
        if (stepping && steep)
            end = pass(m_Position, vertical, side, 0.0f, steep);
        m_Position = end;
        m_Object.setWorldTransform(btTransform(btQuaternion::getIdentity(), m_Position));
        // Controllers move one after another, and later sweeps find this one through its box in
        // the broadphase, which must therefore follow the new position at once.
        m_World.updateSingleAabb(&m_Object);
    }

private:
    // The distance is measured along the sweep; normal and point have no value unless found is
    // set.
    struct Contact
    {
        bool found = false;
        float distance = 0.0f;
        btVector3 normal;
        btVector3 point;
    };

    // Expects a unit direction. Bullet reports the hit as a fraction of the path, so a fraction of
    // 0.25 over a length of 0.1 becomes a distance of 0.025.
    Contact sweep(const btVector3& from, const btVector3& direction, float length) const
    {
        const btVector3 to = from + direction * length;
        ApproachingSweep callback(from, to, &m_Object);
        m_World.convexSweepTest(&m_Sweeper, btTransform(btQuaternion::getIdentity(), from),
                                btTransform(btQuaternion::getIdentity(), to), callback);
        Contact contact;
        if (!callback.hasHit())
            return contact;
        contact.found = true;
        contact.distance = callback.m_closestHitFraction * length;
        contact.normal = callback.m_hitNormalWorld.normalized();
        contact.point = callback.m_hitPointWorld;
        return contact;
    }

    // Goes up, then sideways, then down, and returns where the capsule ends without changing the
    // controller, so move can call it twice from the same start. steep reports whether the fall
    // first met ground beyond the slope limit.
    btVector3 pass(const btVector3& start, float vertical, const btVector3& side, float lift,
                   bool& steep) const
    {
        const btVector3 up(0.0f, 1.0f, 0.0f);
        btVector3 position = start;
        // The bottom of the bare capsule before any lift. Contact heights are measured from here,
        // so the lift doesn't make a high obstacle look low.
        const float foot = start.y() - (kCylinder * 0.5f + kRadius);
        const float upLength = vertical > 0.0f ? vertical : lift;
        float risen = 0.0f;
        if (upLength >= kMinDistance)
        {
            const Contact contact = sweep(position, up, upLength);
            // Keeps the rise really achieved, which a ceiling may cut short, because the fall has
            // to take back exactly this much.
            risen = contact.found ? contact.distance : upLength;
            position += up * risen;
        }
        btVector3 remaining = side;
        for (int slide = 0; slide < kMaxSlides; ++slide)
        {
            const float length = remaining.length();
            if (length < kMinDistance)
                break;
            const btVector3 direction = remaining / length;
            const Contact contact = sweep(position, direction, length);
            if (!contact.found)
            {
                position += remaining;
                break;
            }
            position += direction * contact.distance;
            remaining = direction * (length - contact.distance);
            btVector3 plane = contact.normal;
            // A contact may be walked up only if it is flat enough and lies no more than the step
            // offset above the starting foot.
            const bool climbable = plane.y() > kWallUpPart && plane.y() >= kSlopeLimit &&
                                   contact.point.y() - foot <= kStepOffset;
            if (!climbable)
            {
                // The normal of an obstacle that can't be climbed is made level, so sliding along
                // it gains no height: (-0.8, 0.6, 0) becomes (-1, 0, 0). A normal with almost no
                // level part, such as a ceiling's, is kept, since normalizing it would divide by
                // nearly zero.
                const btVector3 level(plane.x(), 0.0f, plane.z());
                if (level.length() > kWallUpPart)
                    plane = level.normalized();
            }
            // Takes out the part that runs into the plane and keeps the part along it: (0.06, 0,
            // 0.08) against a normal of (-1, 0, 0) leaves (0, 0, 0.08).
            remaining -= plane * remaining.dot(plane);
            // Stops once the slide no longer makes headway in the requested direction, which keeps
            // the capsule from bouncing back and forth in a corner.
            if (remaining.dot(side) <= 0.0f)
                break;
        }
        steep = false;
        // Undoes the lift and adds the requested fall: a rise of 0.3 with a vertical part of -0.05
        // gives 0.35. A move upwards gets 0, so the loop below ends at once and the height is
        // kept.
        const float downLength = vertical > 0.0f ? 0.0f : risen - vertical;
        remaining = -up * downLength;
        for (int slide = 0; slide < kMaxSlides; ++slide)
        {
            const float left = remaining.length();
            if (left < kMinDistance)
                break;
            const btVector3 direction = remaining / left;
            const Contact contact = sweep(position, direction, left);
            if (!contact.found)
            {
                position += remaining;
                break;
            }
            position += direction * contact.distance;
            const float upPart = contact.normal.y();
            // Ground within the slope limit ends the fall; the rest of the drop is discarded
            // instead of becoming a slide downhill.
            if (upPart > kWallUpPart && upPart >= kSlopeLimit)
                break;
            // Only the first contact of the fall decides this, and a vertical wall doesn't count.
            // Later contacts come from sliding down.
            if (slide == 0 && upPart > kWallUpPart)
                steep = true;
            remaining = direction * (left - contact.distance);
            // On steep ground or against a wall, the rest of the fall is turned along the surface,
            // and it goes on only while it still points down.
            remaining -= contact.normal * remaining.dot(contact.normal);
            if (remaining.y() >= 0.0f)
                break;
        }
        return position;
    }

    btCollisionWorld& m_World;
    btCapsuleShape m_Sweeper;
    btCapsuleShape m_Body;
    btCollisionObject m_Object;
    btVector3 m_Position;
};

// Uses a plain collision world without dynamics, since only sweeps are needed. The shapes, objects
// and controllers are declared after the world and die before it, so they have to be taken out of
// it by hand at the end.
Round RunBullet()
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    const std::vector<Box> boxes = FieldBoxes();
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (const Box& box : boxes)
    {
        shapes.push_back(std::make_unique<btBoxShape>(box.half));
        objects.push_back(std::make_unique<btCollisionObject>());
        objects.back()->setCollisionShape(shapes.back().get());
        objects.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), box.centre));
        world.addCollisionObject(objects.back().get());
    }
    // Held by pointer so that growing the vector doesn't move a controller whose collision object
    // the world already points to.
    std::vector<std::unique_ptr<HandWrittenController>> controllers;
    for (int index = 0; index < kControllersPerSide * kControllersPerSide; ++index)
        controllers.push_back(std::make_unique<HandWrittenController>(world, StartOf(index)));
    const double seconds = bench_figures::SecondsOf(
        [&]
        {
            for (int frame = 0; frame < kFrames; ++frame)
                for (size_t index = 0; index < controllers.size(); ++index)
                    controllers[index]->move(MotionOf(static_cast<int>(index), frame));
        });
    btVector3 sum(0.0f, 0.0f, 0.0f);
    for (const auto& controller : controllers)
        sum += controller->position();
    const btVector3 mean = sum / static_cast<float>(controllers.size());
    // Runs the destructors that remove the controllers' objects from the world, before the boxes
    // are removed in turn.
    controllers.clear();
    for (const auto& object : objects)
        world.removeCollisionObject(object.get());
    return {seconds, mean};
}
} // namespace

int main()
{
    // The foundation is given both callbacks, so they are declared first and outlive it.
    PlainAllocator allocator;
    PrintingErrors errors;
    PxFoundation* foundation = PxCreateFoundation(PX_PHYSICS_VERSION, allocator, errors);
    PxPhysics* physics = PxCreatePhysics(PX_PHYSICS_VERSION, *foundation, PxTolerancesScale());
    PxMaterial* material = physics->createMaterial(0.6f, 0.6f, 0.0f);

    // Overwritten in each round, so the line printed below shows the last round's positions.
    btVector3 kitEnd;
    btVector3 bulletEnd;
    const std::vector<std::vector<double>> seconds =
        bench_figures::Alternate(kRounds, {[&]
                                           {
                                               const Round round = RunKit(*physics, *material);
                                               kitEnd = round.meanEnd;
                                               return round.seconds;
                                           },
                                           [&]
                                           {
                                               const Round round = RunBullet();
                                               bulletEnd = round.meanEnd;
                                               return round.seconds;
                                           }});
    // The count of 100 is part of the text and has to be changed together with
    // kControllersPerSide.
    std::printf("100 controllers, %d frames of one move each, %d alternated rounds\n", kFrames, kRounds);
    std::printf("mean end: kit (%.3f, %.3f, %.3f), hand-written (%.3f, %.3f, %.3f)\n", kitEnd.x(), kitEnd.y(),
                kitEnd.z(), bulletEnd.x(), bulletEnd.y(), bulletEnd.z());
    // The two series follow the order of the functions given to Alternate: index 0 is the kit and
    // index 1 the hand-written side. The factor 1e3 turns seconds into milliseconds.
    bench_figures::PrintRatioFigure("character moves kit / hand-written Bullet", seconds[0], seconds[1], 1e3,
                                    "ms", kTarget);

    material->release();
    physics->release();
    foundation->release();
    return 0;
}
