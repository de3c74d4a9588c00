// A match-many board laid out from rows of letters, loaded and started
// headless, for the board's tests.
#pragma once

#include "core/base/Random.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "minigames/library/minigames_xi/match_many/MMGem.h"
#include "minigames/library/minigames_xi/match_many/MMTile.h"
#include "minigames/library/minigames_xi/match_many/MatchManyMinigame.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FieldSetters.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

class MatchManyBoard : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        SeedRandom(7);
        m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
        m_Board = Make<CMatchManyMinigame>("Board", m_Scene);
        m_Templates = Make<CWidget>("Templates", m_Board);
        m_Tiles = Make<CWidget>("Tiles", m_Board);
        ASSERT_TRUE(m_Board && m_Templates && m_Tiles);
        m_A = MakeTemplate<CMMGem>("A");
        m_B = MakeTemplate<CMMGem>("B");
        Refer(m_Board, "Gem templates", m_Templates);
    }
    void TearDown() override
    {
        m_Library.reset();
        MinigamePlayTest::TearDown();
    }
    template <class T>
    std::shared_ptr<T> MakeTemplate(const std::string& name)
    {
        auto piece = Make<T>(name, m_Templates);
        if (piece)
            SetLibraryField(piece, "Texture stage 0", name + ".png");
        return piece;
    }
    // Rows of template names ("." for no tile, "-" for a tile without gem), spaced apart.
    void Lay(const std::vector<std::string>& rows, float spacing = 40.0f)
    {
        m_Spacing = spacing;
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c) {
                const char kind = rows[r][c];
                if (kind == '.')
                    continue;
                auto tile = Make<CMMTile>("tile_" + std::to_string(r) + "_" + std::to_string(c), m_Tiles);
                tile->SetPosition(vec2(static_cast<float>(c) * spacing, static_cast<float>(r) * spacing));
                tile->SetWidth(spacing);
                tile->SetHeight(spacing);
                if (kind != '-')
                    Refer(tile, "Gem", TemplateOf(kind));
            }
    }
    std::shared_ptr<CMMObject> TemplateOf(char kind)
    {
        if (kind == 'A')
            return m_A;
        if (kind == 'B')
            return m_B;
        return m_Others.at(static_cast<size_t>(kind - '0'));
    }
    // Tiles copy their gems, the board is loaded, started and resumed.
    void Begin(bool resume = true)
    {
        for (int i = 0; i < m_Tiles->GetChildCount(); ++i)
            m_Tiles->GetChild(i)->OnLoad();
        m_Board->OnLoad();
        m_Board->StartMinigame();
        ASSERT_TRUE(m_Board->IsGameActive());
        if (resume)
            m_Board->SetHudVisible(false);
    }
    std::shared_ptr<CMMTile> Tile(int row, int column) const
    {
        return m_Board->GetGrid().at(static_cast<size_t>(row)).at(static_cast<size_t>(column));
    }
    std::shared_ptr<CMMGem> GemAt(int row, int column) const
    {
        return std::dynamic_pointer_cast<CMMGem>(Tile(row, column)->GetCurrentGem());
    }
    void Frames(int count, float seconds = 0.05f)
    {
        for (int i = 0; i < count; ++i)
            m_Map->Update(seconds);
    }

    std::shared_ptr<KelvoMinigamesObjectsLibrary> m_Library;
    std::shared_ptr<CMatchManyMinigame> m_Board;
    std::shared_ptr<CWidget> m_Templates;
    std::shared_ptr<CWidget> m_Tiles;
    std::shared_ptr<CMMGem> m_A;
    std::shared_ptr<CMMGem> m_B;
    std::vector<std::shared_ptr<CMMObject>> m_Others;
    float m_Spacing = 40.0f;
};

} // namespace Kelvo::test
