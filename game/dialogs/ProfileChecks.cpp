#include "game/dialogs/ProfileChecks.h"

#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "game/dialogs/ProfileDialog.h"
#include "widgets/Label.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CCheckProfilesAction, 0)
KELVO_REGISTER_CLASS(CInfoCorruptedProfilesDialog, 0)
KELVO_REGISTER_CLASS(CQuestionDeleteProfileDialog, 0)

// --- The check action ---

namespace {

// The steps in order; counting past the last one ends the sequence.
constexpr int32_t kSoundCardStep = 0;
constexpr int32_t kStepCount = 2;

} // namespace

bool CCheckProfilesAction::DeclareClass(CClassDeclaration<CCheckProfilesAction>& c)
{
    c.Function("CurrentDialogHiden", &CCheckProfilesAction::CurrentDialogHiden);
    return true;
}

CCheckProfilesAction::CCheckProfilesAction() = default;
CCheckProfilesAction::~CCheckProfilesAction() = default;

bool CCheckProfilesAction::Execute()
{
    m_Step = kSoundCardStep;
    const bool waits = CheckSoundCard();
    m_Step = kSoundCardStep + 1;
    if (!waits)
        RunSteps();
    return true;
}

bool CCheckProfilesAction::RunStep(int32_t step)
{
    return step == kSoundCardStep ? CheckSoundCard() : CheckProfiles();
}

void CCheckProfilesAction::RunSteps()
{
    for (;;) {
        const int32_t step = m_Step++;
        if (step >= kStepCount || RunStep(step))
            return;
    }
}

void CCheckProfilesAction::CurrentDialogHiden(const SEventCallInfo& call)
{
    if (call.m_Sender)
        call.m_Sender->DisconnectTrigger("OnHide", LockSelf(), "CurrentDialogHiden");
    const int32_t step = m_Step++;
    if (step < kStepCount && !RunStep(step))
        RunSteps();
}

std::shared_ptr<CDialog> CCheckProfilesAction::FindDialog(const std::string& className) const
{
    auto* source = dynamic_cast<IDialogSource*>(GetOwnerProject().get());
    return source ? std::dynamic_pointer_cast<CDialog>(source->FindDialog(className)) : nullptr;
}

bool CCheckProfilesAction::CheckSoundCard()
{
    IMesk* core = GetMeskInstance();
    if (core && core->GetAudioDevice())
        return false;
    std::shared_ptr<CDialog> dialog = FindDialog("CInfoNoSoundCardDialog");
    if (!dialog)
        return false;
    dialog->Open(GetHierarchy(), CDialog::kFadeSeconds);
    dialog->ConnectTriggerOnce("OnHide", LockSelf(), "CurrentDialogHiden");
    return true;
}

bool CCheckProfilesAction::CheckProfiles()
{
    // The dialogs the check opens do not report back: the sequence ends here.
    std::shared_ptr<CProfileDialog> profiles = GetProfileDialog();
    return profiles && profiles->CheckProfiles(GetHierarchy());
}

// --- The corrupted-profiles report ---

bool CInfoCorruptedProfilesDialog::DeclareClass(CClassDeclaration<CInfoCorruptedProfilesDialog>& c)
{
    c.Field<&CInfoCorruptedProfilesDialog::m_ProfileLabels>("Profile Labels")
        .Describe("A list of Label objects, which will display profile names.");
    return true;
}

CInfoCorruptedProfilesDialog::CInfoCorruptedProfilesDialog() = default;
CInfoCorruptedProfilesDialog::~CInfoCorruptedProfilesDialog() = default;

void CInfoCorruptedProfilesDialog::AddProfileLine(const std::string& text)
{
    if (m_LineCount >= static_cast<int32_t>(m_ProfileLabels.size()))
        return;
    if (std::shared_ptr<CLabel> label = m_ProfileLabels[static_cast<size_t>(m_LineCount)].Get())
        label->SetTextKey(text);
    ++m_LineCount;
}

void CInfoCorruptedProfilesDialog::Hide()
{
    CInfoDialog::Hide();
    m_LineCount = 0;
    for (const reference_ptr<CLabel>& entry : m_ProfileLabels)
        if (std::shared_ptr<CLabel> label = entry.Get())
            label->SetTextKey("");
}

void CInfoCorruptedProfilesDialog::CollectFontTexts(FontTextList& texts)
{
    CInfoDialog::CollectFontTexts(texts);
    for (const reference_ptr<CLabel>& entry : m_ProfileLabels) {
        if (std::shared_ptr<CLabel> label = entry.Get()) {
            texts.emplace_back(label->GetFontName(), " 0123456789");
            texts.emplace_back(label->GetFontName(), "CORRUPTED_PROFILE_NAME");
        }
    }
}

// --- The delete question ---

bool CQuestionDeleteProfileDialog::DeclareClass(CClassDeclaration<CQuestionDeleteProfileDialog>&)
{
    return true;
}

void CQuestionDeleteProfileDialog::HandleAccept()
{
    if (std::shared_ptr<CProfileDialog> profiles = GetProfileDialog())
        profiles->DeleteSelectedProfile(GetHierarchy());
}

} // namespace Kelvo
