#include "game/achievements/Achievement.h"

#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IPlatformService.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "game/achievements/AchievementContainer.h"
#include "game/achievements/UnifiedAchievement.h"

#include <cmath>
#include <utility>
#include <vector>

namespace Kelvo {

KELVO_REGISTER_CLASS(CAchievement, CLASS_FLAG_ABSTRACT)

namespace {

constexpr const char* kImageFilter =
    "PNG (*.png);; JPG (*.jpg *.jpeg);; DDS (*.dds);; MESK image (*.meskimage);;All image formats (*.dds *.jpg "
    "*.jpeg *.png)";

} // namespace

bool CAchievement::DeclareClass(CClassDeclaration<CAchievement>& c)
{
    using C = CAchievement;
    c.Group("Identifiers");
    c.Field<&C::m_PrimaryType>("Primary Type").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_GameCenterId>("GameCenter ID");
    c.Field<&C::m_FacebookId>("Facebook ID");
    c.Group("Description");
    c.Field<&C::m_Title>("Title").EditAs(FIELD_FLAG_STRING_14);
    c.Field<&C::m_Description>("Description").EditAs(FIELD_FLAG_STRING_14);
    c.Field<&C::m_CompletedDescription>("Completed Description").EditAs(FIELD_FLAG_STRING_14);
    c.Field<&C::m_IconName>("Icon Name").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kImageFilter);
    c.Field<&C::m_CompletedIconName>("Completed Icon Name").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kImageFilter);
    c.Field<&C::m_Score>("Score");
    c.Field<&C::m_Hidden>("Hidden");
    c.Field<&C::m_PresentOnNextEnterEvent>("Present On Next Enter Event");
    c.Field<&C::m_Persistent>("Persistent").Describe("If checked, progress is not reset before starting a new game.");
    c.Field<&C::m_Progress>("Progress").Flags(FIELD_FLAG_MARKED);
    c.Group("");
    c.Field<&C::m_WasPosted>("WasPosted")
        .Flags(FIELD_FLAG_MARKED)
        .Describe("To which social networks was this achievement posted.");
    return true;
}

CAchievement::CAchievement() = default;

CAchievement::~CAchievement() = default;

// --- Scene object ---

void CAchievement::PreloadResources(bool fromFile)
{
    CHierarchyObject::PreloadResources(fromFile);
    if (!fromFile)
        Bind();
}

void CAchievement::OnLoad()
{
    CHierarchyObject::OnLoad();
    Bind();
}

void CAchievement::SetParent(const std::shared_ptr<CHierarchyObject>& parent)
{
    const bool bound = m_Bound;
    if (bound)
        Unregister();
    CHierarchyObject::SetParent(parent);
    if (bound)
        Register();
}

void CAchievement::OnParentChanged(const std::shared_ptr<CHierarchyObject>& moved, int depth)
{
    Unregister();
    CHierarchyObject::OnParentChanged(moved, depth);
    Register();
}

void CAchievement::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    if (IsField<&CAchievement::m_PrimaryType>(field) || IsField<&CAchievement::m_GameCenterId>(field) ||
        IsField<&CAchievement::m_FacebookId>(field))
        RebuildBackEnd();
    CHierarchyObject::OnPropertyChanged(field);
}

void CAchievement::Destroy()
{
    Unregister();
    m_Id.clear();
    m_BackEnd.reset();
    CHierarchyObject::Destroy();
}

// --- Progress ---

int32_t CAchievement::HandleEvent(const std::shared_ptr<CAchievementContainer>&, const SGameEvent&)
{
    return ACHIEVEMENT_STATUS_NOTHING;
}

void CAchievement::PushProgress()
{
    if (m_BackEnd)
        m_BackEnd->SetProgress(m_Progress);
}

void CAchievement::PullProgress()
{
    if (m_BackEnd)
        m_Progress = m_BackEnd->GetProgress();
    ResetState();
}

void CAchievement::ResetForNewGame()
{
    if (m_Persistent)
        return;
    if (m_BackEnd)
        m_BackEnd->SetProgress(0.0f);
    m_Progress = 0.0f;
    ResetState();
}

bool CAchievement::IsCompleted()
{
    if (m_BackEnd)
        return m_BackEnd->IsCompleted();
    return m_Progress == 1.0f;
}

void CAchievement::MarkPosted(int32_t bits)
{
    m_WasPosted |= bits;
    PushProgress();
}

void CAchievement::SetProgress(float value)
{
    // A not-a-number fails the comparison and changes nothing.
    const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    if (!(clamped > m_Progress))
        return;
    m_Progress = clamped;
    PushProgress();
}

// --- Back end and registration ---

void CAchievement::Bind()
{
    m_Bound = true;
    RebuildBackEnd();
    Register();
}

const std::string& CAchievement::ChooseId() const
{
    if (m_PrimaryType == ACHIEVEMENT_SERVICE_GAME_CENTER)
        return m_GameCenterId;
    if (m_PrimaryType == ACHIEVEMENT_SERVICE_FACEBOOK)
        return m_FacebookId;
    return m_GameCenterId.empty() ? m_FacebookId : m_GameCenterId;
}

void CAchievement::RebuildBackEnd()
{
    m_Id.clear();
    m_BackEnd.reset();
    std::vector<std::shared_ptr<IAchievement>> backEnds;
    AddServiceBackEnd(m_PrimaryType, backEnds);
    for (int32_t kind : {ACHIEVEMENT_SERVICE_GAME_CENTER, ACHIEVEMENT_SERVICE_FACEBOOK, ACHIEVEMENT_SERVICE_STORE})
        if (kind != m_PrimaryType)
            AddServiceBackEnd(kind, backEnds);
    auto unified = std::make_shared<UnifiedAchievement>();
    if (unified->Init(std::move(backEnds)))
        m_BackEnd = std::move(unified);
}

void CAchievement::AddServiceBackEnd(int32_t kind, std::vector<std::shared_ptr<IAchievement>>& backEnds)
{
    const std::string& id = ChooseId();
    if (m_Id.empty())
        m_Id = id;
    std::shared_ptr<IAchievementManager> manager = GetAchievementManager(kind);
    if (!manager || id.empty())
        return;
    if (std::shared_ptr<IAchievement> achievement = manager->CreateAchievement(id))
        backEnds.push_back(std::move(achievement));
}

std::shared_ptr<IAchievementManager> CAchievement::GetAchievementManager(int32_t kind)
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IPlatformService> platform = core ? core->GetPlatformService() : nullptr;
    if (!platform)
        return {};
    return platform->GetAchievementManager(platform->GetService(kind));
}

std::shared_ptr<CAchievementContainer> CAchievement::FindContainer() const
{
    for (std::shared_ptr<CHierarchyObject> object = GetParent(); object; object = object->GetParent())
        if (auto container = std::dynamic_pointer_cast<CAchievementContainer>(object))
            return container;
    return {};
}

void CAchievement::Register()
{
    Unregister();
    std::shared_ptr<CAchievementContainer> container = FindContainer();
    if (!container)
        return;
    container->AddAchievement(SelfAs<CAchievement>());
    m_Container = container;
}

void CAchievement::Unregister()
{
    std::shared_ptr<CAchievementContainer> container = std::exchange(m_Container, {}).lock();
    if (container)
        container->RemoveAchievement(SelfAs<CAchievement>());
}

} // namespace Kelvo
