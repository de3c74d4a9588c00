#include "game/zoom/HOSwitcher.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "core/reflection/RTTISystem.h"
#include "game/items2/IHOSInstance.h"
#include "game/objects/ExpertProfile.h"
#include "game/zoom/SceneSwitchers.h"
#include "logic/actions/EffectTargets.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CHOSwitcher, 0)

namespace {

// The classic scene's class lives a floor above.
constexpr const char* kHOSceneClass = "CHOInstance";

} // namespace

bool CHOSwitcher::DeclareClass(CClassDeclaration<CHOSwitcher>& c)
{
    using C = CHOSwitcher;
    c.DefaultCategory("Logic");
    c.Field<&C::m_Particle>("Particle")
        .Describe("The particle effect to be played on the HO Switcher when a HO instance is active.");
    c.Field<&C::m_MiniHoZoom>("Mini Ho Zoom").Describe("A reference to ZoomContent containing a mini HO.");
    c.DefaultCategory("");
    return true;
}

CHOSwitcher::CHOSwitcher() = default;

CHOSwitcher::~CHOSwitcher() = default;

void CHOSwitcher::AddHOInstance(const std::shared_ptr<CHierarchyObject>& instance)
{
    if (instance)
        m_Scenes.push_back(std::make_shared<cSimpleHoInstanceWrapper>(instance));
}

void CHOSwitcher::AddScenesOf(const std::shared_ptr<IHierarchyObjectCollection>& found)
{
    const int count = found ? found->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<CHierarchyObject> object = found->GetAt(i);
        auto scene = std::dynamic_pointer_cast<IHOSwitchScene>(object);
        if (scene && scene->IsForCurrentContent())
            AddHOInstance(object);
    }
}

void CHOSwitcher::CollectScenes()
{
    m_Collected = true;
    std::shared_ptr<CClassTypeInfo> sceneClass = FindClassByName(kHOSceneClass);
    if (std::shared_ptr<IHierarchy> target = GetTargetHierarchy()) {
        if (sceneClass)
            AddScenesOf(target->FindObjectsByType(sceneClass));
        for (int i = 0; i < CIHOSInstance::GetInstanceCount(); ++i)
            if (std::shared_ptr<CIHOSInstance> scene = CIHOSInstance::GetInstanceAt(i);
                scene && scene->GetHierarchy() == target)
                m_Scenes.push_back(std::make_shared<cIHOSInstanceWrapper>(scene));
    }
    if (std::shared_ptr<CZoomContent> zoom = m_MiniHoZoom.Get(); zoom && sceneClass)
        AddScenesOf(zoom->CollectObjects(sceneClass));
    std::stable_sort(m_Scenes.begin(), m_Scenes.end(),
                     [](const auto& a, const auto& b) { return a->GetOrderNumber() < b->GetOrderNumber(); });
}

void CHOSwitcher::SwitchParticle(bool on)
{
    auto particle = std::dynamic_pointer_cast<IParticleEffectControl>(m_Particle.Get());
    if (!particle)
        return;
    if (on) {
        particle->Play();
        particle->RestartEmitters();
    } else {
        // The living particles finish their lives.
        particle->StopEmitters();
    }
}

void CHOSwitcher::Refresh()
{
    if (m_Refreshing)
        return;
    m_Refreshing = true;
    if (!m_Collected)
        CollectScenes();
    const bool wanted = std::any_of(m_Scenes.begin(), m_Scenes.end(),
                                    [](const std::shared_ptr<cHoInstanceWrapper>& scene) { return scene->IsActive(); });
    const bool expert = IsExpertProfileActive();
    if (expert)
        if (auto particle = std::dynamic_pointer_cast<IParticleEffectControl>(m_Particle.Get()))
            particle->StopEmitters();
    if (wanted != BlocksInput()) {
        if (!expert)
            SwitchParticle(wanted);
        if (wanted)
            Activate();
        else
            Deactivate();
    } else if (!expert) {
        auto particle = std::dynamic_pointer_cast<IParticleEffectControl>(m_Particle.Get());
        if (particle && particle->IsPlaying() != wanted)
            SwitchParticle(wanted);
    }
    m_Refreshing = false;
}

void CHOSwitcher::Update(float seconds)
{
    CHierarchySwitcher::Update(seconds);
    if (seconds > 0.0f)
        Refresh();
}

void CHOSwitcher::PreloadResources(bool fromFile)
{
    CHierarchySwitcher::PreloadResources(fromFile);
    CMinigameSwitcher::FixPreloadedCursor(*this, fromFile);
}

void CHOSwitcher::OnLoad()
{
    CHierarchySwitcher::OnLoad();
    CMinigameSwitcher::FixLoadedCursor(*this);
}

void CHOSwitcher::OnClick(int32_t kind, const vec2& position)
{
    std::shared_ptr<CRttiClass> keep = LockSelf();
    CHierarchySwitcher::OnClick(kind, position);
    if (std::shared_ptr<CZoomContent> zoom = m_MiniHoZoom.Get()) {
        SEventCallInfo call;
        call.m_Sender = keep;
        zoom->Show(call);
    }
}

bool CHOSwitcher::IsActive()
{
    Refresh();
    return CHierarchySwitcher::IsActive();
}

} // namespace Kelvo
