#include "minigames/library/collection_a/MemoGateMinigame.h"

#include "core/base/Random.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "effects/particles/ParticleEffect2D.h"
#include "minigames/framework/SoundFileFilter.h"
#include "widgets/WidgetImage.h"

#include <algorithm>
#include <cstdio>

namespace Kelvo {

namespace {

constexpr const char* kGateEffectFilter = "Effect (*.kelvoeffect)";
// A released gem's push: each component -100 to 99.
constexpr int kPushSpread = 200;
constexpr int kPushOffset = 100;
// Finishing the animations: rounds of the queue run at once, a bound on
// records that queue more.
constexpr int kFinishRounds = 16;

// For n from the size down to 1 the element at a random index below n moves to the end.
template <class T>
std::vector<T> ShuffledCopy(std::vector<T> items)
{
    for (size_t n = items.size(); n >= 1; --n) {
        const size_t r = static_cast<size_t>(NextRandom()) % n;
        T picked = items[r];
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(r));
        items.push_back(picked);
    }
    return items;
}

std::string GemName(size_t index)
{
    char text[32];
    std::snprintf(text, sizeof(text), "Gem %zu", index);
    return text;
}

} // namespace

KELVO_REGISTER_CLASS(CMemoGateMinigame, 0)

bool CMemoGateMinigame::DeclareClass(CClassDeclaration<CMemoGateMinigame>& c)
{
    using C = CMemoGateMinigame;
    c.Field<&C::m_Textures>("Textures").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_ObjectsRoot>("Objects Root");
    c.Field<&C::m_GemRadius>("Gem Radius");
    c.Field<&C::m_GemBoundary>("Gem Boundry Widget");
    c.Field<&C::m_UseSimplePhysics>("Use Simple Physics");
    c.Field<&C::m_AppearEffect>("Appear Effect").FileFilter(kGateEffectFilter);
    c.Field<&C::m_AppearEffect2>("Appear Effect 2").FileFilter(kGateEffectFilter);
    c.Field<&C::m_DisappearEffect>("Disappear Effect").FileFilter(kGateEffectFilter);
    c.Field<&C::m_GoodEffect>("Good Effect").FileFilter(kGateEffectFilter);
    c.Field<&C::m_BadEffect>("Bad Effect").FileFilter(kGateEffectFilter);
    c.Field<&C::m_ReferenceGem>("Reference Gem");
    c.Field<&C::m_NumOfGems>("Num Of Gems");
    c.Field<&C::m_GemHitEffect>("Gem Hit particle").FileFilter(kGateEffectFilter);
    c.Field<&C::m_AppearSound>("Appear Sound").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kMinigameSoundFilter);
    c.Field<&C::m_DisappearSound>("Disappear Sound").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kMinigameSoundFilter);
    c.Field<&C::m_GoodSound>("Good Sound").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kMinigameSoundFilter);
    c.Field<&C::m_BadSound>("Bad Sound");
    c.Field<&C::m_ClearGemsOnEnd>("Clear Gems On End");
    c.Field<&C::m_AppearEffectTime>("Appear Effect Time");
    c.Function("ReceiveCustomValue", &C::ReceiveCustomValue);
    c.EventField("GemsReady");
    c.EventField("InCodeReset");
    c.Field<&C::m_Gems>("Gems").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Slots>("Slots").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_SavedCommands>("Queued Commands").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_SavedDelays>("Queued Delays").Flags(FIELD_FLAG_MARKED);
    return true;
}

std::vector<std::shared_ptr<CMemoGem>> CMemoGateMinigame::GetGems() const
{
    std::vector<std::shared_ptr<CMemoGem>> gems;
    for (const reference_ptr<CMemoGem>& entry : m_Gems)
        if (std::shared_ptr<CMemoGem> gem = entry.Get())
            gems.push_back(gem);
    return gems;
}

void CMemoGateMinigame::ReceiveCustomValue(const std::string& value)
{
    if (!m_Commands.empty())
        return;
    if (value == "release") {
        for (const std::shared_ptr<CMemoGem>& gem : GetGems()) {
            gem->SetNoInput(false);
            gem->SetUseSimplePhysics(m_UseSimplePhysics);
            const float y = static_cast<float>(NextRandom() % kPushSpread - kPushOffset);
            const float x = static_cast<float>(NextRandom() % kPushSpread - kPushOffset);
            gem->AddVelocity(vec2(x, y));
        }
    } else if (value == "check" && IsActive()) {
        std::shared_ptr<CParticleEffect2D> good = m_GoodEffect.Get();
        std::shared_ptr<CParticleEffect2D> bad = m_BadEffect.Get();
        bool wrong = false;
        for (const std::shared_ptr<CMemoGem>& gem : GetGems()) {
            const bool home = gem->IsInHomeSlot();
            SpawnEffectAt(gem, home ? good : bad);
            wrong = wrong || !home;
        }
        if (!wrong) {
            SpawnEffectOnGems(good);
            SetGemsEnabled(false);
            QueueCommand(m_AppearEffectTime, "FinishGame");
        }
    } else if (value == "reset" && IsActive()) {
        ResetMinigame();
    }
}

bool CMemoGateMinigame::IsGemSlot(const std::shared_ptr<CHierarchyObject>& object) const
{
    if (!object)
        return false;
    for (const reference_ptr<CWidget>& entry : m_Slots)
        if (std::shared_ptr<CWidget> slot = entry.Get(); slot && slot == object)
            return true;
    return false;
}

void CMemoGateMinigame::ProcessCommandQueue(float seconds)
{
    float left = seconds;
    while (!m_Commands.empty() && left >= 0.0f) {
        SMemoGateCommand& head = m_Commands.front();
        head.m_Delay -= left;
        if (head.m_Delay > 0.0f)
            return;
        left = -head.m_Delay;
        // Still the head while it runs: commands it queues go behind it.
        const SMemoGateCommand command = head;
        ExecuteCommand(command);
        if (!m_Commands.empty() && m_Commands.front().m_Serial == command.m_Serial)
            m_Commands.pop_front();
    }
}

void CMemoGateMinigame::QueueCommand(float delay, const std::string& text)
{
    m_Commands.push_back({text, delay, m_NextSerial++});
}

void CMemoGateMinigame::ExecuteCommand(const SMemoGateCommand& command)
{
    const std::string& text = command.m_Text;
    if (text == "goodeffect") {
        SpawnEffectOnGems(m_GoodEffect.Get());
        if (!m_GoodSound.empty())
            PlaySoundByName(m_GoodSound);
    } else if (text == "badeffect") {
        SpawnEffectOnGems(m_BadEffect.Get());
        if (!m_BadSound.empty())
            PlaySoundByName(m_BadSound);
    } else if (text == "appeareffect") {
        SpawnEffectOnGems(m_AppearEffect.Get());
        if (!m_AppearSound.empty())
            PlaySoundByName(m_AppearSound);
    } else if (text == "appeareffect2") {
        SpawnEffectOnGems(m_AppearEffect2.Get());
    } else if (text == "disappeareffect") {
        SpawnEffectOnGems(m_DisappearEffect.Get());
        if (!m_DisappearSound.empty())
            PlaySoundByName(m_DisappearSound);
        ShowGems(false);
    } else if (text == "reset") {
        ShuffleGems();
    } else if (text == "hide") {
        ShowGems(false);
    } else if (text == "show") {
        ShowGems(true);
    } else if (text == "OnGemsReady") {
        FireActionList("GemsReady");
    } else if (text == "FinishGame") {
        FinishMinigame();
    }
}

bool CMemoGateMinigame::CreateGems()
{
    if (!m_Gems.empty())
        return true;
    std::shared_ptr<CHierarchyObject> root = m_ObjectsRoot.Get();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!root || m_Textures.empty() || !map)
        return false;
    // Collected afresh, or a later deal would find every slot twice and
    // could give two gems one home.
    m_Slots.clear();
    for (int i = 0; i < root->GetChildCount(); ++i)
        if (auto slot = std::dynamic_pointer_cast<CWidget>(root->GetChild(i)))
            m_Slots.emplace_back(slot);
    // Compared unsigned: a negative count does not limit the deal.
    const size_t count = std::min(static_cast<size_t>(static_cast<uint32_t>(m_NumOfGems)), m_Slots.size());
    const std::vector<reference_ptr<CWidget>> shuffled = ShuffledCopy(m_Slots);
    std::shared_ptr<CMemoGem> reference = m_ReferenceGem.Get();
    std::shared_ptr<CMemoGateMinigame> self = SelfAs<CMemoGateMinigame>();
    for (size_t u = 0; u < count; ++u) {
        std::shared_ptr<CMemoGem> gem =
            reference ? std::dynamic_pointer_cast<CMemoGem>(map->CloneObject(reference, root, nullptr))
                      : std::dynamic_pointer_cast<CMemoGem>(map->CreateObjectEx(GemName(u), "CMemoGem", root));
        if (!gem)
            return false;
        m_Gems.emplace_back(gem);
        std::shared_ptr<CWidget> slot = shuffled[u].Get();
        if (slot)
            gem->SetGlobalPosition(slot->GetGlobalPosition());
        gem->SetWidth(2.0f * m_GemRadius);
        gem->SetHeight(2.0f * m_GemRadius);
        gem->SetTextureName(m_Textures[u % m_Textures.size()]);
        gem->SetAlphaBlendMode(1);
        gem->SetHomeSlot(slot);
        gem->SetOwnerMinigame(self);
        gem->SetPivotInCenter(true);
        gem->SetForceColor(true);
        gem->SetColor(color(1.0f, 1.0f, 1.0f, 0.0f));
        gem->SetVisible(true);
        gem->SetBoundary(m_GemBoundary.Get());
    }
    return true;
}

void CMemoGateMinigame::ShuffleGems()
{
    if (!IsActive() || m_Textures.empty())
        return;
    const std::vector<std::string> textures = ShuffledCopy(m_Textures);
    const std::vector<reference_ptr<CWidget>> slots = ShuffledCopy(m_Slots);
    for (size_t i = 0; i < m_Gems.size(); ++i) {
        std::shared_ptr<CMemoGem> gem = m_Gems[i].Get();
        if (!gem)
            continue;
        gem->SetTextureName(textures[i % textures.size()]);
        if (i < slots.size())
            gem->ResetToSlot(slots[i].Get());
    }
}

void CMemoGateMinigame::ShowGems(bool show)
{
    for (const std::shared_ptr<CMemoGem>& gem : GetGems()) {
        if (!(m_AppearEffectTime > 0.0f))
            gem->SetVisible(show);
        else if (show)
            gem->FadeIn(m_AppearEffectTime);
        else
            gem->FadeOut(m_AppearEffectTime);
    }
}

void CMemoGateMinigame::SetGemsEnabled(bool enabled)
{
    if (!IsActive())
        return;
    for (const std::shared_ptr<CMemoGem>& gem : GetGems()) {
        gem->SetNoInput(!enabled);
        gem->SetUseSimplePhysics(enabled);
    }
}

void CMemoGateMinigame::SpawnEffectAt(const std::shared_ptr<CHierarchyObject2D>& object,
                                      const std::shared_ptr<CParticleEffect2D>& effect)
{
    if (!object || !effect)
        return;
    std::shared_ptr<CParticleEffect2D> copy = CreateParticleEffect2D(GetSelf(), effect);
    if (!copy)
        return;
    copy->SetGlobalPosition(object->GetGlobalPosition());
    copy->SetDestroyOnStop(true);
    copy->Play();
}

void CMemoGateMinigame::SpawnEffectOnGems(const std::shared_ptr<CParticleEffect2D>& effect)
{
    for (const std::shared_ptr<CMemoGem>& gem : GetGems())
        SpawnEffectAt(gem, effect);
}

void CMemoGateMinigame::OnGemHit(const std::shared_ptr<CMemoGem>& gem)
{
    SpawnEffectAt(gem, m_GemHitEffect.Get());
}

void CMemoGateMinigame::QueueWinSequence()
{
    QueueCommand(0.0f, "goodeffect");
    QueueCommand(0.0f, "disappeareffect");
    QueueCommand(m_AppearEffectTime, "hide");
    QueueCommand(0.0f, "FinishGame");
}

void CMemoGateMinigame::OnGemPlaced(const std::shared_ptr<CMemoGem>& gem)
{
    if (!gem || !gem->IsInHomeSlot())
        return;
    for (const std::shared_ptr<CMemoGem>& other : GetGems()) {
        if (!other->IsInHomeSlot()) {
            SpawnEffectAt(gem, m_GoodEffect.Get());
            return;
        }
    }
    QueueWinSequence();
}

void CMemoGateMinigame::RemoveGems()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    for (const std::shared_ptr<CMemoGem>& gem : GetGems())
        if (map)
            map->RemoveObject(gem);
    m_Gems.clear();
}

bool CMemoGateMinigame::IsBusy(float& key)
{
    if (!m_Commands.empty()) {
        key = kBusyKey;
        return true;
    }
    return CBaseMinigame::IsBusy(key);
}

void CMemoGateMinigame::FinishAnimations()
{
    CBaseMinigame::FinishAnimations();
    // The queue runs out now, in its order, as if every delay had passed: a
    // deal, a reset, a win or a skip ends where it leads, and the gems stay
    // for the save or the return.
    for (int round = 0; !m_Commands.empty() && round < kFinishRounds; ++round) {
        for (SMemoGateCommand& command : m_Commands)
            command.m_Delay = 0.0f;
        ProcessCommandQueue(0.0f);
    }
}

void CMemoGateMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    ProcessCommandQueue(seconds);
}

void CMemoGateMinigame::OnHierarchyActivated()
{
    CBaseMinigame::OnHierarchyActivated();
    if (IsActive())
        OnMinigameStart();
}

void CMemoGateMinigame::OnLoad()
{
    CBaseMinigame::OnLoad();
    if (m_Commands.empty())
        for (size_t i = 0; i < std::min(m_SavedCommands.size(), m_SavedDelays.size()); ++i)
            QueueCommand(m_SavedDelays[i], m_SavedCommands[i]);
    m_SavedCommands.clear();
    m_SavedDelays.clear();
    std::shared_ptr<CMemoGateMinigame> self = SelfAs<CMemoGateMinigame>();
    for (const std::shared_ptr<CMemoGem>& gem : GetGems())
        gem->SetOwnerMinigame(self);
    if (IsActive())
        OnMinigameStart();
}

void CMemoGateMinigame::PrepareSave()
{
    CBaseMinigame::PrepareSave();
    m_SavedCommands.clear();
    m_SavedDelays.clear();
    for (const SMemoGateCommand& command : m_Commands) {
        m_SavedCommands.push_back(command.m_Text);
        m_SavedDelays.push_back(command.m_Delay);
    }
}

void CMemoGateMinigame::FinishMinigame()
{
    if (!IsActive())
        return;
    SetGemsEnabled(false);
    if (m_ClearGemsOnEnd)
        RemoveGems();
    CBaseMinigame::FinishMinigame();
}

void CMemoGateMinigame::OnMinigameStart()
{
    // Dealt before: the board goes on as the player left it.
    if (!GetGems().empty())
        return;
    if (!CreateGems())
        return;
    ShuffleGems();
    for (const char* command : {"appeareffect", "appeareffect2", "show", "OnGemsReady"})
        QueueCommand(0.0f, command);
}

void CMemoGateMinigame::PerformSkip()
{
    if (!IsActive())
        return;
    for (const std::shared_ptr<CMemoGem>& gem : GetGems())
        if (std::shared_ptr<CWidget> home = gem->GetHomeSlot())
            gem->SetGlobalPosition(home->GetGlobalPosition());
    SetGemsEnabled(false);
    QueueWinSequence();
}

void CMemoGateMinigame::ResetMinigame()
{
    if (!IsActive() || !m_Commands.empty())
        return;
    for (const char* command : {"badeffect", "disappeareffect"})
        QueueCommand(0.0f, command);
    QueueCommand(m_AppearEffectTime, "hide");
    for (const char* command : {"reset", "appeareffect", "appeareffect2", "show", "OnGemsReady"})
        QueueCommand(0.0f, command);
}

} // namespace Kelvo
