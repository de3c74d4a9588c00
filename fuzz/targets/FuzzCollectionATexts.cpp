#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzTargets.h"

#include "core/engine/interface/ILocaleSystem.h"
#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/base/TextConversions.h"
#include "core/reflection/Property.h"
#include "minigames/library/collection_a/MemoGateMinigame.h"
#include "minigames/library/collection_a/PicrossMinigame.h"
#include "minigames/library/collection_a/PortalMinigame.h"
#include "minigames/library/collection_a/ReliefMinigame.h"
#include "minigames/library/collection_a/RiddleMinigame.h"
#include "minigames/library/collection_a/RingsMinigame.h"
#include "minigames/library/collection_a/RollingBallsMinigame.h"
#include "minigames/library/collection_a/SwitchableMosaicMinigame.h"
#include "minigames/library/collection_a/VendingMachineMinigame.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::Fuzz {

namespace {

void SetFuzzField(const std::shared_ptr<CHierarchyObject>& object, const std::string& name, const std::string& text)
{
    if (std::shared_ptr<IProperty> property = object->FindProperty(name, ""))
        property->SetText(text);
}

// A picross board of three by two tiles with its clue labels, every stage
// holding the text; the set-up reads the text onto the board.
void BuildPicrossBoard(const std::string& text)
{
    std::shared_ptr<CHierarchy> map = NewFuzzMap();
    auto picross = std::dynamic_pointer_cast<CPicrossMinigame>(
        map->CreateObjectEx("Picross", "CPicrossMinigame", map->GetRoot()));
    if (picross) {
        SetFuzzField(picross, "Board Width", "3");
        SetFuzzField(picross, "Board Height", "2");
        for (const char* stage : {"Stage definition", "Stage definition 1", "Stage definition 2"})
            SetFuzzField(picross, stage, text);
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 3; ++c) {
                auto tile = std::dynamic_pointer_cast<CHierarchyObject2D>(
                    map->CreateObjectEx("T" + std::to_string(r) + std::to_string(c), "CMinigameObject", picross));
                if (tile)
                    tile->SetPosition(vec2(100.0f + 40.0f * static_cast<float>(c), 100.0f + 40.0f * static_cast<float>(r)));
            }
        }
        for (int i = 0; i < 4; ++i) {
            auto label = std::dynamic_pointer_cast<CHierarchyObject2D>(
                map->CreateObjectEx("L" + std::to_string(i), "CLabel", picross));
            if (label)
                label->SetPosition(i < 2 ? vec2(20.0f, 100.0f + 40.0f * static_cast<float>(i))
                                         : vec2(100.0f + 40.0f * static_cast<float>(i - 2), 20.0f));
        }
        picross->BuildBoardOnce();
        picross->IsSolved();
    }
    map->Clear();
}

// A rolling-balls board generated from the text, then set up, a ball
// rolled each way and the board reset and skipped.
void BuildRollingBoard(const std::string& text)
{
    std::shared_ptr<CHierarchy> map = NewFuzzMap();
    auto board = std::dynamic_pointer_cast<CRollingBallsMinigame>(
        map->CreateObjectEx("Board", "CRollingBallsMinigame", map->GetRoot()));
    if (board) {
        SetFuzzField(board, "Board description", text);
        board->GenerateBoard();
        board->InitMinigame();
        for (int32_t type = 0; type < 4; ++type) {
            int32_t x = 0;
            int32_t y = 0;
            board->FindDestination(0, 0, type, x, y);
        }
        board->IsSolved();
        board->ResetBoard();
        board->PerformSkip();
    }
    map->Clear();
}

// A vending machine of two shelves of three slots whose "Sequence" is the
// text, skipped.
void SkipVendingMachine(const std::string& text)
{
    std::shared_ptr<CHierarchy> map = NewFuzzMap();
    auto machine = std::dynamic_pointer_cast<CVendingMachineMinigame>(
        map->CreateObjectEx("Machine", "CVendingMachineMinigame", map->GetRoot()));
    if (machine) {
        SetFuzzField(machine, "Sequence", text);
        for (int s = 0; s < 2; ++s) {
            auto shelf = std::dynamic_pointer_cast<CVendingMachineShelf>(
                map->CreateObjectEx("Shelf" + std::to_string(s), "CVendingMachineShelf", machine));
            if (!shelf)
                continue;
            for (int i = 0; i < 3; ++i) {
                auto slot = map->CreateObjectEx("Slot" + std::to_string(i), "CPanel", shelf);
                map->CreateObjectEx("Normal", "CPanel", slot);
                map->CreateObjectEx("Lit", "CPanel", slot);
            }
            shelf->OnLoad();
        }
        machine->PerformSkip();
        machine->GetCode();
    }
    map->Clear();
}

// The text as a portal's required cells and as a shift command, each line
// of it on its own as well.
void ReadPortalTexts(const std::string& text)
{
    std::vector<std::string> lines;
    SplitByChar(text, '\n', lines);
    lines.push_back(text);
    std::vector<SRequiredCell> cells;
    ParseRequiredCells(lines, cells);
    for (const std::string& line : lines) {
        SLineMove move;
        ParseLineCommand(line, move);
    }
}

// A default mosaic whose required cells are the text's lines, each line
// also carried out as a move, then every move finished and the board reset.
void MoveMosaic(const std::string& text)
{
    std::shared_ptr<CHierarchy> map = NewFuzzMap();
    auto mosaic = std::dynamic_pointer_cast<CSwitchableMosaicMinigame>(
        map->CreateObjectEx("Mosaic", "CSwitchableMosaicMinigame", map->GetRoot()));
    if (mosaic) {
        std::vector<std::string> lines;
        SplitByChar(text, '\n', lines);
        if (std::shared_ptr<IProperty> property = mosaic->FindProperty("Required Positions", "")) {
            property->ResizeElements(static_cast<int>(lines.size()));
            for (size_t i = 0; i < lines.size(); ++i)
                property->SetElementText(static_cast<int>(i), lines[i]);
        }
        mosaic->OnLoad();
        mosaic->OnMinigameStart();
        for (const std::string& line : lines) {
            SMosaicMove move;
            if (!ParseMosaicCommand(line, move))
                continue;
            mosaic->PrepareLine(move.line, move.column);
            if (move.column)
                mosaic->DragColumn(move.amount);
            else
                mosaic->DragRow(move.amount);
            mosaic->FinishAnimations();
        }
        mosaic->CheckSolution();
        mosaic->CheckOneType();
        mosaic->ResetMinigame();
    }
    map->Clear();
}

// A dictionary that answers every id with one text.
class COneTextLocale : public ILocaleSystem
{
public:
    explicit COneTextLocale(std::string text) : m_Text(std::move(text)) {}
    void LoadDictionaryFiles(const std::vector<std::string>&) override {}
    void LoadDictionaries(const std::string&) override {}
    bool GetText(const char*, std::string& out) override
    {
        out = m_Text;
        return true;
    }
    std::string Translate(const char*) override { return m_Text; }
    std::string ExpandReferences(const std::string& text) override { return text; }
    bool HasText(const char*) override { return true; }
    void GetUsedCharacters(std::set<uint32_t>&) override {}
    std::shared_ptr<ILocaleEditor> GetEditor() override { return nullptr; }
    void SetLocaleFlag(uint32_t) override {}
    uint8_t GetLocaleFlag() override { return 0; }

private:
    std::string m_Text;
};

// A riddle whose answer is the text, spelt on five letters with a third
// revealed, every letter clicked, then reset and skipped.
void SetUpRiddle(const std::string& text)
{
    std::shared_ptr<CHierarchy> map = NewFuzzMap();
    std::shared_ptr<ILocaleSystem> previous = MeskServices().m_LocaleSystem;
    MeskServices().m_LocaleSystem = std::make_shared<COneTextLocale>(text);
    auto riddle = std::dynamic_pointer_cast<CRiddleMinigame>(
        map->CreateObjectEx("Riddle", "CRiddleMinigame", map->GetRoot()));
    auto word = map->CreateObjectEx("Riddles_Word", "CWordRiddle", riddle);
    auto root = map->CreateObjectEx("Letters", "CPanel", map->GetRoot());
    if (riddle && word && root) {
        SetFuzzField(word, "Percent", "34");
        if (std::shared_ptr<IProperty> property = riddle->FindProperty("Letters Root", ""))
            property->SetId(root->GetGUID());
        std::vector<std::shared_ptr<CRiddleLetter>> letters;
        for (int i = 0; i < 5; ++i)
            letters.push_back(std::dynamic_pointer_cast<CRiddleLetter>(
                map->CreateObjectEx("L" + std::to_string(i), "CRiddleLetter", root)));
        riddle->OnMinigameStart();
        for (const auto& letter : letters)
            if (letter)
                letter->OnClick(CLICK_LEFT, vec2{});
        riddle->IsWordSolved();
        riddle->ResetMinigame();
        riddle->PerformSkip();
    }
    MeskServices().m_LocaleSystem = previous;
    map->Clear();
}

// A memo gate of two slots and two gems, started and shown; each line of
// the text is sent as a command, with frames between, and the text whole.
void DriveMemoGate(const std::string& text)
{
    std::shared_ptr<CHierarchy> map = NewFuzzMap();
    auto gate = std::dynamic_pointer_cast<CMemoGateMinigame>(
        map->CreateObjectEx("Gate", "CMemoGateMinigame", map->GetRoot()));
    auto root = map->CreateObjectEx("Slots", "CPanel", map->GetRoot());
    if (gate && root) {
        for (int i = 0; i < 2; ++i)
            map->CreateObjectEx("Slot" + std::to_string(i), "CPanel", root);
        if (std::shared_ptr<IProperty> property = gate->FindProperty("Objects Root", ""))
            property->SetId(root->GetGUID());
        if (std::shared_ptr<IProperty> property = gate->FindProperty("Textures", "")) {
            property->ResizeElements(1);
            property->SetElementText(0, "gem.png");
        }
        SetFuzzField(gate, "Num Of Gems", "2");
        SetFuzzField(gate, "Appear Effect Time", "0.1");
        gate->StartMinigame();
        gate->Update(0.02f);
        size_t start = 0;
        while (start <= text.size()) {
            const size_t end = std::min(text.find('\n', start), text.size());
            gate->ReceiveCustomValue(text.substr(start, end - start));
            gate->Update(0.05f);
            start = end + 1;
        }
        gate->ReceiveCustomValue(text);
        for (int frame = 0; frame < 8; ++frame)
            gate->Update(0.05f);
        gate->PerformSkip();
        gate->FinishAnimations();
    }
    map->Clear();
}

// A 2 x 2 relief loading the text as its "Save String", started, skipped
// and written back.
void LoadRelief(const std::string& text)
{
    std::shared_ptr<CHierarchy> map = NewFuzzMap();
    auto relief = std::dynamic_pointer_cast<CReliefMinigame>(
        map->CreateObjectEx("Relief", "CReliefMinigame", map->GetRoot()));
    if (relief) {
        relief->SetWidth(200.0f);
        relief->SetHeight(200.0f);
        SetFuzzField(relief, "Horizontal Pieces", "2");
        SetFuzzField(relief, "Vertical Pieces", "2");
        SetFuzzField(relief, "Save String", text);
        relief->OnLoad();
        relief->SolvePieces();
        relief->FinishAnimations();
        relief->SaveState();
    }
    map->Clear();
}

} // namespace

// The bytes as every text that collection A's minigames read from their
// fields: each reader gets the whole input.
int FuzzCollectionATexts(const uint8_t* data, size_t size)
{
    StartEngine();
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadPicrossStage(text);
    BuildPicrossBoard(text);
    // The rings' partner list, for boards without rings and with a few.
    for (size_t rings : {size_t{0}, size_t{1}, size_t{3}}) {
        std::vector<SRingCoupling> couplings;
        ParseRingPartners(text, rings, couplings);
    }
    BuildRollingBoard(text);
    SkipVendingMachine(text);
    ReadPortalTexts(text);
    SetUpRiddle(text);
    DriveMemoGate(text);
    MoveMosaic(text);
    LoadRelief(text);
    return 0;
}

} // namespace Kelvo::Fuzz
