#include "minigames/framework/MinigameElement.h"

#include "minigames/framework/MinigameObject.h"
#include "tests/minigames/framework/MinigameTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Kelvo::test {
namespace {

// An element that shows the "Hand" cursor, as the chapel's heads do.
class CHandElement : public CBaseMinigameElement
{
public:
    using CBaseMinigameElement::CBaseMinigameElement;
    int GetExtra() const override { return CMinigameObject::kCursorHand; }
};

class MinigameElement : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        m_Piece = Make<CMinigameObject>("Piece", m_Game);
        m_Piece->SetTextureName("piece.png");
        m_Piece->DisableInput();
    }

    std::shared_ptr<CMinigameObject> m_Piece;
};

TEST_F(MinigameElement, SelectingLetsThePieceTakeInputUnderTheElementsCursor)
{
    m_Piece->SetOverCursorUse();
    CBaseMinigameElement plain(m_Piece);
    plain.Select();
    EXPECT_FALSE(m_Piece->IsNoInput());
    EXPECT_EQ(m_Piece->GetOverCursor(), CMinigameObject::kCursorNone);

    CHandElement head(m_Piece);
    head.Select();
    EXPECT_EQ(m_Piece->GetOverCursor(), CMinigameObject::kCursorHand);
    head.Deselect();
    EXPECT_TRUE(m_Piece->IsNoInput());
    EXPECT_EQ(m_Piece->GetOverCursor(), CMinigameObject::kCursorNone);
}

TEST_F(MinigameElement, AnElementOutlivesItsPieceAndThenDoesNothing)
{
    CHandElement element(m_Piece);
    EXPECT_FALSE(element.IsDetached());
    element.SetGlobalPosition({12.0f, 14.0f});
    EXPECT_EQ(m_Piece->GetGlobalPosition(), vec2(12.0f, 14.0f));
    EXPECT_EQ(element.GetGlobalPosition(), vec2(12.0f, 14.0f));

    m_Map->RemoveObject(m_Piece);
    m_Piece.reset();
    EXPECT_TRUE(element.IsDetached());
    EXPECT_FALSE(element.GetObject());
    TakeMinigameLog();
    element.Select();
    element.Deselect();
    EXPECT_EQ(TakeMinigameLog(), Log{});
}

TEST_F(MinigameElement, FindingAnElementSearchesRowsInOrder)
{
    auto other = Make<CMinigameObject>("Other", m_Game);
    auto a = std::make_shared<CBaseMinigameElement>(m_Piece);
    auto b = std::make_shared<CBaseMinigameElement>(other);
    auto c = std::make_shared<CBaseMinigameElement>(m_Piece);
    const MinigameElementGrid grid = {{}, {b, a}, {c}};

    struct SCase
    {
        std::shared_ptr<CMinigameObject> piece;
        MinigameElementGrid grid;
        std::shared_ptr<CBaseMinigameElement> found;
        int row;
        int column;
    };
    const SCase cases[] = {
        {m_Piece, grid, a, 1, 1},
        {other, grid, b, 1, 0},
        {m_Piece, {}, nullptr, -7, -8},
        {Make<CMinigameObject>("Absent", m_Game), grid, nullptr, -7, -8},
    };
    for (const SCase& entry : cases) {
        int row = -7;
        int column = -8;
        EXPECT_EQ(FindElementByObject(entry.piece, row, column, entry.grid), entry.found) << entry.piece->GetName();
        EXPECT_EQ(row, entry.row) << entry.piece->GetName();
        EXPECT_EQ(column, entry.column) << entry.piece->GetName();
    }
}

} // namespace
} // namespace Kelvo::test
