#include "tests/support/HOTestSupport.h"

#include "core/reflection/EventCallInfo.h"
#include "game/hidden_object/HOSurvey.h"
#include "game/objects/HUD.h"
#include "game/zoom/HOSwitcher.h"
#include "platform/input/NewInput.h"
#include "tests/support/ImmutableFile.h"
#include "tests/support/TempFolder.h"
#include "widgets/BaseLabel.h"
#include "widgets/Button.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace Kelvo::test {
namespace {

namespace fs = std::filesystem;

struct SPictureFit
{
    vec2 m_Picture;
    vec2 m_Box;
    vec2 m_Expected;
};

class HOSurveyFitTest : public ::testing::TestWithParam<SPictureFit>
{
};

TEST_P(HOSurveyFitTest, APictureShrinksToItsBoxAndNeverGrows)
{
    const SPictureFit& fit = GetParam();
    const vec2 size = CHOSurvey::FitPicture(fit.m_Picture, fit.m_Box);
    EXPECT_FLOAT_EQ(size.x, fit.m_Expected.x);
    EXPECT_FLOAT_EQ(size.y, fit.m_Expected.y);
}

INSTANTIATE_TEST_SUITE_P(Pictures, HOSurveyFitTest,
                         ::testing::Values(SPictureFit{{200.0f, 100.0f}, {100.0f, 100.0f}, {100.0f, 50.0f}},
                                           SPictureFit{{50.0f, 40.0f}, {100.0f, 100.0f}, {50.0f, 40.0f}},
                                           SPictureFit{{100.0f, 300.0f}, {200.0f, 150.0f}, {50.0f, 150.0f}}));

TEST(HOSurveyLogName, KeepsTwentyFiveCharactersOfTheProjectAndTheLowBitsOfTheTime)
{
    EXPECT_EQ(CHOSurvey::MakeLogFileName("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", 1700000000),
              "SL_ABCDEFGHIJKLMNOPQRSTUVWXY_1700000000.csv");
    EXPECT_EQ(CHOSurvey::MakeLogFileName("Game", 0x100000005LL), "SL_Game_5.csv");
    EXPECT_EQ(CHOSurvey::MakeLogFileName("Game", 0xFFFFFFFFLL), "SL_Game_-1.csv");
    // Nothing of the name leads out of the working folder.
    EXPECT_EQ(CHOSurvey::MakeLogFileName("../up\\x\ty", 7), "SL_.._up_x_y_7.csv");
}

class HOSurveyTest : public HOTest
{
protected:
    void SetUp() override
    {
        HOTest::SetUp();
        m_Previous = fs::current_path();
        fs::current_path(m_Folder.Path());
        m_StartMap->SetProject(m_Project);
        m_Project->m_MapNames.push_back({m_StartMap, "Hall"});
        m_Project->m_MapNames.push_back({m_Map, "Attic"});
        m_Project->m_NodeMaps["Attic"] = m_Map;
        m_Hud = std::dynamic_pointer_cast<CHUD>(m_StartMap->CreateObjectEx("HUD", "CHUD", nullptr));
        ASSERT_TRUE(m_Hud);
        m_Hud->OnLoad();
    }

    void TearDown() override
    {
        fs::current_path(m_Previous);
        m_StartMap->Clear();
        HOTest::TearDown();
    }

    // A survey of the start map with its box, picture, label, dialog and an answer button.
    std::shared_ptr<CHOSurvey> MakeSurvey(bool complete = true)
    {
        auto survey = std::dynamic_pointer_cast<CHOSurvey>(m_StartMap->CreateObjectEx("Survey", "CHOSurvey", nullptr));
        EXPECT_TRUE(survey);
        auto box = std::dynamic_pointer_cast<CWidget>(m_StartMap->CreateObjectEx("Box", "CWidget", survey));
        box->SetWidth(100.0f);
        box->SetHeight(100.0f);
        auto picture = m_StartMap->CreateObjectEx("Picture", "CPanel", box);
        auto label = m_StartMap->CreateObjectEx("Name", "CLabel", survey);
        auto dialog = m_StartMap->CreateObjectEx("Dialog", "CPanel", survey);
        m_Answer = std::dynamic_pointer_cast<CButton>(m_StartMap->CreateObjectEx("Yes;\"sure\"", "CButton", dialog));
        EXPECT_TRUE(m_Answer);
        Refer(survey, "HO Image Panel", picture);
        Refer(survey, "HO Label", label);
        if (complete)
            Refer(survey, "HO Dialog", dialog);
        m_Picture = std::dynamic_pointer_cast<CPanel>(picture);
        m_Label = std::dynamic_pointer_cast<CBaseLabel>(label);
        survey->OnLoad();
        return survey;
    }

    // Moves the survey into the map, as it travels with the HUD, and enters the map.
    static void Enter(const std::shared_ptr<CHOSurvey>& survey, const std::shared_ptr<CHierarchy>& map)
    {
        ASSERT_TRUE(survey->SetParent(map->GetRoot(), false));
        survey->OnHierarchyActivated();
    }

    std::vector<std::string> LogLines() const
    {
        std::vector<std::string> lines;
        for (const auto& entry : fs::directory_iterator(m_Folder.Path())) {
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);)
                lines.push_back(entry.path().filename().string() + ": " + line);
        }
        return lines;
    }

    void ReleaseLeftButton()
    {
        Click({900.0f, 900.0f}, MOUSE_LEFT);
        m_Input->ProcessInput(m_Map);
        m_Survey->Update(0.1f);
    }

    Kelvo::Test::TempFolder m_Folder;
    fs::path m_Previous;
    std::shared_ptr<CHierarchy> m_StartMap = CHierarchy::Create(false);
    std::shared_ptr<CHUD> m_Hud;
    std::shared_ptr<CHOSurvey> m_Survey;
    std::shared_ptr<CPanel> m_Picture;
    std::shared_ptr<CBaseLabel> m_Label;
    std::shared_ptr<CButton> m_Answer;
};

TEST_F(HOSurveyTest, WithoutItsPanelsTheSurveyStaysInert)
{
    auto survey = MakeSurvey(false);
    EXPECT_NE(CHOSurvey::GetInstance(), survey);
    EXPECT_TRUE(survey->GetLogFileName().empty());
    m_Survey = MakeSurvey();
    EXPECT_EQ(CHOSurvey::GetInstance(), m_Survey);
    EXPECT_THAT(m_Survey->GetLogFileName(), ::testing::StartsWith("SL_Project_"));
}

TEST_F(HOSurveyTest, AnAnswerLogsOneLineWithTheClicksNeededAndThenFindsTheItem)
{
    m_Survey = MakeSurvey();
    m_Survey->OnHierarchyActivated();
    ASSERT_TRUE(m_Survey->IsSurveyActive());
    EXPECT_EQ(m_Survey->GetParent(), m_Hud) << "it moved below the HUD";

    MakeList();
    auto scene = MakeScene("Scene", 2);
    auto first = MakeItem("Key1", "Key", scene);
    auto item = MakeItem("Cup1", "Cup", scene, {200.0f, 0.0f});
    item->SetWidth(200.0f);
    SetField(item, "Texture Name", "cup.png", "Graphics");
    scene->OnLoad();
    m_Map->Activate();
    scene->StartHoGame();
    Enter(m_Survey, m_Map);
    EXPECT_EQ(m_Survey->GetSceneName(), "Attic");
    // A first line, after which the count starts afresh.
    first->OnClick(CLICK_LEFT, {10.0f, 10.0f});
    ReleaseLeftButton();
    ReleaseLeftButton();
    m_Answer->OnClick(CLICK_LEFT, {});
    EXPECT_EQ(m_Survey->GetClickCount(), 0);
    EXPECT_TRUE(first->IsItemFound());

    for (int i = 0; i < 3; ++i)
        ReleaseLeftButton();
    item->OnClick(CLICK_LEFT, {10.0f, 10.0f});
    ReleaseLeftButton();
    EXPECT_EQ(m_Survey->GetCurrentItem(), item);
    EXPECT_FALSE(item->IsItemFound()) << "the survey holds the click back";
    EXPECT_EQ(m_Label->GetText(), "Cup");
    EXPECT_EQ(m_Picture->GetTextureName(), "cup.png");
    EXPECT_FLOAT_EQ(m_Picture->GetWidth(), 100.0f);
    EXPECT_FLOAT_EQ(m_Picture->GetHeight(), 50.0f);

    ReleaseLeftButton();
    m_Answer->OnClick(CLICK_LEFT, {});
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[1], ::testing::StartsWith(m_Survey->GetLogFileName() + ": "));
    // Three releases, the item click and the answer: the answer itself does not count.
    EXPECT_THAT(lines[1], ::testing::MatchesRegex(".*: [0-9]+;[0-9]+\\.[0-9]{6};[0-9]+\\.[0-9]{6};"
                                                  "\"Attic\";\"Cup1\";\"Yes;\"sure\"\";4"));
    EXPECT_EQ(m_Survey->GetClickCount(), 0);
    EXPECT_TRUE(item->IsItemFound());
    EXPECT_FALSE(m_Survey->IsVisibleFlagSet());
}

TEST_F(HOSurveyTest, AClickOnAFoundOrInactiveItemLeavesThePanelClosed)
{
    m_Survey = MakeSurvey();
    m_Survey->Hide();
    auto item = MakeItem("Cup1", "Cup", nullptr);
    SEventCallInfo call;
    call.m_Sender = item;
    item->DeactivateItem();
    m_Survey->ShowPanel(call);
    call.m_Sender = m_Answer;
    m_Survey->ShowPanel(call);
    EXPECT_FALSE(m_Survey->GetCurrentItem());
    EXPECT_FALSE(m_Survey->IsVisibleFlagSet());
}

TEST_F(HOSurveyTest, WithoutAProjectNoLineIsWrittenButTheItemIsStillFound)
{
    m_StartMap->SetProject(nullptr);
    m_Survey = MakeSurvey();
    EXPECT_TRUE(m_Survey->GetLogFileName().empty());
    MakeList();
    auto scene = MakeScene("Scene", 1);
    auto item = MakeItem("Cup1", "Cup", scene);
    scene->OnLoad();
    m_Map->Activate();
    scene->StartHoGame();
    SEventCallInfo call;
    call.m_Sender = item;
    m_Survey->ShowPanel(call);
    call.m_Sender = m_Answer;
    m_Survey->LogSurvey(call);
    EXPECT_TRUE(LogLines().empty());
    EXPECT_TRUE(item->IsItemFound());
}

// What keeps the survey's log file from opening for appending.
enum class ELogBlock
{
    FolderInTheWay,
    ImmutableWorkingFolder,
    ImmutableLogFile,
};

std::string BlockName(const ::testing::TestParamInfo<ELogBlock>& info)
{
    switch (info.param) {
    case ELogBlock::FolderInTheWay:
        return "FolderInTheWay";
    case ELogBlock::ImmutableWorkingFolder:
        return "ImmutableWorkingFolder";
    case ELogBlock::ImmutableLogFile:
        return "ImmutableLogFile";
    }
    return "Unknown";
}

class HOSurveyBlockedLog : public HOSurveyTest, public ::testing::WithParamInterface<ELogBlock>
{
};

// No line is written and the click count stays, but the answered item is
// found and the panel closes all the same.
TEST_P(HOSurveyBlockedLog, ALogFileThatCannotBeOpenedWritesNothingAndTheItemIsStillFound)
{
    m_Survey = MakeSurvey();
    const std::string logFile = m_Folder / m_Survey->GetLogFileName();
    std::optional<Kelvo::Test::CImmutableFile> immutable;
    switch (GetParam()) {
    case ELogBlock::FolderInTheWay:
        fs::create_directories(logFile + "/inside");
        break;
    case ELogBlock::ImmutableWorkingFolder:
        immutable.emplace(m_Folder.Path());
        break;
    case ELogBlock::ImmutableLogFile:
        std::ofstream(logFile) << "earlier;line\n";
        immutable.emplace(logFile);
        break;
    }
    if (immutable && !immutable->Held())
        GTEST_SKIP() << immutable->Why();
    const std::vector<std::string> before = LogLines();

    m_Survey->OnHierarchyActivated();
    ASSERT_TRUE(m_Survey->IsSurveyActive());
    MakeList();
    auto scene = MakeScene("Scene", 1);
    auto item = MakeItem("Cup1", "Cup", scene);
    scene->OnLoad();
    m_Map->Activate();
    scene->StartHoGame();
    Enter(m_Survey, m_Map);
    for (int i = 0; i < 3; ++i)
        ReleaseLeftButton();
    item->OnClick(CLICK_LEFT, {10.0f, 10.0f});
    ReleaseLeftButton();
    ASSERT_EQ(m_Survey->GetCurrentItem(), item);
    const int32_t clicks = m_Survey->GetClickCount();
    ASSERT_GT(clicks, 0);

    m_Answer->OnClick(CLICK_LEFT, {});
    EXPECT_EQ(LogLines(), before);
    EXPECT_EQ(m_Survey->GetClickCount(), clicks);
    EXPECT_TRUE(item->IsItemFound());
    EXPECT_FALSE(m_Survey->IsVisibleFlagSet());
    immutable.reset();
    if (GetParam() == ELogBlock::FolderInTheWay) {
        EXPECT_TRUE(fs::is_directory(logFile + "/inside"));
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, HOSurveyBlockedLog,
                         ::testing::Values(ELogBlock::FolderInTheWay, ELogBlock::ImmutableWorkingFolder,
                                           ELogBlock::ImmutableLogFile),
                         BlockName);

TEST_F(HOSurveyTest, BackOnTheStartMapAFinishedMapWithItemsLeftGetsOneSurveyScene)
{
    auto node = m_ProjectMap->CreateObject("Attic", CHierarchyObject::GetStaticTypeInfo(), m_Project);
    auto switcher = std::dynamic_pointer_cast<CHOSwitcher>(m_StartMap->CreateObjectEx("ToAttic", "CHOSwitcher", nullptr));
    ASSERT_TRUE(switcher);
    switcher->SetTarget(node);
    auto list = MakeList();
    SetField(list, "Max label columns count", "2");
    auto done = MakeScene("Done", 1);
    MakeItem("Found", "Found", done);
    done->OnLoad();
    m_Map->Activate();
    done->StartHoGame();
    done->FindAllItems();
    ASSERT_TRUE(done->IsRequiredCountReached(false));
    for (int i = 0; i < 8; ++i)
        MakeItem("Left" + std::to_string(i), "L" + std::to_string(i), nullptr);
    switcher->Refresh();
    const size_t before = switcher->GetScenes().size();

    m_Survey = MakeSurvey();
    m_Survey->OnHierarchyActivated();
    EXPECT_FALSE(m_Map->GetRoot()->FindChild("Survey_Attic")) << "the first start only checks";

    m_Survey->OnHierarchyDeactivated();
    m_Survey->OnHierarchyActivated();
    auto made = std::dynamic_pointer_cast<CHOInstance>(m_Map->GetRoot()->FindChild("Survey_Attic"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetParent(), done->GetParent());
    EXPECT_TRUE(made->IsNoInput());
    EXPECT_EQ(made->GetRequiredItemsCount(), 6) << "eight left, at most 3 x 2";
    ASSERT_EQ(switcher->GetScenes().size(), before + 1);
    EXPECT_EQ(switcher->GetScenes().back()->GetInstance(), made);

    m_Survey->OnHierarchyActivated();
    EXPECT_EQ(switcher->GetScenes().size(), before + 1) << "the new scene can be played";
}

} // namespace
} // namespace Kelvo::test
