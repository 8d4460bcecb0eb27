// ParticleRenderer::Render: every particle of the emitter as one quad in camera space, written into a chunk
// of the device's dynamic vertex buffer and drawn with the pass the render loop has set.
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/BatchGeometryServices.h"
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/DynamicVBO.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/camera/RenderCameraList.h"
#include "Runtime/rendering/particles/ParticleEmitter.h"
#include "Runtime/rendering/particles/ParticleRenderer.h"
#include "Runtime/rendering/particles/ParticleVertex.h"
#include "Runtime/rendering/services/PropertyBlockServices.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr uint32_t kVerticesPerParticle = 4;
// Compared with a squared speed, so the limit is a speed of about 0.003 units per second.
constexpr float kMovingSpeedSquared = 1e-5f;
constexpr float kMinScreenLengthSquared = 1e-5f;
constexpr float kMinHorizontalLength = 1e-5f;
// Depth arrays of fewer bytes than this live on the stack.
constexpr size_t kStackDepthBytes = 2000;

// The largest drawn size at a camera-space depth: a share of the view's width at that depth (at every depth
// for an orthographic camera).
struct SizeLimit
{
    // The far plane's width times the allowed share. In perspective it shrinks in proportion to
    // the depth, which is negative in front of the camera: with a share of 50 and a far clip of
    // 100, a particle at z = -10 may be 5 wide.
    float farViewShare = 0.0f;
    float farClip = 1.0f;
    bool orthographic = false;

    float At(float z) const { return orthographic ? farViewShare : -z * farViewShare / farClip; }
};

// The frame table as a particle's age picks from it.
struct FramePicker
{
    // Usable only with a count of at least 1, since the modulo by 0 has no valid result;
    // QuadWriter tests this before it asks for a frame.
    const ParticleUVFrame* frames = nullptr;
    int32_t count = 0;
    // The frames played over a life: count x cycles, whole.
    double played = 0.0;

    // (1 - e) x played, truncated, modulo the count; e the share of life left, an invalid share counting as
    // 0.
    const ParticleUVFrame& For(const Particle& particle) const
    {
        float left = particle.energy / particle.startEnergy;
        left = left >= 0.0f ? std::min(left, 1.0f) : 0.0f;
        // With 4 frames and 2 cycles played is 8; a particle with a quarter of its life left gives
        // 0.75 * 8 = 6, and 6 modulo 4 picks frame 2.
        const double frame = std::fmod(std::trunc(static_cast<double>(1.0f - left) * played), count);
        return frames[static_cast<int32_t>(frame)];
    }
};

// Writes one particle's four vertices, corners Q0 to Q3, with the texture's top-left at Q0.
class QuadWriter
{
public:
    // Keeps a reference to the picker, which must outlive the writer. The vertex pointer only
    // moves forward, so the chunk must have room for four vertices for each call of Write.
    QuadWriter(void* vertices, const FramePicker& frames)
        : m_Vertex(static_cast<ParticleVertex*>(vertices)), m_Frames(frames)
    {
    }

    void Write(const Particle& particle, const Vector3f& q0, const Vector3f& q1, const Vector3f& q2,
               const Vector3f& q3)
    {
        // Without a frame table the quad shows the whole texture.
        float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
        if (m_Frames.count >= 1)
        {
            const ParticleUVFrame& frame = m_Frames.For(particle);
            u0 = frame.u;
            v0 = frame.v;
            u1 = frame.u + frame.width;
            v1 = frame.v + frame.height;
        }
        // Camera space looks along -z, so this normal points back at the viewer. Every mode writes
        // the same one, tilted quads included.
        const Vector3f normal(0.0f, 0.0f, 1.0f);
        *m_Vertex++ = {q0, normal, particle.color, Vector2f(u0, v1)};
        *m_Vertex++ = {q1, normal, particle.color, Vector2f(u1, v1)};
        *m_Vertex++ = {q2, normal, particle.color, Vector2f(u1, v0)};
        *m_Vertex++ = {q3, normal, particle.color, Vector2f(u0, v0)};
    }

private:
    ParticleVertex* m_Vertex;
    const FramePicker& m_Frames;
};

// Puts the particles in ascending order of camera depth (the farthest first) with the exchange sort that is
// cheap on the nearly sorted array of the previous frame; the array keeps the order.
void SortBackToFront(ParticleArray& particles, const Matrix4x4f& m)
{
    // Keeping the order in the emitter's own array is what makes the next frame's sort cheap: few
    // neighbours are out of place by then. On an unordered array the number of exchanges can grow
    // with the square of the count.
    const size_t n = particles.size();
    if (n < 2)
        return;
    // (2000 - 1) / 4 = 499 depths fit on the stack; 500 would take 2000 bytes and go to the
    // temporary allocation.
    constexpr size_t kStackDepths = (kStackDepthBytes - 1) / sizeof(float);
    float stackDepths[kStackDepths];
    dynamic_array<float> heapDepths(kMemTempAlloc);
    float* depth = stackDepths;
    if (n > kStackDepths)
    {
        heapDepths.resize(n);
        depth = heapDepths.data();
    }
    for (size_t i = 0; i < n; ++i)
    {
        const Vector3f& p = particles[i].position;
        // The matrix's translation is left out, because it adds the same amount to every depth and
        // cannot change the order.
        depth[i] = m.Get(2, 0) * p.x + m.Get(2, 1) * p.y + m.Get(2, 2) * p.z;
    }
    size_t i = 0;
    while (i + 1 < n)
    {
        // The strict comparison leaves equal depths in their order; exchanging them would make the
        // loop step back and forth forever.
        if (depth[i + 1] < depth[i])
        {
            // Depth and particle are exchanged together, so depth[i] goes on belonging to
            // particles[i].
            std::swap(depth[i], depth[i + 1]);
            std::swap(particles[i], particles[i + 1]);
            // After an exchange the smaller depth may belong still further forward, so the walk
            // goes back one pair. At the front that pair is settled and the walk resumes at 1.
            i = i == 0 ? 1 : i - 1;
        }
        else
            ++i;
    }
}

// The velocity a stretched quad follows (the camera's share taken off) and the stretch per unit of it.
struct Stretch
{
    Vector3f velocity;
    float scale = 0.0f;
};

Stretch StretchOf(const Particle& particle, const Vector3f& cameraVelocity, const ParticleRendererSettings& s)
{
    Stretch stretch;
    stretch.velocity = particle.velocity - cameraVelocity * s.cameraVelocityScale;
    const float speedSquared = SqrMagnitude(stretch.velocity);
    // The stretch then has the length speed * velocityScale + lengthScale * size. With speed 4,
    // size 0.5, velocityScale 0.1 and lengthScale 2 the scale is 0.35 and the length 1.4. A nearly
    // still particle keeps scale 0, which avoids a division by almost zero.
    if (speedSquared > kMovingSpeedSquared)
        stretch.scale = s.velocityScale + s.lengthScale * particle.size / std::sqrt(speedSquared);
    return stretch;
}

// Everything the corner formulas read besides the particle.
struct QuadFrame
{
    // Takes simulation space to camera space. The camera velocity, right and up below are combined
    // with particle values before this matrix applies, so they are not in camera space.
    Matrix4x4f m;
    Vector3f cameraVelocity;
    Vector3f right;
    Vector3f up;
    SizeLimit limit;
    const ParticleRendererSettings* settings = nullptr;
};

void WriteBillboard(QuadWriter& writer, const Particle& p, const QuadFrame& f, bool turned)
{
    const Vector3f c = f.m.MultiplyPoint3(p.position);
    // Half the edge, after the size has been cut to the limit at the particle's depth.
    const float h = std::min(p.size, f.limit.At(c.z)) * 0.5f;
    // The unrotated case saves a sine and a cosine per particle.
    if (!turned)
    {
        writer.Write(p, Vector3f(c.x - h, c.y + h, c.z), Vector3f(c.x + h, c.y + h, c.z),
                     Vector3f(c.x + h, c.y - h, c.z), Vector3f(c.x - h, c.y - h, c.z));
        return;
    }
    const float ex[4] = {-h, h, h, -h};
    const float ey[4] = {h, h, -h, -h};
    const float k = std::cos(p.rotation);
    const float sigma = std::sin(p.rotation);
    Vector3f q[4];
    for (int j = 0; j < 4; ++j)
    {
        const int next = (j + 1) % 4;
        // The next corner is this one turned by a quarter, so mixing the two by cosine and sine
        // rotates the square. At a rotation of pi / 2 corner Q0 lands where Q1 was.
        q[j] = Vector3f(c.x + k * ex[j] + sigma * ex[next], c.y + k * ey[j] + sigma * ey[next], c.z);
    }
    writer.Write(p, q[0], q[1], q[2], q[3]);
}

void WriteStretchedAhead(QuadWriter& writer, const Particle& p, const QuadFrame& f)
{
    const Stretch stretch = StretchOf(p, f.cameraVelocity, *f.settings);
    const Vector3f a = f.m.MultiplyPoint3(p.position);
    // The particle marks the near end of the stretch and the quad reaches ahead of it along the
    // velocity.
    const Vector3f b = f.m.MultiplyPoint3(p.position + stretch.velocity * stretch.scale);
    const float h = std::min(p.size, f.limit.At(b.z)) * 0.5f;
    float dx = b.x - a.x;
    float dy = b.y - a.y;
    float g = h;
    const float lengthSquared = dx * dx + dy * dy;
    // (-dy, dx) * g is the sideways offset of length h. For a stretch with almost no length on the
    // screen a fixed direction stands in, so h is not divided by almost zero.
    if (lengthSquared >= kMinScreenLengthSquared)
        g = h / std::sqrt(lengthSquared);
    else
    {
        dx = 1.0f;
        dy = 0.0f;
    }
    writer.Write(p, Vector3f(a.x - dy * g, a.y + dx * g, a.z), Vector3f(b.x - dy * g, b.y + dx * g, b.z),
                 Vector3f(b.x + dy * g, b.y - dx * g, b.z), Vector3f(a.x + dy * g, a.y - dx * g, a.z));
}

void WriteStretchedBehind(QuadWriter& writer, const Particle& p, const QuadFrame& f)
{
    const Stretch stretch = StretchOf(p, f.cameraVelocity, *f.settings);
    const Vector3f a = f.m.MultiplyPoint3(p.position);
    // Here the particle is the leading end and the quad trails behind it.
    const Vector3f b = f.m.MultiplyPoint3(p.position - stretch.velocity * stretch.scale);
    const float h = std::min(p.size, f.limit.At(b.z)) * 0.5f;
    // The x and y of a x (a - b): across the line of sight and the stretch.
    const float mx = a.y * (a.z - b.z) - a.z * (a.y - b.y);
    // The camera is the origin of this space, so a itself is the line of sight to the particle.
    const float my = a.z * (a.x - b.x) - a.x * (a.z - b.z);
    const float length = std::sqrt(mx * mx + my * my);
    // A particle without stretch has a equal to b and a length of 0. The test then gives a zero
    // offset, so the quad shrinks to a point instead of filling with NaN.
    const float ox = length != 0.0f ? mx * h / length : 0.0f;
    const float oy = length != 0.0f ? my * h / length : 0.0f;
    writer.Write(p, Vector3f(a.x + ox, a.y + oy, a.z), Vector3f(b.x + ox, b.y + oy, b.z),
                 Vector3f(b.x - ox, b.y - oy, b.z), Vector3f(a.x - ox, a.y - oy, a.z));
}

void WriteFlatSquare(QuadWriter& writer, const Particle& p, const QuadFrame& f, bool turned)
{
    const float centreDepth = f.m.MultiplyPoint3(p.position).z;
    // An unrotated square takes its limit at a depth farther away by half its diagonal, where a
    // perspective camera allows a larger size; a rotated one takes it at the centre.
    const float z = turned ? centreDepth : centreDepth - ParticleRenderer::kHalfDiagonal * p.size;
    const float h = std::min(p.size, f.limit.At(z)) * 0.5f;
    const Vector3f r = f.right * h;
    const Vector3f u = f.up * h;
    // The corners lie in the plane of right and up around the particle, and the matrix is applied
    // after they are added to its position.
    const Vector3f e[4] = {u - r, r + u, r - u, -r - u};
    Vector3f q[4];
    if (!turned)
        for (int j = 0; j < 4; ++j)
            q[j] = f.m.MultiplyPoint3(p.position + e[j]);
    else
    {
        const float k = std::cos(p.rotation);
        const float sigma = std::sin(p.rotation);
        // The partner is the previous corner, not the next as in WriteBillboard, so a quarter turn
        // puts Q0 where Q3 was.
        for (int j = 0; j < 4; ++j)
            q[j] = f.m.MultiplyPoint3(p.position + e[j] * k + e[(j + 3) % 4] * sigma);
    }
    writer.Write(p, q[0], q[1], q[2], q[3]);
}
} // namespace

void ParticleRenderer::Render(int32_t, const VertexInputMap& channels)
{
    ParticleEmitter* emitter = FindEmitter();
    if (emitter == nullptr || emitter->GetParticles().empty() || !IsGfxDeviceCreated())
        return;
    // The quads are built for the camera being rendered now; without one there is no view to face
    // or to limit the size by.
    RenderCameraList* cameras = GetRenderCameraList();
    Camera* camera = cameras != nullptr ? cameras->GetCurrentCamera() : nullptr;
    if (camera == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    ParticleArray& particles = emitter->GetParticles();
    const int32_t mode = m_Settings.stretchParticles;

    QuadFrame frame;
    frame.settings = &m_Settings;
    // The default plane is spanned by x and z, which is what the horizontal mode draws in.
    frame.right = Vector3f(1.0f, 0.0f, 0.0f);
    frame.up = Vector3f(0.0f, 0.0f, 1.0f);
    if (mode == kParticleVertical)
    {
        Transform* cameraTransform =
            camera->GetGameObject() != nullptr ? camera->GetGameObject()->GetTransformComponent() : nullptr;
        const Vector3f forward = cameraTransform != nullptr
                                     ? cameraTransform->TransformDirection(Vector3f(0.0f, 0.0f, 1.0f))
                                     : Vector3f(0.0f, 0.0f, 1.0f);
        const float length = std::sqrt(forward.x * forward.x + forward.z * forward.z);
        // The horizontal direction across the camera's view: forward (0, 0, 1) gives right (1, 0,
        // 0). A camera looking straight up or down has no such direction, and the zero vector then
        // collapses the quads to lines.
        frame.right = length > kMinHorizontalLength ? Vector3f(forward.z / length, 0.0f, -forward.x / length)
                                                    : Vector3f(0.0f, 0.0f, 0.0f);
        frame.up = Vector3f(0.0f, 1.0f, 0.0f);
    }
    Transform* transform = GetGameObject()->GetTransformComponent();
    // Reads the space recorded by the latest step, not the emitter's current setting, since the
    // stored positions belong to that step.
    if (emitter->GetFrameInfo().worldSpace || transform == nullptr)
    {
        frame.m = device.GetViewMatrix();
        frame.cameraVelocity = camera->GetVelocity();
    }
    else
    {
        const Matrix4x4f world = transform->GetWorldMatrixNoScale();
        MultiplyMatrices4x4(&device.GetViewMatrix(), &world, &frame.m);
        // Particle velocities are in the emitter's frame here, so the camera's velocity must be
        // brought there before StretchOf subtracts one from the other.
        frame.cameraVelocity = transform->InverseTransformDirection(camera->GetVelocity());
    }
    frame.limit.farViewShare = camera->GetFarViewWidth() * m_Settings.maxParticleSize;
    frame.limit.farClip = camera->GetFar();
    frame.limit.orthographic = camera->GetOrthographic();

    // Must precede the writing loop, because the vertices are drawn in array order.
    if (mode == kParticleSortedBillboard)
        SortBackToFront(particles, frame.m);

    DynamicVBO* buffer = device.GetDynamicVBO();
    // A full emitter of 16250 particles asks for 65000 vertices.
    const auto vertexCount = static_cast<uint32_t>(particles.size() * kVerticesPerParticle);
    DynamicVBOChunk chunk;
    // Leaving here is still free of side effects on the device's view matrix, which is replaced
    // only further down.
    if (buffer == nullptr ||
        !buffer->GetChunk(sizeof(ParticleVertex), vertexCount, 0, kPrimitiveQuads, chunk))
        return;

    // Cut to whole frames: 4 frames with 1.5 cycles play 6, so the second pass stops halfway
    // through the table.
    FramePicker frames{m_UVFrames, m_UVFrameCount,
                       std::trunc(static_cast<double>(m_UVFrameCount) * m_Settings.uvAnimation.cycles)};
    QuadWriter writer(chunk.vertices, frames);
    // Stays set once a rotated particle has been met. Later ones with rotation 0 then take the
    // general path, where cosine 1 and sine 0 give WriteBillboard the same corners.
    bool turned = false;
    for (const Particle& particle : particles)
    {
        if (particle.rotation != 0.0f && mode != kParticleStretchScreen && mode != kParticleStretchBehind)
            turned = true;
        switch (mode)
        {
        case kParticleStretchScreen:
            WriteStretchedAhead(writer, particle, frame);
            break;
        case kParticleStretchBehind:
            WriteStretchedBehind(writer, particle, frame);
            break;
        case kParticleHorizontal:
        case kParticleVertical:
            WriteFlatSquare(writer, particle, frame, turned);
            break;
        default:
            // The plain and the sorted billboard both end here, as does a mode value not named
            // above.
            WriteBillboard(writer, particle, frame, turned);
            break;
        }
    }
    // The loop skips no particle, so the whole requested count has been written by now. The chunk
    // is given back before it is drawn.
    buffer->ReleaseChunk(chunk, vertexCount, 0);

    // The vertices are in camera space already, so the view matrix must be the identity for the
    // draw or it would be applied twice. The old one is copied by value so that it survives the
    // change.
    const Matrix4x4f savedView = device.GetViewMatrix();
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity);
    PropertyBlockServices* materials = ServiceSlot<PropertyBlockServices>::Get();
    if (GetCustomProperties() != nullptr && materials != nullptr)
        materials->SetPropertyBlockOnDevice(*GetCustomProperties());
    VertexFormats* formats = ServiceSlot<VertexFormats>::Get();
    VertexDeclaration* declaration =
        formats != nullptr ? formats->GetVertexDeclaration(kParticleVertexLayout, channels.channelMask)
                           : nullptr;
    buffer->DrawChunk(chunk, channels, declaration, DynamicVBODrawArguments{});
    // Put back so that whatever the render loop draws next sees the camera's view again.
    device.SetViewMatrix(savedView);
}
