// The base of every puzzle minigame: the state all minigames save (active,
// finished, the first-time marks), the life cycle that sets the board up once
// per load of its map, starts, stops, skips and finishes it with its
// triggers, event lists, mechanics sounds and game events, its hold on the
// HUD with the skip delay of the player's difficulty, the one road of skip
// requests, the guidelines pop-up and help text, the custom cursor with its
// input filter, and the pending movers that animate the pieces.
//
// A derived minigame builds its board in InitMinigame, begins play in
// OnMinigameStart, calls FinishMinigame when solved, shows its solution in
// PerformSkip, resets in ResetMinigame, and waits for its movers with IsBusy.
//
// The class is split by concern: BaseMinigame.cpp (fields, life cycle, frame),
// MinigameHud.cpp (HUD, skip requests, guidelines, cursor, text queries) and
// MinigameMoves.cpp (pending movers and piece moves).
#pragma once

#include "core/reflection/Reference.h"
#include "game/objects/GameObject.h"
#include "logic/actions/MinigameTargets.h"
#include "minigames/framework/Movers.h"
#include "scenario/ZoomingRectangle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CHUD;
class CMinigameObject;
class IPlayerInventory;
struct SEventCallInfo;

class CBaseMinigame : public CGameObject, public IMinigameControl
{
    KELVO_DECLARE_CLASS(CBaseMinigame, CGameObject)

public:
    // The cursor priority of a custom cursor, and the input filter's layer
    // that belongs to the running minigame.
    static constexpr int32_t kCustomCursorPriority = 8;
    static constexpr int32_t kFilterLayer = 1;
    // Engine key codes of the developer skip keys and the right button.
    static constexpr uint32_t kRightButtonKey = 2;
    static constexpr uint32_t kSkipKeyF1 = 82;
    static constexpr uint32_t kSkipKeyS = 54;

    CBaseMinigame();
    ~CBaseMinigame() override;

    // ---- Life cycle (BaseMinigame.cpp) ----

    // InitMinigame once per load of the map, never for a finished minigame.
    void InitializeOnce();
    // Nothing in a tools map or while active or finished.
    void StartMinigame() override;
    // Only while active and not finished; gives the HUD back.
    void StopMinigame();
    // Unconditional: the callers check the state.
    void SkipMinigame();
    // The win path; nothing unless active and not finished yet.
    void FinishMinigame() override;
    void PutToRest() override;
    // The minigame's scene became visible, or was left.
    void OnMinigameShown();
    void OnMinigameHidden();
    // Zooms the parent scene to "ZoomingRectangle for game", or back.
    void ZoomSceneToGame(bool on);

    bool IsActive() override { return m_Active; }
    bool IsFinished() override { return m_Finished; }
    bool IsFirstTimeInitialized() const { return m_FirstTimeInitialized; }
    bool IsFirstTimeStarted() const { return m_FirstTimeStarted; }
    bool IsBeingSkipped() const { return m_BeingSkipped; }
    // "Enter" and "Start" were posted and not closed yet: the play runs.
    bool AreGameEventsOpen() const { return m_GameEventsPosted; }
    bool IsDontTouchHud() const { return m_DontTouchHud; }
    void SetDontTouchHud(bool on) { m_DontTouchHud = on; }
    bool PlaysMechanicsSounds() const { return m_PlaysMechanicsSounds; }
    const std::string& GetHelpText() const { return m_HelpText; }

    // Hooks of the derived minigames.
    virtual void InitMinigame() {}
    virtual void OnMinigameStart() {}
    // The base finishes at once; an override shows the solution first.
    virtual void PerformSkip();
    // The base shows a comment that the minigame cannot reset.
    void ResetMinigame() override;
    // The base carries no piece.
    virtual void DropHoldObject() {}
    // A dialog opened: a carried piece is dropped.
    virtual void OnOpenDialog();
    // Its map became active while the minigame plays (active, not finished,
    // in a game map). What a board sets off as it is solved may be left out
    // of a save while its effects are kept: a board solved at its start and
    // saved as its map is entered comes back solved and still playing, so a
    // board that tests its win only on a move tests it again here.
    virtual void OnMapEnteredInPlay() {}

    // Hidden-object scenes running the minigame: the base answers as a
    // minigame on its own.
    void SetHudVisible(bool) override {}
    bool IsHudVisible() override { return true; }
    bool QueryHoState() override { return false; }
    void HoNotifyA() override {}
    void HoNotifyB() override {}
    bool IsHoMinigame() override { return false; }

    // ---- HUD and skip requests (MinigameHud.cpp) ----

    // The HUD and the inventory; empty for a "Dont touch HUD" minigame.
    std::shared_ptr<CHUD> GetHud() const;
    std::shared_ptr<IPlayerInventory> GetInventory() const;
    // The HUD exists and serves this minigame ("Dont touch HUD" aside).
    bool IsHudMinigame() const;
    // The skip delay of the active profile's difficulty.
    float GetMinigameTime() const;
    virtual void ShowMinigameHud();
    // The argument goes to the HUD's change of mode.
    virtual void RestoreHud(bool argument);
    bool CanFinish() override;
    // Skips unless refused: not playing, the HUD in another map, a custom
    // cursor shown or an item held.
    void RequestSkip();
    void OnSkipButtonPushed() override { RequestSkip(); }
    // A skipped minigame never opens its guidelines.
    void ShowGuidelines(bool show, const SEventCallInfo& call);
    void ToggleGuidelines(const SEventCallInfo& call);
    // The HUD's guidelines button: toggles the pop-up, the switcher as sender.
    void ShowGuidelines(const std::shared_ptr<CHierarchyObject>& popupSwitcher) override;
    // An empty name ends the custom cursor; switchers and buttons take no
    // input while one is shown.
    void SetCustomCursor(const std::string& name, const vec2& hotSpot);
    void SetCustomCursorAtOrigin(const std::string& name) { SetCustomCursor(name, vec2()); }
    bool IsCustomCursorShown() const { return m_CustomCursorShown; }
    // Only pieces and minigames take input while on; shares the custom
    // cursor's filter layer.
    void SetExclusiveMinigameInput(bool on);
    // The kept skip progress goes with a save: a load is a return to the room.
    bool SaveCustomData(IStreamWriter& writer) override;
    bool LoadCustomData(IStreamReader& reader, const GuidMap& idMap) override;
    float GetKeptSkipProgressTime() const { return m_KeptSkipProgressTime; }

    // ---- Pending movers and piece moves (MinigameMoves.cpp) ----

    // Each makes a mover with its start delay, appends it to the pending
    // movers and hands it back.
    std::shared_ptr<CSimpleFader> FadeObject(const std::shared_ptr<CHierarchyObject2D>& target, bool fadeIn,
                                             float duration, float delay);
    // The angle in radians.
    std::shared_ptr<CRotator> RotateObject(const std::shared_ptr<CHierarchyObject2D>& target, float angle,
                                           float duration, float delay);
    std::shared_ptr<CPathWalker> MoveObjectAlongPath(const std::shared_ptr<CHierarchyObject2D>& target,
                                                     const CLinePath& path, float delay);
    // To a global point, or a point in the piece's parent, over the duration;
    // at once (and an empty result) for a duration of 0 or less.
    std::shared_ptr<CPathWalker> MoveObjectGlobal(const std::shared_ptr<CHierarchyObject2D>& object,
                                                  const vec2& target, float duration);
    std::shared_ptr<CPathWalker> MoveObject(const std::shared_ptr<CHierarchyObject2D>& object, const vec2& target,
                                            float duration);
    bool HasNoPendingMovers() const { return m_Movers.empty(); }
    size_t GetPendingMoverCount() const { return m_Movers.size(); }

    // Appends every piece below the root, connecting nothing.
    static void CollectMinigameObjects(std::vector<std::shared_ptr<CMinigameObject>>& pieces,
                                       const std::shared_ptr<CHierarchyObject>& root);
    // The "Hand" cursor over every piece when on, none otherwise.
    static void SetPiecesOverCursor(const std::vector<std::shared_ptr<CMinigameObject>>& pieces, bool on);

    // ---- Overrides ----

    // Busy while movers are pending (key 0), else the panel's answer.
    bool IsBusy(float& key) override;
    // Ends the panel's animations, then every pending mover, last first.
    void FinishAnimations() override;
    void Update(float seconds) override;
    bool CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys) override;
    void CollectFontTexts(FontTextList& texts) override;
    void OnHierarchyActivated() override;
    void OnHierarchyDeactivated() override;
    void PreloadResources(bool fromFile) override;
    void ConfigureEditorFields() override;
    void OnContentShown() override { OnMinigameShown(); }
    void OnContentHidden() override { OnMinigameHidden(); }
    void Activate() override { StartMinigame(); }
    void Deactivate() override { StopMinigame(); }
    bool CanGlimmer() override { return false; }
    bool AllowsHintIndicator() override { return false; }
    bool HasOwnHint() override { return true; }
    void ShowOwnHint() override;
    // Asks for a skip; the item is neither used nor consumed.
    void OnItemDropped(const std::shared_ptr<CHierarchyObject>& item) override;

protected:
    // FinishMinigame as if the game events had never been opened; their
    // mark is kept for later.
    void FinishWithoutGameEvents();
    // A composite takes a minigame as its part: the part leaves the HUD alone
    // and its "Minigame finished" calls the composite's function, once.
    void AdoptPartMinigame(const std::shared_ptr<CBaseMinigame>& part, const std::string& finishedHandler);
    // A composite's parts as its list names them, empty places left out;
    // none for a minigame of its own.
    virtual std::vector<std::shared_ptr<CBaseMinigame>> GetListedParts() const { return {}; }
    // The minigames the references name, in order, empty ones left out.
    template <class References>
    static std::vector<std::shared_ptr<CBaseMinigame>> ResolvedParts(const References& references)
    {
        std::vector<std::shared_ptr<CBaseMinigame>> parts;
        for (const auto& reference : references)
            if (std::shared_ptr<CBaseMinigame> part = reference.Get())
                parts.push_back(std::move(part));
        return parts;
    }
    // The part as a composite plays it: empty when the part is this minigame
    // or lists it among its own parts at any depth, for playing it would run
    // this minigame inside itself without end. Such a part is logged once.
    std::shared_ptr<CBaseMinigame> PlayablePart(std::shared_ptr<CBaseMinigame> part) const;
    // Both "Enter" and "Start", once until they are closed.
    void OpenGameEvents();
    // "Finish" with the outcome, then "Leave", when they are open.
    void CloseGameEvents(int32_t outcome);

private:
    // Posts a game event about the minigame, for the project to stamp.
    void PostGameEvent(int32_t event, int32_t outcome = 0);
    void PlaySound(const char* name);
    // The developer cheat mode is on and no developer console is open.
    static bool IsCheatModeActive();
    // The HUD when it lives in the minigame's map.
    std::shared_ptr<CHUD> GetHudOfThisMap() const;
    // The pop-up content of "Guidelines popup"; empty when it is none.
    std::shared_ptr<CVisibleObject> GetGuidelinesPopup() const;
    void AdvanceMovers(float seconds);
    // Ends what still runs on the board (the minigame's parent and all below
    // it) before a skip, in passes with a still frame of the minigame after
    // each, so the minigame sees what each ended.
    void SettleBeforeSkip();
    template <class Mover>
    std::shared_ptr<Mover> AddMover(std::shared_ptr<Mover> mover, float delay);

    // Reflected.
    bool m_Active = false;
    bool m_FirstTimeInitialized = true;
    bool m_FirstTimeStarted = true;
    bool m_Finished = false;
    bool m_DontTouchHud = false;
    float m_MinigameTime = 60.0f;
    float m_AdvancedTime = 90.0f;
    float m_ExpertTime = 120.0f;
    std::string m_HelpText;
    // A pop-up content; its class lives on a higher floor, so it is checked by name.
    reference_ptr<CHierarchyObject> m_GuidelinesPopup;
    reference_ptr<CZoomingRectangle> m_ZoomingRectangle;
    bool m_PlaysMechanicsSounds = true;

    // Run-time state; none of it is saved.
    std::vector<std::shared_ptr<CForwarder>> m_Movers;
    float m_KeptSkipProgressTime = 0.0f;
    bool m_CustomCursorShown = false;
    bool m_BeingSkipped = false;
    // Set while a skip ends what still runs on the board.
    bool m_SettlingForFinish = false;
    bool m_Initialized = false;
    bool m_GameEventsPosted = false;
    // Parts already logged as running this minigame inside itself: the
    // composites ask at every look at their parts.
    mutable std::vector<std::weak_ptr<CBaseMinigame>> m_LoggedLoopingParts;
};

// The nearest ancestor of the object that is a minigame; empty when none.
std::shared_ptr<CBaseMinigame> FindParentMinigame(const std::shared_ptr<CHierarchyObject>& object);

} // namespace Kelvo
