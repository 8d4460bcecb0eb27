#pragma once
#include "CompiledClipSupport.h"
#include "VantorClipTestSupport.h"

#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/controller/AnimatorController.h"
#include "Runtime/animation/controller/ControllerDescription.h"
#include "Runtime/animation/controller/RuntimeAnimatorController.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/foundation/hash/CRC32.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"

#include <cstdint>
#include <cstring>
#include <vector>

// The hash of a transform path below the animated root.
inline uint32_t PathHash(const char* path)
{
    return CRC32Done(CRC32Update(CRC32Begin(), path, std::strlen(path)));
}

// A generic binding of a compiled test clip.
inline ClipGenericBinding TransformChannel(uint32_t path, uint32_t channel)
{
    ClipGenericBinding binding;
    binding.path = path;
    binding.attribute = channel;
    binding.classID = ClassID::Transform;
    return binding;
}

inline ClipGenericBinding GenericValue(uint32_t path, uint32_t attribute, uint16_t classID,
                                       uint8_t customType = 0, uint8_t isObjectCurve = 0)
{
    ClipGenericBinding binding;
    binding.path = path;
    binding.attribute = attribute;
    binding.classID = classID;
    binding.customType = customType;
    binding.isPPtrCurve = isObjectCurve;
    return binding;
}

// A clip read from its stored form with a compiled part of the curves and the bindings, as the engine
// reads one; one curve value per float of the bindings, in binding order.
inline AnimationClip* MakeBoundCompiledClip(const TestClipCurves& curves,
                                            const std::vector<ClipGenericBinding>& bindings)
{
    vantor::memory::ChainedAllocator chain(4096);
    const size_t curveCount = curves.streamedCount + curves.denseCount + curves.constants.size();
    vantor::ClipMuscleConstant* compiled =
        MakeClipConstant(curves, std::vector<vantor::ValueDelta>(curveCount), {}, chain);
    ClipBindingConstant constant;
    constant.genericBindings = bindings;
    AnimationClip* plain = Produce<AnimationClip>();
    AnimationClip* made = Produce<AnimationClip>();
    ReadFromBytes<StreamReadTransfer>(*made, BytesWithCompiledPart(*plain, *compiled, constant), 16);
    return made;
}

// A clip whose every curve is constant, with the values given.
inline AnimationClip* MakeConstantClip(const std::vector<float>& values,
                                       const std::vector<ClipGenericBinding>& bindings)
{
    TestClipCurves curves;
    curves.constants = values;
    return MakeBoundCompiledClip(curves, bindings);
}

// A clip whose curves are dense over two frames a second apart: frame 0 holds first, frame 1 second.
inline AnimationClip* MakeDenseClip(const std::vector<float>& first, const std::vector<float>& second,
                                    const std::vector<ClipGenericBinding>& bindings)
{
    TestClipCurves curves;
    curves.denseCount = static_cast<uint32_t>(first.size());
    curves.frameCount = 2;
    curves.sampleRate = 1.0f;
    curves.samples = first;
    curves.samples.insert(curves.samples.end(), second.begin(), second.end());
    return MakeBoundCompiledClip(curves, bindings);
}

// One looping state playing clip 0, and a trigger parameter.
inline controllerdescription::Controller OneClipController(uint32_t trigger)
{
    namespace ct = controllerdescription;
    ct::State state;
    state.loop = true;
    state.blendTreeIndices = {0};
    ct::BlendNode leaf;
    leaf.clip = 0;
    state.blendTrees = {{leaf}};
    ct::StateMachine machine;
    machine.states = {state};
    ct::Controller controller;
    controller.layers = {ct::Layer{}};
    controller.stateMachines = {machine};
    controller.parameters = {{trigger, vantor::kValueTypeTrigger, 0.0f}};
    return controller;
}

// The controller base and the stored controller; the object model's and the clip's classes come from the
// caller's set.
inline void RegisterAnimatorControllerTestClasses()
{
    RegisterRuntimeAnimatorControllerClass();
    RegisterAnimatorControllerClass();
}

// A stored controller of the description over the clip, read back from its stored form as the engine reads
// one.
inline AnimatorController* MakeStoredController(const std::vector<AnimationClip*>& clips,
                                                const controllerdescription::Controller& description,
                                                vantor::memory::Allocator& allocator)
{
    auto* source = Produce<AnimatorController>();
    source->GetClips().assign(clips.begin(), clips.end());
    source->SetControllerConstant(*controllerdescription::BuildControllerConstant(description, allocator));
    auto* read = Produce<AnimatorController>();
    ReadFromBytes<StreamReadTransfer>(*read, WriteToBytes(*source));
    read->AwakeFromLoad(kAwakeLoadedFromFile);
    return read;
}

inline AnimatorController* MakeStoredController(AnimationClip* clip,
                                                const controllerdescription::Controller& description,
                                                vantor::memory::Allocator& allocator)
{
    return MakeStoredController(std::vector<AnimationClip*>{clip}, description, allocator);
}

// A clip whose compiled constant spans [start, stop] (one constant curve), read from its stored form as the
// engine reads one.
inline AnimationClip* MakeTimedClip(float start, float stop)
{
    AnimationClip* clip = Produce<AnimationClip>();
    AnimationClip* plain = Produce<AnimationClip>();
    vantor::memory::ChainedAllocator chain(4096);
    TestClipCurves curves;
    curves.constants = {0.0f};
    vantor::ClipMuscleConstant& constant = *MakeClipConstant(curves, {{0.0f, 0.0f}}, {}, chain);
    constant.m_StartTime = start;
    constant.m_StopTime = stop;
    ClipBindingConstant none;
    ReadFromBytes<StreamReadTransfer>(*clip, BytesWithCompiledPart(*plain, constant, none));
    return clip;
}
