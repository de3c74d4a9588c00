#include "tests/game/objects/ElementTestSupport.h"

#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "core/reflection/Function.h"
#include "logic/actions/ActionProbe.h"
#include "logic/actions/CustomAction.h"

namespace Kelvo::Test {

KELVO_REGISTER_CLASS(CElementTestAction, 0)

bool CElementTestAction::DeclareClass(CClassDeclaration<CElementTestAction>&)
{
    return true;
}

bool CElementTestAction::Execute()
{
    ItemsJournal().push_back(GetName());
    return m_Accepts;
}

bool CElementTestAction::ExecuteProbe()
{
    ItemsJournal().push_back(GetName() + " probe");
    if (m_Accepts)
        SetActionProbeResult();
    return m_Accepts;
}

bool CElementCursor::SetCursorById(int32_t priority, int32_t cursorId)
{
    ItemsJournal().push_back("cursor " + std::to_string(priority) + " id " + std::to_string(cursorId));
    return true;
}

void CElementContextLabel::ShowCursorContext(const std::string& textKey, const color&, const std::string&)
{
    ItemsJournal().push_back("context show " + textKey);
}

void CElementContextLabel::HideCursorContext()
{
    ItemsJournal().push_back("context hide");
}

void ElementFixture::SetUp()
{
    ItemFixture::SetUp();
    MeskServices().m_Cursor = m_ElementCursor;
    MeskServices().m_Renderer = m_Renderer;
    SetCursorContextDisplay(m_Label);
    ItemsJournal().clear();
}

void ElementFixture::TearDown()
{
    SetActionProbeMode(false);
    ResetActionProbe();
    ItemFixture::TearDown();
    MeskServices().m_Renderer.reset();
}

std::shared_ptr<CElementTestAction> ElementFixture::AddListAction(const std::shared_ptr<CHierarchyObject>& owner,
                                                                  const std::string& list, const std::string& name,
                                                                  bool accepts)
{
    auto action = Make<CElementTestAction>(list + "_" + name, "CElementTestAction", owner);
    if (action)
        action->m_Accepts = accepts;
    return action;
}

std::shared_ptr<CItem> ElementFixture::Hold(const std::string& name, bool collectable)
{
    std::shared_ptr<CItem> item = MakeItem(name);
    Field(item, "Collectable")->SetBool(collectable);
    m_Inventory->m_Held = item;
    return item;
}

std::shared_ptr<CHUD> ElementFixture::MakeHudWithBadUse()
{
    auto hud = Make<CHUD>("HUD", "CHUD");
    auto reaction = Make<CCustomAction>("BadUse", "CCustomAction");
    if (!hud || !reaction)
        return nullptr;
    Listen(reaction, "OnTrigger")->m_Entry = "bad use";
    Refer(hud, "Bad Use Item Action", reaction);
    hud->OnLoad();
    // The HUD made itself the cursor-context label; the test's label notes.
    SetCursorContextDisplay(m_Label);
    ItemsJournal().clear();
    return hud;
}

void ElementFixture::EnableGlow(size_t kind, float fadeIn, float fadeOut, float intensity)
{
    const char* const groups[] = {"ActiveElement", "PasiveElement"};
    auto settings = Make<CHierarchyObject>("Highlights", "CObjectHighlightSettings");
    ASSERT_TRUE(settings);
    settings->FindProperty("Enabled", groups[kind])->SetBool(true);
    settings->FindProperty("FadeIn Time", groups[kind])->SetFloat(fadeIn);
    settings->FindProperty("FadeOut Time", groups[kind])->SetFloat(fadeOut);
    settings->FindProperty("Intensity", groups[kind])->SetFloat(intensity);
}

bool ElementFixture::UseByName(const std::shared_ptr<CHierarchyObject>& object, const std::shared_ptr<CItem>& item)
{
    Function<void(std::shared_ptr<CItem>)> call;
    if (!object || !object->BindFunction("UseOnObject", call))
        return false;
    SEventCallInfo record{object, nullptr};
    std::shared_ptr<CItem> argument = item;
    void* arguments[] = {&record, &argument};
    call.Invoke(2, arguments);
    return true;
}

} // namespace Kelvo::Test
