#include "logic/actions/ObjectStateActions.h"
#include "tests/logic/actions/ObjectStateFakes.h"

#include "core/engine/interface/MeskServices.h"
#include "game/items2/ItemV2Owner.h"
#include "logic/actions/ActionProbe.h"
#include "widgets/EditBox.h"

namespace Kelvo::Test {
namespace {

class ObjectStateActionsTest : public ActionTest
{
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        EnsureObjectStateClasses();
    }
    void TearDown() override
    {
        MeskServices().m_ProfileManager.reset();
        ActionTest::TearDown();
    }

    template <class A>
    std::shared_ptr<A> Targeting(const std::vector<std::shared_ptr<CWidget>>& targets,
                                 const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        auto action = Make<A>("Action", parent);
        for (const auto& target : targets)
            action->m_Targets.push_back(target ? reference_ptr<CWidget>(target) : reference_ptr<CWidget>());
        return action;
    }
    // A reference to an object that is gone.
    reference_ptr<CWidget> Deleted()
    {
        auto doomed = Make<CWidget>("Doomed");
        reference_ptr<CWidget> reference(doomed);
        m_Map->RemoveObject(doomed);
        return reference;
    }
    std::shared_ptr<CWidget> Hidden(const std::string& name)
    {
        auto widget = Make<CWidget>(name);
        widget->Hide();
        return widget;
    }
};

TEST_F(ObjectStateActionsTest, ShowFadesHiddenWidgetsInFromNothingAndVisibleOnesFromTheirAlpha)
{
    auto hidden = Hidden("Hidden");
    auto visible = Make<CWidget>("Visible");
    visible->SetColor({1, 1, 1, 0.5f});
    hidden->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    auto action = Targeting<CShowAction>({hidden, visible});
    EXPECT_EQ(Property(action, "Fade time")->GetFloatValue(), 1.0f);
    Property(action, "Do fade")->SetString("true");
    ASSERT_TRUE(action->Fire());
    EXPECT_EQ(hidden->GetColor(), color(0.2f, 0.4f, 0.6f, 0.0f));
    EXPECT_TRUE(hidden->IsVisibleInTree());
    EXPECT_TRUE(hidden->IsFading());
    EXPECT_EQ(visible->GetColor().a, 0.5f);
    EXPECT_TRUE(visible->IsFading());

    // Without fading it shows at once and leaves the colour.
    auto plain = Hidden("Plain");
    plain->SetColor({1, 1, 1, 0.25f});
    auto direct = Targeting<CShowAction>({plain});
    ASSERT_TRUE(direct->Fire());
    EXPECT_TRUE(plain->IsVisibleInTree());
    EXPECT_FALSE(plain->IsFading());
    EXPECT_EQ(plain->GetColor().a, 0.25f);
}

TEST_F(ObjectStateActionsTest, ShowFallsBackToTheOwnerOnlyWhenNothingWasChosen)
{
    auto owner = Make<CGameObjectStandIn>("Owner");
    owner->Hide();
    auto empty = Targeting<CShowAction>({}, owner);
    ASSERT_TRUE(empty->Fire());
    EXPECT_TRUE(owner->IsVisibleFlagSet());

    owner->Hide();
    auto gone = Targeting<CShowAction>({}, owner);
    gone->m_Targets.push_back(Deleted());
    EXPECT_FALSE(gone->Fire());
    EXPECT_FALSE(owner->IsVisibleFlagSet());

    // The hide action falls back whenever nothing chosen resolves.
    auto hide = Targeting<CHideAction>({}, owner);
    hide->m_Targets.push_back(Deleted());
    owner->ShowDirect();
    ASSERT_TRUE(hide->Fire());
    EXPECT_FALSE(owner->IsVisibleFlagSet());

    auto lone = Targeting<CShowAction>({});
    EXPECT_FALSE(lone->Fire());
    auto loneHide = Targeting<CHideAction>({nullptr});
    EXPECT_FALSE(loneHide->Fire());
}

TEST_F(ObjectStateActionsTest, HideHidesAtOnceOrFadesOut)
{
    auto first = Make<CWidget>("First");
    auto second = Make<CWidget>("Second");
    auto hide = Targeting<CHideAction>({first, nullptr, second});
    ASSERT_TRUE(hide->Fire());
    EXPECT_FALSE(first->IsVisibleFlagSet());
    EXPECT_FALSE(second->IsVisibleFlagSet());

    first->ShowDirect();
    auto fade = Targeting<CHideAction>({first});
    Property(fade, "Do fade")->SetString("true");
    Property(fade, "Fade time")->SetString("2");
    ASSERT_TRUE(fade->Fire());
    EXPECT_TRUE(first->IsFading());
    m_Map->Update(1.0f);
    EXPECT_NEAR(first->GetColor().a, 0.5f, 1e-4f);
}

TEST_F(ObjectStateActionsTest, ActivationGoesByTheFirstClassTheTargetBelongsTo)
{
    auto game = Make<CActivatableGameObject>("Game");
    auto edit = Make<CEditBox>("Edit");
    auto owner = Make<CItemV2Owner>("Owner");
    owner->SetActive(false);
    auto item = Make<CNotedHOItem>("Item");
    auto plain = Make<CWidget>("Plain");
    plain->SetNoInput(true);
    const std::vector<std::shared_ptr<CWidget>> all = {game, edit, owner, item, plain};

    ASSERT_TRUE(Targeting<CActivateAction>(all)->Fire());
    EXPECT_EQ(JournalText(), "Game:activate Item:item on");
    EXPECT_TRUE(owner->IsActive());
    EXPECT_TRUE(edit->IsActive());
    EXPECT_FALSE(plain->IsNoInput());

    Journal().clear();
    auto deactivate = Make<CDeactivateAction>("Off");
    for (const auto& target : all)
        deactivate->m_Targets.emplace_back(target);
    ASSERT_TRUE(deactivate->Fire());
    EXPECT_EQ(JournalText(), "Game:deactivate Item:item off");
    EXPECT_FALSE(owner->IsActive());
    EXPECT_FALSE(edit->IsActive());
    EXPECT_TRUE(plain->IsNoInput());
}

TEST_F(ObjectStateActionsTest, ActivationWithoutChosenEntriesActsOnTheOwner)
{
    auto owner = Make<CActivatableGameObject>("Owner");
    ASSERT_TRUE(Targeting<CActivateAction>({nullptr}, owner)->Fire());
    auto off = Make<CDeactivateAction>("Off", owner);
    ASSERT_TRUE(off->Fire());
    EXPECT_EQ(JournalText(), "Owner:activate Owner:deactivate");

    // Chosen but gone: true, and nothing is touched.
    Journal().clear();
    auto gone = Targeting<CActivateAction>({}, owner);
    gone->m_Targets.push_back(Deleted());
    EXPECT_TRUE(gone->Fire());
    EXPECT_EQ(JournalText(), "");

    EXPECT_FALSE(Targeting<CActivateAction>({})->Fire());
    EXPECT_FALSE(Make<CDeactivateAction>("Lone")->Fire());
}

TEST_F(ObjectStateActionsTest, ProbesFindUsableTargets)
{
    auto game = Make<CActivatableGameObject>("Game");
    auto plain = Make<CWidget>("Plain");
    auto item = Make<CNotedHOItem>("Item");
    const struct
    {
        std::shared_ptr<CActionLogic> action;
        bool hit;
    } cases[] = {
        {Targeting<CActivateAction>({plain, item}), true},
        {Targeting<CActivateAction>({plain}), false},
        {Targeting<CActivateAction>({nullptr}, game), true},
        {Targeting<CActivateAction>({nullptr}, Make<CLogicObjectStandIn>("Logic")), false},
        {Targeting<CShowAction>({plain}), true},
        {Targeting<CShowAction>({}), false},
        {Targeting<CShowAction>({}, game), true},
    };
    SetActionProbeMode(true);
    for (size_t i = 0; i < std::size(cases); ++i) {
        ResetActionProbe();
        // Without a hit the base probe step still answers true.
        EXPECT_TRUE(cases[i].action->Fire()) << i;
        EXPECT_EQ(GetActionProbeResult(), cases[i].hit) << i;
    }
    // Probing changes nothing.
    EXPECT_EQ(JournalText(), "");
}

TEST_F(ObjectStateActionsTest, SetStateHandsTheStateToTheActiveElement)
{
    auto element = Make<CStatefulElement>("Element");
    auto action = Make<CSetStateAction>("Set");
    EXPECT_FALSE(action->Fire());
    EXPECT_EQ(Property(action, "State")->GetText(), "Default");
    action->m_Target = reference_ptr<CHierarchyObject>(element);
    EXPECT_TRUE(action->Fire());
    Property(action, "State")->SetString("Open");
    Property(action, "Resize after change")->SetString("false");
    element->m_Answer = false;
    EXPECT_FALSE(action->Fire());
    EXPECT_EQ(JournalText(), "Element:state Default resize Element:state Open keep");

    action->m_Target = reference_ptr<CHierarchyObject>(Make<CWidget>("Plain"));
    EXPECT_FALSE(action->Fire());
}

TEST_F(ObjectStateActionsTest, ProgressAndDifficultyGoToTheActiveProfile)
{
    auto progress = Make<CPushGameProgressAction>("Progress");
    auto difficulty = Make<CSetDifficultyAction>("Difficulty");
    Property(difficulty, "Difficulty")->SetString("2");
    // No project, no profile manager.
    EXPECT_FALSE(progress->Fire());
    EXPECT_FALSE(difficulty->Fire());

    auto project = std::make_shared<CContentProject>();
    m_Map->SetProject(project);
    auto profiles = std::make_shared<CFakeProfileManager>();
    MeskServices().m_ProfileManager = profiles;
    EXPECT_TRUE(progress->Fire());
    EXPECT_FALSE(difficulty->Fire());

    profiles->m_Active = std::make_shared<CFakeProfile>();
    project->m_ContentType = 1;
    EXPECT_TRUE(progress->Fire());
    EXPECT_TRUE(difficulty->Fire());
    EXPECT_EQ(profiles->m_Active->m_Progress, std::vector<int32_t>{1});
    EXPECT_EQ(profiles->m_Active->m_Difficulty, 2);

    project->m_HasContent = false;
    EXPECT_FALSE(progress->Fire());
    EXPECT_EQ(profiles->m_Active->m_Progress.size(), 1u);
}

TEST_F(ObjectStateActionsTest, DestroyObjectLeavesItsTarget)
{
    auto target = Make<CWidget>("Target");
    auto action = Make<CDestroyMeskObjectAction>("Destroy");
    action->m_Target = reference_ptr<CHierarchyObject>(target);
    EXPECT_FALSE(action->Fire());
    EXPECT_EQ(target->GetHierarchy(), m_Map);
    EXPECT_TRUE(target->IsVisibleFlagSet());
}

// The length of the "Target" list of any of the four target-list actions.
size_t TargetCount(const std::shared_ptr<CHierarchyObject>& action)
{
    if (auto show = std::dynamic_pointer_cast<CShowAction>(action))
        return show->m_Targets.size();
    if (auto hide = std::dynamic_pointer_cast<CHideAction>(action))
        return hide->m_Targets.size();
    if (auto activate = std::dynamic_pointer_cast<CActivateAction>(action))
        return activate->m_Targets.size();
    if (auto deactivate = std::dynamic_pointer_cast<CDeactivateAction>(action))
        return deactivate->m_Targets.size();
    ADD_FAILURE() << "no target-list action";
    return 0;
}

// An action placed new in the editor offers one empty target to fill in; a
// game map, and an action read from a file, keep the list as it is.
TEST_F(ObjectStateActionsTest, ATargetListActionMadeInTheEditorStartsWithOneEmptyEntry)
{
    std::shared_ptr<CHierarchy> editorMap = CHierarchy::Create(true);
    for (const char* className : {"CShowAction", "CHideAction", "CActivateAction", "CDeactivateAction"}) {
        auto made = editorMap->CreateObjectEx("Made", className, editorMap->GetRoot());
        auto read = editorMap->CreateObjectByClassName(NewGuid(), "Read", className, editorMap->GetRoot(), true);
        auto inGame = m_Map->CreateObjectEx("InGame", className, m_Map->GetRoot());
        ASSERT_TRUE(made && read && inGame) << className;
        EXPECT_EQ(TargetCount(made), 1u) << className;
        EXPECT_EQ(TargetCount(read), 0u) << className;
        EXPECT_EQ(TargetCount(inGame), 0u) << className;
    }
    editorMap->Clear();
}

} // namespace
} // namespace Kelvo::Test