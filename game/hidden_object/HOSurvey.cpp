#include "game/hidden_object/HOSurvey.h"

#include "core/base/Log.h"
#include "core/hierarchy/FreeNameMove.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "game/hidden_object/HOInstance.h"
#include "game/hidden_object/HOInventory.h"
#include "game/hidden_object/HOItem.h"
#include "game/hidden_object/HOProject.h"
#include "game/objects/HUD.h"
#include "game/zoom/HOSwitcher.h"
#include "platform/input/IInput.h"
#include "platform/input/InputServiceAccess.h"
#include "widgets/BaseLabel.h"
#include "widgets/Button.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <ctime>

namespace Kelvo {

KELVO_REGISTER_CLASS(CHOSurvey, 0)

namespace {

constexpr const char* kSurveyScenePrefix = "Survey_";
// A new scene asks for at most this many rows of labels.
constexpr int64_t kSurveySceneRows = 3;

std::shared_ptr<IHierarchyObjectCollection> ObjectsOfMap(const std::shared_ptr<IHierarchy>& map,
                                                         const std::shared_ptr<CClassTypeInfo>& type)
{
    return map && type ? map->FindObjectsByType(type) : nullptr;
}

} // namespace

bool CHOSurvey::DeclareClass(CClassDeclaration<CHOSurvey>& c)
{
    using C = CHOSurvey;
    c.Field<&C::m_ImagePanel>("HO Image Panel").Describe("Select Panel container for HO images");
    c.Field<&C::m_Label>("HO Label").Describe("Select Label for HO name");
    c.Field<&C::m_Dialog>("HO Dialog").Describe("Select Survey Dialog Panel");
    c.Function("ShowPanel", &C::ShowPanel);
    c.Function("LogSurvey", &C::LogSurvey);
    return true;
}

CHOSurvey::CHOSurvey() = default;

CHOSurvey::~CHOSurvey() = default;

std::shared_ptr<CHOSurvey> CHOSurvey::GetInstance()
{
    return std::dynamic_pointer_cast<CHOSurvey>(GetHOSurvey());
}

std::string CHOSurvey::MakeLogFileName(const std::string& projectName, int64_t time)
{
    std::string name = projectName.substr(0, kProjectNameLength);
    for (char& c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '_';
    const auto stamp = static_cast<long>(static_cast<int32_t>(static_cast<uint32_t>(time)));
    return "SL_" + name + "_" + std::to_string(stamp) + ".csv";
}

vec2 CHOSurvey::FitPicture(const vec2& picture, const vec2& box)
{
    const float h = box.y < picture.y ? box.y / picture.y : 1.0f;
    const float w = box.x < picture.x ? box.x / picture.x : 1.0f;
    const float scale = std::min(h, w);
    return {scale * picture.x, scale * picture.y};
}

std::string CHOSurvey::MapName(const std::shared_ptr<IHierarchy>& map) const
{
    std::shared_ptr<IHOProject> project = FindHOProject(*this);
    return project ? project->GetMapName(map) : std::string();
}

double CHOSurvey::MapTime() const
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    return map ? static_cast<double>(map->GetTime()) : 0.0;
}

// ---- life cycle ----

void CHOSurvey::OnLoad()
{
    // Without its panels the survey stays inert.
    if (!m_ImagePanel.Get() || !m_Label.Get() || !m_Dialog.Get())
        return;
    CPanel::OnLoad();
    std::shared_ptr<CHOSurvey> self = SelfAs<CHOSurvey>();
    SetHOSurvey(self);
    if (std::shared_ptr<CHierarchyObject> project = GetOwnerProject())
        m_LogFileName = MakeLogFileName(project->GetName(), static_cast<int64_t>(std::time(nullptr)));
    std::shared_ptr<IHierarchyObjectCollection> buttons = CollectObjects(CButton::GetStaticTypeInfo());
    for (int i = 0; buttons && i < buttons->GetCount(); ++i)
        buttons->GetAt(i)->ConnectTriggerOnce("OnClick", self, "LogSurvey");
}

void CHOSurvey::Update(float seconds)
{
    CPanel::Update(seconds);
    if (std::shared_ptr<IInput> input = GetCurrentInput(); input && input->WasReleased(kLeftButton))
        ++m_ClickCount;
}

void CHOSurvey::OnHierarchyActivated()
{
    m_ClickCount = 1;
    CPanel::OnHierarchyActivated();
    m_SceneName.clear();
    std::shared_ptr<CHUD> hud = CHUD::GetInstance();
    if (!hud)
        return;
    if (m_Active) {
        std::shared_ptr<IHierarchy> map = GetHierarchy();
        m_SceneName = MapName(map);
        if (map && map->GetGUID() == m_StartMapId) {
            PrepareSurveyScenes(false);
        } else {
            ConnectItems();
            m_LastLogTime = MapTime();
        }
        return;
    }
    MoveUnderFreeName(GetSelf(), hud, false);
    if (std::shared_ptr<IHierarchy> map = GetHierarchy())
        m_StartMapId = map->GetGUID();
    PrepareSurveyScenes(true);
    m_Active = true;
}

// ---- the items ----

void CHOSurvey::ConnectItems()
{
    std::shared_ptr<CHOSurvey> self = SelfAs<CHOSurvey>();
    std::shared_ptr<IHierarchyObjectCollection> items = ObjectsOfMap(GetHierarchy(), CHOItemBase::GetStaticTypeInfo());
    for (int i = 0; items && i < items->GetCount(); ++i)
        items->GetAt(i)->ConnectTriggerOnce("OnClick", self, "ShowPanel");
}

void CHOSurvey::ShowPanel(const SEventCallInfo& info)
{
    auto item = std::dynamic_pointer_cast<CHOItemBase>(info.m_Sender);
    if (!item || !item->IsItemActive() || item->IsItemFound())
        return;
    m_CurrentItem = item;
    m_ItemName = item->GetName();
    if (auto label = std::dynamic_pointer_cast<CBaseLabel>(m_Label.Get()))
        label->SetTextKey(item->GetHOItemName());
    if (auto panel = std::dynamic_pointer_cast<CPanel>(m_ImagePanel.Get())) {
        auto box = std::dynamic_pointer_cast<CHierarchyObject2D>(panel->GetParent());
        const vec2 size = FitPicture({item->GetWidth(), item->GetHeight()},
                                     box ? vec2{box->GetWidth(), box->GetHeight()} : vec2{item->GetWidth(), item->GetHeight()});
        panel->SetTextureName(item->GetTextureName());
        panel->SetWidth(size.x);
        panel->SetHeight(size.y);
        panel->SetPosition({0.0f, 0.0f});
    }
    ShowDirect();
}

void CHOSurvey::LogSurvey(const SEventCallInfo& info)
{
    const double time = MapTime();
    const auto now = static_cast<long long>(std::time(nullptr));
    // Without a project there is no file name; the item is still found.
    std::FILE* file = m_LogFileName.empty() ? nullptr : std::fopen(m_LogFileName.c_str(), "a");
    if (file) {
        --m_ClickCount;
        const std::string button = info.m_Sender ? info.m_Sender->GetName() : std::string();
        std::fprintf(file, "%lld;%f;%f;\"%s\";\"%s\";\"%s\";%d\n", now, time, time - m_LastLogTime,
                     m_SceneName.c_str(), m_ItemName.c_str(), button.c_str(), m_ClickCount);
        std::fclose(file);
        m_ClickCount = 0;
        m_LastLogTime = time;
    } else if (!m_LogFileName.empty()) {
        Log("Survey: cannot open the log '%s'", m_LogFileName.c_str());
    }
    if (std::shared_ptr<CHOItemBase> item = m_CurrentItem) {
        item->ActivateItem();
        item->PickItem();
    }
    Hide();
}

// ---- survey scenes ----

void CHOSurvey::PrepareSurveyScenes(bool firstTime)
{
    std::shared_ptr<IHierarchyObjectCollection> switchers =
        ObjectsOfMap(GetHierarchy(), CHOSwitcher::GetStaticTypeInfo());
    for (int i = 0; switchers && i < switchers->GetCount(); ++i)
        if (auto switcher = std::dynamic_pointer_cast<CHOSwitcher>(switchers->GetAt(i)))
            CreateSurveyScene(switcher->GetTargetHierarchy(), firstTime, switcher);
}

std::pair<int32_t, int32_t> CHOSurvey::CountFoundItems(const std::shared_ptr<IHierarchy>& map)
{
    std::pair<int32_t, int32_t> counts{0, 0};
    std::shared_ptr<IHierarchyObjectCollection> items = ObjectsOfMap(map, CHOItemBase::GetStaticTypeInfo());
    for (int i = 0; items && i < items->GetCount(); ++i) {
        auto item = std::dynamic_pointer_cast<CHOItemBase>(items->GetAt(i));
        if (!item)
            continue;
        ++counts.second;
        if (item->IsItemFound())
            ++counts.first;
    }
    return counts;
}

bool CHOSurvey::CreateSurveyScene(const std::shared_ptr<IHierarchy>& map, bool firstTime,
                                  const std::shared_ptr<CHOSwitcher>& switcher)
{
    if (!map)
        return false;
    std::shared_ptr<IHierarchyObjectCollection> scenes = ObjectsOfMap(map, CHOInstance::GetStaticTypeInfo());
    const auto [found, all] = CountFoundItems(map);
    if (found >= all)
        return true;
    std::shared_ptr<CHOInstance> last;
    for (int i = 0; scenes && i < scenes->GetCount(); ++i) {
        auto scene = std::dynamic_pointer_cast<CHOInstance>(scenes->GetAt(i));
        if (!scene)
            continue;
        last = scene;
        if (scene->IsForCurrentContent() && (scene->IsActive() || !scene->IsRequiredCountReached(false)))
            return true;
    }
    // A map without scenes has no place for a new one.
    if (firstTime || !last)
        return true;
    auto scene = std::dynamic_pointer_cast<CHOInstance>(
        map->CreateObjectEx(kSurveyScenePrefix + MapName(map), "CHOInstance", last->GetParent()));
    if (!scene)
        return true;
    scene->SetNoInput(true);
    if (std::shared_ptr<CHOInventory> list = scene->GetInventory()) {
        const int64_t left = static_cast<int64_t>(all) - found;
        const int64_t most = kSurveySceneRows * static_cast<int64_t>(list->GetMaxLabelColumns());
        scene->SetRequiredItemsCount(static_cast<int32_t>(std::min(left, most)));
    }
    if (switcher)
        switcher->AddHOInstance(scene);
    return true;
}

} // namespace Kelvo
