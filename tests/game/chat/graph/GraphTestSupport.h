// A fixture for the character graph's tests: the map objects' fixture with a
// renderer that keeps the debug lines drawn, an in-memory file system for the
// transition animations, and helpers that place nodes, connections and
// characters as the editor does (through their properties).
#pragma once

#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "game/chat/graph/Graph.h"
#include "game/chat/graph/GraphCharacter.h"
#include "game/chat/graph/GraphConnection.h"
#include "game/chat/graph/GraphNode.h"
#include "platform/input/InputDebug.h"
#include "tests/game/map/GameMapTestSupport.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/widgets/PanelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

struct SDebugLine
{
    vec2 m_From;
    vec2 m_To;
    color m_Colour;
};

class CLineRecordingRenderer : public CTexRectRenderer
{
public:
    std::shared_ptr<IGfxImage2D> CreateImage2D() override
    {
        auto drawable = std::make_shared<CAnimatedDrawable>();
        drawable->m_FrameCounts = m_FrameCounts;
        return drawable;
    }
    void DrawDebugLine(const vec2& from, const vec2& to, const color& colour) override
    {
        m_Lines.push_back({from, to, colour});
    }
    std::vector<SDebugLine> m_Lines;
    std::shared_ptr<std::map<std::string, uint32_t>> m_FrameCounts =
        std::make_shared<std::map<std::string, uint32_t>>();
};

// Journals each "OnMoveEnded" it is connected to, with its argument.
class CMoveEndedNote : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CMoveEndedNote, CHierarchyObject)

public:
    void Heard(const SEventCallInfo&, bool superseded)
    {
        ObjectsJournal().push_back(superseded ? "OnMoveEnded true" : "OnMoveEnded false");
    }
};

// Notes the names of the fields announced as changed.
class CNotedGraphNode : public CGraphNode
{
    KELVO_DECLARE_CLASS(CNotedGraphNode, CGraphNode)

public:
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    std::vector<std::string> m_Announced;
};

class GraphFixture : public GameMapFixture
{
protected:
    void SetUp() override
    {
        GameMapFixture::SetUp();
        MeskServices().m_Renderer = m_Lines;
        MeskServices().m_FileSystem = m_Files;
        m_Graph = Make<CGraph>("Graph", "CGraph");
    }
    void TearDown() override
    {
        SetInputDebugOn(false);
        GameMapFixture::TearDown();
        MeskServices().m_FileSystem.reset();
    }

    static std::string Text(float x, float y) { return std::to_string(x) + ":" + std::to_string(y); }

    std::shared_ptr<CGraphNode> Node(const std::string& name, float x, float y, float scale = 1.0f,
                                     const std::string& className = "CGraphNode")
    {
        auto node = Make<CGraphNode>(name, className);
        Set(node, "Position", Text(x, y));
        Set(node, "Character Scale", std::to_string(scale));
        return node;
    }
    std::shared_ptr<CGraphConnection> Connect(const std::shared_ptr<CGraphNode>& start,
                                              const std::shared_ptr<CGraphNode>& end, uint32_t distance = 0,
                                              bool bidirectional = true,
                                              const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        auto connection = Make<CGraphConnection>(start->GetName() + "-" + end->GetName(), "CGraphConnection",
                                                 parent ? parent : m_Graph);
        SetRef(connection, "Start Node", start);
        SetRef(connection, "End Node", end);
        Set(connection, "Custom Distance", std::to_string(distance));
        Set(connection, "Bidirectional", bidirectional ? "1" : "0");
        return connection;
    }
    // A character on the graph, loaded (so the first one is the default).
    std::shared_ptr<CGraphCharacter> Character(const std::string& name = "Hero")
    {
        auto character = Make<CGraphCharacter>(name, "CGraphCharacter");
        SetRef(character, "Graph", m_Graph);
        character->OnLoad();
        return character;
    }
    // Journals the character's "OnMoveEnded" from now on.
    void HearMoveEnded(const std::shared_ptr<CGraphCharacter>& character)
    {
        auto note = Make<CMoveEndedNote>("Note" + character->GetName(), "CMoveEndedNote");
        ASSERT_TRUE(character->ConnectTrigger("OnMoveEnded", note, "Heard"));
    }

    std::shared_ptr<CLineRecordingRenderer> m_Lines = std::make_shared<CLineRecordingRenderer>();
    std::shared_ptr<Kelvo::Test::CMemoryFileSystem> m_Files = std::make_shared<Kelvo::Test::CMemoryFileSystem>();
    std::shared_ptr<CGraph> m_Graph;
};

} // namespace Kelvo::test
