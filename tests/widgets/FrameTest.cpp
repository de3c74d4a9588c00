#include "widgets/Frame.h"

#include "core/base/MatrixMath.h"
#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "tests/support/StartUpClasses.h"
#include "tests/widgets/input/RecordingRenderer.h"
#include "widgets/FrameDecorator.h"
#include "widgets/FramesInstall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace Kelvo {
namespace {

using test::CRecordedDrawable;

// Numbers the drawables as a renderer does.
class CCountingRenderer : public test::CRecordingRenderer
{
public:
    std::int32_t NextObjectId() override { return ++m_NextId; }
    std::int32_t m_NextId = 100;
};

class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CollectTypes());
        SetMeskInstance(&m_Core);
        MeskServices().m_Renderer = m_Renderer;
        m_Frame = Make<CFrame>("Frame", "CFrame");
        ASSERT_NE(m_Frame, nullptr);
        m_Frame->SetWidth(200.0f);
        m_Frame->SetHeight(100.0f);
    }
    void TearDown() override
    {
        m_Map->Clear();
        MeskServices().m_Renderer.reset();
        SetMeskInstance(nullptr);
    }
    template <class T>
    std::shared_ptr<T> Make(const std::string& name, const std::string& className,
                            const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        return std::dynamic_pointer_cast<T>(m_Map->CreateObjectEx(name, className, parent));
    }
    static std::shared_ptr<IProperty> Field(const std::shared_ptr<CRttiClass>& object, const std::string& name)
    {
        std::shared_ptr<IProperty> property = object->FindProperty(name, "Graphics");
        if (!property)
            property = object->FindProperty(name, "");
        EXPECT_NE(property, nullptr) << name;
        return property;
    }
    void SetText(const std::string& name, const std::string& value) { Field(m_Frame, name)->SetString(value); }
    void SetSize(const std::string& name, const vec2& value) { Field(m_Frame, name)->SetVec2(value); }
    // Every piece with a picture, 16 x 16 corners and 8-pixel edges, laid out by a load.
    void LoadClassicBorder()
    {
        for (const char* piece : {"Top Edge", "Bottom Edge", "Left Edge", "Right Edge", "Top Left Corner",
                                  "Top Right Corner", "Bottom Left Corner", "Bottom Right Corner"})
            SetText(std::string(piece) + " Texture", std::string(piece) + ".png");
        for (const char* edge : {"Top Edge", "Bottom Edge"})
            SetSize(std::string(edge) + " Size", {1.0f, 8.0f});
        for (const char* edge : {"Left Edge", "Right Edge"})
            SetSize(std::string(edge) + " Size", {8.0f, 1.0f});
        for (const char* corner : {"Top Left Corner", "Top Right Corner", "Bottom Left Corner", "Bottom Right Corner"})
            SetSize(std::string(corner) + " Size", {16.0f, 16.0f});
        m_Frame->OnLoad();
    }
    std::shared_ptr<CRecordedDrawable> Piece(size_t piece) const
    {
        return std::dynamic_pointer_cast<CRecordedDrawable>(m_Frame->GetPieceImage(piece));
    }
    std::shared_ptr<CRecordedDrawable> Background() const
    {
        return std::dynamic_pointer_cast<CRecordedDrawable>(m_Frame->GetBackgroundImage());
    }
    static vec2 Place(const std::shared_ptr<CRecordedDrawable>& drawable)
    {
        const matrix4& transform = drawable->GetTransform();
        return {MatrixElement(transform, 12), MatrixElement(transform, 13)};
    }
    // A decorator listed under the frame and the widget it places, also under the frame.
    std::shared_ptr<CWidget> Decorate(const std::string& suffix, int32_t positioning, float offset)
    {
        auto target = Make<CWidget>("Badge" + suffix, "CWidget", m_Frame);
        auto decorator = Make<CFrameDecorator>("Frame Decorators_" + suffix, "CFrameDecorator", m_Frame);
        EXPECT_TRUE(target && decorator);
        if (!target || !decorator)
            return target;
        Field(decorator, "Positioning")->SetInt(positioning);
        Field(decorator, "Offset")->SetFloat(offset);
        Field(decorator, "Target object")->SetId(target->GetGUID());
        return target;
    }

    CMesk m_Core;
    std::shared_ptr<CCountingRenderer> m_Renderer = std::make_shared<CCountingRenderer>();
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
    std::shared_ptr<CFrame> m_Frame;
};

TEST_F(FrameTest, TheFourClassesJoinTheStartUpListOnceAndFramesHaveTheirFields)
{
    InstallFramesAndToolBoxes();
    InstallFramesAndToolBoxes();
    for (const auto& [name, base] :
         {std::pair{"CFrame", "CWidget"}, std::pair{"CFrameDecorator", "CHierarchyObject"},
          std::pair{"CDragWidget", "CWidget"}, std::pair{"CToolBox", "CPanel"}}) {
        EXPECT_EQ(Kelvo::Test::CountInStartUpList(name), 1) << name;
        EXPECT_EQ(Kelvo::Test::BaseClassName(name), base) << name;
    }
    for (const char* name : {"Margin", "Top Edge Texture", "Top Edge Size", "Bottom Right Corner Texture",
                             "Bottom Right Corner Size", "Background Texture", "Frame Decorators"})
        EXPECT_TRUE(m_Frame->FindProperty(name, "Graphics")) << name;
    std::shared_ptr<CClassField> size = CFrame::GetStaticTypeInfo()->FindField("Left Edge Size", "Graphics");
    ASSERT_TRUE(size);
    EXPECT_NE(size->GetFlags() & FIELD_FLAG_MARKED, 0u);
    std::shared_ptr<CClassField> list2 = CFrame::GetStaticTypeInfo()->FindField("Frame Decorators", "Graphics");
    ASSERT_TRUE(list2);
    EXPECT_NE(list2->GetFlags() & FIELD_FLAG_EVENT, 0u);

    auto decorator = Make<CFrameDecorator>("D", "CFrameDecorator");
    ASSERT_TRUE(decorator);
    EXPECT_EQ(decorator->GetPositioning(), 0x31);
    EXPECT_EQ(decorator->GetOffset(), 0.0f);
}

TEST_F(FrameTest, EdgesStretchBetweenCornersAndReachUnderThem)
{
    LoadClassicBorder();
    struct Case
    {
        size_t piece;
        vec2 place;
        vec2 scale;
    };
    const Case cases[] = {
        {CFrame::PIECE_TOP_EDGE, {14.0f, 0.0f}, {172.0f, 8.0f}},
        {CFrame::PIECE_BOTTOM_EDGE, {14.0f, 92.0f}, {172.0f, 8.0f}},
        {CFrame::PIECE_LEFT_EDGE, {0.0f, 14.0f}, {8.0f, 72.0f}},
        {CFrame::PIECE_RIGHT_EDGE, {192.0f, 14.0f}, {8.0f, 72.0f}},
        {CFrame::PIECE_TOP_LEFT_CORNER, {0.0f, 0.0f}, {16.0f, 16.0f}},
        {CFrame::PIECE_TOP_RIGHT_CORNER, {184.0f, 0.0f}, {16.0f, 16.0f}},
        {CFrame::PIECE_BOTTOM_LEFT_CORNER, {0.0f, 84.0f}, {16.0f, 16.0f}},
        {CFrame::PIECE_BOTTOM_RIGHT_CORNER, {184.0f, 84.0f}, {16.0f, 16.0f}},
    };
    for (const Case& c : cases) {
        std::shared_ptr<CRecordedDrawable> piece = Piece(c.piece);
        ASSERT_NE(piece, nullptr) << c.piece;
        EXPECT_EQ(Place(piece), c.place) << c.piece;
        EXPECT_EQ(piece->m_Scale, c.scale) << c.piece;
        EXPECT_EQ(piece->m_BlendMode, 1) << c.piece;
    }
    EXPECT_EQ(Piece(CFrame::PIECE_TOP_EDGE)->m_Image, "Top Edge.png");

    // A new size lays the frame out again.
    m_Frame->SetWidth(300.0f);
    EXPECT_EQ(Piece(CFrame::PIECE_TOP_EDGE)->m_Scale, (vec2{272.0f, 8.0f}));
    EXPECT_EQ(Place(Piece(CFrame::PIECE_BOTTOM_RIGHT_CORNER)), (vec2{284.0f, 84.0f}));
}

TEST_F(FrameTest, ThePiecesAreDrawnOnlyWithAPictureAndKeepTheirPlacesWithoutOthers)
{
    SetSize("Top Left Corner Size", {16.0f, 16.0f});
    SetSize("Top Right Corner Size", {10.0f, 10.0f});
    SetSize("Top Edge Size", {1.0f, 8.0f});
    SetText("Top Edge Texture", "edge.png");
    // Loading the picture took the drawable's size; the load puts the stored sizes back.
    SetSize("Top Edge Size", {1.0f, 8.0f});
    m_Frame->OnLoad();
    for (size_t piece = 1; piece < CFrame::PIECE_COUNT; ++piece)
        EXPECT_EQ(m_Frame->GetPieceImage(piece), nullptr) << piece;
    EXPECT_EQ(Background(), nullptr);
    ASSERT_NE(Piece(CFrame::PIECE_TOP_EDGE), nullptr);
    EXPECT_EQ(Place(Piece(CFrame::PIECE_TOP_EDGE)), (vec2{14.0f, 0.0f}));
    EXPECT_EQ(Piece(CFrame::PIECE_TOP_EDGE)->m_Scale, (vec2{178.0f, 8.0f}));

    // An empty name drops the drawable.
    std::shared_ptr<IGfxImage2D> dropped = m_Frame->GetPieceImage(CFrame::PIECE_TOP_EDGE);
    SetText("Top Edge Texture", "");
    EXPECT_EQ(m_Frame->GetPieceImage(CFrame::PIECE_TOP_EDGE), nullptr);
    SetText("Top Edge Texture", "edge.png");
    EXPECT_NE(m_Frame->GetPieceImage(CFrame::PIECE_TOP_EDGE), dropped);
}

TEST_F(FrameTest, TheBackgroundFillsTheFrameLessTheMarginAndNeverGoesNegative)
{
    SetText("Background Texture", "back.png");
    ASSERT_NE(Background(), nullptr);
    EXPECT_EQ(Background()->m_BlendMode, 0);
    struct Case
    {
        vec2 margin;
        vec2 place;
        vec2 scale;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, {0.0f, 0.0f}, {200.0f, 100.0f}},
        {{10.0f, 5.0f}, {10.0f, 5.0f}, {180.0f, 90.0f}},
        {{120.0f, 5.0f}, {120.0f, 5.0f}, {0.0f, 90.0f}},
        {{100.0f, 50.0f}, {100.0f, 50.0f}, {0.0f, 0.0f}},
        {{-5.0f, 0.0f}, {-5.0f, 0.0f}, {210.0f, 100.0f}},
        {{NAN, 1.0f}, {NAN, 1.0f}, {0.0f, 98.0f}},
    };
    for (const Case& c : cases) {
        SetSize("Margin", c.margin);
        EXPECT_EQ(Background()->m_Scale, c.scale) << c.margin.x << "," << c.margin.y;
        if (!std::isnan(c.place.x)) {
            EXPECT_EQ(Place(Background()), c.place) << c.margin.x;
        }
    }
}

TEST_F(FrameTest, ANewPictureTakesItsSizeWhileAHandEditedSizeWaitsForTheNextLoad)
{
    LoadClassicBorder();
    // The picture the drawable is given next is 20 x 24.
    Piece(CFrame::PIECE_TOP_LEFT_CORNER)->m_SourceWidth = 20.0f;
    Piece(CFrame::PIECE_TOP_LEFT_CORNER)->m_SourceHeight = 24.0f;
    SetText("Top Left Corner Texture", "big corner.png");
    vec2 size;
    Field(m_Frame, "Top Left Corner Size")->GetVec2(size);
    EXPECT_EQ(size, (vec2{20.0f, 24.0f}));
    EXPECT_EQ(Piece(CFrame::PIECE_TOP_LEFT_CORNER)->m_Scale, (vec2{20.0f, 24.0f}));
    // Laid out again with the new corner.
    EXPECT_EQ(Place(Piece(CFrame::PIECE_TOP_EDGE)), (vec2{18.0f, 0.0f}));
    EXPECT_EQ(Piece(CFrame::PIECE_TOP_EDGE)->m_Scale, (vec2{168.0f, 8.0f}));
    EXPECT_EQ(Place(Piece(CFrame::PIECE_LEFT_EDGE)), (vec2{0.0f, 22.0f}));

    SetSize("Top Edge Size", {1.0f, 30.0f});
    EXPECT_EQ(Piece(CFrame::PIECE_TOP_EDGE)->m_Scale, (vec2{168.0f, 8.0f}));
    m_Frame->OnLoad();
    EXPECT_EQ(Piece(CFrame::PIECE_TOP_EDGE)->m_Scale, (vec2{168.0f, 30.0f}));
}

TEST_F(FrameTest, AFrameMadeInAMapBuildsItsDrawablesWhileOneReadFromAFileWaits)
{
    SetText("Background Texture", "back.png");
    m_Frame->PreloadResources(true);
    SetSize("Margin", {4.0f, 4.0f});
    auto image = Background();
    ASSERT_NE(image, nullptr);
    m_Frame->SetWidth(50.0f);
    m_Frame->PreloadResources(false);
    EXPECT_EQ(image->m_Scale, (vec2{42.0f, 92.0f}));
}

TEST_F(FrameTest, TheBackgroundIsNumberedBelowTheEdgesAndTheCornersAboveThem)
{
    LoadClassicBorder();
    SetText("Background Texture", "back.png");
    m_Frame->RenumberGfxObjects(true);
    int32_t previous = Background()->GetRenderOrder();
    for (size_t piece = 0; piece < CFrame::PIECE_COUNT; ++piece) {
        EXPECT_GT(Piece(piece)->GetRenderOrder(), previous) << piece;
        previous = Piece(piece)->GetRenderOrder();
    }
}

TEST_F(FrameTest, FittingToAnObjectAddsTheMarginOnBothSides)
{
    SetSize("Margin", {12.0f, 12.0f});
    auto object = Make<CWidget>("Object", "CWidget");
    object->SetWidth(300.0f);
    object->SetHeight(200.0f);
    EXPECT_TRUE(m_Frame->FitToObject(object));
    EXPECT_EQ(m_Frame->GetWidth(), 324.0f);
    EXPECT_EQ(m_Frame->GetHeight(), 224.0f);
    EXPECT_FALSE(m_Frame->FitToObject(nullptr));
    SetSize("Margin", {-20.0f, 0.0f});
    EXPECT_TRUE(m_Frame->FitToSize(30.0f, 10.0f));
    EXPECT_EQ(m_Frame->GetWidth(), 0.0f);
    EXPECT_EQ(m_Frame->GetHeight(), 10.0f);
}

TEST_F(FrameTest, DecoratorsPutTheirTargetsOnTheChosenCornerLessThePivot)
{
    m_Frame->SetPivot({4.0f, 2.0f});
    struct Case
    {
        int32_t positioning;
        float offset;
        vec2 place;
    };
    const Case cases[] = {
        {0x24, 10.0f, {191.0f, 100.0f}},  {0x124, 10.0f, {181.0f, 100.0f}}, {0x21, 10.0f, {10.0f, 0.0f}},
        {0x31, 10.0f, {0.0f, 0.0f}},      {0x11, 10.0f, {0.0f, 10.0f}},     {0x12, 10.0f, {200.0f, 10.0f}},
        {0x22, 10.0f, {191.0f, 0.0f}},    {0x13, 10.0f, {0.0f, 91.0f}},     {0x113, 10.0f, {0.0f, 91.0f}},
        {0x121, 25.0f, {50.0f, 0.0f}},    {0x14, 0.0f, {200.0f, 100.0f}},   {0x09, 10.0f, {0.0f, 0.0f}},
        {0x21, NAN, {0.0f, 0.0f}},
    };
    int n = 0;
    for (const Case& c : cases) {
        auto target = Decorate(std::to_string(n++), c.positioning, c.offset);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->GetPosition(), (c.place - vec2{4.0f, 2.0f})) << std::hex << c.positioning;
    }
}

TEST_F(FrameTest, ResizingOrFittingTheFrameMovesTheDecoratedTargets)
{
    auto corner = Decorate("a", 0x24, 10.0f);
    auto top = Decorate("b", 0x31, 0.0f);
    ASSERT_TRUE(corner && top);
    // Something listed that is not a decorator is passed over.
    ASSERT_TRUE(Make<CWidget>("Frame Decorators_c", "CWidget", m_Frame));
    m_Frame->SetWidth(300.0f);
    EXPECT_EQ(corner->GetPosition(), (vec2{291.0f, 100.0f}));
    m_Frame->SetHeight(50.0f);
    EXPECT_EQ(corner->GetPosition(), (vec2{291.0f, 50.0f}));
    EXPECT_EQ(top->GetPosition(), (vec2{0.0f, 0.0f}));

    SetSize("Margin", {10.0f, 10.0f});
    m_Frame->FitToSize(100.0f, 100.0f);
    EXPECT_EQ(corner->GetPosition(), (vec2{111.0f, 120.0f}));
}

TEST_F(FrameTest, ADecoratorWithoutFrameOrTargetDoesNothing)
{
    auto lone = Make<CFrameDecorator>("Lone", "CFrameDecorator");
    auto target = Make<CWidget>("Target", "CWidget");
    ASSERT_TRUE(lone && target);
    target->SetPosition({7.0f, 7.0f});
    Field(lone, "Positioning")->SetInt(0x24);
    Field(lone, "Target object")->SetId(target->GetGUID());
    EXPECT_EQ(target->GetPosition(), (vec2{7.0f, 7.0f}));

    // Below a frame, under another object, it finds the frame.
    auto holder = Make<CHierarchyObject>("Holder", "CHierarchyObject", m_Frame);
    auto nested = Make<CFrameDecorator>("Nested", "CFrameDecorator", holder);
    ASSERT_TRUE(nested);
    Field(nested, "Target object")->SetId(target->GetGUID());
    Field(nested, "Positioning")->SetInt(0x14);
    EXPECT_EQ(target->GetPosition(), (vec2{200.0f, 100.0f}));
    // Without a target nothing moves and nothing fails.
    Field(nested, "Target object")->SetId(MESK_GUID{});
    nested->Apply();
    EXPECT_EQ(target->GetPosition(), (vec2{200.0f, 100.0f}));
}

} // namespace
} // namespace Kelvo
