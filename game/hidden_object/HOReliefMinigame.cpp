#include "game/hidden_object/HOReliefMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "platform/input/GestureEventInfo.h"
#include "widgets/Label.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CHOReliefMinigameConfig, 0)
KELVO_REGISTER_CLASS(CHOReliefMinigame, 0)

namespace {

constexpr const char* kImageFilter = "PNG (*.png);; JPG (*.jpg *.jpeg);; DDS (*.dds)";

// Counts the frames the debug label shows.
int32_t& DebugTicks()
{
    static int32_t s_Ticks = 0;
    return s_Ticks;
}

} // namespace

// ---- the configuration ----

bool CHOReliefMinigameConfig::DeclareClass(CClassDeclaration<CHOReliefMinigameConfig>& c)
{
    using C = CHOReliefMinigameConfig;
    c.Field<&C::m_SelectImage>("Select Image").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kImageFilter);
    c.Field<&C::m_AdditiveSelectImage>("Additive Select Image");
    c.Field<&C::m_PieceMoveSpeed>("Piece Move Speed");
    c.Field<&C::m_MaxMoveTime>("Max Move Time");
    c.Field<&C::m_SwapSound>("Swap Sound")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter("Sounds (*.snd *.wav);; Sound script (*.snd);; WAV (*.wav)");
    c.Field<&C::m_SelectColor>("Select Color");
    c.Field<&C::m_DebugLabel>("Debug Label");
    c.EventField("OnSelect");
    c.EventField("OnDeselect");
    c.EventField("OnSwap");
    return true;
}

std::shared_ptr<CLabel> CHOReliefMinigameConfig::GetDebugLabel() const
{
    return m_DebugLabel.Get();
}

// ---- the minigame ----

bool CHOReliefMinigame::DeclareClass(CClassDeclaration<CHOReliefMinigame>& c)
{
    using C = CHOReliefMinigame;
    c.Field<&C::m_ReliefImage>("Relief Image").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kImageFilter);
    c.Field<&C::m_Horizontal>("Horizontal Pieces");
    c.Field<&C::m_Vertical>("Vertical Pieces");
    c.Field<&C::m_Space>("Space");
    c.Field<&C::m_RandomizeOnCreate>("Randomize On Create");
    c.Field<&C::m_ReliefFinished>("Finished");
    c.Field<&C::m_SaveString>("Save String");
    c.EventField("OnSelect");
    c.EventField("OnDeselect");
    c.EventField("OnSwap");
    // Last, so the stored fields before it keep their numbers.
    c.Field<&C::m_SelectedPiece>("Selected Piece");
    return true;
}

CHOReliefMinigame::CHOReliefMinigame()
{
    m_Board.KeepSelectionIn(m_SelectedPiece);
}

CHOReliefMinigame::~CHOReliefMinigame() = default;

std::shared_ptr<CHOReliefMinigameConfig> CHOReliefMinigame::GetReliefConfig() const
{
    if (auto config = std::dynamic_pointer_cast<CHOReliefMinigameConfig>(GetConfig()))
        return config;
    return std::make_shared<CHOReliefMinigameConfig>();
}

SReliefSettings CHOReliefMinigame::Settings() const
{
    std::shared_ptr<CHOReliefMinigameConfig> config = GetReliefConfig();
    SReliefSettings settings;
    settings.ReliefImage = m_ReliefImage;
    settings.SelectImage = config->GetSelectImage();
    settings.Columns = m_Horizontal;
    settings.Rows = m_Vertical;
    settings.Space = m_Space;
    settings.RandomizeOnCreate = m_RandomizeOnCreate;
    settings.AdditiveSelectImage = config->IsAdditiveSelectImage();
    settings.PieceMoveSpeed = config->GetPieceMoveSpeed();
    settings.MaxMoveTime = config->GetMaxMoveTime();
    settings.SwapSound = config->GetSwapSound();
    settings.SelectColor = config->GetSelectColor();
    return settings;
}

// ---- the board ----

void CHOReliefMinigame::CreatePieces()
{
    m_Board.CreatePieces(Settings());
}

void CHOReliefMinigame::DestroyPieces()
{
    m_Board.DestroyPieces();
}

void CHOReliefMinigame::LayoutPieces()
{
    m_Board.LayoutPieces(Settings());
}

void CHOReliefMinigame::ApplyReliefImage()
{
    m_Board.ApplyReliefImage(Settings());
}

void CHOReliefMinigame::ApplySelectImage()
{
    m_Board.ApplySelectImage(Settings());
}

void CHOReliefMinigame::Shuffle()
{
    m_Board.Shuffle(Settings());
}

void CHOReliefMinigame::Solve()
{
    if (m_Board.SendHome(Settings()))
        m_Locked = true;
}

bool CHOReliefMinigame::IsSolved()
{
    return m_Board.IsSolved();
}

CHOReliefMinigame::PiecePtr CHOReliefMinigame::FindPieceAt(int32_t column, int32_t row, const PiecePtr& skip)
{
    return m_Board.FindPieceAt(Settings(), column, row, skip);
}

void CHOReliefMinigame::StoreSaveString()
{
    m_Board.Save(Settings());
}

bool CHOReliefMinigame::RestoreFromSaveString()
{
    return m_Board.Restore(Settings());
}

void CHOReliefMinigame::FinishGame()
{
    m_Board.Complete(Settings());
    Win();
}

// ---- the object's hooks ----

bool CHOReliefMinigame::PrepareStart()
{
    if (!IsMinigameActive())
        m_Board.ShuffleForStart(Settings());
    return true;
}

void CHOReliefMinigame::OnLoad()
{
    CHoMinigameBase::OnLoad();
    m_Board.Load(Settings(), IsInToolsMap());
}

void CHOReliefMinigame::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CHoMinigameBase::OnPropertyChanged(field);
    using C = CHOReliefMinigame;
    const CClassField* changed = field.get();
    if (IsField<&C::m_Width>(changed) || IsField<&C::m_Height>(changed) || IsField<&C::m_Space>(changed)) {
        LayoutPieces();
    } else if (IsField<&C::m_ReliefImage>(changed)) {
        ApplyReliefImage();
    } else if (IsField<&C::m_Horizontal>(changed) || IsField<&C::m_Vertical>(changed)) {
        DestroyPieces();
        CreatePieces();
    }
}

bool CHOReliefMinigame::IsBusy(float& key)
{
    return m_Board.IsAnyMoving() || CHoMinigameBase::IsBusy(key);
}

void CHOReliefMinigame::FinishAnimations()
{
    CHoMinigameBase::FinishAnimations();
    m_Board.LandAll(Settings());
}

void CHOReliefMinigame::Update(float seconds)
{
    CHoMinigameBase::Update(seconds);
    if (IsInToolsMap() || !IsMinigameActive())
        return;
    if (std::shared_ptr<CLabel> label = GetReliefConfig()->GetDebugLabel())
        label->SetText("Tick " + std::to_string(++DebugTicks()));
    m_Board.Step(seconds);
    if (IsSolved())
        FinishGame();
}

void CHOReliefMinigame::RenumberGfxObjects(bool changed)
{
    // The board numbers its own drawables; the base only without them.
    if (m_Board.GetDrawList().empty())
        CHoMinigameBase::RenumberGfxObjects(changed);
    else
        m_Board.Renumber();
}

void CHOReliefMinigame::Destroy()
{
    m_Board.Clear();
    CHoMinigameBase::Destroy();
}

// ---- input ----

void CHOReliefMinigame::PostSwap(CReliefBoard::EReliefStep step)
{
    if (step == CReliefBoard::RELIEF_STEP_SWAPPED)
        PostActionMessage(0);
}

void CHOReliefMinigame::GetExpectedGestures(GestureKindSet& kinds)
{
    if (m_ReliefFinished || !IsMinigameActive() || m_Locked)
        return;
    kinds.insert(GESTURE_DRAG);
    kinds.insert(GESTURE_TAP);
}

void CHOReliefMinigame::OnClick(int32_t kind, const vec2& position)
{
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CHoMinigameBase::OnClick(kind, position);
    if ((kind != CLICK_LEFT && kind != CLICK_TOUCH) || m_ReliefFinished || !IsMinigameActive() || m_Locked)
        return;
    PostSwap(m_Board.Click(Settings(), position));
}

void CHOReliefMinigame::HandleDragStart(SDragGestureEventInfo& info)
{
    m_Board.DropSelection();
    if (m_ReliefFinished || !IsMinigameActive())
        return;
    m_Board.DragStart(Settings(), info.position);
}

void CHOReliefMinigame::HandleDragUpdate(SDragGestureEventInfo& info)
{
    if (!m_ReliefFinished && IsMinigameActive())
        m_Board.DragUpdate(Settings(), info.position);
}

void CHOReliefMinigame::HandleDragEnd(SDragGestureEventInfo& info)
{
    if (!m_ReliefFinished && IsMinigameActive())
        PostSwap(m_Board.DragEnd(Settings(), info.position));
}

} // namespace Kelvo
