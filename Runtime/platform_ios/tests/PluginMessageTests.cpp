/*
 * Tests the queue that carries messages from plugins to script methods, with a recorder in place
 * of the script runtime. Sending only queues a message and may happen on several threads at once.
 * Delivery then looks up the game object by name, turns the text into a script string and calls
 * the method. The recorder describes script values as texts, so a whole send can be compared as
 * one string. The conversion of typed values and a matrix helper are tested alongside.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/platform_ios/TransposeMatrix.h"
#include "Runtime/platform_ios/entry/PluginMessageScriptService.h"
#include "Runtime/platform_ios/plugins/PluginMessages.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/objects/GameObjectFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <thread>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Script values are texts describing them ("int 3", "[null, text a]"); sends are recorded.
class RecordingPluginScripts : public PluginMessageScriptService
{
public:
    void* BoxInt32(int32_t value) override { return Make("int " + std::to_string(value)); }
    void* BoxFloat(float value) override { return Make("float " + std::to_string(value)); }
    void* NewString(const char* text, uint32_t length) override
    {
        return Make("text " + std::string(text, length));
    }
    void* NewObjectArray(int32_t count) override
    {
        // The elements start as null. The handle is the text "array N", where N is the index into
        // this list, and that is how the other methods find the elements again.
        arrays.emplace_back(static_cast<size_t>(count), nullptr);
        return Make("array " + std::to_string(arrays.size() - 1));
    }
    void SetArrayElement(void* array, int32_t index, void* value) override
    {
        const std::string& name = *static_cast<std::string*>(array);
        // Skips the six characters of "array " to read the index: "array 3" leads to the fourth
        // list.
        arrays[std::stoul(name.substr(6))][static_cast<size_t>(index)] = static_cast<std::string*>(value);
    }
    bool SendScriptMessageToGameObject(GameObject& object, const char* method, void* argument) override
    {
        // Recorded before the hook runs and whether or not a receiver exists, so the list shows
        // attempts in their order.
        sends.push_back(object.GetName() + std::string(".") + method + "(" +
                        (argument != nullptr ? Describe(static_cast<std::string*>(argument)) : "null") + ")");
        if (onSend)
            onSend();
        // A false answer is what makes the delivery report a missing receiver.
        return receivers.contains(method);
    }

    // An array written out with its elements.
    std::string Describe(const std::string* value) const
    {
        if (value == nullptr)
            return "null";
        // Anything that is not an array handle already is its own description. Arrays are written
        // out recursively, so an array holding int 3 and null reads "[int 3, null]".
        if (value->rfind("array ", 0) != 0)
            return *value;
        std::string text = "[";
        for (const std::string* element : arrays[std::stoul(value->substr(6))])
            text += (text.size() > 1 ? ", " : "") + Describe(element);
        return text + "]";
    }

    std::set<std::string> receivers;
    std::vector<std::string> sends;
    std::function<void()> onSend;

private:
    void* Make(std::string text)
    {
        values.push_back(std::move(text));
        return &values.back();
    }

    // A deque, because the handles are addresses of its elements: adding at the end leaves them
    // valid, whereas a growing vector would move them.
    std::deque<std::string> values;
    std::deque<std::vector<std::string*>> arrays;
};

class PluginMessageTest : public GameObjectTest
{
protected:
    void SetUp() override
    {
        Thread::SetMainThread();
        GetMemoryManager().AttachThread(0);
        GameObjectTest::SetUp();
        // The queue is shared by the whole process. Messages left in it are delivered now, before
        // the test creates objects that could receive them.
        DeliverPluginMessages(GetPluginMessageQueue());
    }

    RecordingPluginScripts scripts;
    ScopedService<PluginMessageScriptService> slot{&scripts};
};
} // namespace

TEST_F(PluginMessageTest, MessagesFromSeveralThreadsArriveInTheirOrderAtTheNextDelivery)
{
    NewGameObjectWithTransform("Receiver");
    scripts.receivers = {"OnPlugin"};
    std::vector<std::thread> senders;
    for (int sender = 0; sender < 4; ++sender)
        senders.emplace_back(
            [sender]
            {
                // The text is a temporary that is gone when the call returns, so the queue has to
                // keep a copy of its own.
                for (int index = 0; index < 50; ++index)
                    SendScriptMessage("Receiver", "OnPlugin",
                                      (std::to_string(sender) + ":" + std::to_string(index)).c_str());
            });
    for (std::thread& sender : senders)
        sender.join();
    // All senders have finished and still nothing has arrived, because only a delivery sends.
    EXPECT_THAT(scripts.sends, IsEmpty());

    DeliverPluginMessages(GetPluginMessageQueue());
    ASSERT_EQ(scripts.sends.size(), 200u);
    // The threads may interleave in any way, so only the order within each sender is checked, with
    // one counter per sender.
    int next[4] = {};
    for (const std::string& send : scripts.sends)
    {
        const size_t open = send.find("(text ");
        // The number parser stops at the colon: "(text 2:17)" gives sender 2 here and index 17 on
        // the next line.
        const int sender = std::stoi(send.substr(open + 6));
        const int index = std::stoi(send.substr(send.find(':') + 1));
        EXPECT_EQ(index, next[sender]++) << send;
    }
    EXPECT_TRUE(GetPluginMessageQueue().messages.empty());
}

TEST_F(PluginMessageTest, MissingObjectsAndReceiversArePrintedAndNullTextsReadAsEmpty)
{
    NewGameObjectWithTransform("Receiver");
    ConsoleCapture console;
    SendScriptMessage("Nobody", "OnPlugin", "x");
    // The object exists, so the send is attempted and recorded with an empty text, and the missing
    // receiver is reported afterwards.
    SendScriptMessage("Receiver", "Missing", nullptr);
    // The null name reads as an empty one, which leaves two spaces in the last message.
    SendScriptMessage(nullptr, nullptr, nullptr);
    DeliverPluginMessages(GetPluginMessageQueue());
    EXPECT_THAT(scripts.sends, ElementsAre("Receiver.Missing(text )"));
    EXPECT_EQ(console.All(), "SendMessage: object Nobody not found!\n"
                             "SendMessage: object Receiver does not have receiver for function Missing!\n"
                             "SendMessage: object  not found!\n");
}

TEST_F(PluginMessageTest, AMessageSentDuringDeliveryArrivesAtTheNextOne)
{
    NewGameObjectWithTransform("Receiver");
    scripts.receivers = {"First", "Second"};
    scripts.onSend = [this]
    {
        scripts.onSend = nullptr;
        SendScriptMessage("Receiver", "Second", "later");
    };
    SendScriptMessage("Receiver", "First", "now");
    DeliverPluginMessages(GetPluginMessageQueue());
    // A message sent by a script during delivery must wait. If it joined the running one, two
    // methods answering each other would keep that delivery from ending.
    EXPECT_THAT(scripts.sends, ElementsAre("Receiver.First(text now)"));
    DeliverPluginMessages(GetPluginMessageQueue());
    EXPECT_THAT(scripts.sends, ElementsAre("Receiver.First(text now)", "Receiver.Second(text later)"));
}

TEST_F(PluginMessageTest, ValuesConvertByTypeAndNestingBeyondTenIsNull)
{
    // The fourth element is never set and must come out as null.
    PluginMessageValue mixed = PluginMessageValue::Array(4);
    mixed.array[0] = PluginMessageValue::Integer(3);
    mixed.array[1] = PluginMessageValue::Float(0.5f);
    mixed.array[2] = PluginMessageValue::Text("a");
    // The copy is converted instead of the original, so copying a value has to carry its elements
    // along.
    const PluginMessageValue copy = mixed;
    EXPECT_EQ(scripts.Describe(static_cast<std::string*>(PluginMessageValueToScript(copy))),
              "[int 3, float 0.500000, text a, null]");

    // Eleven arrays, each holding the next, the innermost holding an integer.
    PluginMessageValue nested = PluginMessageValue::Integer(7);
    for (int level = 0; level < 11; ++level)
    {
        PluginMessageValue outer = PluginMessageValue::Array(1);
        outer.array[0] = nested;
        nested = outer;
    }
    // Ten levels are converted and the eleventh array becomes null itself, so the integer inside
    // is never reached.
    EXPECT_EQ(scripts.Describe(static_cast<std::string*>(PluginMessageValueToScript(nested))),
              "[[[[[[[[[[null]]]]]]]]]]");
    PluginMessageValue unknown;
    unknown.type = 9;
    // An unknown type gives a null script value and does not stop the conversion.
    EXPECT_EQ(PluginMessageValueToScript(unknown), nullptr);
}

TEST(TransposeMatrix4x4, SwapsRowsAndColumns)
{
    float in[16];
    for (int index = 0; index < 16; ++index)
        in[index] = static_cast<float>(index);
    float out[16];
    TransposeMatrix4x4(in, out);
    // The element at row r and column c has to be 4c + r: out[1], in row 0 and column 1, is 4,
    // taken from in[4].
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(out[row * 4 + column], static_cast<float>(4 * column + row));
    // Input and output are the same array here, so a plain element-by-element copy would overwrite
    // values before reading them. Transposing twice brings back the start, where element 1 was 1.
    TransposeMatrix4x4(out, out);
    EXPECT_EQ(out[1], 1.0f);
}
