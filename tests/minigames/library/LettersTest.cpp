// Letters: letter items used on letter boxes, the two parts of the win, the
// letters' second picture at special boxes, skip and reset.
#include "minigames/library/minigames1/LettersMinigame.h"

#include "game/items/Inventory.h"
#include "game/items/ItemBox.h"
#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

// Ordinary boxes wanting "A" and "B", a special box wanting "C" that holds
// letter C from the map; letters A, B, C.
class Letters : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        m_Letters = Make<CLettersMinigame>("Letters", m_Scene);
        m_A = MakeLetter("A");
        m_B = MakeLetter("B");
        m_C = MakeLetter("C");
        m_BoxA = MakeBox("BoxA", "A", false);
        m_BoxB = MakeBox("BoxB", "B", false);
        m_BoxC = MakeBox("BoxC", "C", true);
        ASSERT_TRUE(m_BoxC->PlaceItem(std::static_pointer_cast<CItem>(m_C)));
    }

    std::shared_ptr<CLetterItem> MakeLetter(const std::string& name)
    {
        auto letter = Make<CLetterItem>(name, m_Scene);
        letter->SetSpecialName(name);
        letter->SetSecondTextureName(name + "_second.png");
        return letter;
    }
    std::shared_ptr<CLetterItemBox> MakeBox(const std::string& name, const std::string& wanted, bool special)
    {
        auto box = Make<CLetterItemBox>(name, m_Scene);
        SetLibraryField(box, "Good Item Pattern Name", wanted);
        box->SetSpecial(special);
        return box;
    }
    void Start()
    {
        m_Letters->StartMinigame();
        ASSERT_TRUE(m_Letters->IsActive());
        TakeMinigameLog();
    }

    std::shared_ptr<CLettersMinigame> m_Letters;
    std::shared_ptr<CLetterItem> m_A;
    std::shared_ptr<CLetterItem> m_B;
    std::shared_ptr<CLetterItem> m_C;
    std::shared_ptr<CLetterItemBox> m_BoxA;
    std::shared_ptr<CLetterItemBox> m_BoxB;
    std::shared_ptr<CLetterItemBox> m_BoxC;
};

TEST_F(Letters, TheOrdinaryBoxesEndTheFirstPartAndTheNextFrameFinishes)
{
    Start();
    EXPECT_FALSE(m_BoxA->IsNoInput());
    EXPECT_TRUE(m_BoxC->IsNoInput()) << "special boxes wait for the second part";
    ListActions(m_Letters, {"OnFirstPartCompleted"});
    WatchTriggers(m_Letters);
    m_BoxA->UseOnObject(m_A);
    m_BoxB->UseOnObject(m_B);
    EXPECT_FALSE(m_Letters->IsFirstPartCompleted());
    m_Letters->Update(0.1f);
    EXPECT_TRUE(m_Letters->IsFirstPartCompleted());
    EXPECT_EQ(MinigameLogOf("OnFirst"), Log{"OnFirstPartCompleted"});
    TakeMinigameLog();
    EXPECT_TRUE(m_BoxA->IsNoInput() && m_BoxB->IsNoInput());
    EXPECT_FALSE(m_BoxC->IsNoInput());
    EXPECT_FALSE(m_Letters->IsFinished());
    m_Letters->Update(0.1f);
    EXPECT_TRUE(m_Letters->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFirst"), Log{}) << "raised once";
    EXPECT_TRUE(m_BoxC->IsNoInput()) << "every box is off after the win";
}

// Left in the second part and entered again: the room's start must not give
// the player back the first part's boxes in place of the second's.
TEST_F(Letters, EnteredAgainInTheSecondPartTheSpecialBoxesStayOn)
{
    PlayThroughInput();
    auto e = MakeLetter("E");
    auto spare = MakeBox("Spare", "E", false);
    auto boxE = MakeBox("BoxX", "X", true);
    WireRoom(m_Letters);
    Enter();
    ASSERT_TRUE(m_Letters->IsActive());
    m_BoxA->UseOnObject(m_A);
    m_BoxB->UseOnObject(m_B);
    spare->UseOnObject(e);
    Frame();
    ASSERT_TRUE(m_Letters->IsFirstPartCompleted());
    ASSERT_FALSE(boxE->IsNoInput());

    Leave();
    Enter();
    ASSERT_TRUE(m_Letters->IsActive());
    EXPECT_FALSE(boxE->IsNoInput()) << "the second part's box takes letters";
    EXPECT_TRUE(m_BoxA->IsNoInput() && m_BoxB->IsNoInput() && spare->IsNoInput());
    EXPECT_FALSE(m_Letters->IsFinished());
}

TEST_F(Letters, ALetterOutsideEveryBoxHoldsTheFirstPartBack)
{
    MakeLetter("D");
    Start();
    m_BoxA->UseOnObject(m_A);
    m_BoxB->UseOnObject(m_B);
    m_Letters->Update(0.1f);
    EXPECT_FALSE(m_Letters->IsFirstPartCompleted());
}

TEST_F(Letters, ALetterTakesItsSecondPictureAtASpecialBoxAndItsTextureBackAtAnOrdinaryOne)
{
    m_B->SetTextureName("B.png");
    EXPECT_FALSE(m_BoxC->AcceptsItem(m_B));
    EXPECT_EQ(m_B->GetIconImage(), "B_second.png");
    EXPECT_FALSE(m_BoxA->AcceptsItem(m_B)) << "A wants another letter";
    EXPECT_EQ(m_B->GetIconImage(), "B.png");
}

TEST_F(Letters, UsingALetterRaisesTheInsertionEvents)
{
    Start();
    ListActions(m_BoxA, {"OnGoodItemInsertedAndFlightFinished", "OnItemInsertedToBoxWithOtherObject",
                         "OnItemInsertedToEmptyBox"});
    m_BoxA->UseOnObject(m_A);
    EXPECT_EQ(MinigameLogOf("OnItem"), Log{"OnItemInsertedToBoxWithOtherObject"});
    EXPECT_EQ(MinigameLogOf("OnGood"), Log{"OnGoodItemInsertedAndFlightFinished"});
}

TEST_F(Letters, ASkipWithMoreBoxesThanLettersLeavesTheLastBoxesEmpty)
{
    auto spare = MakeBox("Spare", "Z", false);
    Start();
    WatchTriggers(m_Letters);
    m_Letters->SkipMinigame();
    EXPECT_TRUE(m_Letters->IsFinished());
    EXPECT_EQ(m_BoxA->GetInsertedItem(), m_A);
    EXPECT_EQ(m_BoxB->GetInsertedItem(), m_B);
    EXPECT_EQ(m_BoxC->GetInsertedItem(), m_C);
    EXPECT_FALSE(spare->GetInsertedItem());
}

TEST_F(Letters, ResetOnlyShowsTheNotImplementedComment)
{
    Start();
    m_Letters->ResetMinigame();
    EXPECT_EQ(MinigameLogOf("comment"), Log{"comment Minor Default Reset function not implemented in this minigame 2"});
    EXPECT_FALSE(m_BoxA->GetInsertedItem());
}

// Boxes and trays clicked through the input queue, found by name in the scene.
class LettersThroughInput : public MinigamePlayTest
{
protected:
    void ClickOnBox(const char* name)
    {
        Click(Kelvo::Test::DrawnPoint(*Find<CItemBox>(std::string("Scene.") + name), {0.5f, 0.5f}));
    }
};

// A letter taken from its tray with a click and put into the box with the
// next, through the input queue: the hand lets go of it as it goes in, so the
// box raises the events of the letter's flight's end with those of the
// insertion and the use. Taken out and let go on the box again, it flies
// back and goes in, and the flight's end raises them with "Item Returned".
class LetterIntoABox : public LettersThroughInput
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        Make<CInventory>("Bag");
        auto letters = Make<CLettersMinigame>("Letters", m_Scene);
        auto box = Make<CLetterItemBox>("BoxA", m_Scene);
        auto tray = Make<CItemBox>("Tray", m_Scene);
        auto letter = Make<CLetterItem>("A", m_Scene);
        ASSERT_TRUE(letters && box && tray && letter);
        SetLibraryField(box, "Good Item Pattern Name", "A");
        SetLibraryField(tray, "Item Pattern Name", "A");
        letter->SetSpecialName("A");
        letter->SetCollectable(false);
        letter->SetNoInput(true);
        Kelvo::Test::LaidAt(box, {100.0f, 100.0f}, {80.0f, 80.0f});
        Kelvo::Test::LaidAt(tray, {300.0f, 100.0f}, {80.0f, 80.0f});
        Kelvo::Test::LaidAt(letter, {0.0f, 0.0f}, {80.0f, 80.0f});
        ASSERT_TRUE(tray->PlaceItem(std::static_pointer_cast<CItem>(letter)));
        // A second letter outside every box keeps the game running.
        Make<CLetterItem>("Loose", m_Scene)->SetCollectable(false);
        ListActions(box, kBoxEvents);
        WireRoom(letters);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        ASSERT_TRUE(Find<CLettersMinigame>("Scene.Letters")->IsActive());
        TakeMinigameLog();
    }
    // The box's events since the last call, in order.
    static Log BoxEvents()
    {
        Log events;
        for (const std::string& entry : TakeMinigameLog())
            if (std::find(kBoxEvents.begin(), kBoxEvents.end(), entry) != kBoxEvents.end())
                events.push_back(entry);
        return events;
    }

    inline static const std::vector<std::string> kBoxEvents = {
        "Good Item Inserted", "Item Inserted", "Good Item Removed", "Item Removed", "Item Returned",
        "OnGoodItemInsertedAndFlightFinished", "OnItemInsertedToEmptyBox", "OnItemInsertedToBoxWithOtherObject"};
};

TEST_F(LetterIntoABox, PuttingALetterInRaisesTheFlightsEndTheInsertionAndTheUse)
{
    ClickOnBox("Tray");
    ClickOnBox("BoxA");
    EXPECT_EQ(BoxEvents(), (Log{"OnGoodItemInsertedAndFlightFinished", "OnItemInsertedToEmptyBox",
                                "Good Item Inserted", "Item Inserted", "OnGoodItemInsertedAndFlightFinished",
                                "OnItemInsertedToBoxWithOtherObject"}));
    EXPECT_EQ(Find<CLetterItemBox>("Scene.BoxA")->GetInsertedItem(), Find<CLetterItem>("Scene.A"));
    Frames(60);
    EXPECT_EQ(BoxEvents(), Log{}) << "nothing more after the insertion";

    ClickOnBox("BoxA");
    EXPECT_EQ(BoxEvents(), (Log{"Good Item Removed", "Item Removed"}));
    EXPECT_FALSE(Find<CLetterItemBox>("Scene.BoxA")->GetInsertedItem());
    ClickOnBox("BoxA");
    EXPECT_EQ(BoxEvents(), (Log{"Good Item Inserted", "Item Inserted"})) << "let go, the letter flies back";
    Frames(60);
    EXPECT_EQ(BoxEvents(), (Log{"Item Returned", "OnGoodItemInsertedAndFlightFinished", "OnItemInsertedToEmptyBox"}));
    EXPECT_EQ(Find<CLetterItemBox>("Scene.BoxA")->GetInsertedItem(), Find<CLetterItem>("Scene.A"));
}

// A box wanting A with its letter on a tray, and a special box that holds
// its C from the map: the click that puts A in ends the first part, and the
// second is won by the next frame's test.
class LettersWonByTheLastLetter : public LettersThroughInput
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        Make<CInventory>("Bag");
        auto letters = Make<CLettersMinigame>("Letters", m_Scene);
        auto boxA = Make<CLetterItemBox>("BoxA", m_Scene);
        auto boxC = Make<CLetterItemBox>("BoxC", m_Scene);
        auto tray = Make<CItemBox>("Tray", m_Scene);
        ASSERT_TRUE(letters && boxA && boxC && tray);
        SetLibraryField(boxA, "Good Item Pattern Name", "A");
        SetLibraryField(boxC, "Good Item Pattern Name", "C");
        boxC->SetSpecial(true);
        SetLibraryField(tray, "Item Pattern Name", "A");
        Kelvo::Test::LaidAt(boxA, {100.0f, 100.0f}, {80.0f, 80.0f});
        Kelvo::Test::LaidAt(boxC, {200.0f, 100.0f}, {80.0f, 80.0f});
        Kelvo::Test::LaidAt(tray, {300.0f, 100.0f}, {80.0f, 80.0f});
        for (const auto& [name, box] : {std::pair<const char*, std::shared_ptr<CItemBox>>{"A", tray}, {"C", boxC}}) {
            auto letter = Make<CLetterItem>(name, m_Scene);
            letter->SetSpecialName(name);
            letter->SetCollectable(false);
            letter->SetNoInput(true);
            Kelvo::Test::LaidAt(letter, {0.0f, 0.0f}, {80.0f, 80.0f});
            ASSERT_TRUE(box->PlaceItem(std::static_pointer_cast<CItem>(letter)));
        }
        ListActions(letters, {"OnFirstPartCompleted", "OnFinished"});
        WireRoom(letters);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        ASSERT_TRUE(Find<CLettersMinigame>("Scene.Letters")->IsActive());
        TakeMinigameLog();
    }
};

// The last letter put in, the game saved or the room left at once: what the
// next frame would have shown, the won board, is what is stored and what
// the player finds again, and the win was raised before the break.
TEST_F(LettersWonByTheLastLetter, ASaveOrALeaveRightAfterTheLastLetterHoldsTheWonBoard)
{
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "saved" : "left through the map switch");
        StartOver();
        ClickOnBox("Tray");
        ClickOnBox("BoxA");
        ASSERT_TRUE(Find<CLettersMinigame>("Scene.Letters")->IsFirstPartCompleted());
        ASSERT_FALSE(Find<CLettersMinigame>("Scene.Letters")->IsFinished()) << "the win comes with the next frame";

        if (save)
            LeaveToSave();
        else
            Kelvo::Test::LeaveForSwitchAndStart(*m_Map);
        EXPECT_EQ(MinigameLogOf("OnF"), (Log{"OnFirstPartCompleted", "OnFinished"}));
        TakeMinigameLog();
        if (save)
            SaveAndLoad();
        EXPECT_TRUE(Find<CLettersMinigame>("Scene.Letters")->IsFinished()) << "the stored board is won";
        Enter();
        auto letters = Find<CLettersMinigame>("Scene.Letters");
        EXPECT_TRUE(letters->IsFinished());
        EXPECT_FALSE(letters->IsActive());
        EXPECT_TRUE(Find<CLetterItemBox>("Scene.BoxC")->IsNoInput()) << "every box is off after the win";
        EXPECT_EQ(MinigameLogOf("OnF"), Log{}) << "won once";
    }
}

// Boxes wanting A and B and a special box wanting C that holds C from the
// map; letters A and B wait on trays. Each move takes a letter from its tray
// with a click and puts it into a box with the next; the two ordinary boxes
// filled end the first part, and with C in place the next frame wins.
const bool kLettersPlayed = AddBoardPlay({
    "Letters",
    [](BoardPlayTest& t) {
        t.Make<CInventory>("Bag");
        auto letters = t.Make<CLettersMinigame>("Letters", t.Scene());
        letters->SetPosition({50.0f, 50.0f});
        letters->SetWidth(700.0f);
        letters->SetHeight(500.0f);
        auto desk = t.Make<CWidget>("Desk", letters);
        desk->SetPosition({50.0f, 50.0f});
        desk->SetWidth(600.0f);
        desk->SetHeight(400.0f);
        desk->SetNoInput(true);
        auto place = [](const std::shared_ptr<CWidget>& widget, const vec2& at) {
            widget->SetPosition(at);
            widget->SetWidth(80.0f);
            widget->SetHeight(80.0f);
        };
        auto letter = [&t, &place](const std::string& name, const std::shared_ptr<CHierarchyObject>& parent) {
            auto made = t.Make<CLetterItem>(name, parent);
            made->SetSpecialName(name);
            made->SetSecondTextureName(name + "_second.png");
            made->SetCollectable(false);
            made->SetNoInput(true);
            place(made, {0.0f, 0.0f});
            return made;
        };
        auto box = [&t, &desk, &place](const std::string& name, const std::string& wanted, bool special, const vec2& at) {
            auto made = t.Make<CLetterItemBox>(name, desk);
            SetLibraryField(made, "Good Item Pattern Name", wanted);
            made->SetSpecial(special);
            place(made, at);
            return made;
        };
        box("BoxA", "A", false, {50.0f, 50.0f});
        box("BoxB", "B", false, {200.0f, 50.0f});
        auto boxC = box("BoxC", "C", true, {350.0f, 50.0f});
        ASSERT_TRUE(boxC->PlaceItem(std::static_pointer_cast<CItem>(letter("C", desk))));
        for (const char* name : {"A", "B"}) {
            auto tray = t.Make<CItemBox>(std::string("Tray") + name, desk);
            place(tray, {name[0] == 'A' ? 50.0f : 200.0f, 250.0f});
            SetLibraryField(tray, "Item Pattern Name", name);
            ASSERT_TRUE(tray->PlaceItem(std::static_pointer_cast<CItem>(letter(name, desk))));
        }
        t.ListActions(letters, {"OnFinished", "OnFirstPartCompleted"});
        t.WireRoom(letters);
    },
    {"Scene.Letters", "Scene.Letters.Desk"},
    [](BoardPlayTest& t) {
        auto move = [&t](const char* from, const char* to) {
            return Kelvo::Test::SPlayStep{std::string("a letter from ") + from + " to " + to, [&t, from, to] {
                                              t.ClickOn(std::string("Scene.Letters.Desk.") + from);
                                              t.ClickOn(std::string("Scene.Letters.Desk.") + to);
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            move("TrayA", "BoxA"),
            {"one box filled",
             [&t] {
                 auto a = t.At<CLetterItemBox>("Scene.Letters.Desk.BoxA")->GetInsertedItem();
                 ASSERT_TRUE(a);
                 EXPECT_EQ(a->GetName(), "A");
                 EXPECT_FALSE(t.At<CLettersMinigame>("Scene.Letters")->IsFirstPartCompleted());
             }},
            move("TrayB", "BoxB"),
            Kelvo::Test::Wait(3, "the parts' tests"),
        };
    },
    [](BoardPlayTest& t) {
        auto letters = t.At<CLettersMinigame>("Scene.Letters");
        EXPECT_TRUE(letters->IsFirstPartCompleted());
        EXPECT_TRUE(letters->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFirstPartCompleted"), Log{"OnFirstPartCompleted"}) << "once";
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
