#include "minigames/framework/MinigameObject.h"

#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "game/objects/ObjectHighlightSettings.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/PortingManagerMock.h"
#include "tests/widgets/input/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {

// Turns on its piece's "Allow Drag" when its "AllowDrag" is called.
class CDragSwitcher : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CDragSwitcher, CHierarchyObject)

public:
    void AllowDrag()
    {
        if (auto piece = m_Piece.lock())
            piece->SetPieceFlagA(true);
    }

    std::weak_ptr<CMinigameObject> m_Piece;
};

KELVO_REGISTER_CLASS(CDragSwitcher, 0)

bool CDragSwitcher::DeclareClass(CClassDeclaration<CDragSwitcher>& c)
{
    c.Function("AllowDrag", &CDragSwitcher::AllowDrag);
    return true;
}

namespace {

// Numbers its drawables as the engine's renderer does.
class CPieceRenderer : public CRecordingRenderer
{
public:
    std::int32_t NextObjectId() override { return m_NextId++; }
    std::int32_t m_NextId = 1;
};

class MinigamePiece : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        MeskServices().m_Renderer = m_Renderer;
        m_Piece = Make<CMinigameObject>("Piece", m_Game);
        ASSERT_TRUE(m_Piece);
        TakeMinigameLog();
    }
    void TearDown() override
    {
        MinigameTest::TearDown();
        MeskServices().m_Renderer.reset();
    }

    GestureKindSet Expected()
    {
        GestureKindSet kinds;
        m_Piece->GetExpectedGestures(kinds);
        return kinds;
    }
    // The drawables the piece made with the overlay's blend mode.
    std::vector<std::shared_ptr<CRecordedDrawable>> Overlays() const
    {
        std::vector<std::shared_ptr<CRecordedDrawable>> found;
        for (const auto& drawable : m_Renderer->m_Drawables)
            if (drawable->m_BlendMode == CMinigameObject::kOverlayBlendMode)
                found.push_back(drawable);
        return found;
    }
    static SDragGestureEventInfo Drag(const vec2& point, const vec2& offset)
    {
        SDragGestureEventInfo info;
        info.position = point;
        info.grabOffset = offset;
        return info;
    }
    static SGrabGestureEventInfo Grab(const vec2& point, const vec2& offset, bool keepGrabbing = false)
    {
        SGrabGestureEventInfo info;
        info.position = point;
        info.grabOffset = offset;
        info.keepGrabbing = keepGrabbing;
        return info;
    }

    std::shared_ptr<CPieceRenderer> m_Renderer = std::make_shared<CPieceRenderer>();
    std::shared_ptr<CMinigameObject> m_Piece;
};

// ---- expected gestures ----

TEST_F(MinigamePiece, ExpectsTheGesturesItsSwitchesAllowAndNothingElse)
{
    EXPECT_EQ(Expected(), (GestureKindSet{GESTURE_TAP}));

    m_Piece->SetAllowTap(false);
    EXPECT_EQ(Expected(), GestureKindSet{}) << "no default tap";

    m_Piece->SetAllowTap(true);
    m_Piece->SetPieceFlagA(true);
    m_Piece->SetPieceFlagB(true);
    m_Piece->SetAuxFlag(true);
    m_Piece->SetAcceptFirstTouch(true);
    EXPECT_EQ(Expected(), (GestureKindSet{GESTURE_TAP, GESTURE_DRAG, GESTURE_GRAB, GESTURE_ROTATION,
                                          GESTURE_FIRST_TOUCH}));
}

TEST_F(MinigamePiece, TheExpectedGesturesEventRunsBeforeTheSwitchesAreRead)
{
    auto switcher = Make<CDragSwitcher>("Switcher");
    switcher->m_Piece = m_Piece;
    m_Piece->ConnectTrigger("OnGetExpectedGestures", switcher, "AllowDrag");
    EXPECT_EQ(Expected(), (GestureKindSet{GESTURE_TAP, GESTURE_DRAG}));
    EXPECT_TRUE(m_Piece->GetPieceFlagA());
}

// ---- drags ----

TEST_F(MinigamePiece, DragUpdatesAddTheExtraOffsetAndTheDropDoesNot)
{
    m_Piece->SetExtraDragOffset({5.0f, 6.0f});
    SDragGestureEventInfo start = Drag({10.0f, 20.0f}, {1.0f, 2.0f});
    m_Piece->OnDragStart(start);
    EXPECT_EQ(m_Piece->GetGlobalPosition(), vec2()) << "the start moves nothing";
    EXPECT_EQ(m_Piece->GetLastDragPoint(), vec2(10.0f, 20.0f));

    SDragGestureEventInfo update = Drag({30.0f, 40.0f}, {1.0f, 2.0f});
    m_Piece->OnDragUpdate(update);
    EXPECT_EQ(m_Piece->GetGlobalPosition(), vec2(36.0f, 48.0f));

    SDragGestureEventInfo end = Drag({50.0f, 60.0f}, {1.0f, 2.0f});
    m_Piece->OnDragEnd(end);
    EXPECT_EQ(m_Piece->GetGlobalPosition(), vec2(51.0f, 62.0f));
    EXPECT_EQ(m_Piece->GetLastDragPoint(), vec2(50.0f, 60.0f));
}

TEST_F(MinigamePiece, WithoutMoveWithDragTheDragOnlyRecordsItsPoint)
{
    m_Piece->SetMoveWithDrag(false);
    m_Piece->SetGlobalPosition({3.0f, 4.0f});
    SDragGestureEventInfo update = Drag({30.0f, 40.0f}, {1.0f, 2.0f});
    m_Piece->OnDragUpdate(update);
    EXPECT_EQ(m_Piece->GetLastDragPoint(), vec2(30.0f, 40.0f));
    SDragGestureEventInfo end = Drag({50.0f, 60.0f}, {1.0f, 2.0f});
    m_Piece->OnDragEnd(end);
    EXPECT_EQ(m_Piece->GetLastDragPoint(), vec2(50.0f, 60.0f));
    EXPECT_EQ(m_Piece->GetGlobalPosition(), vec2(3.0f, 4.0f));
}

TEST_F(MinigamePiece, TheDragStartChoosesOffsetAndRenderGroup)
{
    // The input manager lifts a dragged widget to group 13 unless the hook lowers it.
    SDragGestureEventInfo plain = Drag({}, {3.0f, 4.0f});
    plain.layer = 13;
    m_Piece->OnDragStart(plain);
    EXPECT_EQ(plain.layer, 13);
    EXPECT_EQ(plain.grabOffset, vec2(3.0f, 4.0f));

    m_Piece->SetDragDefaultRenderGroup(true);
    m_Piece->SetDragWithOffset(true);
    SDragGestureEventInfo chosen = Drag({}, {3.0f, 4.0f});
    chosen.layer = 13;
    m_Piece->OnDragStart(chosen);
    EXPECT_EQ(chosen.layer, CMinigameObject::kDefaultRenderGroup);
    // No device offset without a porting manager.
    EXPECT_EQ(chosen.grabOffset, vec2());

    auto porting = std::make_shared<::testing::NiceMock<MockPortingManager>>();
    ON_CALL(*porting, GetDragOffset()).WillByDefault(::testing::Return(vec2(9.0f, -4.0f)));
    const auto kept = std::exchange(MeskFactories().m_CreatePortingManager, [porting] { return porting; });
    SDragGestureEventInfo device = Drag({}, {3.0f, 4.0f});
    m_Piece->OnDragStart(device);
    MeskFactories().m_CreatePortingManager = kept;
    EXPECT_EQ(device.grabOffset, vec2(9.0f, -4.0f));
}

TEST_F(MinigamePiece, AutoMoveOnTopMakesTheDroppedPieceTheLastChild)
{
    auto board = Make<CWidget>("Board", m_Game);
    auto piece = Make<CMinigameObject>("First", board);
    Make<CWidget>("Second", board);
    Make<CWidget>("Third", board);
    SDragGestureEventInfo end = Drag({}, {});
    piece->OnDragEnd(end);
    EXPECT_EQ(board->GetChildIndex(piece), 0) << "off by default";

    piece->FindProperty("Auto MOve On Top", "")->SetBool(true);
    piece->OnDragEnd(end);
    EXPECT_EQ(board->GetChildIndex(piece), 2);
}

TEST_F(MinigamePiece, TheDropTargetIsHeldWeaklyAndDroppedOnCancel)
{
    auto target = Make<CWidget>("Target", m_Game);
    SDragGestureEventInfo end = Drag({}, {});
    end.dropTarget = target;
    m_Piece->OnDragEnd(end);
    end.dropTarget.reset();
    EXPECT_EQ(m_Piece->GetDropTarget(), target);

    SDragGestureEventInfo cancel = Drag({}, {});
    m_Piece->SetGlobalPosition({7.0f, 8.0f});
    m_Piece->OnDragCancel(cancel);
    EXPECT_FALSE(m_Piece->GetDropTarget());
    EXPECT_EQ(m_Piece->GetGlobalPosition(), vec2(7.0f, 8.0f)) << "not moved back";

    end.dropTarget = target;
    m_Piece->OnDragEnd(end);
    end.dropTarget.reset();
    m_Map->RemoveObject(target);
    target.reset();
    EXPECT_FALSE(m_Piece->GetDropTarget());
}

// ---- grabs ----

TEST_F(MinigamePiece, GrabUpdatesFollowUnlessToldNotToAndTheDropMovesNothing)
{
    SGrabGestureEventInfo update = Grab({10.0f, 10.0f}, {2.0f, 3.0f});
    m_Piece->OnGrabUpdate(update);
    EXPECT_EQ(m_Piece->GetGlobalPosition(), vec2(12.0f, 13.0f));

    SGrabGestureEventInfo end = Grab({90.0f, 90.0f}, {2.0f, 3.0f});
    m_Piece->OnGrabEnd(end);
    EXPECT_EQ(m_Piece->GetGlobalPosition(), vec2(12.0f, 13.0f));

    m_Piece->SetFollowDrag(false);
    m_Piece->OnGrabUpdate(update = Grab({40.0f, 40.0f}, {}));
    EXPECT_EQ(m_Piece->GetGlobalPosition(), vec2(12.0f, 13.0f));
}

TEST_F(MinigamePiece, HideCursorOnGrabHidesTheCursorUntilTheGrabEnds)
{
    SGrabGestureEventInfo info = Grab({}, {});
    m_Piece->OnGrabStart(info);
    m_Piece->OnGrabEnd(info);
    m_Piece->OnGrabCancel(info);
    EXPECT_EQ(MinigameLogOf("cursor"), Log{}) << "off by default";

    m_Piece->SetTextureCopy(true);
    m_Piece->OnGrabStart(info);
    EXPECT_EQ(TakeMinigameLog(), Log{"cursor 8 hidden"});
    SGrabGestureEventInfo refused = Grab({}, {}, true);
    m_Piece->OnGrabEnd(refused);
    EXPECT_EQ(TakeMinigameLog(), Log{}) << "a grab that goes on";
    m_Piece->OnGrabEnd(info);
    EXPECT_EQ(TakeMinigameLog(), Log{"cursor 8 removed"});
    m_Piece->OnGrabStart(info);
    m_Piece->OnGrabCancel(info);
    EXPECT_EQ(TakeMinigameLog(), (Log{"cursor 8 hidden", "cursor 8 removed"}));

    // Without a cursor service the hooks do nothing.
    MeskServices().m_Cursor.reset();
    m_Piece->OnGrabStart(info);
    m_Piece->OnGrabEnd(info);
    EXPECT_EQ(TakeMinigameLog(), Log{});
}

// ---- rotation and first touch ----

TEST_F(MinigamePiece, OnlyARotatablePieceTurnsAndEndsItsRotationAlsoOnCancel)
{
    auto listener = Make<CLoggingAction>("RotationEnded");
    m_Piece->ConnectTrigger("OnRotationEnd", listener, "Note");
    SRotationGestureEventInfo info;
    info.widgetRotation = 0.5f;
    info.rotation = 0.25f;
    m_Piece->OnRotateUpdate(info);
    m_Piece->OnRotateEnd(info);
    m_Piece->OnRotateCancel(info);
    EXPECT_FLOAT_EQ(m_Piece->GetRotation(), 0.0f);
    EXPECT_EQ(MinigameLogOf("Rotation"), Log{});

    m_Piece->SetAuxFlag(true);
    m_Piece->OnRotateUpdate(info);
    EXPECT_FLOAT_EQ(m_Piece->GetRotation(), 0.75f);
    m_Piece->OnRotateEnd(info);
    m_Piece->OnRotateCancel(info);
    EXPECT_EQ(MinigameLogOf("Rotation"), (Log{"RotationEnded", "RotationEnded"}));
}

TEST_F(MinigamePiece, AFirstTouchRunsItsActionsAndOtherGesturesNothing)
{
    ListActions(m_Piece, {"OnFirstTouch"});
    SGestureEventInfo info;
    info.kind = GESTURE_TAP;
    m_Piece->ProcessGesture(info);
    EXPECT_EQ(TakeMinigameLog(), Log{});
    info.kind = GESTURE_FIRST_TOUCH;
    m_Piece->ProcessGesture(info);
    EXPECT_EQ(TakeMinigameLog(), Log{"OnFirstTouch"});
}

// ---- over cursor ----

TEST_F(MinigamePiece, TheOverCursorFollowsThePointerAndChangesAtOnce)
{
    m_Piece->SetTextureName("piece.png");
    m_Piece->OnMouseEnter(m_Piece, {});
    m_Piece->OnMouseLeave(m_Piece, {});
    EXPECT_EQ(TakeMinigameLog(), Log{}) << "no over cursor";

    m_Piece->SetOverCursorHand();
    EXPECT_EQ(TakeMinigameLog(), (Log{"cursor 6 cleared", "cursor 6 cleared"}));
    m_Piece->OnMouseEnter(m_Piece, {});
    EXPECT_EQ(TakeMinigameLog(), Log{"cursor 6 id 2"});
    m_Piece->SetOverCursorHand();
    EXPECT_EQ(TakeMinigameLog(), Log{"cursor 6 id 2"}) << "the same id removes nothing";
    m_Piece->SetOverCursorUse();
    EXPECT_EQ(TakeMinigameLog(), (Log{"cursor 6 cleared", "cursor 6 id 9"}));
    m_Piece->OnMouseLeave(m_Piece, {});
    EXPECT_EQ(TakeMinigameLog(), Log{"cursor 6 cleared"});
    m_Piece->ResetOverCursorState();
    EXPECT_EQ(TakeMinigameLog(), Log{"cursor 6 cleared"});
}

TEST_F(MinigamePiece, APieceWithoutTextureShowsNoOverCursorUnlessAllowed)
{
    m_Piece->SetOverCursorHand();
    TakeMinigameLog();
    m_Piece->OnMouseEnter(m_Piece, {});
    EXPECT_EQ(TakeMinigameLog(), Log{});

    m_Piece->FindProperty("Hide over cursor with empty texture", "")->SetBool(false);
    m_Piece->ApplyOverCursor();
    EXPECT_EQ(TakeMinigameLog(), Log{"cursor 6 id 2"});
}

// ---- highlight ----

TEST_F(MinigamePiece, HighlightingMakesOneOverlayOfThePiecesTexture)
{
    m_Piece->SetState(true);
    EXPECT_FALSE(m_Piece->IsHighlighted()) << "no texture";
    EXPECT_TRUE(Overlays().empty());

    m_Piece->SetTextureName("piece.png");
    m_Piece->SetWidth(40.0f);
    m_Piece->SetHeight(30.0f);
    m_Piece->SetState(true);
    m_Piece->SetState(true);
    ASSERT_EQ(Overlays().size(), 1u);
    const std::shared_ptr<CRecordedDrawable> overlay = Overlays().front();
    EXPECT_TRUE(m_Piece->IsHighlighted());
    EXPECT_EQ(overlay->m_Image, "piece.png");
    EXPECT_EQ(overlay->m_Scale, vec2(40.0f, 30.0f));
    EXPECT_TRUE(overlay->m_Visible);

    m_Piece->SetState(false);
    EXPECT_FALSE(overlay->m_Visible);
    // Showing the piece again does not bring back a switched-off highlight.
    m_Piece->SetVisible(false);
    m_Piece->SetVisible(true);
    EXPECT_FALSE(overlay->m_Visible);
    m_Piece->SetState(true);
    EXPECT_TRUE(overlay->m_Visible);
    EXPECT_EQ(Overlays().size(), 1u) << "shown again, not made again";

    // A size change reaches the overlay; the texture's does not.
    m_Piece->FindProperty("Width", "")->SetFloat(50.0f);
    EXPECT_EQ(overlay->m_Scale, vec2(50.0f, 30.0f));
    m_Piece->FindProperty("Texture Name", "Graphics")->SetString("other.png");
    EXPECT_EQ(overlay->m_Image, "piece.png");
}

TEST_F(MinigamePiece, TheOverlayPulsesBetweenHalfAndAllOfThePiecesAlpha)
{
    m_Piece->SetTextureName("piece.png");
    m_Piece->SetColor(color{1.0f, 0.5f, 0.25f, 0.8f});
    m_Piece->SetState(true);
    ASSERT_EQ(Overlays().size(), 1u);
    const std::shared_ptr<CRecordedDrawable> overlay = Overlays().front();

    m_Piece->Update(0.0f);
    EXPECT_FLOAT_EQ(overlay->m_Color.a, 0.4f);
    EXPECT_FLOAT_EQ(overlay->m_Color.g, 0.5f);
    m_Piece->Update(0.5f);
    EXPECT_FLOAT_EQ(overlay->m_Color.a, 0.8f);
    // A new highlight starts the period again.
    m_Piece->SetState(false);
    m_Piece->SetState(true);
    m_Piece->Update(0.0f);
    EXPECT_FLOAT_EQ(overlay->m_Color.a, 0.4f);
    // One and a half seconds later it is at full again.
    m_Piece->Update(1.5f);
    EXPECT_NEAR(overlay->m_Color.a, 0.8f, 1e-5f);
}

TEST_F(MinigamePiece, TheHighlightSettingsSwitchAndScaleThePulse)
{
    auto settings = Make<CObjectHighlightSettings>("Settings");
    m_Piece->SetTextureName("piece.png");
    settings->FindProperty("Enabled", "MinigameObject")->SetBool(false);
    m_Piece->SetState(true);
    EXPECT_FALSE(m_Piece->IsHighlighted());

    settings->FindProperty("Enabled", "MinigameObject")->SetBool(true);
    settings->FindProperty("Intensity", "MinigameObject")->SetFloat(0.5f);
    m_Piece->SetState(true);
    ASSERT_EQ(Overlays().size(), 1u);
    m_Piece->Update(0.5f);
    EXPECT_FLOAT_EQ(Overlays().front()->m_Color.a, 0.5f);
}

// ---- drawing order ----

TEST_F(MinigamePiece, RenderAfterChildrenDrawsThePieceOverItsChildrenAndTheOverlayOverThePiece)
{
    m_Piece->SetTextureName("piece.png");
    auto child = Make<CPanel>("Child", m_Piece);
    child->SetTextureName("child.png");
    m_Piece->SetState(true);
    ASSERT_EQ(m_Piece->GetGfxObjects().size(), 2u);
    ASSERT_EQ(child->GetGfxObjects().size(), 1u);
    const auto& own = m_Piece->GetGfxObjects()[0];
    const auto& overlay = m_Piece->GetGfxObjects()[1];
    const auto& childImage = child->GetGfxObjects()[0];

    m_Piece->PrepareRender();
    EXPECT_LT(own->GetRenderOrder(), childImage->GetRenderOrder());
    EXPECT_GT(overlay->GetRenderOrder(), own->GetRenderOrder());

    m_Piece->FindProperty("Render after children", "")->SetBool(true);
    m_Piece->PrepareRender();
    EXPECT_GT(own->GetRenderOrder(), childImage->GetRenderOrder());
    EXPECT_GT(overlay->GetRenderOrder(), own->GetRenderOrder());
}

// ---- storage, texture and activity ----

TEST_F(MinigamePiece, StateFlagsBeyondTheSecondAreIgnored)
{
    EXPECT_EQ(m_Piece->SetStateFlag(1, true), 1u);
    EXPECT_EQ(m_Piece->SetStateFlag(2, false), 2u);
    bool value = true;
    EXPECT_FALSE(m_Piece->GetStateFlag(0, value));
    EXPECT_FALSE(value);
    EXPECT_TRUE(m_Piece->GetStateFlag(1, value));
    EXPECT_TRUE(value);
    value = true;
    EXPECT_FALSE(m_Piece->GetStateFlag(2, value));
    EXPECT_TRUE(value) << "left as it was";
}

TEST_F(MinigamePiece, TheTextureCopyKeepsTheLastPictureForARestore)
{
    m_Piece->FindProperty("Texture Name", "Graphics")->SetString("loaded.png");
    m_Piece->OnLoad();
    m_Piece->ClearTexture();
    EXPECT_TRUE(m_Piece->HasNoTexture());
    EXPECT_EQ(m_Piece->GetEffectiveTextureName(), "loaded.png");

    m_Piece->SetTextureName("set.png");
    m_Piece->ClearTexture();
    m_Piece->RestoreDefaultTexture();
    EXPECT_EQ(m_Piece->GetTextureName(), "set.png");
    EXPECT_EQ(m_Piece->GetEffectiveTextureName(), "set.png");
}

TEST_F(MinigamePiece, APieceIsActiveWhenTexturedVisibleAndTakingInput)
{
    EXPECT_FALSE(m_Piece->IsActive()) << "no texture";
    m_Piece->SetTextureName("piece.png");
    EXPECT_TRUE(m_Piece->IsActive());
    m_Piece->DisableInput();
    EXPECT_TRUE(m_Piece->IsNoInput());
    EXPECT_FALSE(m_Piece->IsActive());
    m_Piece->EnableInput();
    EXPECT_TRUE(m_Piece->IsActive());
    m_Piece->SetEnabled(false);
    EXPECT_FALSE(m_Piece->IsActive());
    m_Piece->SetEnabled(true);
    m_Piece->SetVisible(false);
    EXPECT_FALSE(m_Piece->IsActive());
}

// ---- lists of pieces ----

TEST_F(MinigamePiece, CollectingFindsThePiecesInTreeOrderAndWiresThemOnce)
{
    auto board = Make<CWidget>("Board", m_Game);
    auto first = Make<CMinigameObject>("First", board);
    auto inner = Make<CMinigameObject>("Inner", first);
    Make<CWidget>("NotAPiece", board);
    auto last = Make<CMinigameObject>("Last", board);
    auto listener = Make<CLoggingAction>("Pressed");

    std::vector<std::shared_ptr<CMinigameObject>> pieces;
    CollectMinigameObjects(pieces, nullptr, listener, "Note");
    EXPECT_TRUE(pieces.empty());
    CollectMinigameObjects(pieces, board, listener, "Note");
    CollectMinigameObjects(pieces, board, listener, "Note");
    EXPECT_EQ(pieces, (std::vector<std::shared_ptr<CMinigameObject>>{first, inner, last, first, inner, last}));
    last->OnMouseButtonDown(1);
    EXPECT_EQ(MinigameLogOf("Pressed"), Log{"Pressed"});

    // The minigame's own gathering wires nothing.
    std::vector<std::shared_ptr<CMinigameObject>> own;
    CBaseMinigame::CollectMinigameObjects(own, m_Game);
    EXPECT_EQ(own.size(), 4u);
}

TEST_F(MinigamePiece, TheListFunctionsSetCursorsAndInputOfEveryPiece)
{
    auto other = Make<CMinigameObject>("Other", m_Game);
    const std::vector<std::shared_ptr<CMinigameObject>> pieces = {m_Piece, other};
    SetOverCursorForPieces(pieces, true);
    EXPECT_EQ(m_Piece->GetOverCursor(), CMinigameObject::kCursorUse);
    EXPECT_EQ(other->GetOverCursor(), CMinigameObject::kCursorUse);
    CBaseMinigame::SetPiecesOverCursor(pieces, true);
    EXPECT_EQ(other->GetOverCursor(), CMinigameObject::kCursorHand);
    SetOverCursorForPieces(pieces, false);
    EXPECT_EQ(other->GetOverCursor(), CMinigameObject::kCursorNone);

    SetInputForPieces(pieces, false);
    EXPECT_TRUE(m_Piece->IsNoInput() && other->IsNoInput());
    SetInputForPieces(pieces, true);
    EXPECT_FALSE(m_Piece->IsNoInput() || other->IsNoInput());
}

} // namespace
} // namespace Kelvo::test
