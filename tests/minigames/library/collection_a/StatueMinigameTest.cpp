// The statue: pieces dragged between slots that take them by mask; the
// minigame finishes once every slot holds the piece it requires.
#include "minigames/library/collection_a/StatueMinigame.h"

#include "core/engine/DeviceTypeInfo.h"
#include "effects/particles/ParticleEffect2D.h"

#include "tests/minigames/framework/BoardPlays.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FieldSetters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

namespace Kelvo::test {
namespace {

class Statue : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Statue = Make<CStatueMinigame>("Statue", m_Scene);
        ASSERT_TRUE(m_Statue);
        ListActions(m_Statue, {"OnFinished"});
    }
    std::shared_ptr<CStatueObjectSlot> MakeSlot(const std::string& name, float x, int mask = 1)
    {
        auto slot = Make<CStatueObjectSlot>(name, m_Statue);
        slot->SetPosition(vec2(x, 100.0f));
        slot->SetWidth(60.0f);
        slot->SetHeight(80.0f);
        SetLibraryField(slot, "Allowed Mask", std::to_string(mask));
        return slot;
    }
    std::shared_ptr<CStatueObject> MakePiece(const std::string& name, int mask = 1)
    {
        auto piece = Make<CStatueObject>(name, m_Statue);
        piece->SetWidth(30.0f);
        piece->SetHeight(40.0f);
        piece->SetTextureName(name + ".png");
        SetLibraryField(piece, "Inserted Texture", name + "_in.png");
        SetLibraryField(piece, "Object Mask", std::to_string(mask));
        return piece;
    }
    // Slots S1, S2 and a spare S3; P1 starts in S1 and P2 in S2.
    void MakeBoard()
    {
        m_S1 = MakeSlot("S1", 100.0f);
        m_S2 = MakeSlot("S2", 200.0f);
        m_S3 = MakeSlot("S3", 300.0f);
        m_P1 = MakePiece("P1");
        m_P2 = MakePiece("P2");
        Refer(m_S1, "Start Object", m_P1);
        Refer(m_S2, "Start Object", m_P2);
    }
    // Loads everything, starts and lets the slots take their start pieces.
    void Begin()
    {
        for (const auto& piece : FindSubtree<CStatueObject>())
            piece->OnLoad();
        m_Statue->OnLoad();
        m_Statue->StartMinigame();
        ASSERT_TRUE(m_Statue->IsActive());
        m_Map->Update(1.0f / 60.0f);
        TakeMinigameLog();
    }
    template <class T>
    std::vector<std::shared_ptr<T>> FindSubtree()
    {
        std::vector<std::shared_ptr<T>> found;
        for (int i = 0; i < m_Statue->GetChildCount(); ++i)
            if (auto object = std::dynamic_pointer_cast<T>(m_Statue->GetChild(i)))
                found.push_back(object);
        return found;
    }
    static void DragOnto(const std::shared_ptr<CStatueObject>& piece, const std::shared_ptr<CHierarchyObject>& target,
                         const vec2& at = vec2(500.0f, 500.0f))
    {
        SDragGestureEventInfo drag;
        drag.position = piece->GetGlobalPosition();
        piece->OnDragStart(drag);
        drag.position = at;
        piece->OnDragUpdate(drag);
        drag.dropTarget = target;
        piece->OnDragEnd(drag);
    }
    static Log Finishes() { return MinigameLogOf("OnFinished"); }

    std::shared_ptr<CStatueMinigame> m_Statue;
    std::shared_ptr<CStatueObjectSlot> m_S1, m_S2, m_S3;
    std::shared_ptr<CStatueObject> m_P1, m_P2;
};

TEST_F(Statue, SlotsRaiseGoodAndBadEventsAsPiecesGoInAndOut)
{
    auto slot = MakeSlot("Slot", 100.0f);
    auto right = MakePiece("Right");
    auto wrong = MakePiece("Wrong");
    Refer(slot, "Required Object", right);
    ListActions(slot, {"OnInserted", "OnGoodInserted", "OnBadInserted", "OnPulledOut", "OnGoodPulledOut",
                       "OnBadPulledOut"});
    auto spare = MakeSlot("Spare", 300.0f);
    Begin();

    ASSERT_TRUE(slot->InsertObject(right));
    // The piece reports its slot, and so the win, before the slot's events.
    EXPECT_EQ(MinigameLogOf("On"), (Log{"OnFinished", "OnInserted", "OnGoodInserted"}));
    TakeMinigameLog();
    EXPECT_TRUE(right->IsCorrectPos());
    EXPECT_EQ(right->GetWidth(), 60.0f) << "a piece takes its slot's size";
    EXPECT_EQ(right->GetGlobalPosition(), slot->GetGlobalPosition());
    EXPECT_EQ(right->GetTextureName(), "Right_in.png");
    EXPECT_FALSE(slot->InsertObject(wrong)) << "a taken slot takes nothing";
    EXPECT_EQ(slot->PullOutObject(), right);
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnPulledOut", "OnGoodPulledOut"}));
    EXPECT_FALSE(right->GetCurrentSlot());
    EXPECT_FALSE(right->IsCorrectPos());
    EXPECT_EQ(right->GetTextureName(), "Right.png");
    ASSERT_TRUE(slot->InsertObject(wrong));
    slot->PullOutObject();
    EXPECT_EQ(TakeMinigameLog(), (Log{"OnInserted", "OnBadInserted", "OnPulledOut", "OnBadPulledOut"}));
    EXPECT_FALSE(slot->PullOutObject());
    (void)spare;
}

TEST_F(Statue, ASlotTakesPiecesWhoseMaskSharesABit)
{
    const struct
    {
        int slotMask;
        int pieceMask;
        bool taken;
    } cases[] = {{2, 1, false}, {2, 3, true}, {1, 1, true}, {6, 4, true}, {0, 7, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.slotMask) + " takes " + std::to_string(c.pieceMask));
        StartOver();
        m_Statue = Make<CStatueMinigame>("Statue", m_Scene);
        auto slot = MakeSlot("Slot", 100.0f, c.slotMask);
        auto piece = MakePiece("Piece", c.pieceMask);
        EXPECT_EQ(slot->CanAccept(piece), c.taken);
        EXPECT_EQ(slot->InsertObject(piece), c.taken);
    }
}

TEST_F(Statue, DraggingEachPieceToItsSlotFinishesOnceOnTheLastInsert)
{
    MakeBoard();
    auto [s1, s2, s3, p1, p2] = std::tie(m_S1, m_S2, m_S3, m_P1, m_P2);
    Refer(s2, "Required Object", p1);
    Refer(s1, "Required Object", p2);
    Begin();
    EXPECT_EQ(p1->GetCurrentSlot(), s1);
    EXPECT_EQ(p1->GetStartSlot(), s1);
    EXPECT_EQ(p1->GetTextureName(), "P1.png") << "in its start slot a piece keeps its texture";
    GestureKindSet gestures;
    p1->GetExpectedGestures(gestures);
    EXPECT_EQ(gestures, (GestureKindSet{GESTURE_DRAG, GESTURE_GRAB}));

    DragOnto(p1, s3);
    EXPECT_EQ(p1->GetCurrentSlot(), s3);
    EXPECT_EQ(p1->GetTextureName(), "P1_in.png");
    EXPECT_FALSE(s1->GetCurObject());
    DragOnto(p2, s1);
    EXPECT_EQ(s1->GetCurObject(), p2);
    EXPECT_TRUE(m_Statue->IsActive());
    EXPECT_EQ(Finishes(), Log{});
    DragOnto(p1, s2);
    EXPECT_EQ(s2->GetCurObject(), p1);
    EXPECT_TRUE(m_Statue->IsFinished());
    EXPECT_EQ(Finishes(), Log{"OnFinished"});

    gestures.clear();
    p1->GetExpectedGestures(gestures);
    EXPECT_TRUE(gestures.empty()) << "no drags after the win";
}

TEST_F(Statue, APieceDroppedNowhereOrRefusedGoesBackToItsSlot)
{
    auto s1 = MakeSlot("S1", 100.0f);
    auto s2 = MakeSlot("S2", 200.0f, 2);
    auto p1 = MakePiece("P1");
    Refer(s1, "Start Object", p1);
    auto other = MakeSlot("Other", 400.0f);
    Refer(other, "Required Object", p1);
    Begin();
    const vec2 home = p1->GetGlobalPosition();

    DragOnto(p1, nullptr, vec2(700.0f, 20.0f));
    EXPECT_EQ(p1->GetCurrentSlot(), s1);
    EXPECT_EQ(p1->GetGlobalPosition(), home);
    EXPECT_EQ(MinigameLogOf("cursor"), (Log{"cursor 8 hidden", "cursor 8 shown"}));
    DragOnto(p1, s2);
    EXPECT_EQ(p1->GetCurrentSlot(), s1) << "the mask refuses it";
    EXPECT_FALSE(p1->IsDragging());
    EXPECT_EQ(p1->GetWidth(), 60.0f);
}

TEST_F(Statue, DroppingOnATakenSlotOrPieceSendsTheOccupantHomeFirst)
{
    MakeBoard();
    auto [s1, s2, s3, p1, p2] = std::tie(m_S1, m_S2, m_S3, m_P1, m_P2);
    auto p3 = MakePiece("P3");
    Refer(s3, "Required Object", p3);
    Begin();
    DragOnto(p2, s3);
    ASSERT_EQ(s3->GetCurObject(), p2);

    // Onto the taken slot: P2 goes back to S2 and P1 takes S3.
    DragOnto(p1, s3);
    EXPECT_EQ(s3->GetCurObject(), p1);
    EXPECT_EQ(p2->GetCurrentSlot(), s2);
    EXPECT_EQ(p2->GetTextureName(), "P2.png") << "back home the piece keeps the texture it had";

    // Onto the piece P1 in S3 from S2: P1 returns to S1, P2 takes S3.
    DragOnto(p2, p1);
    EXPECT_EQ(s3->GetCurObject(), p2);
    EXPECT_EQ(p1->GetCurrentSlot(), s1);
    EXPECT_FALSE(s2->GetCurObject());

    // When the occupant cannot go home the drop is refused: P1 now sits in
    // S1... move it to S2 and fill S1 from P3 so P1's home is taken.
    DragOnto(p1, s2);
    ASSERT_TRUE(s1->InsertObject(p3));
    DragOnto(p2, s2);
    EXPECT_EQ(s2->GetCurObject(), p1) << "P1's start slot is taken";
    EXPECT_EQ(p2->GetCurrentSlot(), s3) << "so P2 goes back";
    EXPECT_TRUE(m_Statue->IsActive());
}

TEST_F(Statue, TheHandCursorShowsOverPiecesOnlyWhilePlaying)
{
    auto p1 = MakePiece("P1");
    auto p2 = MakePiece("P2");
    auto slot = MakeSlot("S1", 100.0f);
    Refer(slot, "Start Object", p1);
    Refer(slot, "Required Object", p2);
    Begin();
    ASSERT_TRUE(m_Statue->IsActive());
    p1->OnMouseEnter(p1, vec2(0.0f, 0.0f));
    p1->OnMouseLeave(p1, vec2(0.0f, 0.0f));
    EXPECT_EQ(MinigameLogOf("cursor"), (Log{"cursor 8 id 2", "cursor 8 cleared"}));
    TakeMinigameLog();
    m_Statue->PerformSkip();
    EXPECT_TRUE(m_Statue->IsFinished()) << "a skip finishes even with a wrong piece left in a slot";
    p1->OnMouseEnter(p1, vec2(0.0f, 0.0f));
    EXPECT_EQ(MinigameLogOf("cursor 8 id"), Log{});
}

TEST_F(Statue, ASkipPutsStartPiecesBackAndRequiredPiecesIn)
{
    MakeBoard();
    auto [s1, s2, s3, p1, p2] = std::tie(m_S1, m_S2, m_S3, m_P1, m_P2);
    Refer(s3, "Required Object", p1);
    Begin();
    DragOnto(p2, s3);
    m_Statue->PerformSkip();
    EXPECT_EQ(s2->GetCurObject(), p2) << "the reset sent P2 home";
    EXPECT_EQ(s3->GetCurObject(), p1) << "S3 was empty and got its required piece";
    EXPECT_FALSE(s1->GetCurObject()) << "a piece is held by one slot only";
    EXPECT_TRUE(m_Statue->IsFinished());
    EXPECT_EQ(Finishes(), Log{"OnFinished"});
}

TEST_F(Statue, AGrabOnAPhoneCarriesACopyOfTheTouchMarker)
{
    MakeBoard();
    auto [s1, s3, p1] = std::tie(m_S1, m_S3, m_P1);
    Refer(s1, "Required Object", m_P2);
    auto marker = Make<CParticleEffect2D>("Marker", m_Scene);
    Refer(p1, "Particle Effect", marker);
    Begin();
    for (int deviceClass : {0, 3}) {
        SCOPED_TRACE(deviceClass);
        m_Core.SetDeviceTypeInfo(CDeviceTypeInfo::Create(1, "device", "Device", {{1024, 768, 1.0f}}, deviceClass));
        SGrabGestureEventInfo grab;
        grab.position = p1->GetGlobalPosition();
        p1->OnGrabStart(grab);
        EXPECT_TRUE(p1->IsDragging());
        EXPECT_FALSE(s1->GetCurObject()) << "a grab takes the piece out of its slot";
        EXPECT_EQ(p1->GetWidth(), 30.0f) << "carried at its own size";
        EXPECT_EQ(p1->GetTextureName(), "P1.png");
        std::shared_ptr<CParticleEffect2D> copy = p1->GetRunningEffect();
        EXPECT_EQ(copy != nullptr, deviceClass == 3) << "only on a phone or tablet";
        if (copy) {
            EXPECT_NE(copy, marker);
            EXPECT_TRUE(copy->IsPlaying());
        }
        grab.position = vec2(600.0f, 600.0f);
        grab.dropTarget = s3;
        p1->OnGrabEnd(grab);
        EXPECT_FALSE(p1->GetRunningEffect());
        if (copy) {
            EXPECT_FALSE(copy->IsPlaying());
        }
        EXPECT_EQ(p1->GetCurrentSlot(), s3);
        ASSERT_TRUE(p1->ReturnToStartSlot());
    }
    m_Core.SetDeviceTypeInfo(nullptr);
}

// Played as in a map: the room starts the statue, the pointer goes through
// the input queue (the drop finds its slot or piece itself), and a save in
// the middle of play is the compiled form.
class StatuePlay : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        auto statue = Make<CStatueMinigame>("Statue", m_Scene);
        ASSERT_TRUE(statue);
        ListActions(statue, {"OnFinished"});
        std::vector<std::shared_ptr<CStatueObjectSlot>> slots;
        for (int i = 0; i < 3; ++i) {
            auto slot = Make<CStatueObjectSlot>("S" + std::to_string(i + 1), statue);
            slot->SetPosition(vec2(100.0f + 150.0f * static_cast<float>(i), 200.0f));
            slot->SetWidth(60.0f);
            slot->SetHeight(80.0f);
            slots.push_back(slot);
        }
        auto p1 = Make<CStatueObject>("P1", statue);
        auto p2 = Make<CStatueObject>("P2", statue);
        for (const auto& piece : {p1, p2}) {
            piece->SetWidth(30.0f);
            piece->SetHeight(40.0f);
            piece->SetTextureName(piece->GetName() + ".png");
        }
        // P1 starts in S1 and P2 in S2; each belongs in the other's slot.
        Refer(slots[0], "Start Object", p1);
        Refer(slots[1], "Start Object", p2);
        Refer(slots[0], "Required Object", p2);
        Refer(slots[1], "Required Object", p1);
        WireRoom(statue);
        Reload(Kelvo::Test::EMapForm::Source);
        Enter();
        Find();
        ASSERT_TRUE(m_Statue->IsActive());
        ASSERT_EQ(m_S1->GetCurObject(), m_P1);
        ASSERT_EQ(m_S2->GetCurObject(), m_P2);
        TakeMinigameLog();
    }
    void Find()
    {
        m_Statue = MinigamePlayTest::Find<CStatueMinigame>("Scene.Statue");
        m_S1 = MinigamePlayTest::Find<CStatueObjectSlot>("Scene.Statue.S1");
        m_S2 = MinigamePlayTest::Find<CStatueObjectSlot>("Scene.Statue.S2");
        m_S3 = MinigamePlayTest::Find<CStatueObjectSlot>("Scene.Statue.S3");
        m_P1 = MinigamePlayTest::Find<CStatueObject>("Scene.Statue.P1");
        m_P2 = MinigamePlayTest::Find<CStatueObject>("Scene.Statue.P2");
        ASSERT_TRUE(m_Statue && m_S1 && m_S2 && m_S3 && m_P1 && m_P2);
    }
    void Carry(const std::shared_ptr<CStatueObjectSlot>& from, const std::shared_ptr<CStatueObjectSlot>& to)
    {
        MouseDrag(Line(from->GetGlobalPosition(), to->GetGlobalPosition(), 8));
        Frames(2);
    }

    std::shared_ptr<CStatueMinigame> m_Statue;
    std::shared_ptr<CStatueObjectSlot> m_S1, m_S2, m_S3;
    std::shared_ptr<CStatueObject> m_P1, m_P2;
};

TEST_F(StatuePlay, PiecesCarriedBetweenSlotsStayThereAcrossASaveAndTheLastOneWins)
{
    Carry(m_S1, m_S3);
    EXPECT_EQ(m_S3->GetCurObject(), m_P1);
    EXPECT_FALSE(m_S1->GetCurObject());
    Carry(m_S2, m_S1);
    EXPECT_EQ(m_S1->GetCurObject(), m_P2);
    EXPECT_TRUE(m_P2->IsCorrectPos());
    EXPECT_FALSE(m_Statue->IsFinished());

    SaveAndLoad();
    Enter();
    Find();
    EXPECT_EQ(m_S1->GetCurObject(), m_P2) << "the start pieces are not put in again";
    EXPECT_EQ(m_S3->GetCurObject(), m_P1);
    EXPECT_FALSE(m_S2->GetCurObject());
    EXPECT_EQ(m_P1->GetCurrentSlot(), m_S3);

    Carry(m_S3, m_S2);
    EXPECT_EQ(m_S2->GetCurObject(), m_P1);
    EXPECT_TRUE(m_Statue->IsFinished());
    EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"});
}

TEST_F(StatuePlay, APieceDroppedOnAnotherTakesItsSlotAndSendsItHome)
{
    Carry(m_S1, m_S3);
    // P2 dropped on P1 in S3: P1 goes back to S1, P2 takes S3.
    Carry(m_S2, m_S3);
    EXPECT_EQ(m_S3->GetCurObject(), m_P2);
    EXPECT_EQ(m_S1->GetCurObject(), m_P1);
    EXPECT_FALSE(m_S2->GetCurObject());
}

// Three slots of a statue in a frame, P1 starting in S1 and P2 in S2, each
// belonging in the other's: P2 dropped nowhere goes home, then P1 is
// carried to the free S3, P2 to S1 and P1 on to S2, which wins.
const bool kStatuePlayed = AddBoardPlay({
    "Statue",
    [](BoardPlayTest& t) {
        auto frame = t.Placed<CWidget>("Frame", t.Scene(), {50.0f, 50.0f}, {600.0f, 400.0f});
        auto statue = t.Placed<CStatueMinigame>("Statue", frame, {20.0f, 20.0f}, {550.0f, 300.0f});
        t.ListActions(statue, {"OnFinished"});
        std::vector<std::shared_ptr<CStatueObjectSlot>> slots;
        for (int i = 0; i < 3; ++i) {
            const vec2 at(50.0f + 150.0f * static_cast<float>(i), 100.0f);
            auto slot = t.Placed<CStatueObjectSlot>("S" + std::to_string(i + 1), statue, at, {60.0f, 80.0f});
            slots.push_back(slot);
        }
        auto p1 = t.Make<CStatueObject>("P1", statue);
        auto p2 = t.Make<CStatueObject>("P2", statue);
        for (const auto& piece : {p1, p2}) {
            piece->SetWidth(30.0f);
            piece->SetHeight(40.0f);
            piece->SetTextureName(piece->GetName() + ".png");
        }
        t.Refer(slots[0], "Start Object", p1);
        t.Refer(slots[1], "Start Object", p2);
        t.Refer(slots[0], "Required Object", p2);
        t.Refer(slots[1], "Required Object", p1);
        t.WireRoom(statue);
    },
    {"Scene.Frame", "Scene.Frame.Statue"},
    [](BoardPlayTest& t) {
        auto holds = [&t](const char* what, std::vector<std::string> pieces) {
            return Kelvo::Test::SPlayStep{what, [&t, pieces] {
                                              for (size_t i = 0; i < pieces.size(); ++i) {
                                                  auto slot = t.At<CStatueObjectSlot>("Scene.Frame.Statue.S" +
                                                                                      std::to_string(i + 1));
                                                  auto piece = slot->GetCurObject();
                                                  EXPECT_EQ(piece ? piece->GetName() : std::string(), pieces[i])
                                                      << slot->GetName();
                                              }
                                              EXPECT_FALSE(t.At<CStatueMinigame>("Scene.Frame.Statue")->IsFinished());
                                          }};
        };
        auto away = [&t](const char* what, std::string piece, vec2 by) {
            return Kelvo::Test::SPlayStep{what, [&t, piece, by] {
                                              const vec2 from = t.Centre(piece);
                                              t.MouseDrag(t.Line(from, from + by, 8));
                                          }};
        };
        return std::vector<Kelvo::Test::SPlayStep>{
            away("P2 dropped nowhere", "Scene.Frame.Statue.P2", {0.0f, 200.0f}),
            Kelvo::Test::Wait(30, "P2 goes home"),
            holds("P2 back home", {"P1", "P2", ""}),
            BoardPlayTest::DragStep(t, "Scene.Frame.Statue.P1", "Scene.Frame.Statue.S3"),
            Kelvo::Test::Wait(10),
            holds("P1 in S3", {"", "P2", "P1"}),
            BoardPlayTest::DragStep(t, "Scene.Frame.Statue.P2", "Scene.Frame.Statue.S1"),
            Kelvo::Test::Wait(10),
            holds("P2 in S1", {"P2", "", "P1"}),
            BoardPlayTest::DragStep(t, "Scene.Frame.Statue.P1", "Scene.Frame.Statue.S2"),
            Kelvo::Test::Wait(10),
        };
    },
    [](BoardPlayTest& t) {
        auto statue = t.At<CStatueMinigame>("Scene.Frame.Statue");
        EXPECT_EQ(t.At<CStatueObjectSlot>("Scene.Frame.Statue.S1")->GetCurObject(), t.At<CStatueObject>("Scene.Frame.Statue.P2"));
        EXPECT_EQ(t.At<CStatueObjectSlot>("Scene.Frame.Statue.S2")->GetCurObject(), t.At<CStatueObject>("Scene.Frame.Statue.P1"));
        EXPECT_TRUE(statue->IsFinished());
        EXPECT_EQ(MinigameLogOf("OnFinished"), Log{"OnFinished"}) << "finished once";
    },
});

} // namespace
} // namespace Kelvo::test
