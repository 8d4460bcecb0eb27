/*
 * Checks how the record of running script methods is read: as trace text, as a list of frames and
 * as the innermost method. The tests fill t_RunningMethods themselves, by Push and Pop or through
 * RunningMethodScope, instead of invoking anything. That record outlives a single read, so each
 * push needs its pop before the test ends.
 */
#include "Platform/script_runtime/StackFrames.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Invocation.h"
#include "Platform/script_runtime/Strings.h"
#include "support/RuntimeFixture.h"

#include <functional>

using namespace script_runtime;

namespace
{
const ScriptingMethodInfo* ProbeMethod(const char* name)
{
    for (const ScriptingMethodInfo* method : ClassOf<test_scripts::Probe>()->methods)
        if (method->name == name)
            return method;
    return nullptr;
}

TEST_F(ScriptRuntimeTest, TheRunningMethodsReadInnermostFirstWithTheirParameterTypes)
{
    const ScriptingMethodInfo* describe = ProbeMethod("Describe");
    const ScriptingMethodInfo* fill = ProbeMethod("Fill");
    ASSERT_NE(describe, nullptr);
    ASSERT_NE(fill, nullptr);
    t_RunningMethods.Push(describe);
    t_RunningMethods.Push(fill);
    const std::string trace = StringToUtf8(CurrentStackTrace());
    // The argument is the number of innermost frames to skip: with Fill skipped, Describe is the
    // one left.
    const std::vector<StackFrame> frames = CurrentStackFrames(1);
    const ScriptingMethodInfo* innermost = InnermostRunningMethod();
    // Everything is read into locals and popped before the first check on it, because a failing
    // ASSERT leaves the test at once and would leave the entries behind.
    t_RunningMethods.Pop();
    t_RunningMethods.Pop();

    EXPECT_EQ(trace,
              "Tests.Probe:Fill(String&, Int32&)\n"
              "Tests.Probe:Describe(Boolean, Int32, Single, String, Object, Point, Int32[], Mood, IntPtr)\n");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].method, describe);
    EXPECT_EQ(frames[0].declaringClass, ClassOf<test_scripts::Probe>());
    EXPECT_EQ(frames[0].fileName, "");
    EXPECT_EQ(frames[0].line, 0);
    EXPECT_EQ(innermost, fill);
    EXPECT_TRUE(CurrentStackFrames(0).empty());
    EXPECT_EQ(InnermostRunningMethod(), nullptr);
}

// Runs the method nested `depth` times, as calls into one another do, and reads at the innermost call.
void RunNested(const ScriptingMethodInfo* method, int32_t depth, const std::function<void()>& read)
{
    if (depth == 0)
    {
        read();
        return;
    }
    // The scope lives until the nested call returns, so all depth entries are on the record when
    // read runs.
    RunningMethodScope scope(method);
    RunNested(method, depth - 1, read);
}

TEST_F(ScriptRuntimeTest, CallsNestedBeyondTheRecordAreFramesWithoutAMethod)
{
    const ScriptingMethodInfo* fill = ProbeMethod("Fill");
    ASSERT_NE(fill, nullptr);
    std::vector<StackFrame> frames;
    std::vector<StackFrame> recordedOnly;
    // Starts non-null, so the null expected at the end can only come from the read.
    const ScriptingMethodInfo* innermost = fill;
    RunNested(fill, RunningMethodStack::kCapacity + 2,
              [&]
              {
                  frames = CurrentStackFrames(1);
                  recordedOnly = CurrentStackFrames(2);
                  innermost = InnermostRunningMethod();
              });
    // Calls beyond the capacity must be counted on the way out as well, or the depth would not
    // return to 0.
    EXPECT_EQ(t_RunningMethods.depth, 0);

    // Of kCapacity + 2 nested calls the two innermost are not recorded. Skipping one leaves
    // kCapacity + 1 frames, the first without a method; skipping two leaves just the recorded
    // ones.
    ASSERT_EQ(frames.size(), static_cast<size_t>(RunningMethodStack::kCapacity + 1));
    EXPECT_EQ(frames.front().method, nullptr);
    EXPECT_EQ(frames.front().declaringClass, nullptr);
    EXPECT_EQ(frames[1].method, fill);
    ASSERT_EQ(recordedOnly.size(), static_cast<size_t>(RunningMethodStack::kCapacity));
    EXPECT_EQ(recordedOnly.front().method, fill);
    EXPECT_EQ(innermost, nullptr);
}
} // namespace
