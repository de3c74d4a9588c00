// Pieces laid out by hand become rows and cells by their place in the
// board's space, with the gap rules of columns and rows.
#include "minigames/framework/LaidOutGrid.h"

#include "core/reflection/RTTISystem.h"
#include "core/hierarchy/Hierarchy.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

class PieceGridBoard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Objects are made by class name, so the registered classes must be known.
        ASSERT_TRUE(CollectTypes());
        m_Board = std::dynamic_pointer_cast<CHierarchyObject2D>(
            m_Map->CreateObject("Board", CHierarchyObject2D::GetStaticTypeInfo(), nullptr));
        ASSERT_TRUE(m_Board);
        m_Board->SetPosition(vec2(1000.0f, 500.0f));
    }
    void TearDown() override { m_Map->Clear(); }
    std::shared_ptr<CPanel> AddPiece(const std::string& name, vec2 at,
                                     const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        auto piece = std::dynamic_pointer_cast<CPanel>(
            m_Map->CreateObject(name, CPanel::GetStaticTypeInfo(), parent ? parent : m_Board));
        piece->SetPosition(at);
        return piece;
    }
    // The grid as names, "." for an empty cell.
    std::vector<std::string> Names(const PieceGrid& grid) const
    {
        std::vector<std::string> rows;
        for (const auto& row : grid) {
            std::string text;
            for (const auto& cell : row)
                text += cell ? cell->GetName() : std::string(".");
            rows.push_back(text);
        }
        return rows;
    }

    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
    std::shared_ptr<CHierarchyObject2D> m_Board;
};

TEST_F(PieceGridBoard, RowsRunTopToBottomAndCellsLeftToRightWhateverTheChildOrder)
{
    AddPiece("d", vec2(100.0f, 100.0f));
    AddPiece("a", vec2(0.0f, 0.0f));
    auto group = AddPiece("g", vec2(0.0f, 100.0f));
    // A grandchild, placed in its parent's space: (0, 100) + (100, -100).
    AddPiece("b", vec2(100.0f, -100.0f), group);
    EXPECT_EQ(Names(BuildPieceGrid(*m_Board, CPanel::GetStaticTypeInfo(), 10.0f)),
              (std::vector<std::string>{"ab", "gd"}));
}

TEST_F(PieceGridBoard, PlacesWithinTheToleranceShareAColumnOrARow)
{
    AddPiece("a", vec2(0.0f, 0.0f));
    AddPiece("b", vec2(109.0f, 9.0f));
    AddPiece("c", vec2(200.0f, -9.0f));
    AddPiece("d", vec2(5.0f, 100.0f));
    EXPECT_EQ(Names(BuildPieceGrid(*m_Board, CPanel::GetStaticTypeInfo(), 10.0f)),
              (std::vector<std::string>{"abc", "d.."}));
}

TEST_F(PieceGridBoard, AMissingColumnIsKeptEmptyButAMissingSingleRowIsNot)
{
    AddPiece("a", vec2(0.0f, 0.0f));
    AddPiece("b", vec2(100.0f, 0.0f));
    AddPiece("c", vec2(300.0f, 0.0f));
    AddPiece("d", vec2(0.0f, 100.0f));
    AddPiece("e", vec2(0.0f, 300.0f));
    EXPECT_EQ(Names(BuildPieceGrid(*m_Board, CPanel::GetStaticTypeInfo(), 10.0f)),
              (std::vector<std::string>{"ab.c", "d...", "e..."}));
}

TEST_F(PieceGridBoard, OnlyPiecesOfTheClassRecordTakeCells)
{
    AddPiece("a", vec2(0.0f, 0.0f));
    m_Map->CreateObject("x", CHierarchyObject2D::GetStaticTypeInfo(), m_Board);
    EXPECT_EQ(Names(BuildPieceGrid(*m_Board, CPanel::GetStaticTypeInfo(), 10.0f)), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(BuildPieceGrid(*m_Board, nullptr, 10.0f).empty());
    const auto typed = BuildPieceGridOf<CPanel>(*m_Board, CPanel::GetStaticTypeInfo(), 10.0f);
    ASSERT_EQ(typed.size(), 1u);
    ASSERT_EQ(typed[0].size(), 1u);
    ASSERT_TRUE(typed[0][0]);
    EXPECT_EQ(typed[0][0]->GetName(), "a");
}

} // namespace
} // namespace Kelvo
