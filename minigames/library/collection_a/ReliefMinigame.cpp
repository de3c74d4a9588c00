#include "minigames/library/collection_a/ReliefMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "platform/input/GestureEventInfo.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CReliefMinigame, 0)

namespace {

constexpr const char* kImageFilter = "PNG (*.png);; JPG (*.jpg *.jpeg);; DDS (*.dds);; MESK image (*.meskimage);;All "
                                     "image formats (*.dds *.jpg *.jpeg *.png)";

} // namespace

bool CReliefMinigame::DeclareClass(CClassDeclaration<CReliefMinigame>& c)
{
    using C = CReliefMinigame;
    c.Field<&C::m_ReliefImage>("Relief Image").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kImageFilter);
    c.Field<&C::m_SelectImageName>("Select Image").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kImageFilter);
    c.Field<&C::m_Horizontal>("Horizontal Pieces");
    c.Field<&C::m_Vertical>("Vertical Pieces");
    c.Field<&C::m_Space>("Space");
    c.Field<&C::m_RandomizeOnCreate>("Randomize On Create");
    c.Field<&C::m_AdditiveSelectImage>("Additive Select Image");
    c.Field<&C::m_PieceMoveSpeed>("Piece Move Speed");
    c.Field<&C::m_MaxMoveTime>("Max Move Time");
    c.Field<&C::m_SwapSound>("Swap Sound")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter("Sounds (*.snd *.wav);; Sound script (*.snd);; WAV (*.wav)");
    c.Field<&C::m_ReliefFinished>("Finished").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_SaveString>("Save String").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_SelectColor>("Select Color");
    c.EventField("OnSelect");
    c.EventField("OnDeselect");
    c.EventField("OnSwap");
    // Last, so the stored fields before it keep their numbers.
    c.Field<&C::m_SelectedPiece>("Selected Piece").Flags(FIELD_FLAG_MARKED);
    return true;
}

CReliefMinigame::CReliefMinigame()
{
    m_Board.KeepSelectionIn(m_SelectedPiece);
}

CReliefMinigame::~CReliefMinigame() = default;

SReliefSettings CReliefMinigame::Settings() const
{
    SReliefSettings settings;
    settings.ReliefImage = m_ReliefImage;
    settings.SelectImage = m_SelectImageName;
    settings.Columns = m_Horizontal;
    settings.Rows = m_Vertical;
    settings.Space = m_Space;
    settings.RandomizeOnCreate = m_RandomizeOnCreate;
    settings.AdditiveSelectImage = m_AdditiveSelectImage;
    settings.PieceMoveSpeed = m_PieceMoveSpeed;
    settings.MaxMoveTime = m_MaxMoveTime;
    settings.SwapSound = m_SwapSound;
    settings.SelectColor = m_SelectColor;
    return settings;
}

// ---- the board ----

void CReliefMinigame::CreatePieces()
{
    m_Board.CreatePieces(Settings());
}

void CReliefMinigame::DestroyPieces()
{
    m_Board.DestroyPieces();
}

void CReliefMinigame::LayoutPieces()
{
    m_Board.LayoutPieces(Settings());
}

void CReliefMinigame::ApplyReliefImage()
{
    m_Board.ApplyReliefImage(Settings());
}

void CReliefMinigame::ApplySelectImage()
{
    m_Board.ApplySelectImage(Settings());
}

void CReliefMinigame::ShufflePieces()
{
    m_Board.Shuffle(Settings());
}

void CReliefMinigame::SolvePieces()
{
    if (m_Board.SendHome(Settings()))
        m_Solving = true;
}

bool CReliefMinigame::IsSolved()
{
    return m_Board.IsSolved();
}

CReliefMinigame::PiecePtr CReliefMinigame::FindPieceAt(int32_t column, int32_t row, const PiecePtr& skip)
{
    return m_Board.FindPieceAt(Settings(), column, row, skip);
}

void CReliefMinigame::SaveState()
{
    m_Board.Save(Settings());
}

bool CReliefMinigame::LoadState()
{
    return m_Board.Restore(Settings());
}

void CReliefMinigame::CompletePuzzle()
{
    m_Board.Complete(Settings());
    // The framework's finish raises "OnFinished": raising it here as well
    // would run the map's finishing actions twice.
    FinishMinigame();
}

// ---- the object's hooks ----

void CReliefMinigame::OnMinigameStart()
{
    // Entering the room again, or starting after a load that restored the
    // layout, keeps the player's work.
    m_Board.ShuffleForStart(Settings());
}

void CReliefMinigame::OnLoad()
{
    CBaseMinigame::OnLoad();
    m_Board.Load(Settings(), IsInToolsMap());
}

void CReliefMinigame::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CBaseMinigame::OnPropertyChanged(field);
    using C = CReliefMinigame;
    const CClassField* changed = field.get();
    if (IsField<&C::m_Width>(changed) || IsField<&C::m_Height>(changed) || IsField<&C::m_Space>(changed)) {
        LayoutPieces();
    } else if (IsField<&C::m_ReliefImage>(changed)) {
        ApplyReliefImage();
    } else if (IsField<&C::m_SelectImageName>(changed)) {
        ApplySelectImage();
    } else if (IsField<&C::m_Horizontal>(changed) || IsField<&C::m_Vertical>(changed)) {
        DestroyPieces();
        CreatePieces();
    }
}

bool CReliefMinigame::IsBusy(float& key)
{
    return m_Board.IsAnyMoving() || CBaseMinigame::IsBusy(key);
}

void CReliefMinigame::FinishAnimations()
{
    CBaseMinigame::FinishAnimations();
    m_Board.LandAll(Settings());
}

void CReliefMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    if (IsInToolsMap() || !IsActive())
        return;
    m_Board.Step(seconds);
    if (IsSolved())
        CompletePuzzle();
}

void CReliefMinigame::RenumberGfxObjects(bool changed)
{
    CBaseMinigame::RenumberGfxObjects(changed);
    m_FirstRenderId = m_Board.Renumber();
}

void CReliefMinigame::Destroy()
{
    m_Board.Clear();
    CBaseMinigame::Destroy();
}

// ---- input ----

void CReliefMinigame::GetExpectedGestures(GestureKindSet& kinds)
{
    if (m_ReliefFinished || !IsActive() || m_Solving)
        return;
    kinds.insert(GESTURE_DRAG);
    kinds.insert(GESTURE_TAP);
}

void CReliefMinigame::OnClick(int32_t kind, const vec2& position)
{
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CBaseMinigame::OnClick(kind, position);
    if ((kind != CLICK_LEFT && kind != CLICK_TOUCH) || m_ReliefFinished || !IsActive() || m_Solving)
        return;
    m_Board.Click(Settings(), position);
}

void CReliefMinigame::HandleDragStart(SDragGestureEventInfo& info)
{
    info.layer = GetLayer();
    m_Board.DropSelection();
    if (m_ReliefFinished || !IsActive())
        return;
    m_Board.DragStart(Settings(), info.position);
}

void CReliefMinigame::HandleDragUpdate(SDragGestureEventInfo& info)
{
    if (!m_ReliefFinished && IsActive())
        m_Board.DragUpdate(Settings(), info.position);
}

void CReliefMinigame::HandleDragEnd(SDragGestureEventInfo& info)
{
    if (!m_ReliefFinished && IsActive())
        m_Board.DragEnd(Settings(), info.position);
}

} // namespace Kelvo
