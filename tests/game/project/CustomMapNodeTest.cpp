// A custom map node: the request, the background read once the loader is
// free, the objects poured under the target and "OnLoad"; a target or owner
// that disappears meanwhile.
#include "tests/game/project/ZoomGroupTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Kelvo::Test {
namespace {

class CustomMapLoading : public ZoomGroupFlowTest
{
protected:
    void SetUp() override
    {
        ZoomGroupFlowTest::SetUp();
        MeskServices().m_IOManager = m_Loader;
        WriteObjects("linked.meskmap", {{"First"}, {"Second"}, {"Inner", "CHierarchyObject", "Second"}, {"Third"}});
        m_Node = Node<CProject_CustomMap>("Linked", "CProject_CustomMap", m_Project, "linked.meskmap");
        ASSERT_TRUE(m_Node);
        m_Listener = std::dynamic_pointer_cast<CLoadListener>(
            m_ProjectMap->CreateObjectEx("Listener", "CLoadListener", nullptr));
        ASSERT_TRUE(m_Listener);
        ASSERT_TRUE(m_Node->ConnectTrigger("OnLoad", m_Listener, "Heard"));
        m_Slot = m_Scene->CreateObjectEx("Slot", "CHierarchyObject", m_Scene->GetRoot());
        m_Other = m_Scene->CreateObjectEx("Other", "CHierarchyObject", m_Scene->GetRoot());
    }
    void TearDown() override
    {
        m_Scene->Clear();
        ZoomGroupFlowTest::TearDown();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_Node->Update(0.02f);
    }

    std::shared_ptr<CIOManagerGate> m_Loader = std::make_shared<CIOManagerGate>();
    std::shared_ptr<CProject_CustomMap> m_Node;
    std::shared_ptr<CLoadListener> m_Listener;
    // The map that receives the objects.
    std::shared_ptr<CHierarchy> m_Scene = CHierarchy::Create(false);
    std::shared_ptr<CHierarchyObject> m_Slot;
    std::shared_ptr<CHierarchyObject> m_Other;
};

TEST_F(CustomMapLoading, TheFilesTopObjectsEndUnderTheTargetInOrderAndOnLoadIsRaisedOnce)
{
    ASSERT_TRUE(m_Node->Load(m_Slot, nullptr));
    EXPECT_EQ(m_Node->GetState(), CProject_CustomMap::STATE_REQUESTED);
    Frames(1);
    EXPECT_EQ(m_Loader->m_Requests, std::vector<std::string>{"linked.meskmap"});
    EXPECT_EQ(m_Node->GetState(), CProject_CustomMap::STATE_LOADING);
    EXPECT_EQ(m_Listener->m_Heard, 0);
    Frames(3);
    EXPECT_EQ(ChildNames(m_Slot), (std::vector<std::string>{"First", "Second", "Third"}));
    EXPECT_EQ(ChildNames(m_Slot->GetChild(1)), std::vector<std::string>{"Inner"});
    EXPECT_EQ(m_Slot->GetChild(1)->GetChild(0)->GetHierarchy(), m_Scene);
    EXPECT_EQ(m_Listener->m_Heard, 1);
    EXPECT_EQ(m_Node->GetState(), CProject_CustomMap::STATE_IDLE);
    EXPECT_TRUE(m_Loader->m_Maps.at(0)->IsEmpty());
    EXPECT_EQ(m_Loader->m_Requests.size(), 1u);
}

// A target that holds a child named like a top object of the file takes
// every object all the same: the namesake under a free name of its own,
// logged, with its children. The pouring used to stop there and drop the rest.
TEST_F(CustomMapLoading, ATakenNameIsPouredInUnderAFreeNameAndTheRestFollows)
{
    auto namesake = m_Scene->CreateObjectEx("Second", "CHierarchyObject", m_Slot);
    ASSERT_TRUE(namesake);
    CLogCapture log;
    ASSERT_TRUE(m_Node->Load(m_Slot, nullptr));
    Frames(4);
    EXPECT_EQ(ChildNames(m_Slot), (std::vector<std::string>{"Second", "First", "Second_1", "Third"}));
    EXPECT_EQ(m_Slot->GetChild(0), namesake);
    EXPECT_EQ(ChildNames(namesake), std::vector<std::string>{});
    EXPECT_EQ(ChildNames(m_Slot->GetChild(2)), std::vector<std::string>{"Inner"});
    EXPECT_EQ(m_Slot->GetChild(3)->GetHierarchy(), m_Scene);
    const std::vector<std::string> lines = log.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("\"Second\" of linked.meskmap is poured in as \"Second_1\"") !=
                                       std::string::npos;
                            }),
              1);
    EXPECT_EQ(m_Listener->m_Heard, 1);
    EXPECT_TRUE(m_Loader->m_Maps.at(0)->IsEmpty());
}

TEST_F(CustomMapLoading, TheReadWaitsForAFreeLoaderAndThePouringForItToBeFreeAgain)
{
    m_Loader->m_Busy = true;
    ASSERT_TRUE(m_Node->Load(m_Slot, nullptr));
    Frames(3);
    EXPECT_TRUE(m_Loader->m_Requests.empty());
    EXPECT_EQ(m_Node->GetState(), CProject_CustomMap::STATE_REQUESTED);
    m_Loader->m_Busy = false;
    Frames(1);
    EXPECT_EQ(m_Loader->m_Requests.size(), 1u);
    m_Loader->m_Busy = true;
    Frames(2);
    EXPECT_TRUE(ChildNames(m_Slot).empty());
    EXPECT_EQ(m_Node->GetState(), CProject_CustomMap::STATE_LOADING);
    m_Loader->m_Busy = false;
    Frames(1);
    EXPECT_EQ(ChildNames(m_Slot).size(), 3u);
    EXPECT_EQ(m_Listener->m_Heard, 1);
}

TEST_F(CustomMapLoading, WithoutParentAndOwnerTheRequestIsRefused)
{
    EXPECT_FALSE(m_Node->Load(nullptr, nullptr));
    EXPECT_EQ(m_Node->GetState(), CProject_CustomMap::STATE_IDLE);
    Frames(2);
    EXPECT_TRUE(m_Loader->m_Requests.empty());
}

TEST_F(CustomMapLoading, ASecondRequestReadsAgainAndPoursUnderTheLatestTarget)
{
    ASSERT_TRUE(m_Node->Load(m_Slot, nullptr));
    Frames(1);
    ASSERT_TRUE(m_Node->Load(m_Other, nullptr));
    EXPECT_EQ(m_Node->GetState(), CProject_CustomMap::STATE_REQUESTED);
    Frames(2);
    EXPECT_EQ(m_Loader->m_Requests.size(), 2u);
    EXPECT_TRUE(ChildNames(m_Slot).empty());
    EXPECT_EQ(ChildNames(m_Other), (std::vector<std::string>{"First", "Second", "Third"}));
    EXPECT_EQ(m_Listener->m_Heard, 1);
    // The first read's map was let go empty.
    EXPECT_TRUE(m_Loader->m_Maps.at(0)->IsEmpty());
}

TEST_F(CustomMapLoading, ATargetGoneMeanwhileLeavesNothingLoadedButStillRaisesOnLoad)
{
    ASSERT_TRUE(m_Node->Load(m_Slot, nullptr));
    Frames(1);
    m_Scene->RemoveObject(m_Slot);
    m_Slot.reset();
    Frames(1);
    EXPECT_EQ(m_Listener->m_Heard, 1);
    EXPECT_TRUE(m_Loader->m_Maps.at(0)->IsEmpty());
    EXPECT_EQ(RootChildren(m_Scene), std::vector<std::string>{"Other"});
}

TEST_F(CustomMapLoading, WithTargetAndOwnerBothGoneTheLoadEndsSilentlyAndLeavesNothingLoaded)
{
    auto owner = CHierarchy::Create(false);
    auto target = owner->CreateObjectEx("Target", "CHierarchyObject", owner->GetRoot());
    ASSERT_TRUE(m_Node->Load(target, nullptr));
    Frames(1);
    owner->Clear();
    target.reset();
    owner.reset();
    Frames(1);
    EXPECT_EQ(m_Listener->m_Heard, 0);
    EXPECT_EQ(m_Node->GetState(), CProject_CustomMap::STATE_IDLE);
    EXPECT_TRUE(m_Loader->m_Maps.at(0)->IsEmpty());
}

} // namespace
} // namespace Kelvo::Test
