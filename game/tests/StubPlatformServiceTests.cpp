/*
 * Drives the stub platform service in two ways: through the static facade, which forwards to
 * whatever sits in PlatformServices::service, and directly through its coroutines. The fixture
 * puts a new stub in that static before each test. A coroutine is stepped once and must finish in
 * that step, so its listeners have already written to the fixture's log when TakeLog reads it. The
 * whole-save tests go through PersistenceStore to a real file, and the last one lowers a limit of
 * the process to make a write fail and must restore it.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/services/PlatformServices.h"
#include "game/services/ServiceTexts.h"
#include "game/services/StubPlatformService.h"
#include "game/state/SaveTextFormat.h"
#include "support/ServicesFixture.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The base fixture takes a registration function; these tests have no script classes of their own
// to add, so this one is empty.
void RegisterNoStubPlatformServiceScripts(script_runtime::ImageBuilder&) {}

class StubPlatformServiceTest : public ServicesTest
{
protected:
    StubPlatformServiceTest() : ServicesTest(&RegisterNoStubPlatformServiceScripts) {}

    void SetUp() override
    {
        ServicesTest::SetUp();

        m_Stub = NewComponent<Morrowcart::StubPlatformService>("PlatformServices");
        // The facade's methods are static and reach the stub through this pointer, so it has to be
        // set before a test calls them.
        Morrowcart::PlatformServices::service = Morrowcart::AsPlatformService(m_Stub);
    }

    // Runs the coroutine's first step; true when it yielded.
    static bool FirstStep(script_runtime::ScriptIterator routine)
    {
        // MoveNext returns false when the routine ran to its end without yielding, which is why
        // the tests expect false. The enumerator is dropped afterwards, so a routine that did
        // yield would never be resumed.
        return routine.GetEnumerator()->MoveNext();
    }

    static std::string FileText(const std::string& path)
    {
        // Binary mode keeps the bytes as they are on disk for an exact comparison. A file that
        // cannot be opened reads as an empty string.
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    Morrowcart::StubPlatformService* m_Stub = nullptr;
};

TEST_F(StubPlatformServiceTest, EveryCapabilityQuestionHasItsAnswer)
{
    using Facade = Morrowcart::PlatformServices;
    const bool answers[] = {Facade::UsesPlatformTextInput(),
                            Facade::RemoteSaveEnabled(),
                            Facade::PanelFlag(),
                            Facade::SpareFlagA(),
                            Facade::RemoteLoadMarkerFlag(),
                            Facade::WebLinksFlag(),
                            Facade::SpareFlagB(),
                            Facade::FacingFlag(),
                            Facade::SpareFlagC(),
                            Facade::ChoiceFlag(),
                            Facade::OverlayFlagA(),
                            Facade::OverlayFlagB(),
                            Facade::InputMappingFlag(),
                            Facade::NeedsServiceWait()};
    // The match is by position: the six true values run from PanelFlag to FacingFlag. A question
    // added to the array needs its answer at the same place here.
    EXPECT_THAT(answers, ElementsAre(false, false, true, true, true, true, true, true, false, false, false,
                                     false, false, false));
    EXPECT_EQ(Facade::CameraZoomFactor(), 1.0f);
    EXPECT_EQ(Text(Facade::GetPlatformName()), "IPhonePlayer");
    // The timestamp changes from run to run, so the test asks only that the save header's date
    // parser accepts it.
    EXPECT_TRUE(Morrowcart::ParseHeaderDate(Text(Facade::GetTimestampText())).has_value());
    EXPECT_EQ(Text(Facade::GetLabelText()), Morrowcart::ServiceTexts::kLabelText);
    EXPECT_EQ(Text(Facade::GetAlternateLabelText()), "");
    Morrowcart::AchievementRecord* record = Morrowcart::NewAchievementRecord(0, S("id"), 30);
    EXPECT_FALSE(Facade::IsAchievementUnlocked(record));
    // From here to ShowAchievements nothing is compared: the calls pass by returning, even with
    // null for the achievements and for the text input's last three arguments.
    Facade::RegisterAchievements(nullptr);
    Facade::ReportAchievementProgress(record, 3);
    Facade::UnlockAchievement(record);
    Facade::ShowTextInput(S("prompt"), S("text"), nullptr, nullptr, nullptr);
    Facade::SpareCall();
    Facade::ShowAchievements();
    ScriptingString* id = S("id");
    // The match is by object and not by characters: the same string object matches itself, while a
    // second string with the same text does not.
    EXPECT_TRUE(Facade::IdentifiersMatch(id, id));
    EXPECT_FALSE(Facade::IdentifiersMatch(id, S("id")));
}

TEST_F(StubPlatformServiceTest, CoroutinesAnswerInTheirFirstStep)
{
    // A null listener is allowed here, unlike the failure listener of LoadSlot further down.
    EXPECT_FALSE(FirstStep(m_Stub->Initialise(nullptr)));
    EXPECT_FALSE(FirstStep(m_Stub->Initialise(DoneListener("ready"))));
    EXPECT_FALSE(FirstStep(m_Stub->SaveSlot(S("slot"), 2, DoneListener("saved"), TextListener("slot save"))));
    EXPECT_FALSE(FirstStep(m_Stub->LoadSlot(2, TextListener("loaded"), TextListener("slot load"))));
    EXPECT_FALSE(FirstStep(m_Stub->ReportScore(S("board"), 10, nullptr, TextListener("score"))));
    EXPECT_FALSE(FirstStep(m_Stub->RequestEntries(S("board"), nullptr, nullptr, TextListener("entries"))));
    // The log keeps the order of the calls. Neither "saved" nor "loaded" appears, since both slot
    // operations end in their failure listener, and the score report calls its failure listener
    // not at all.
    EXPECT_THAT(TakeLog(),
                ElementsAre("ready: done",
                            "slot save: " + std::string(Morrowcart::ServiceTexts::kStubSlotSaveFailed),
                            "slot load: " + std::string(Morrowcart::ServiceTexts::kStubLoadFailed),
                            "entries: " + std::string(Morrowcart::ServiceTexts::kStubEntriesFailed)));
    // LoadSlot fails by calling its second listener, so a null there raises the script exception
    // inside the first step.
    EXPECT_EQ(RaisedBy([this] { FirstStep(m_Stub->LoadSlot(1, nullptr, nullptr)); }),
              "System.NullReferenceException");
}

TEST_F(StubPlatformServiceTest, TheWholeSaveGoesToTheSaveFileAndComesBack)
{
    // Nothing has been saved yet in this test, so the load has to end in the failure listener.
    EXPECT_FALSE(FirstStep(m_Stub->LoadAll(TextListener("loaded"), TextListener("load"))));
    EXPECT_THAT(TakeLog(), ElementsAre("load: " + std::string(Morrowcart::ServiceTexts::kStubLoadFailed)));

    Morrowcart::PersistenceStore::SetString("name", "Ysolde");
    const std::string text = Morrowcart::PersistenceStore::Encode();
    EXPECT_FALSE(FirstStep(m_Stub->SaveAll(S(text), DoneListener("saved"), TextListener("save"))));
    EXPECT_THAT(TakeLog(), ElementsAre("saved: done"));
    // The file carries its generation in the header, the first file 1.
    EXPECT_EQ(FileText(Morrowcart::PersistenceStore::GetFilePath(true)), Morrowcart::WithGeneration(text, 1));
    EXPECT_FALSE(FirstStep(m_Stub->LoadAll(TextListener("loaded"), TextListener("load"))));
    // What comes back is the file's text with the generation in its header, not the exact text
    // handed to SaveAll.
    EXPECT_THAT(TakeLog(), ElementsAre("loaded: " + Morrowcart::WithGeneration(text, 1)));
}

// The write goes to a temporary first: when it fails (here at the process's file size limit, which binds
// root too), onFailed gets the text and the path, and the earlier save is what loads.
TEST_F(StubPlatformServiceTest, AFailedWriteReachesOnFailedAndKeepsTheStoredFile)
{
    Morrowcart::PersistenceStore::SetString("name", "Ysolde");
    const std::string first = Morrowcart::PersistenceStore::Encode();
    // This save succeeds and leaves generation 1 on disk. Its "saved: done" stays in the log until
    // TakeLog is called after the second save.
    FirstStep(m_Stub->SaveAll(S(first), DoneListener("saved"), TextListener("save")));
    // The value alone is 4096 characters, so the second text cannot fit under the 1024 byte limit
    // set below.
    Morrowcart::PersistenceStore::SetString("story", std::string(4096, 'x'));
    const std::string second = Morrowcart::PersistenceStore::Encode();

    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Only the soft limit is lowered. The hard limit stays as it was, which lets a process without
    // privileges raise the soft one again.
    rlimit small = before;
    small.rlim_cur = 1024;
    // By default SIGXFSZ ends the process. With the signal ignored, the write that passes the
    // limit returns an error instead, and the store can report it.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    {
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the store logs its steps");
        reports.Ignore("Cannot write the save file: ", "the store reports the failed write itself");
        FirstStep(m_Stub->SaveAll(S(second), DoneListener("saved"), TextListener("save")));
    }
    // The limit covers any file the process writes, so it is lifted before the expectations. It
    // also goes before the signal handler returns, so no write can meet the limit with the default
    // action in force.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);

    const std::string path = Morrowcart::PersistenceStore::GetFilePath(true);
    EXPECT_THAT(
        TakeLog(),
        ElementsAre("saved: done", "save: " + std::string(Morrowcart::ServiceTexts::kStubSaveFailed) + path));
    EXPECT_FALSE(FirstStep(m_Stub->LoadAll(TextListener("loaded"), TextListener("load"))));
    // The generation is still 1 and the text is the first one, so the failed save neither replaced
    // the file nor advanced its header.
    EXPECT_THAT(TakeLog(), ElementsAre("loaded: " + Morrowcart::WithGeneration(first, 1)));
}
} // namespace
