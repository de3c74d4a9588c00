// Pathpoints: links named by one point are made mutual at load, a change of
// the named list rebuilds the links forward only, and the point shows as a
// white marker with lines to its successors only in an editor map.
#include "minigames/framework/Pathpoint.h"

#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/GuidUtils.h"
#include "core/reflection/Property.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"
#include "tests/support/FieldSetters.h"
#include "tests/support/ReflectedCalls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

class Pathpoints : public MinigamePlayTest
{
protected:
    std::shared_ptr<CPathpoint> Point(const std::string& name, const std::shared_ptr<CHierarchy>& map = nullptr)
    {
        const std::shared_ptr<CHierarchy>& where = map ? map : m_Map;
        auto point = std::dynamic_pointer_cast<CPathpoint>(
            where->CreateObject(name, CPathpoint::GetStaticTypeInfo(), map ? nullptr : m_Scene));
        EXPECT_TRUE(point) << name;
        return point;
    }
    // As a map's reader fills the field: no change notification.
    static void Names(const std::shared_ptr<CPathpoint>& from, const std::shared_ptr<CHierarchyObject>& to)
    {
        std::shared_ptr<CClassField> field = CPathpoint::GetStaticTypeInfo()->FindField("Next pathpoints", "");
        ASSERT_TRUE(field);
        ASSERT_TRUE(field->AppendElementFromText(from.get(), GuidToString(to->GetGUID()), 0));
    }
    static std::vector<std::shared_ptr<CPathpoint>> Linked(const std::shared_ptr<CPathpoint>& point)
    {
        std::vector<std::shared_ptr<CPathpoint>> linked;
        for (unsigned i = 0; i < point->GetNextPathpointsCount(); ++i)
            linked.push_back(point->GetNextPathpoint(static_cast<int>(i)));
        return linked;
    }
    using Points = std::vector<std::shared_ptr<CPathpoint>>;
    // A, B and C, with A and C naming B.
    Points NamedToTheMiddle()
    {
        auto a = Point("A");
        auto b = Point("B");
        auto c = Point("C");
        Names(a, b);
        Names(c, b);
        return {a, b, c};
    }
};

TEST_F(Pathpoints, LoadingMakesTheNamedLinksMutual)
{
    const Points points = NamedToTheMiddle();
    const auto& a = points[0];
    const auto& b = points[1];
    const auto& c = points[2];
    a->OnLoad();
    b->OnLoad();
    c->OnLoad();
    EXPECT_EQ(Linked(a), (Points{b}));
    EXPECT_EQ(Linked(b), (Points{a, c})) << "named by two, in load order";
    EXPECT_EQ(Linked(c), (Points{b}));
}

TEST_F(Pathpoints, TwoPointsNamingEachOtherLeaveTheSecondLoadedHoldingTheFirstTwice)
{
    auto a = Point("A");
    auto b = Point("B");
    Names(a, b);
    Names(b, a);
    a->OnLoad();
    b->OnLoad();
    EXPECT_EQ(Linked(a), (Points{b}));
    EXPECT_EQ(Linked(b), (Points{a, a}));

    a->AddLinkedPathpoint(b);
    EXPECT_EQ(Linked(a), (Points{b})) << "an added link is never doubled";
}

TEST_F(Pathpoints, MissingOrForeignEntriesAreSkippedAndIndicesPastTheListAnswerEmpty)
{
    auto a = Point("A");
    auto gone = Point("Gone");
    auto b = Point("B");
    auto panel = Make<CPanel>("NotAPoint", m_Scene);
    Names(a, gone);
    Names(a, panel);
    Names(a, b);
    m_Map->RemoveObject(gone);
    a->OnLoad();
    EXPECT_EQ(a->GetNextPathpointsCount(), 1u);
    EXPECT_EQ(a->GetNextPathpoint(0), b);
    EXPECT_EQ(a->GetNextPathpoint(1), nullptr);
    EXPECT_EQ(a->GetNextPathpoint(-1), nullptr);

    m_Map->RemoveObject(b);
    EXPECT_EQ(a->GetNextPathpoint(0), nullptr) << "an entry that no longer resolves";
}

TEST_F(Pathpoints, ChangingTheNamedListRebuildsTheLinksForwardOnly)
{
    auto a = Point("A");
    auto b = Point("B");
    auto c = Point("C");
    Names(b, a);
    a->OnLoad();
    b->OnLoad();
    ASSERT_EQ(Linked(a), (Points{b}));

    Names(a, c);
    a->OnPropertyChanged(CPathpoint::GetStaticTypeInfo()->FindField("Next pathpoints", ""));
    EXPECT_EQ(Linked(a), (Points{c})) << "the back link to B is dropped";
    EXPECT_TRUE(Linked(c).empty()) << "no back link is made by an edit";
}

TEST_F(Pathpoints, BlockAndUnblockAreReflected)
{
    auto a = Point("A");
    ASSERT_TRUE(Kelvo::Test::CallByName(a, "Block"));
    EXPECT_TRUE(a->IsBlocked());
    ASSERT_TRUE(Kelvo::Test::CallByName(a, "Unblock"));
    EXPECT_FALSE(a->IsBlocked());
}

TEST_F(Pathpoints, OnlyAnEditorMapShowsTheMarkersAndTheLinesToTheSuccessors)
{
    auto lines = std::make_shared<CDebugLineRenderer>();
    MeskServices().m_Renderer = lines;

    auto played = Point("Played");
    auto next = Point("Next");
    Names(played, next);
    played->PreloadResources(false);
    played->OnLoad();
    played->Update(1.0f / 60.0f);
    EXPECT_FALSE(played->IsVisibleFlagSet());
    EXPECT_TRUE(lines->m_Lines.empty());

    auto editor = CHierarchy::Create(true);
    m_OtherMaps.push_back(editor);
    auto a = Point("A", editor);
    auto b = Point("B", editor);
    auto c = Point("C", editor);
    a->SetPosition(vec2(10.0f, 20.0f));
    b->SetPosition(vec2(50.0f, 20.0f));
    c->SetPosition(vec2(10.0f, 90.0f));
    Names(a, b);
    Names(c, a);
    for (const auto& point : {a, b, c})
        point->OnLoad();
    a->Update(1.0f / 60.0f);
    MeskServices().m_Renderer.reset();

    EXPECT_TRUE(a->IsVisibleFlagSet());
    EXPECT_EQ(a->GetTextureName(), "_whitetex.png");
    EXPECT_EQ(a->GetWidth(), 10.0f);
    EXPECT_EQ(a->GetHeight(), 10.0f);
    EXPECT_EQ(LibraryField(a, "Pivot In Center")->GetText(), "1");
    ASSERT_EQ(lines->m_Lines.size(), 1u) << "to its own successor only, not to C's back link";
    EXPECT_EQ(lines->m_Lines[0].from, a->GetGlobalPosition());
    EXPECT_EQ(lines->m_Lines[0].to, b->GetGlobalPosition());
    EXPECT_EQ(lines->m_Lines[0].colour, color(1.0f, 1.0f, 1.0f, 1.0f));
}

// A played map written and read back in both stored forms: the reader's
// own load step makes the links mutual and hides the points.
TEST_F(Pathpoints, AMapReadBackLinksItsPointsBothWaysAndHidesThem)
{
    {
        const Points built = NamedToTheMiddle();
        SetLibraryField(built[1], "Checkpoint pathpoint", "1");
        SetLibraryField(built[1], "Progress", "2.5");
    }
    for (const Kelvo::Test::EMapForm form : {Kelvo::Test::EMapForm::Source, Kelvo::Test::EMapForm::Compiled}) {
        SCOPED_TRACE(form == Kelvo::Test::EMapForm::Source ? "source" : "compiled");
        Reload(form);
        const auto a = Find<CPathpoint>("Scene.A");
        const auto b = Find<CPathpoint>("Scene.B");
        const auto c = Find<CPathpoint>("Scene.C");
        ASSERT_TRUE(a && b && c);
        EXPECT_EQ(Linked(a), (Points{b}));
        EXPECT_EQ(Linked(b), (Points{a, c}));
        EXPECT_EQ(Linked(c), (Points{b}));
        EXPECT_TRUE(b->IsCheckpointPathpoint());
        EXPECT_EQ(b->GetProgress(), 2.5f);
        for (const auto& point : {a, b, c})
            EXPECT_FALSE(point->IsVisibleFlagSet()) << point->GetName();
    }
}

} // namespace
} // namespace Kelvo::test
