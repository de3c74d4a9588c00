// What an author saves is what loads: every stored field of every class, set
// after the object's creation to its class default and to a value beside it,
// comes back as written. Map objects make the trip inside a map, written in
// its source and its compiled form and read into a fresh map; other objects
// in their own stored forms. The fields a load deliberately sets or corrects
// are listed below with the reason.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/MathTypes.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "core/reflection/TypeInfo.h"
#include "tests/support/ClassRoundTrip.h"
#include "tests/support/MapForms.h"

namespace Kelvo::Test {

// A field that a load step sets or corrects, so what loads differs from what
// was written by design; Class names the class or a base of it.
struct SLoadSetField
{
    const char* Class;
    const char* Field;
    const char* Reason;
};

inline const std::vector<SLoadSetField>& LoadSetFields()
{
    static const std::vector<SLoadSetField> fields = {
        // Play state a load starts over or works out again.
        {"CAction", "Playing", "an animation whose target property is not bound stops when it loads"},
        {"CBlocksRotator", "Rotator Angle", "an angle that is not a quarter turn goes back to 0 when it loads"},
        {"CBook", "Book pages settings.Current page number", "a page number past the book's pages goes back to 0 when it loads"},
        {"CCipherSlideField", "current", "a cipher field takes its start position when it loads"},
        {"CCipherSlideField", "target", "a cipher field takes its start position when it loads"},
        {"CCipherRotateField", "current", "a cipher field takes its start position when it loads"},
        {"CCipherRotateField", "target", "a cipher field takes its start position when it loads"},
        {"CCircuitFragment", "Is Powered", "a circuit piece works out whether it is powered when it loads"},
        {"CVXCircuitFragment", "Is Powered", "a circuit piece works out whether it is powered when it loads"},
        {"CFader", "Ampl Multipler", "a fader draws its waves again when it loads, randomised ones too"},
        {"CGrogLadleObject", "Allow Drag", "the ladle sets its gestures for play when it loads"},
        {"CGrogLadleObject", "Allow Grab", "the ladle sets its gestures for play when it loads"},
        {"CReliefMinigame", "Finished", "a relief board is laid out again when it loads"},
        {"CReliefMinigame", "Save String", "a relief board is laid out again when it loads"},
        {"CHOReliefMinigame", "Finished", "a relief board is laid out again when it loads"},
        {"CHOReliefMinigame", "Save String", "a relief board is laid out again when it loads"},
        {"CPortalMinigame", "Finished", "the board is checked again when it loads"},
        {"CSwitchableMosaicMinigame", "Finished", "the board is checked again when it loads"},
        {"CMoveTokensMinigame", "Active", "the solution is checked when it loads, and a solved minigame ends"},
        {"CMapMinigame", "Foot Rot", "the footprints are laid out again when it loads"},
        {"CNewSafeLockMinigame", "Transformation.Rotation", "the dial turns to its current step when it loads"},
        {"CNewSafeLockMinigame", "Solution2_0", "the solution steps are worked out from the solution when it loads"},
        {"CNewSafeLockMinigame", "Solution2_1", "the solution steps are worked out from the solution when it loads"},
        {"CNewSafeLockMinigame", "Solution2_2", "the solution steps are worked out from the solution when it loads"},
        {"CNewSafeLockMinigame", "Solution2_3", "the solution steps are worked out from the solution when it loads"},
        {"CNewSafeLockMinigame", "Solution2_4", "the solution steps are worked out from the solution when it loads"},
        {"CMemoGateMinigame", "Queued Commands", "the gate's queue goes into play when it loads and is written from play when it saves"},
        {"CMemoGateMinigame", "Queued Delays", "the gate's queue goes into play when it loads and is written from play when it saves"},
        {"CSokobanBoard", "Saved Arrangement", "the board is set up again when it loads"},
        {"CSokobanBoard", "Saved Facing", "the board is set up again when it loads"},
        {"CSpringJoint2D", "initialized", "a joint takes its rest length once, on its first load in a played map"},
        {"CStarfishObject", "Transformation.Rotation", "a piece turns to its gem when it loads"},
        {"CStarfishObject", "current_gem", "a piece takes its starting gem when it loads"},
        {"CWreckAngelObject", "Transformation.Rotation", "a piece turns to its gem when it loads"},
        {"CWreckAngelObject", "current_gem", "a piece takes its starting gem when it loads"},
        {"CProject_TextureResource", "Sharpen if scaled", "a texture scaled down in an atlas is not sharpened: corrected when it loads"},
        // Values taken once, at the first load.
        {"CMinigameObject", "Texture copy", "a copy of the texture name taken when the object loads"},
        {"CSGPopupSwitcher", "Popup Texture Name", "worked out from the texture name when it loads"},
        {"CPadlockObject", "loaded", "marks the first load"},
        {"CPadlockObject", "Base rotation", "the rotation taken at the first load"},
        {"CPadlockPiece", "Initial state", "taken as the current state at the first load, then cleared"},
        {"CPadlockPiece", "Current state", "taken from the initial state at the first load"},
        {"CPadlockPiece", "Graphics.Texture Name", "a piece shows its state's texture: set when it loads"},
        {"CMatchManyMinigame", "loaded_from_save", "marks the first load"},
        {"CMatchManyMinigame", "is_paused", "a match-many minigame starts paused: set at its first load"},
        {"CHOMinigame", "loaded_from_save", "marks the first load"},
        {"CHOMinigame", "is_paused", "a hidden-object minigame starts paused: set at its first load"},
        {"CStatueObject", "Post Load Init", "marks the first load"},
        {"CStatueObject", "Default Texture", "the texture name taken at the first load"},
        {"CStatueObject", "Inserted Texture", "the texture name taken at the first load"},
        {"CCommentLabel", "Default Font", "the font name taken when it loads"},
        {"CCommentLabel", "Default Color", "the colour taken when it loads"},
        {"CStatueObject", "Default Size", "the size taken at the first load"},
        {"CWaver", "Rotation Fixed", "an old rotating waver's amplitude is turned into degrees at its first load"},
        {"CGameMap", "Action Available Size", "a travel map sizes its markers from their pictures when it loads"},
        {"CGameMap", "You Are Here Size", "a travel map sizes its markers from their pictures when it loads"},
        {"CMinigameSwitcher", "FixedSwitcher", "an old close-up switcher takes the close-up cursor and this mark when it loads"},
        {"CHOSwitcher", "FixedSwitcher", "an old close-up switcher takes the close-up cursor and this mark when it loads"},
        // The look a class settles to when it loads.
        {"CBaseLabel", "Height", "a label fits its height to its lines when it loads"},
        {"CBaseLabel", "Transformation.Position", "a centred pivot follows the fitted height, and the position with it"},
        {"CBaseLabel", "Transformation.Pivot", "a centred pivot follows the fitted height"},
        {"CCutsceneInvoker", "Transformation.Position", "an invoker covers the screen: it takes the screen's corner when it loads"},
        {"CCutsceneInvoker", "Transformation.Pivot", "an invoker covers the screen: it takes the screen's corner when it loads"},
        {"CCutsceneInvoker", "Width", "an invoker covers the screen: it takes the screen's size when it loads"},
        {"CCutsceneInvoker", "Height", "an invoker covers the screen: it takes the screen's size when it loads"},
        {"CHighLight", "Transformation.Position", "a highlight's overlay covers the screen: placed on it when it loads"},
        {"CHighLight", "Width", "a highlight's overlay covers the screen: placed on it when it loads"},
        {"CHighLight", "Height", "a highlight's overlay covers the screen: placed on it when it loads"},
        {"CHighLightEx", "Transformation.Position", "a highlight's overlay covers the screen: placed on it when it loads"},
        {"CHighLightEx", "Width", "a highlight's overlay covers the screen: placed on it when it loads"},
        {"CHighLightEx", "Height", "a highlight's overlay covers the screen: placed on it when it loads"},
        {"CHighLightEx", "Force Color", "a highlight's overlay forces its colour: set when it loads"},
        {"CChatPanel", "Visible", "a chat panel hides until its chat starts: hidden when it loads"},
        {"CChatPanel", "Color", "a chat panel hides until its chat starts: made transparent when it loads"},
        {"CPathpoint", "Visible", "a path point is not seen in a played map: hidden when it loads"},
        {"CGLPathpoint", "Visible", "a path point is not seen in a played map: hidden when it loads"},
        {"CPathpoint", "Graphics.Texture Name", "a path point looks like a marker: set when it loads"},
        {"CPathpoint", "Width", "a path point looks like a marker: set when it loads"},
        {"CPathpoint", "Height", "a path point looks like a marker: set when it loads"},
        {"CPathpoint", "Transformation.Pivot", "a path point looks like a marker: set when it loads"},
        {"CPathpoint", "Pivot In Center", "a path point looks like a marker: set when it loads"},
        {"CGLPathpoint", "Graphics.Texture Name", "a path point looks like a marker: set when it loads"},
        {"CGLPathpoint", "Width", "a path point looks like a marker: set when it loads"},
        {"CGLPathpoint", "Height", "a path point looks like a marker: set when it loads"},
        {"CGLPathpoint", "Transformation.Pivot", "a path point looks like a marker: set when it loads"},
        {"CGLPathpoint", "Pivot In Center", "a path point looks like a marker: set when it loads"},
        {"CRotationStopPoint", "Visible", "a path point is not seen in a played map: hidden when it loads"},
        {"CTutorialObject", "No Input", "a tutorial step takes no input: set when it loads"},
        {"CMMObject", "Graphics.Texture Name", "a match-many object shows its first stage's texture: set when it loads"},
        {"CMMTile", "Graphics.Texture Name", "a tile shows its preview or its gem: set when it loads"},
        {"CMMGem", "Graphics.Looped", "a gem with an idle animation plays it looped: set when it loads"},
        {"CMMGhost", "Color", "a ghost turns transparent when it loads"},
        {"CMMShield", "No Input", "a shield takes no input: set when it loads"},
        {"CDiceObject", "Graphics.Texture Name", "a die shows its value's texture: set when it loads"},
        {"CGearGAS", "Graphics.Texture Name", "a gear shows its state's texture: set when it loads"},
        {"CMahjongPiece", "Color", "a piece shows itself unselected: its colour is set when it loads"},
        {"CSnowdomeElement", "Color", "an element in a played map resets its look when it loads"},
    };
    return fields;
}

// Fields that leaving the location or writing a save sets: the project's
// save leaves the location before it writes, and a re-entry leaves it, where
// a straight play never does. They make the round trip, but two runs of one
// play that left their location or saved a different number of times differ
// here by design.
inline const std::vector<SLoadSetField>& LeaveSetFields()
{
    static const std::vector<SLoadSetField> fields = {
        {"CLogicObject", "FirstEnterLeave", "cleared by the location's first leave, which a save and a re-entry make"},
        {"CSokobanObject", "Saved Coordinate", "a piece's cell, copied into it as the game is saved and read back at the load"},
        {"CSokobanObject", "Saved Active", "a piece's activity, copied into it as the game is saved and read back at the load"},
    };
    return fields;
}

namespace FieldTrip {

// Fields the source form neither writes nor reads (besides the declared XML flags).
constexpr uint32_t kNotInSource = 0x800 | 0x400 | FIELD_FLAG_NO_XML_READ | FIELD_FLAG_NO_XML_WRITE;

// The field of the type, or of a base, is on the list.
inline bool IsListed(const std::vector<SLoadSetField>& list, const CClassTypeInfo& type, const CClassField& field)
{
    for (const SLoadSetField& entry : list) {
        if (field.GetFullName() != entry.Field)
            continue;
        std::shared_ptr<CClassTypeInfo> record = FindClassByName(entry.Class);
        if (record && type.IsDerivedFrom(record.get()))
            return true;
    }
    return false;
}

inline bool IsLoadSet(const CClassTypeInfo& type, const CClassField& field)
{
    return IsListed(LoadSetFields(), type, field);
}

// The fields an author sets: stored ones and the bits of flag words.
inline std::vector<std::shared_ptr<CClassField>> TriedFields(const CClassTypeInfo& type)
{
    std::vector<std::shared_ptr<CClassField>> fields;
    for (int i = 0; i < type.GetFieldCount(); ++i) {
        std::shared_ptr<CClassField> field = type.GetFieldAt(i);
        const bool stored = (field->GetFlags() & FIELD_FLAGS_NOT_STORED) == 0 || (field->GetFlags() & FIELD_FLAG_BIT);
        if (stored && !(field->GetFlags() & FIELD_FLAG_EVENT) && !IsLoadSet(type, *field))
            fields.push_back(field);
    }
    return fields;
}

// One field's value, comparable between objects.
inline std::vector<uint8_t> ValueOf(const CClassField& field, CRttiClass& object)
{
    if (field.GetFlags() & FIELD_FLAG_BIT) {
        const auto* set = static_cast<const bool*>(field.GetValuePtr(&object));
        return {static_cast<uint8_t>(set && *set ? 1 : 0)};
    }
    return RoundTrip::FieldBytes(field, object);
}

// Gives the object the field's value from another object of its class.
inline bool CopyValue(const CClassField& field, CRttiClass& from, CRttiClass& to)
{
    if (field.GetFlags() & FIELD_FLAG_BIT) {
        const uint8_t set = ValueOf(field, from)[0];
        return field.SetValueRaw(&to, &set, 0);
    }
    const std::vector<uint8_t> bytes = RoundTrip::FieldBytes(field, from);
    CMemoryStreamReader in(&bytes);
    return field.ReadBinary(&to, in) == static_cast<int>(bytes.size());
}

// A value a little off the given one, inside the ranges such values keep to.
// Two decimals, or a whole step for large values, so the source form's six
// significant digits keep it whole.
inline float Beside(float value)
{
    if (std::fabs(value) >= 1000.0f)
        return std::round(value) - 1.0f;
    const float beside = value < 1.0f ? value + 0.25f : value - 0.25f;
    return std::round(beside * 100.0f) / 100.0f;
}

template <class T>
bool SetBeside(const CClassField& field, CRttiClass& object, T (*change)(const T&))
{
    const T* value = static_cast<const T*>(field.GetValuePtr(&object));
    if (!value)
        return false;
    const T changed = change(*value);
    return field.SetValueRaw(&object, &changed, 0);
}

// Sets the field beside its present value; false for kinds with no such value (references).
inline bool SetValueBeside(const CClassField& field, CRttiClass& object)
{
    if (field.GetFlags() & FIELD_FLAG_BIT) {
        const uint8_t cleared = ValueOf(field, object)[0] ? 0 : 1;
        return field.SetValueRaw(&object, &cleared, 0);
    }
    if (field.IsVector()) {
        // A list gains an element; one that holds a value holds "1", an empty name being no entry an author makes.
        const int count = field.GetElementCount(&object);
        if (!field.InsertDefaultElement(&object, count))
            return false;
        if (!field.IsReference())
            field.SetElementFromText(&object, count, "1", 0);
        return true;
    }
    switch (field.GetValueTypeId()) {
    case TYPE_ID_BOOL:
        return SetBeside<bool>(field, object, [](const bool& v) { return !v; });
    case TYPE_ID_BYTE:
    case TYPE_ID_CHAR:
        return SetBeside<uint8_t>(field, object, [](const uint8_t& v) { return static_cast<uint8_t>(v + 1); });
    case TYPE_ID_INT16:
    case TYPE_ID_UINT16:
        return SetBeside<uint16_t>(field, object, [](const uint16_t& v) { return static_cast<uint16_t>(v + 1); });
    case TYPE_ID_INT32:
    case TYPE_ID_UINT32:
        return SetBeside<uint32_t>(field, object, [](const uint32_t& v) { return v + 1; });
    case TYPE_ID_FLOAT:
        return SetBeside<float>(field, object, [](const float& v) { return Beside(v); });
    case TYPE_ID_DOUBLE:
        return SetBeside<double>(field, object, [](const double& v) { return double(Beside(float(v))); });
    case TYPE_ID_STRING:
        return SetBeside<std::string>(field, object, [](const std::string& v) { return v + "1"; });
    case TYPE_ID_VEC2:
        return SetBeside<vec2>(field, object, [](const vec2& v) { return vec2(Beside(v.x), Beside(v.y)); });
    case TYPE_ID_VEC3:
        return SetBeside<vec3>(field, object,
                               [](const vec3& v) { return vec3(Beside(v.x), Beside(v.y), Beside(v.z)); });
    case TYPE_ID_COLOR:
        return SetBeside<color>(field, object, [](const color& v) {
            return color(Beside(v.r), Beside(v.g), Beside(v.b), Beside(v.a));
        });
    default:
        return false;
    }
}

inline std::string TextOf(const CClassField& field, CRttiClass& object)
{
    std::string text;
    if (!field.IsVector()) {
        field.GetValueText(&object, text);
        return text;
    }
    for (int i = 0; i < field.GetElementCount(&object); ++i) {
        std::string element;
        field.GetElementText(&object, i, element);
        text += (i ? "|" : "") + element;
    }
    return "[" + text + "]";
}

// One object of the trip: a field at one value, and what every field held when written.
struct SCase
{
    std::string Name;
    std::string Field;
    std::string Value;
    bool InSource = true;
    std::vector<std::vector<uint8_t>> Written;
    std::vector<std::string> Texts;
    float Width = 0.0f;
    float Height = 0.0f;
};

inline void Record(SCase& trip, const CClassTypeInfo& type, CRttiClass& object)
{
    trip.Written.clear();
    trip.Texts.clear();
    for (int i = 0; i < type.GetFieldCount(); ++i) {
        trip.Written.push_back(ValueOf(*type.GetFieldAt(i), object));
        trip.Texts.push_back(TextOf(*type.GetFieldAt(i), object));
    }
    if (auto* object2D = dynamic_cast<CHierarchyObject2D*>(&object)) {
        trip.Width = object2D->GetWidth();
        trip.Height = object2D->GetHeight();
    }
}

// Empty when the object reads back as recorded, else what differs.
inline std::string Compare(const SCase& trip, const CClassTypeInfo& type, CRttiClass& loaded, const char* form)
{
    const std::string where = trip.Field + " at its " + trip.Value + " in the " + form;
    for (int i = 0; i < type.GetFieldCount(); ++i) {
        std::shared_ptr<CClassField> field = type.GetFieldAt(i);
        if (IsLoadSet(type, *field))
            continue;
        if (ValueOf(*field, loaded) != trip.Written[static_cast<size_t>(i)])
            return "\"" + field->GetFullName() + "\" reads " + TextOf(*field, loaded) + ", not " +
                   trip.Texts[static_cast<size_t>(i)] + ", with " + where;
    }
    if (auto* object2D = dynamic_cast<CHierarchyObject2D*>(&loaded))
        if (object2D->GetWidth() != trip.Width || object2D->GetHeight() != trip.Height)
            return "the size differs with " + where;
    return {};
}

// The field at its class default and beside it, given to a made object; false when the value cannot be given.
inline bool GiveValue(const CClassField& field, CRttiClass& object, CRttiClass& plain, bool beside)
{
    return CopyValue(field, plain, object) && (!beside || SetValueBeside(field, object));
}

inline std::string CaseField(const CClassField& field)
{
    return "\"" + field.GetFullName() + "\"";
}

} // namespace FieldTrip

// Every failure of the class's fields; empty when all come back as written.
// Maps are made under the engine core in force.
inline std::vector<std::string> CheckFieldRoundTrips(const std::shared_ptr<CClassTypeInfo>& type)
{
    using namespace FieldTrip;
    std::vector<std::string> failures;
    const std::string className = type->GetName();
    // The class defaults, as an object made outside a map holds them.
    const MESK_GUID noId{};
    const std::string noName;
    std::shared_ptr<CRttiClass> plain = type->CreateInstance(&noId, &noName);
    if (!plain)
        return {"not created"};
    const std::vector<std::shared_ptr<CClassField>> fields = TriedFields(*type);

    if (!RoundTrip::IsMapObject(*type)) {
        for (const std::shared_ptr<CClassField>& field : fields) {
            for (bool beside : {false, true}) {
                const MESK_GUID id = NewGuid();
                std::shared_ptr<CRttiClass> object = type->CreateInstance(&id, &className);
                if (!object || !GiveValue(*field, *object, *plain, beside))
                    continue;
                for (RoundTrip::EForm form : {RoundTrip::EForm::Compiled, RoundTrip::EForm::Xml}) {
                    if (form == RoundTrip::EForm::Xml && (field->GetFlags() & kNotInSource))
                        continue;
                    const std::string failure = RoundTrip::CheckForm(form, *type, *object, id, className);
                    if (!failure.empty())
                        failures.push_back(failure + " with " + CaseField(*field) + " at its " +
                                           (beside ? "value beside the default" : "default"));
                }
            }
        }
        return failures;
    }

    // One map holds an object per field and value.
    const bool forTools = RoundTrip::OpenedByTools(*type);
    std::shared_ptr<CHierarchy> map = CHierarchy::Create(forTools);
    map->SetName("FieldTrip");
    std::vector<SCase> cases;
    for (const std::shared_ptr<CClassField>& field : fields) {
        for (bool beside : {false, true}) {
            SCase trip;
            trip.Name = "Case" + std::to_string(cases.size());
            trip.Field = CaseField(*field);
            trip.Value = beside ? "value beside the default" : "default";
            trip.InSource = !(field->GetFlags() & kNotInSource);
            std::shared_ptr<CHierarchyObject> object = map->CreateObjectEx(trip.Name, className, nullptr);
            if (!object) {
                map->Clear();
                return {"not created by name in a map"};
            }
            if (!GiveValue(*field, *object, *plain, beside)) {
                map->RemoveObject(object);
                continue;
            }
            Record(trip, *type, *object);
            cases.push_back(std::move(trip));
        }
    }
    const std::vector<uint8_t> source = WriteMapForm(*map, EMapForm::Source);
    const std::vector<uint8_t> compiled = WriteMapForm(*map, EMapForm::Compiled);
    map->Clear();
    map.reset();

    for (EMapForm form : {EMapForm::Source, EMapForm::Compiled}) {
        const char* formName = form == EMapForm::Source ? "source form" : "compiled form";
        const std::vector<uint8_t>& bytes = form == EMapForm::Source ? source : compiled;
        if (bytes.empty()) {
            failures.push_back(std::string("map not written in the ") + formName);
            continue;
        }
        std::shared_ptr<CHierarchy> loaded = ReadMapForm(bytes, form, forTools);
        std::shared_ptr<CHierarchyObject> root = loaded->HasRoot() ? loaded->GetRoot() : nullptr;
        for (const SCase& trip : cases) {
            if (form == EMapForm::Source && !trip.InSource)
                continue;
            std::shared_ptr<CHierarchyObject> object = root ? root->FindChild(trip.Name) : nullptr;
            if (!object || object->GetTypeInfo() != type)
                failures.push_back("no object read back with " + trip.Field + " at its " + trip.Value + " in the " +
                                   formName);
            else if (std::string failure = Compare(trip, *type, *object, formName); !failure.empty())
                failures.push_back(failure);
        }
        loaded->Clear();
    }
    return failures;
}

} // namespace Kelvo::Test
