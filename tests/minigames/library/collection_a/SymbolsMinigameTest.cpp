// The cipher machine: a key's character comes from its texture name, the
// lever prints each position's letter shifted by its digit one label at a
// time, keys are taken, swapped and put back by presses, loose keys and
// inventory keys complete the keyboard, and the skip prints the default
// word.
#include "minigames/library/collection_a/SymbolsMinigame.h"

#include "core/engine/interface/MeskServices.h"
#include "minigames/framework/MinigameObject.h"
#include "platform/input/GestureEventInfo.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"
#include "tests/support/PortingManagerMock.h"
#include "tests/support/ReflectedCalls.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kSymbolsFrame = 1.0f / 60.0f;

TEST(SymbolsCipher, TheLetterIsShiftedByTheDigitWrappingOncePastZ)
{
    struct SCipherCase
    {
        char letter, digit, printed;
    };
    const std::vector<SCipherCase> cases = {
        {'a', '0', 'A'}, {'A', '0', 'A'}, {'y', '3', 'B'}, {'Z', '0', 'Z'},
        {'z', '9', 'I'}, {'b', '3', 'E'}, {'x', '5', 'C'}, {'a', '2', 'C'},
    };
    for (const SCipherCase& c : cases)
        EXPECT_EQ(CSymbolsMinigame::CipherChar(c.letter, c.digit), c.printed) << c.letter << " + " << c.digit;
}

class Symbols : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Machine = Make<CSymbolsMinigame>("Machine", m_Scene);
        ASSERT_TRUE(m_Machine);
        for (auto* box : {&m_LettersBox, &m_NumbersBox, &m_LabelsBox, &m_LooseLettersBox, &m_LooseNumbersBox})
            *box = Make<CPanel>("Box" + std::to_string(box - &m_LettersBox), m_Scene);
        Refer(m_Machine, "Letters", m_LettersBox);
        Refer(m_Machine, "Numbers", m_NumbersBox);
        Refer(m_Machine, "Labels", m_LabelsBox);
        Refer(m_Machine, "Loosen Letters", m_LooseLettersBox);
        Refer(m_Machine, "Loosen Numbers", m_LooseNumbersBox);
        ListActions(m_Machine, {"On Letters inserted", "On Insert key", "On Grab key", "On lever pushed", "OnFinished"});
    }
    // Keys named by their characters; an empty character leaves the place empty.
    std::vector<std::shared_ptr<CMinigameObject>> Keys(const std::shared_ptr<CPanel>& box, const std::string& prefix,
                                                       const std::string& chars)
    {
        std::vector<std::shared_ptr<CMinigameObject>> keys;
        for (char c : chars) {
            auto key = Make<CMinigameObject>(prefix + std::to_string(keys.size()), box);
            key->SetTextureName(std::string("key_") + c + ".png");
            key->OnLoad();
            keys.push_back(key);
        }
        return keys;
    }
    void MakeLabels(size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            m_Labels.push_back(Make<CLabel>("Label" + std::to_string(i), m_LabelsBox));
    }
    std::vector<std::string> LabelTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& label : m_Labels)
            texts.push_back(label->GetText());
        return texts;
    }
    void Start()
    {
        m_Machine->StartMinigame();
        ASSERT_TRUE(m_Machine->IsActive());
        TakeMinigameLog();
    }
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kSymbolsFrame)
            m_Map->Update(kSymbolsFrame);
    }
    void PressLetter(const std::shared_ptr<CMinigameObject>& key) { m_Machine->ButtonLetterPressed({key, nullptr}); }
    void PressNumber(const std::shared_ptr<CMinigameObject>& key) { m_Machine->ButtonNumberPressed({key, nullptr}); }
    void PressLoose(const std::shared_ptr<CMinigameObject>& key) { m_Machine->LooseKeyPressed({key, nullptr}); }

    std::shared_ptr<CSymbolsMinigame> m_Machine;
    std::shared_ptr<CPanel> m_LettersBox, m_NumbersBox, m_LabelsBox, m_LooseLettersBox, m_LooseNumbersBox;
    std::vector<std::shared_ptr<CLabel>> m_Labels;
};

TEST_F(Symbols, AKeyTakenAndPutBackThenTheLeverPrintsTheWordAndFinishesOnce)
{
    auto letters = Keys(m_LettersBox, "L", "ab");
    auto numbers = Keys(m_NumbersBox, "N", "12");
    MakeLabels(2);
    SetLibraryField(m_Machine, "Expected word", "DB");
    Start();
    EXPECT_EQ(CSymbolsMinigame::GetKeyChar(letters[1]), 'b');

    PressLetter(letters[1]);
    EXPECT_EQ(m_Machine->GetHeldLetter(), letters[1]);
    EXPECT_TRUE(letters[1]->HasNoTexture());
    ASSERT_TRUE(m_Machine->GetCursorPanel()) << "made at the start";
    EXPECT_EQ(m_Machine->GetCursorPanel()->GetTextureName(), "key_b.png");
    EXPECT_TRUE(m_Machine->GetCursorPanel()->IsVisibleInTree());
    PressLetter(letters[1]);
    EXPECT_FALSE(m_Machine->GetHeldLetter());
    EXPECT_EQ(letters[1]->GetTextureName(), "key_b.png");
    EXPECT_FALSE(m_Machine->GetCursorPanel()->IsVisibleInTree());
    EXPECT_EQ(TakeMinigameLog(), (Log{"On Grab key", "On Insert key"}));

    ASSERT_TRUE(Kelvo::Test::CallByName(m_Machine, "LeverPushed"));
    EXPECT_EQ(MinigameLogOf("On lever pushed"), Log{"On lever pushed"});
    Run(kSymbolsFrame);
    EXPECT_EQ(LabelTexts(), (std::vector<std::string>{"", "D"})) << "the last position prints first";
    Run(0.28f);
    EXPECT_FALSE(m_Machine->IsFinished());
    Run(0.03f);
    EXPECT_EQ(LabelTexts(), (std::vector<std::string>{"B", "D"}));
    EXPECT_TRUE(m_Machine->IsFinished());
    Run(0.5f);
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(Symbols, AWrongWordEndsThePrintWithoutFinishingAndTheCaseDoesNotMatter)
{
    Keys(m_LettersBox, "L", "ab");
    Keys(m_NumbersBox, "N", "12");
    MakeLabels(2);
    SetLibraryField(m_Machine, "Expected word", "DC");
    Start();
    m_Machine->LeverPushed();
    Run(1.0f);
    EXPECT_FALSE(m_Machine->IsPrinting());
    EXPECT_FALSE(m_Machine->IsFinished());
    SetLibraryField(m_Machine, "Expected word", "db");
    EXPECT_TRUE(m_Machine->IsWordCorrect());
    m_Machine->LeverPushed();
    Run(0.5f);
    EXPECT_TRUE(m_Machine->IsFinished());
}

TEST_F(Symbols, AMissingKeyPrintsAnEmptyLabel)
{
    auto letters = Keys(m_LettersBox, "L", "ab");
    Keys(m_NumbersBox, "N", "12");
    MakeLabels(2);
    m_Labels[0]->SetTextKey("X");
    Start();
    letters[0]->ClearTexture();
    m_Machine->LeverPushed();
    Run(0.5f);
    EXPECT_EQ(LabelTexts(), (std::vector<std::string>{"", "D"}));
}

TEST_F(Symbols, TheLeverWidgetPrintsUnlessAKeyIsHeld)
{
    auto letters = Keys(m_LettersBox, "L", "ab");
    Keys(m_NumbersBox, "N", "12");
    MakeLabels(2);
    auto lever = Make<CPanel>("Lever", m_Scene);
    Refer(m_Machine, "Lever", lever);
    Start();
    PressLetter(letters[0]);
    lever->OnClick(CLICK_LEFT, vec2());
    EXPECT_FALSE(m_Machine->IsPrinting());
    EXPECT_TRUE(MinigameLogOf("On lever pushed").empty());
    PressLetter(letters[0]);
    lever->OnClick(CLICK_LEFT, vec2());
    EXPECT_TRUE(m_Machine->IsPrinting());
    EXPECT_EQ(MinigameLogOf("On lever pushed"), Log{"On lever pushed"});
}

TEST_F(Symbols, TakingFromAFullPlaceWhileHoldingSwapsTheKeys)
{
    auto letters = Keys(m_LettersBox, "L", "ab");
    auto numbers = Keys(m_NumbersBox, "N", "1");
    Start();
    PressLetter(letters[0]);
    PressNumber(numbers[0]);
    EXPECT_FALSE(m_Machine->GetHeldNumber()) << "a held letter blocks the numbers";
    PressLetter(letters[1]);
    EXPECT_EQ(letters[1]->GetTextureName(), "key_a.png");
    EXPECT_EQ(m_Machine->GetHeldLetter(), letters[0]);
    EXPECT_EQ(letters[0]->GetEffectiveTextureName(), "key_b.png") << "the hand holds the place's former key";
    EXPECT_EQ(m_Machine->GetCursorPanel()->GetTextureName(), "key_b.png");
    PressLetter(letters[0]);
    EXPECT_EQ(letters[0]->GetTextureName(), "key_b.png");
    EXPECT_FALSE(m_Machine->GetHeldLetter());
    EXPECT_EQ(MinigameLogOf("On "), (Log{"On Grab key", "On Grab key", "On Insert key"}));
}

TEST_F(Symbols, AnInventoryItemInHandBlocksEveryPress)
{
    auto letters = Keys(m_LettersBox, "L", "a");
    auto loose = Keys(m_LooseLettersBox, "X", "a");
    Start();
    m_Inventory->m_Held = Make<CHierarchyObject>("Item");
    PressLetter(letters[0]);
    PressLoose(loose[0]);
    EXPECT_FALSE(m_Machine->GetHeldLetter());
    EXPECT_TRUE(MinigameLogOf("On ").empty());
}

TEST_F(Symbols, SpareLettersLieLooseAndALooseKeyFillsItsPlace)
{
    // Nine letters: the first is a spare "q"; two loose places, q and z.
    auto letters = Keys(m_LettersBox, "L", "qabcdefgh");
    auto loose = Keys(m_LooseLettersBox, "X", "qz");
    Start();
    EXPECT_FALSE(letters[0]->IsVisibleInTree()) << "the spare is hidden";
    EXPECT_EQ(loose[0]->GetTextureName(), "key_q.png") << "its loose place shows it";
    EXPECT_TRUE(loose[1]->HasNoTexture());

    // A keyboard place emptied, its key taken home to a loose place.
    PressLetter(letters[1]);
    ASSERT_EQ(m_Machine->GetHeldLetter(), letters[1]);
    auto looseA = Keys(m_LooseLettersBox, "Y", "a");
    looseA[0]->ClearTexture();
    m_Machine->InitMinigame();
    m_Machine->DropHoldObject();
    EXPECT_EQ(letters[1]->GetTextureName(), "key_a.png") << "a dropped key goes back to its place";

    PressLetter(letters[1]);
    PressLoose(looseA[0]);
    EXPECT_FALSE(m_Machine->GetHeldLetter());
    EXPECT_EQ(looseA[0]->GetTextureName(), "key_a.png") << "put down loose";
    EXPECT_TRUE(letters[1]->HasNoTexture());

    PressLoose(looseA[0]);
    EXPECT_EQ(m_Machine->GetHeldLetter(), letters[1]) << "held as the place that misses it";
    EXPECT_TRUE(looseA[0]->HasNoTexture());
    PressLetter(letters[1]);
    EXPECT_EQ(letters[1]->GetTextureName(), "key_a.png");
}

TEST_F(Symbols, InventoryKeysFillTheirSlotBeforeTheStartAndTheMachineReportsItFull)
{
    // Ten letters: the spares "k" and "m", then the keyboard with its
    // third place from the end empty.
    auto letters = Keys(m_LettersBox, "L", "kmabcdefgh");
    Keys(m_NumbersBox, "N", "12345678");
    letters[7]->ClearTexture();
    auto key = Make<CHierarchyObject>("KeyItem_k");
    m_Machine->InitializeOnce();
    m_Map->Update(kSymbolsFrame);
    EXPECT_TRUE(MinigameLogOf("On Letters inserted").empty());

    m_Machine->Letter3Inserted();
    EXPECT_TRUE(letters[7]->HasNoTexture()) << "no item in hand";
    m_Inventory->m_Held = key;
    m_Machine->Letter3Inserted();
    EXPECT_EQ(letters[7]->GetTextureName(), "key_k.png");
    EXPECT_TRUE(letters[0]->HasNoTexture()) << "the spare gave its key";
    EXPECT_EQ(MinigameLogOf("On Insert key"), Log{"On Insert key"});
    m_Map->Update(kSymbolsFrame);
    m_Map->Update(kSymbolsFrame);
    EXPECT_EQ(MinigameLogOf("On Letters inserted").size(), 2u) << "every frame while full";

    m_Machine->Letter3Inserted();
    EXPECT_EQ(MinigameLogOf("On Insert key"), Log{"On Insert key"}) << "the slot is filled already";
}

TEST_F(Symbols, TheSkipPutsTheSolutionInAndPrintsTheDefaultWord)
{
    auto letters = Keys(m_LettersBox, "L", "bjaeokmya");
    auto numbers = Keys(m_NumbersBox, "N", "44421232");
    auto loose = Keys(m_LooseLettersBox, "X", "y");
    MakeLabels(8);
    Start();
    PressLetter(letters[4]);
    m_Machine->SkipMinigame();
    EXPECT_FALSE(m_Machine->GetHeldLetter());
    float key = 0.0f;
    EXPECT_TRUE(m_Machine->IsBusy(key));
    EXPECT_FALSE(loose[0]->IsVisibleInTree()) << "the loose key of a used letter goes";
    m_Machine->FinishAnimations();
    std::string word;
    for (size_t i = m_Labels.size(); i-- > 0;)
        word += m_Labels[i]->GetText();
    EXPECT_EQ(word, "CAROLINE");
    EXPECT_TRUE(m_Machine->IsFinished());
}

TEST_F(Symbols, KeysReachTheMachineThroughTheirGesturesWhileTextured)
{
    auto letters = Keys(m_LettersBox, "L", "ab");
    letters[0]->SetPosition(vec2(40.0f, 60.0f));
    Start();
    std::shared_ptr<CPanel> panel = m_Machine->GetCursorPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetLayer(), 13);
    EXPECT_EQ(panel->GetAlphaBlendMode(), 1);
    EXPECT_TRUE(panel->IsNoInput());

    SDragGestureEventInfo info;
    info.position = vec2(40.0f, 60.0f);
    letters[0]->OnDragStart(info);
    EXPECT_EQ(m_Machine->GetHeldLetter(), letters[0]);
    EXPECT_EQ(panel->GetGlobalPosition(), letters[0]->GetGlobalPosition());

    GestureKindSet emptyKinds;
    letters[0]->GetExpectedGestures(emptyKinds);
    EXPECT_EQ(emptyKinds.count(GESTURE_DRAG), 0u) << "an empty place offers no drag";
    GestureKindSet keyKinds;
    letters[1]->GetExpectedGestures(keyKinds);
    EXPECT_EQ(keyKinds.count(GESTURE_DRAG), 1u);
    EXPECT_EQ(keyKinds.count(GESTURE_GRAB), 1u);
}

TEST_F(Symbols, ASkipEndsWithThePrintEvenWhenTheMapExpectsAnotherWord)
{
    Keys(m_LettersBox, "L", "ab");
    Keys(m_NumbersBox, "N", "12");
    MakeLabels(2);
    SetLibraryField(m_Machine, "Expected word", "ZZ");
    Start();
    m_Machine->SkipMinigame();
    EXPECT_TRUE(m_Machine->IsPrinting());
    Run(0.5f);
    EXPECT_TRUE(m_Machine->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(Symbols, ADragEndingOnItsKeyIsAPressThereAndElsewhereOnTheTarget)
{
    auto letters = Keys(m_LettersBox, "L", "ab");
    letters[0]->SetPosition(vec2(100.0f, 100.0f));
    letters[1]->SetPosition(vec2(300.0f, 100.0f));
    Start();
    SDragGestureEventInfo info;
    info.position = vec2(100.0f, 100.0f);
    m_Machine->OnMGODragStart({letters[0], nullptr}, &info);
    EXPECT_EQ(m_Machine->GetHeldLetter(), letters[0]);
    info.position = vec2(129.0f, 100.0f);
    info.widgetUnder = letters[0];
    m_Machine->OnMGODragEnd({letters[0], nullptr}, &info);
    EXPECT_EQ(letters[0]->GetTextureName(), "key_a.png") << "29 units away: the same key";

    m_Machine->OnMGODragStart({letters[0], nullptr}, &info);
    info.position = vec2(300.0f, 100.0f);
    info.widgetUnder = nullptr;
    info.dropTarget = letters[1];
    m_Machine->OnMGODragEnd({letters[0], nullptr}, &info);
    EXPECT_EQ(letters[1]->GetTextureName(), "key_a.png") << "swapped onto the target";
    EXPECT_EQ(letters[0]->GetTextureName(), "key_b.png") << "the swapped-out key goes back to a free place";
    EXPECT_FALSE(m_Machine->GetHeldLetter());
}

// Keys moved by the pointer through the input queue: three letter places
// 100 apart, the first two holding "a" and "b", the third empty.
class SymbolsPlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        auto machine = Make<CSymbolsMinigame>("Machine", m_Scene);
        auto letters = Make<CPanel>("Letters", m_Scene);
        ASSERT_TRUE(machine && letters);
        Refer(machine, "Letters", letters);
        for (int i = 0; i < 3; ++i) {
            auto key = Make<CMinigameObject>("L" + std::to_string(i), letters);
            key->SetPosition(vec2(100.0f + 100.0f * static_cast<float>(i), 300.0f));
            key->SetWidth(40.0f);
            key->SetHeight(40.0f);
            if (i < 2)
                key->SetTextureName(std::string("key_") + static_cast<char>('a' + i) + ".png");
        }
        WireRoom(machine);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        m_Machine = Find<CSymbolsMinigame>("Scene.Machine");
        for (int i = 0; i < 3; ++i)
            m_Keys.push_back(Find<CMinigameObject>("Scene.Letters.L" + std::to_string(i)));
        ASSERT_TRUE(m_Machine && m_Machine->IsActive());
    }
    void TearDown() override
    {
        MinigamePlayTest::TearDown();
        MeskFactories().m_CreatePortingManager = nullptr;
    }
    static vec2 Middle(const std::shared_ptr<CMinigameObject>& key)
    {
        return key->GetGlobalPosition() + vec2(20.0f, 20.0f);
    }
    std::vector<std::string> Textures() const
    {
        std::vector<std::string> textures;
        for (const auto& key : m_Keys)
            textures.push_back(key->GetTextureName());
        return textures;
    }

    std::shared_ptr<CSymbolsMinigame> m_Machine;
    std::vector<std::shared_ptr<CMinigameObject>> m_Keys;
};

TEST_F(SymbolsPlay, ATouchDragDropsWhereTheDevicesDragOffsetPoints)
{
    auto porting = std::make_shared<::testing::NiceMock<MockPortingManager>>();
    ON_CALL(*porting, GetDragOffset()).WillByDefault(::testing::Return(vec2(0.0f, -100.0f)));
    MeskFactories().m_CreatePortingManager = [porting] { return porting; };
    // Let go 100 below the empty place: the offset puts the drop on it.
    TouchDrag(Line(Middle(m_Keys[0]), Middle(m_Keys[2]) + vec2(0.0f, 100.0f), 12));
    EXPECT_EQ(Textures(), (std::vector<std::string>{"", "key_b.png", "key_a.png"}));
    EXPECT_FALSE(m_Machine->GetHeldLetter());
}

TEST_F(SymbolsPlay, AMouseGrabKeepsTheKeyASwapLeftInTheHandUntilItIsPut)
{
    Click(Middle(m_Keys[0]));
    EXPECT_EQ(m_Machine->GetHeldLetter(), m_Keys[0]);
    // On the second place: the keys change over and "b" stays on the pointer.
    Click(Middle(m_Keys[1]));
    EXPECT_EQ(Textures(), (std::vector<std::string>{"", "key_a.png", ""}));
    EXPECT_EQ(m_Machine->GetHeldLetter(), m_Keys[0]);
    Click(Middle(m_Keys[2]));
    EXPECT_EQ(Textures(), (std::vector<std::string>{"", "key_a.png", "key_b.png"}));
    EXPECT_FALSE(m_Machine->GetHeldLetter());
}

TEST_F(SymbolsPlay, AKeyLetGoOnItsOwnPlaceOverNoOtherWidgetGoesBackThere)
{
    // The letters' panel has no size: under the taken key lies nothing.
    Click(Middle(m_Keys[0]));
    ASSERT_EQ(m_Machine->GetHeldLetter(), m_Keys[0]);
    Click(Middle(m_Keys[0]));
    EXPECT_EQ(Textures(), (std::vector<std::string>{"key_a.png", "key_b.png", ""}));
    EXPECT_FALSE(m_Machine->GetHeldLetter());
}

TEST_F(SymbolsPlay, AGrabLetGoWithinSixtyOfItsKeyPutsTheKeyBackThere)
{
    // The second place 50 to the right of the first: a release on its
    // left part is still within 60 of the grabbed key.
    m_Keys[1]->SetPosition(vec2(150.0f, 300.0f));
    Click(Middle(m_Keys[0]));
    ASSERT_EQ(m_Machine->GetHeldLetter(), m_Keys[0]);
    Click(m_Keys[1]->GetGlobalPosition() + vec2(5.0f, 20.0f));
    EXPECT_EQ(Textures(), (std::vector<std::string>{"key_a.png", "key_b.png", ""}));
    EXPECT_FALSE(m_Machine->GetHeldLetter());

    // Farther than 60: the press lands on the place under the pointer.
    Click(Middle(m_Keys[0]));
    Click(m_Keys[1]->GetGlobalPosition() + vec2(35.0f, 20.0f));
    EXPECT_EQ(Textures(), (std::vector<std::string>{"", "key_a.png", ""}));
    EXPECT_EQ(m_Machine->GetHeldLetter(), m_Keys[0]);
}

// A desk with two letter places holding "b" and "a", two number places
// holding "1" and "2", two labels and a lever: the lever prints a wrong
// word, the two letters change places through the hand, and the lever
// prints the expected word.
const bool kSymbolsPlayed = AddBoardPlay({
    "Symbols",
    [](BoardPlayTest& t) {
        auto machine = t.Make<CSymbolsMinigame>("Machine", t.Scene());
        auto desk = t.Placed<CPanel>("Desk", t.Scene(), {50.0f, 50.0f}, {500.0f, 400.0f});
        const char* boxes[][2] = {{"Letters", "ba"}, {"Numbers", "12"}};
        for (int b = 0; b < 2; ++b) {
            auto box = t.Placed<CPanel>(boxes[b][0], desk,
                                        {50.0f, 50.0f + 100.0f * static_cast<float>(b)}, {300.0f, 60.0f});
            t.Refer(machine, boxes[b][0], box);
            for (int i = 0; i < 2; ++i) {
                auto key = t.Placed<CMinigameObject>(std::string(1, boxes[b][0][0]) + std::to_string(i), box,
                                                     {10.0f + 100.0f * static_cast<float>(i), 10.0f}, {40.0f, 40.0f});
                key->SetTextureName(std::string("key_") + boxes[b][1][i] + ".png");
            }
        }
        auto labels = t.Make<CPanel>("Labels", desk);
        labels->SetPosition({50.0f, 250.0f});
        labels->SetNoInput(true);
        t.Refer(machine, "Labels", labels);
        for (int i = 0; i < 2; ++i)
            t.Make<CLabel>("Label" + std::to_string(i), labels)->SetNoInput(true);
        auto lever = t.Placed<CPanel>("Lever", desk, {400.0f, 50.0f}, {50.0f, 100.0f});
        t.Refer(machine, "Lever", lever);
        SetLibraryField(machine, "Expected word", "DB");
        t.ListActions(machine, {"On lever pushed", "OnFinished"});
        t.WireRoom(machine);
    },
    {"Scene.Desk", "Scene.Desk.Letters"},
    [](BoardPlayTest& t) {
        auto printed = [&t](const char* what, std::vector<std::string> expected, size_t pushes) {
            return Kelvo::Test::SPlayStep{what, [&t, expected, pushes] {
                                              std::vector<std::string> texts;
                                              for (int i = 0; i < 2; ++i)
                                                  texts.push_back(
                                                      t.At<CLabel>("Scene.Desk.Labels.Label" + std::to_string(i))->GetText());
                                              EXPECT_EQ(texts, expected);
                                              EXPECT_EQ(MinigameLogOf("On lever pushed").size(), pushes);
                                              EXPECT_FALSE(t.At<CSymbolsMinigame>("Scene.Machine")->IsPrinting());
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            BoardPlayTest::ClickStep(t, "Scene.Desk.Lever"),
            Kelvo::Test::Wait(60, "the print"),
            printed("a wrong word", {"C", "C"}, 1),
            {"not won", [&t] { EXPECT_FALSE(t.At<CSymbolsMinigame>("Scene.Machine")->IsFinished()); }},
            // A key in the hand goes back to its place when the room is
            // left, and a save leaves it: the hand's work is one step.
            {"b taken, the lever refused while it is held, and the letters changed over",
             [&t] {
                 t.ClickOn("Scene.Desk.Letters.L0");
                 EXPECT_EQ(t.At<CSymbolsMinigame>("Scene.Machine")->GetHeldLetter(),
                           t.At<CMinigameObject>("Scene.Desk.Letters.L0"));
                 t.ClickOn("Scene.Desk.Lever");
                 EXPECT_EQ(MinigameLogOf("On lever pushed").size(), 1u);
                 t.ClickOn("Scene.Desk.Letters.L1");
                 t.ClickOn("Scene.Desk.Letters.L0");
             }},
            {"the letters changed places",
             [&t] {
                 EXPECT_EQ(t.At<CMinigameObject>("Scene.Desk.Letters.L0")->GetTextureName(), "key_a.png");
                 EXPECT_EQ(t.At<CMinigameObject>("Scene.Desk.Letters.L1")->GetTextureName(), "key_b.png");
                 EXPECT_FALSE(t.At<CSymbolsMinigame>("Scene.Machine")->GetHeldLetter());
             }},
            BoardPlayTest::ClickStep(t, "Scene.Desk.Lever"),
            Kelvo::Test::Wait(60, "the print"),
            printed("the expected word", {"B", "D"}, 2),
        };
    },
    [](BoardPlayTest& t) {
        EXPECT_TRUE(t.At<CSymbolsMinigame>("Scene.Machine")->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
