// Writes the fuzzers' seed inputs with the engine's own writers, one folder
// per target: make_corpus <corpus folder>. Readers without a writer in the
// engine get their form built field by field here. Hand-made reproducers of
// fixed faults live beside these files and are not written by this program.
#include "core/base/Compression.h"
#include "core/base/Hash.h"
#include "core/engine/interface/MeskServices.h"
#include "core/engine/Curve.h"
#include "core/engine/Spreadsheet.h"
#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/PackageCreator.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/ChunkWriter.h"
#include "core/reflection/GuidUtils.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "core/reflection/RttiClass.h"
#include "core/engine/CurveManager.h"
#include "core/engine/interface/IMesk.h"
#include "effects/cloth/Cloth2D.h"
#include "effects/particles/EffectManager.h"
#include "effects/particles/Particle2D.h"
#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzSavedGame.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "game/diary/DiaryObjective.h"
#include "game/diary/DiaryPageGenerator.h"
#include "game/hidden_object/ReliefSaveString.h"
#include "game/project/profiles/Profile.h"
#include "game/project/profiles/ProfileDocuments.h"
#include "core/filesystem/MemoryStream.h"
#include "newrenderer/Source/TextureFiles/EngineTexture.h"
#include "platform/sys/jpeg/Jpeg.h"
#include "resources/info/TextureInformationManager.h"
#include "scenario/Track.h"
#include "scenario/TrackData.h"
#include "tests/effects/particles/EffectFileWriter.h"
#include "tests/graphics/GlyphDescBytes.h"
#include "tests/newrenderer/Source/TextureFiles/TextureFileBuilders.h"
#include "tests/resources/atlas/AtlasFileWriter.h"
#include "minigames/library/collection_b/JigsawMinigame.h"
#include "minigames/library/grid_pushing/SokobanLayouts.h"
#include "minigames/library/sliding_blocks/SliderLayouts.h"
#include "tests/resources/images/DdsBmpWriters.h"
#include "tests/support/CompiledDictionaryNames.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/StbImage.h"
#include "widgets/LipsyncData.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

std::filesystem::path g_Root;

void Put(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes)
{
    const std::filesystem::path folder = g_Root / target;
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void PutText(const std::string& target, const std::string& name, const std::string& text)
{
    Put(target, name, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> Saved(IXMLNode& root)
{
    std::vector<uint8_t> bytes;
    root.Save(std::make_shared<CMemoryStreamWriter>(&bytes));
    return bytes;
}

std::shared_ptr<IXMLNode> Child(IXMLNode& parent, const char* name)
{
    std::shared_ptr<IXMLNode> child = parent.AddChild();
    child->SetName(name);
    return child;
}

std::shared_ptr<IXMLNode> Option(IXMLNode& parent, const char* name, const char* text = nullptr)
{
    std::shared_ptr<IXMLNode> option = Child(parent, "OPTION");
    option->SetAttribute("NAME", name);
    if (text)
        option->SetText(text);
    return option;
}

void WriteXml()
{
    CXMLNodeEx map;
    map.SetName("map");
    map.SetAttribute("version", "3");
    for (int i = 0; i < 3; ++i) {
        std::shared_ptr<IXMLNode> object = Child(map, "object");
        object->SetAttribute("class", i == 1 ? "CSprite" : "CHierarchyObject2D");
        object->SetAttribute("name", "item " + std::to_string(i));
        Child(*object, "field")->SetText("a<b & \"c\" > 'd'");
        Child(*Child(*object, "children"), "object")->SetAttribute("name", "inner");
    }
    const std::vector<uint8_t> tree = Saved(map);
    Put("xml_dom", "tree.xml", tree);
    Put("xml_pull", "tree.xml", tree);

    const std::string quirks = "<?xml version=\"1.0\"?>\n<!-- note --><a x='1' y = \"2\"><b/>text &amp; &lt;"
                               "&#65;&#x42;<c>t</c></a></z>";
    PutText("xml_dom", "quirks.xml", quirks);
    PutText("xml_pull", "quirks.xml", quirks);

    // Texts, values and white space longer than the tokenizer's 16-byte
    // search blocks, references on a block's edge, a text running to the end.
    const std::string blocks = "<?xml version=\"1.0\"?>\n<catalog source=\"a long value over one block &amp;\">\n"
                               "                    <book id='bk0000000000001&lt;'>a text of more than sixteen "
                               "bytes &amp; more</book>\n\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t<p/>"
                               "<!-- a comment over more than one block of bytes --></catalog><t>to the end";
    PutText("xml_pull", "blocks.xml", blocks);
    PutText("xml_dom", "blocks.xml", blocks);

    // A repeated attribute, references in values and texts, white space
    // between tags, a self-closed element and a second top-level element.
    PutText("xml_dom", "one_pass.xml",
            "<catalog><!-- e --><book id=\"bk1\" lang='en' id='x'><title>a &amp; b</title><author first=\"&lt;c&gt;\" "
            "last='d'/>\n<tags>\n  <tag w=\"1\">e</tag>\n</tags></book><p/></catalog><x>y</x>\n");
}

void WriteConfig()
{
    CXMLNodeEx root;
    root.SetName("CONFIGURATION");
    std::shared_ptr<IXMLNode> files = Option(root, "FileSystem");
    Option(*files, "RootPaths", "Game;Extra");
    Option(root, "WIDTH", "1024");
    Option(root, "FULLSCREEN", "1");
    Option(root, "CURRENT_LANGUAGE", "en");
    Put("config", "config.mesk", Saved(root));
}

void WriteGameJson()
{
    PutText("game_json", "game.json",
            "{\n \"title\": \"Demo\",\n \"version\": \"1.2\",\n \"title_de\": \"Spiel\",\n"
            " \"items\": [ {\"name\": \"key\", \"count\": 2}, {\"name\": \"lamp\"} ],\n"
            " \"nested\": {\"a\": [1, 2.5, true, null, \"x\\\"y\\u00e9\"]}\n}\n");
}

// The compiled load information, field by field: little-endian words and
// length-prefixed texts.
class CBinaryForm
{
public:
    CBinaryForm& Word(uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            m_Bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }
    CBinaryForm& Text(const std::string& text)
    {
        Word(static_cast<uint32_t>(text.size()));
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
        return *this;
    }
    CBinaryForm& List(const std::vector<std::string>& items)
    {
        Word(static_cast<uint32_t>(items.size()));
        for (const std::string& item : items)
            Text(item);
        return *this;
    }
    CBinaryForm& Block(const CBinaryForm& block)
    {
        Word(static_cast<uint32_t>(block.m_Bytes.size()));
        m_Bytes.insert(m_Bytes.end(), block.m_Bytes.begin(), block.m_Bytes.end());
        return *this;
    }
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

void WriteLoadInfo()
{
    CBinaryForm form;
    form.Word(1).Word(2).Text("en").List({"Game_en"}).Text("de").List({"Game_de", "Extra_de"});
    form.Word(2);
    for (const char* device : {"ipad", "windows"}) {
        CBinaryForm block;
        block.List({"Game", "Extra"}).List({"Game"}).List({"text.xml"}).Text(std::string(device) + ".meskfont");
        block.Text("webm").Word(5);
        CBinaryForm zoom;
        for (float factor : {1.0f, 2.0f, 1.5f}) {
            uint32_t bits;
            std::memcpy(&bits, &factor, 4);
            zoom.Word(bits);
        }
        form.Text(device);
        block.Block(zoom);
        form.Block(block);
    }
    Put("load_info_binary", "loadinfo.binldinfo", form.Bytes());

    CXMLNodeEx root;
    root.SetName("loadinfo");
    std::shared_ptr<IXMLNode> languages = Child(root, "languages");
    std::shared_ptr<IXMLNode> english = Child(*languages, "lang");
    english->SetAttribute("name", "en");
    english->SetAttribute("packs", "Game_en, Extra_en");
    std::shared_ptr<IXMLNode> device = Child(root, "device");
    device->SetAttribute("name", "windows");
    device->SetAttribute("packages", " Game , Extra ");
    device->SetAttribute("loc_packages", "Game");
    device->SetAttribute("atlases", "a1,a2");
    device->SetAttribute("texts", "text.xml, text_ios.xml");
    device->SetAttribute("fontdesc", "fonts.meskfont");
    device->SetAttribute("video_ext", "ogv");
    device->SetAttribute("atlas_fmt", "ETC1");
    std::shared_ptr<IXMLNode> zoom = Child(*device, "zoom");
    zoom->SetAttribute("scene", "HO");
    zoom->SetAttribute("factor", "2");
    Put("load_info_xml", "loadinfo.xml", Saved(root));
}

void WriteSpreadsheets()
{
    std::vector<uint8_t> bytes;
    WriteSpreadsheet(std::make_shared<CMemoryStreamWriter>(&bytes),
                     {{"T_HELLO", "Hello, <world> & \"you\""}, {"T_REF", "$(T_HELLO) again&cr;"}, {"E", ""}});
    Put("spreadsheet", "texts.xml", bytes);

    // References between texts, a loop and a missing one.
    bytes.clear();
    WriteSpreadsheet(std::make_shared<CMemoryStreamWriter>(&bytes),
                     {{"A", "x $(B) y"}, {"B", "$(C)$(C)"}, {"C", "\xE2\x82\xAC"}, {"LOOP", "$(LOOP)!"},
                      {"MISSING", "$(NOPE) $("}});
    Put("locale", "references.xml", bytes);

    // Each text twice the next one through thirty levels: expanded whole, a
    // gigabyte.
    TextDictionary doubling;
    const int levels = 30;
    for (int i = 0; i < levels; ++i) {
        const std::string next = "$(T" + std::to_string(i + 1) + ")";
        doubling["T" + std::to_string(i)] = next + next;
    }
    doubling["T" + std::to_string(levels)] = "\xE2\x82\xAC";
    bytes.clear();
    WriteSpreadsheet(std::make_shared<CMemoryStreamWriter>(&bytes), doubling);
    Put("locale", "doubling_thirty_levels.xml", bytes);
}

void WriteCurves()
{
    auto records = std::make_shared<CMemoryStreamWriter>();
    CCatmulRomSpline spline("flame", "fuzz.curves");
    for (const vec2& point : {vec2{0.0f, 0.0f}, vec2{0.25f, 1.0f}, vec2{0.5f, 0.5f}, vec2{1.0f, 2.0f}})
        spline.AddPoint(point);
    spline.Save(records);
    CCatmulRomSpline single("one", "fuzz.curves");
    single.AddPoint({3.0f, 4.0f});
    single.Save(records);

    CMemoryStreamWriter pack;
    pack.WriteUInt(2);
    pack.Append(records->GetData().data(), static_cast<int>(records->GetData().size()));
    Put("curve_pack", "two.curves", pack.GetData());
}

void WriteLz4()
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "the quick brown fox " + std::to_string(i % 7) + " ";
    std::vector<uint8_t> block(text.size() + text.size() / 255 + 16);
    const int size = CompressBlock(text.data(), block.data(), static_cast<int>(text.size()));
    std::vector<uint8_t> bytes(4);
    const uint32_t decoded = static_cast<uint32_t>(text.size());
    std::memcpy(bytes.data(), &decoded, 4);
    bytes.insert(bytes.end(), block.begin(), block.begin() + size);
    Put("lz4_block", "text.lz4", bytes);
}

std::shared_ptr<IStreamReader> TextFile(const char* name, const std::string& text)
{
    return std::make_shared<CMemoryStreamReader>(text.data(), static_cast<uint32_t>(text.size()), name);
}

std::vector<uint8_t> ReadAndRemove(const std::filesystem::path& written)
{
    std::ifstream in(written, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    std::filesystem::remove(written);
    return bytes;
}

void PutFile(const std::string& target, const std::string& name, const std::filesystem::path& written)
{
    Put(target, name, ReadAndRemove(written));
}

// Packages in both layouts and both modes, written to a scratch file first:
// the creator writes only to files.
void WritePackages()
{
    const std::filesystem::path scratch = g_Root / "package.tmp";
    for (EPackageMode mode : {EPackageMode::Plain, EPackageMode::Scrambled}) {
        const std::string suffix = mode == EPackageMode::Plain ? "plain" : "scrambled";
        {
            CPackageCreator streamed(mode, scratch.string(), 7);
            streamed.AddFile(TextFile("a.txt", "alpha"));
            streamed.AddFile(TextFile("maps/b.xml", "<map><object name='b'/></map>"));
            streamed.AddFile(TextFile("empty.bin", ""));
            streamed.Finish();
        }
        PutFile("package", "streamed_" + suffix + ".mes", scratch);

        CPackageCreator indexed(mode);
        for (const char* name : {"one.txt", "two.txt"}) {
            auto entry = std::make_shared<CPackageFileInfo>();
            entry->m_Source = TextFile(name, std::string("text of ") + name);
            entry->m_Record.name = name;
            entry->m_Record.size = entry->m_Source->GetSize();
            indexed.AddEntry(entry);
        }
        indexed.WriteIndexed(scratch.string(), 3);
        PutFile("package", "indexed_" + suffix + ".mes", scratch);
    }
}

std::vector<uint8_t> Written(const std::function<void(const std::shared_ptr<IStreamWriter>&)>& write)
{
    std::vector<uint8_t> bytes;
    write(std::make_shared<CMemoryStreamWriter>(&bytes));
    return bytes;
}

// The three stored forms of a map: source, compiled and the subtree of its
// root. Saving the compiled form packs the keys of tracks, so the source
// form is taken first.
struct SMapForms
{
    std::vector<uint8_t> source;
    std::vector<uint8_t> compiled;
    std::vector<uint8_t> subtree;
};

SMapForms SaveMapForms(CHierarchy& map)
{
    SMapForms forms;
    forms.source = Written([&](const auto& writer) { map.SaveXmlDocument(writer); });
    forms.compiled = Written([&](const auto& writer) { map.SaveBinary(writer); });
    forms.subtree = Written([&](const auto& writer) { map.SaveSubtreeStream(writer, map.GetRoot()); });
    return forms;
}

void PutMapForms(const std::string& stem, const SMapForms& forms)
{
    for (const char* target : {"map_below_parent", ""}) {
        const std::string source = *target ? target : "map_source";
        const std::string compiled = *target ? target : "map_compiled";
        const std::string subtree = *target ? target : "map_subtree";
        Put(source, stem + ".meskmap", forms.source);
        Put(compiled, stem + ".meskbin", forms.compiled);
        Put(subtree, stem + ".subtree", forms.subtree);
    }
}

// The background loader's input: the length of the map file, the map file,
// then the stream of objects that join below the root.
std::vector<uint8_t> MapAndStream(const std::vector<uint8_t>& mapFile, const std::vector<uint8_t>& stream)
{
    std::vector<uint8_t> bytes(4);
    const uint32_t length = static_cast<uint32_t>(mapFile.size());
    std::memcpy(bytes.data(), &length, 4);
    bytes.insert(bytes.end(), mapFile.begin(), mapFile.end());
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    return bytes;
}

void PutStoredForms(const std::string& className, const std::string& stem, CRttiClass& object);
void WriteObjectiveEntries();

// Maps of the engine's own classes in their stored forms. In the first the
// first object's name needs escaping and has a sibling after it; in the
// second objects' events call each other and a cut-scene's track holds keys,
// which the compiled and subtree forms keep packed in the track's custom data.
void WriteMaps()
{
    std::shared_ptr<CHierarchy> map = Fuzz::NewFuzzMap();
    const std::shared_ptr<CHierarchyObject> root = map->GetRoot();
    std::shared_ptr<CHierarchyObject> first = map->CreateObjectEx("a<b", "CHierarchyObject2D", root);
    map->CreateObjectEx("inner", "CHierarchyObject", first);
    map->CreateObjectEx("after", "CHierarchyObject2D", root);
    const SMapForms level = SaveMapForms(*map);
    PutMapForms("level", level);
    const std::vector<uint8_t> firstSubtree =
        Written([&](const auto& writer) { map->SaveSubtreeStream(writer, first); });
    Put("map_subtree", "first.subtree", firstSubtree);
    map->Clear();

    // The same text with the name left unescaped, as written before names
    // were escaped.
    std::string text(level.source.begin(), level.source.end());
    for (size_t at = text.find("a&lt;b"); at != std::string::npos; at = text.find("a&lt;b", at))
        text.replace(at, 6, "a<b");
    PutText("map_source", "unescaped_name.meskmap", text);

    std::shared_ptr<CHierarchy> timeline = Fuzz::NewFuzzMap();
    const std::shared_ptr<CHierarchyObject> top = timeline->GetRoot();
    const std::shared_ptr<CHierarchyObject> door = timeline->CreateObjectEx("Door", "CHierarchyObject2D", top);
    const std::shared_ptr<CHierarchyObject> handle = timeline->CreateObjectEx("Handle", "CHierarchyObject2D", door);
    door->ConnectTrigger("OnShow", handle, "Hide");
    door->ConnectTrigger("OnShow", door, "Show");
    handle->ConnectTrigger("OnHide", door, "Show");
    top->ConnectTrigger("OnEnterLocation", handle, "Show");
    const std::shared_ptr<CHierarchyObject> cutscene = timeline->CreateObjectEx("Cutscene", "CScenario", top);
    const auto track = std::dynamic_pointer_cast<CTrack>(timeline->CreateObjectEx("Track", "CTrack", cutscene));
    if (track) {
        track->SetTargetObject(door->GetGUID());
        for (int i = 0; i < 4; ++i) {
            const std::shared_ptr<CHierarchyObject> key =
                timeline->CreateObjectEx("Key" + std::to_string(i), "CKeyFloat", track);
            key->FindProperty("Time Offset", "")->SetFloat(0.5f * static_cast<float>(3 - i));
            key->FindProperty("Position", "")->SetFloat(10.0f * static_cast<float>(i));
        }
    }
    const SMapForms events = SaveMapForms(*timeline);
    PutMapForms("timeline", events);
    if (track)
        PutStoredForms("CTrack", "CTrack_packed_keys", *track);
    timeline->Clear();

    Put("map_background", "source_and_stream.bin", MapAndStream(level.source, events.subtree));
    Put("map_background", "compiled_and_stream.bin", MapAndStream(events.compiled, firstSubtree));
}

// An object's three stored forms behind its class name and the form's byte.
// A compiled map whose jigsaw holds a filled list of owned widgets: the list
// stores only its count, which the reader must consume to stay in step with
// the fields and objects after it.
void WriteJigsawMap()
{
    std::shared_ptr<CHierarchy> map = Fuzz::NewFuzzMap();
    const std::shared_ptr<CHierarchyObject> root = map->GetRoot();
    auto jigsaw = std::dynamic_pointer_cast<CJigsawMinigame>(map->CreateObjectEx("Jigsaw", "CJigsawMinigame", root));
    std::shared_ptr<CHierarchyObject> homes = map->CreateObjectEx("Homes", "CWidget", root);
    map->CreateObjectEx("Strip", "CWidget", homes);
    std::shared_ptr<CHierarchyObject> blocks = map->CreateObjectEx("Blocks", "CWidget", root);
    map->CreateObjectEx("Block", "CMinigameObject", blocks);
    map->CreateObjectEx("After", "CHierarchyObject2D", root);
    if (jigsaw && homes && blocks) {
        jigsaw->FindProperty("Blocks", "")->SetId(blocks->GetGUID());
        jigsaw->FindProperty("Blocks home parent", "")->SetId(homes->GetGUID());
        jigsaw->InitializeOnce();
    }
    Put("map_compiled", "jigsaw_home_strips.meskbin", Written([&](const auto& writer) { map->SaveBinary(writer); }));
    map->Clear();
}

// Maps naming a class, a field and an event the program lacks, as a build of
// another version writes them: the loader skips the object with the objects
// under it and drops the field and the event, telling each.
void WriteUnknownNameMaps()
{
    std::shared_ptr<CHierarchy> map = Fuzz::NewFuzzMap();
    const std::shared_ptr<CHierarchyObject> root = map->GetRoot();
    std::shared_ptr<CHierarchyObject> sign = map->CreateObjectEx("Sign", "CWidget", root);
    std::shared_ptr<CHierarchyObject> over = map->CreateObjectEx("Over", "CHierarchyObject2D", sign);
    map->CreateObjectEx("Below", "CHierarchyObject2D", over);
    std::shared_ptr<CHierarchyObject> text = map->CreateObjectEx("Text", "CHierarchyObject2D", root);
    if (!sign || !over || !text)
        return;
    text->FindProperty("Width", "")->SetFloat(40.0f);
    sign->ConnectTrigger("OnClick", over, "Show");
    const SMapForms forms = SaveMapForms(*map);
    map->Clear();
    std::string source(forms.source.begin(), forms.source.end());
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"\"CWidget\"", "\"CWidgte\""},
                                   {"\"Width\"", "\"Widht\""},
                                   {"\"OnClick\"", "\"OnClik\""}})
        for (size_t at = source.find(from); at != std::string::npos; at = source.find(from, at + to.size()))
            source.replace(at, from.size(), to);
    Put("map_source", "unknown_names.meskmap", std::vector<uint8_t>(source.begin(), source.end()));
    std::string compiled(forms.compiled.begin(), forms.compiled.end());
    compiled = Test::RenamedInDictionary(compiled, "CWidget", "CWidgte");
    compiled = Test::RenamedInDictionary(compiled, "Width", "Widht");
    compiled = Test::RenamedInDictionary(compiled, "OnClick", "OnClik");
    Put("map_compiled", "unknown_names.meskbin", std::vector<uint8_t>(compiled.begin(), compiled.end()));
}

void PutStoredForms(const std::string& className, const std::string& stem, CRttiClass& object)
{
    const std::string prefix = className + std::string(1, '\0');
    const auto put = [&](uint8_t form, const char* suffix, const std::vector<uint8_t>& stored) {
        std::vector<uint8_t> bytes(prefix.begin(), prefix.end());
        bytes.push_back(form);
        bytes.insert(bytes.end(), stored.begin(), stored.end());
        Put("stored_object", stem + suffix, bytes);
    };
    auto compiled = std::make_shared<CMemoryStreamWriter>();
    CChunkWriter chunks;
    if (chunks.Begin(compiled) && object.SaveBinary(chunks) && chunks.Finish())
        put(0, ".compiled", compiled->GetData());
    CMemoryStreamWriter stream;
    uint32_t written = 0;
    if (object.SaveStream(stream, written))
        put(1, ".stream", stream.GetData());
    CXMLNodeEx element;
    element.SetName("OBJECT");
    if (object.SaveXml(element))
        put(2, ".xml", Saved(element));
}

std::shared_ptr<CRttiClass> NewObject(const std::string& className, const std::string& name)
{
    std::shared_ptr<CClassTypeInfo> type = FindClassByName(className);
    const MESK_GUID id = NewGuid();
    std::shared_ptr<CRttiClass> object = type ? type->CreateInstance(&id, &name) : nullptr;
    if (!object)
        std::fprintf(stderr, "no object of %s\n", className.c_str());
    return object;
}

// Objects of a few engine classes with default values, and one whose events
// call functions of another object; the tracks of WriteMaps add custom data.
void WriteStoredObjects()
{
    Fuzz::StartEngine();
    for (const char* name : {"CHierarchyObject", "CHierarchyObject2D", "CHierarchyRoot"})
        if (std::shared_ptr<CRttiClass> object = NewObject(name, name))
            PutStoredForms(name, name, *object);
    const std::shared_ptr<CRttiClass> door = NewObject("CHierarchyObject2D", "Door");
    const std::shared_ptr<CRttiClass> handle = NewObject("CHierarchyObject2D", "Handle");
    if (door && handle) {
        door->ConnectTrigger("OnShow", handle, "Hide");
        door->ConnectTrigger("OnShow", door, "Show");
        door->ConnectTrigger("OnHide", handle, "Show");
        PutStoredForms("CHierarchyObject2D", "CHierarchyObject2D_events", *door);
    }
    WriteObjectiveEntries();
}

// A page generator with three listed objectives, one with a state picture:
// its custom data holds the block of entries.
void WriteObjectiveEntries()
{
    std::shared_ptr<CHierarchy> map = Fuzz::NewFuzzMap();
    auto generator = std::dynamic_pointer_cast<CDiaryPageGenerator>(
        map->CreateObjectEx("Generator", "CDiaryPageGenerator", map->GetRoot()));
    auto area = std::dynamic_pointer_cast<CWidget>(
        map->CreateObjectEx("Area", "CDiaryPageGenerationArea", generator));
    if (!generator || !area) {
        std::fprintf(stderr, "no page generator\n");
        return;
    }
    area->SetWidth(200.0f);
    area->SetHeight(100.0f);
    generator->OnLoad();
    for (const char* name : {"Key", "Map", "Lamp"}) {
        if (std::string(name) == "Lamp")
            generator->FindProperty("Objective not accomplished image", "")->SetText("open.png");
        generator->AddObjective(std::dynamic_pointer_cast<CDiaryObjective>(
            map->CreateObjectEx(name, "CDiaryObjective", generator)));
    }
    PutStoredForms("CDiaryPageGenerator", "CDiaryPageGenerator_entries", *generator);
    map->Clear();
}

// Texture files of each kind the texture readers take, small ones, and the
// containers the converters make of them.
void WriteTextures()
{
    using namespace Kelvo::Test;
    Put("pvr", "rgba8888.pvr", MakePvr({8, 4, 18, 52, 1, 0, 32, 0xFF000000}, 8 * 4 * 4));
    Put("pvr", "pvrtc4.pvr", MakePvr({16, 8, 25, 52, 1, 0x200, 4, 0}, 64));
    Put("pvr", "pvrtc2_short_header.pvr", MakePvr({16, 8, 24, 44, 0, 0, 2, 0}, 32));
    Put("pvr", "rgba4444.pvr", MakePvr({4, 4, 16, 52, 0, 0, 16, 0}, 32));
    Put("pkm", "8x8.pkm", MakePkm(8, 8));
    Put("pkm", "12x4.pkm", MakePkm(12, 4));

    DdsSpec dxt1;
    dxt1.code = "DXT1";
    dxt1.width = 16;
    dxt1.height = 8;
    dxt1.flags |= 0x20000;
    dxt1.mipMapCount = 5;
    Put("dds_probe", "dxt1_mipmaps.dds", MakeDds(dxt1, 64 + 16 + 8 + 8 + 8));
    DdsSpec dxt5;
    dxt5.width = 8;
    dxt5.height = 8;
    Put("dds_probe", "dxt5.dds", MakeDds(dxt5));
    DdsSpec argb;
    argb.pixelFlags = 0x41;
    argb.code = "";
    argb.width = 4;
    argb.height = 2;
    Put("dds_probe", "argb.dds", MakeDds(argb));

    const auto container = [](const Bytes& source, bool compress) {
        Bytes out;
        ConvertTextureStream(View(source), compress, out);
        return out;
    };
    Put("kvtf", "dxt5.kvtf", container(MakeDds(dxt5), false));
    Put("kvtf", "dxt5_lz4.kvtf", container(MakeDds(dxt5), true));
    Put("kvtf", "pvrtc4_lz4.kvtf", container(MakePvr({16, 8, 25, 52, 1, 0, 4, 1}, 64), true));
    Put("kvtf", "etc1.kvtf", container(MakePkm(8, 8), false));
    Put("kvtf", "source.pkm", MakePkm(8, 4));
}

// Packed key records of every kind: the layout is written field by field,
// then read and written again by the container itself.
void WriteTrackKeys()
{
    struct SRecord
    {
        const char* Name;
        uint32_t Kind;
        int FloatsPerValue;
    };
    const SRecord records[] = {{"floats.keys", 3, 1}, {"bools.keys", 5, 0}, {"texts.keys", 6, 0},
                               {"vec2.keys", 8, 2},   {"vec3.keys", 9, 3},  {"colors.keys", 11, 4}};
    for (const SRecord& record : records) {
        CMemoryStreamWriter layout;
        layout.WriteUInt(record.Kind);
        layout.WriteUInt(3);
        for (int key = 0; key < 3; ++key) {
            if (record.Kind == 5)
                layout.WriteBool(key != 1);
            else if (record.Kind == 6)
                layout.WriteString(std::string(static_cast<size_t>(key + 1), 'a'));
            for (int i = 0; i < record.FloatsPerValue; ++i)
                layout.WriteFloat(static_cast<float>(key * 10 + i));
        }
        for (int key = 0; key < 3; ++key) {
            layout.WriteFloat(static_cast<float>(key));
            layout.WriteInt(key + 1);
        }
        CMemoryStreamReader reader(&layout.GetData());
        std::shared_ptr<CTrackData> keys = ReadTrackData(reader);
        CMemoryStreamWriter saved;
        if (keys)
            keys->Save(saved);
        Put("track_keys", record.Name, saved.GetData());
    }
}

void WriteImageFiles()
{
    using namespace Kelvo::Test;
    // Two DXT blocks of each code, an A8R8G8B8 file with a padded pitch, and
    // a file of another layout.
    const std::string colours = Word16(0xF800) + Word16(0x001F) + Word32(0xE4E4E4E4);
    const std::string alpha = std::string("\x10\x32\x54\x76\x98\xBA\xDC\xFE", 8);
    PutText("dds_image", "dxt1.dds", DdsBlocks("DXT1", 8, 4, colours + colours));
    PutText("dds_image", "dxt3.dds", DdsBlocks("DXT3", 6, 5, alpha + colours + alpha + colours));
    PutText("dds_image", "dxt5.dds", DdsBlocks("DXT5", 4, 8, std::string("\x00\xFF\x88\x46\x2C\x88\x46\x2C", 8) +
                                                                colours + alpha + colours));
    PutText("dds_image", "argb.dds", DdsFile(Argb(2, 2, 12), std::string(24, '\x5A')));
    DdsSpec other = Argb(2, 2, 8);
    other.masks[0] = 0xFF;
    PutText("dds_image", "other.dds", DdsFile(other, std::string(16, '\x11')));

    PutText("bmp_image", "rgb24.bmp", BmpFile(3, 2, 24, 0, "", std::string(24, '\x40')));
    std::string palette(1024, '\0');
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = static_cast<char>(i * 7);
    PutText("bmp_image", "palette8.bmp", BmpFile(5, 2, 8, 1, palette, std::string("\0\1\2\3\4\0\0\0\5\6\7\x10\xFF\0\0\0", 16)));

    PutText("atlas_binary", "atlas.kelvoatlas",
             AtlasFile({AtlasPackBlock({AtlasTextureBlock("atlas0.dds", 128, 64,
                                                          {AtlasImageBlock({"ui/a.png", 0, 64, 0, 32}),
                                                           AtlasImageBlock({"ui/b.png", 64, 96, 0, 64, true, 2, 70, 30}),
                                                           AtlasBlock(4, 3, "later")}),
                                        AtlasBlock(7, 1, "")})}));
    PutText("atlas_xml", "atlas.xml",
            "<AtlasData><AtlasPack><AtlasTexture filename=\"atlas0.dds\">"
            "<Texture filename=\"UI/A.png\" atlas_width=\"128\" atlas_height=\"64\" left=\"0\" right=\"64\" "
            "top=\"0\" bottom=\"32\" flipped=\"true\" uni_width=\"64\" uni_height=\"32\"/>"
            "<Texture filename=\"b.png\"><Child/></Texture></AtlasTexture></AtlasPack></AtlasData>");
    PutText("image_description", "cursor.meskimage",
            "<animatedimage fps=\"12\" width=\"64\" height=\"32\" blendframes=\"1\">"
            "<frame source=\"strip.png\" right=\"0.5\" width=\"32\" dx=\"4\"/>"
            "<frame source=\"strip.png other\" left=\"0.5\"/><frame source=\"b.png\" top=\"x\"/>"
            "</animatedimage>");
}

// Glyph description files: a whole one, one whose count claims more records
// than it holds, and one cut inside its last record.
void WriteGlyphDescs()
{
    using namespace Kelvo::Test;
    SGlyphDescLayout layout;
    layout.glyphs = {{'A', Glyph(12, 17, 17, 14)}, {'g', Glyph(11, 22, 16, 13, 1)}, {' ', Glyph(0, 0, 0, 7)}};
    Put("glyph_desc", "three.desc", WriteGlyphDesc(layout));
    layout.statedCount = 1000;
    Put("glyph_desc", "count_beyond.desc", WriteGlyphDesc(layout));
    layout.statedCount.reset();
    std::vector<uint8_t> cut = WriteGlyphDesc(layout);
    cut.resize(cut.size() - 7);
    Put("glyph_desc", "cut_record.desc", cut);
}

void WriteLipsyncFiles()
{
    const LipsyncImageMap images{{LipsyncPhonemeCode("A"), "anna_a.png"},
                                 {LipsyncPhonemeCode("MB"), "anna_m.png"},
                                 {LipsyncPhonemeCode("x"), "anna_a.png"}};
    std::vector<uint8_t> bytes;
    WriteLipsyncCharacterBinary(std::make_shared<CMemoryStreamWriter>(&bytes), images);
    Put("lipsync_files", "anna.lipbcha", bytes);
    // The last entry names image 2 of 2.
    bytes[bytes.size() - 2] = 2;
    Put("lipsync_files", "index_beyond.lipbcha", bytes);
    bytes.clear();
    WriteLipsyncDocumentBinary(std::make_shared<CMemoryStreamWriter>(&bytes),
                               {{0, LipsyncPhonemeCode("A")}, {120, LipsyncPhonemeCode("MB")}, {300, kLipsyncRestCode}});
    Put("lipsync_files", "line.lipbtex", bytes);
    PutText("lipsync_files", "anna.lipchar", "#bitmaps\r\nA 1 anna_a.png 5\r\n# rest\r\nx 0 anna_x.png 0\r\nM B P\r\n");
    PutText("lipsync_files", "line.liptext",
            "<lipsync><phn msStart=\"0\" msSEnd=\"120\">A</phn><phn msStart=\"120\" msSEnd=\"300\">MB</phn>"
            "</lipsync>");
}

// Profile files as the game writes them (a new profile, a played one), one
// edited by hand (with recent objectives), one cut short, and a profile list.
void WriteProfileFiles()
{
    auto profileBytes = [](const CProfile& profile) {
        std::shared_ptr<IXMLNode> document = NewProfileDocument();
        profile.WriteDocument(*document);
        return Saved(*document);
    };
    std::shared_ptr<CProfile> profile = CProfile::Create();
    profile->SetName("Anna");
    profile->SetSaveDataIndex(1);
    Put("profile_files", "new.prf", profileBytes(*profile));
    profile->SetName("Bert <&> \"B\"");
    profile->SetSaveDataIndex(12);
    profile->SetDifficulty(2);
    profile->IncrementProgress(1);
    profile->SetGameStarted(0);
    profile->SetPlayedTime(0, 654321);
    profile->EnableCEContent();
    profile->SetSoundVolume(0.25f);
    profile->SetVoiceoversEnabled(false);
    std::vector<uint8_t> played = profileBytes(*profile);
    Put("profile_files", "played.prf", played);
    std::string edited(played.begin(), played.end());
    edited.replace(edited.find("<Progress_SE>0"), 14, "<Progress_SE>9");
    edited.replace(edited.find("<LastObjectives/>"), 17,
                   "<LastObjectives>Find the key:key.png| Open the door:door.png |</LastObjectives>");
    PutText("profile_files", "edited.prf", edited);
    played.resize(played.size() / 2);
    Put("profile_files", "cut.prf", played);

    SProfileList list;
    list.m_FullScreen = false;
    list.m_FirstRun = false;
    list.m_ActiveProfileIndex = 1;
    list.m_ProfilesCount = 2;
    std::shared_ptr<IXMLNode> document = NewProfileDocument();
    list.Write(*document);
    Put("profile_files", "GlobalProfile.prf", Saved(*document));
}

// Big-endian fields, for the file forms that store them so.
class CBigEndianForm
{
public:
    CBigEndianForm& U8(uint32_t value)
    {
        m_Bytes.push_back(static_cast<uint8_t>(value));
        return *this;
    }
    CBigEndianForm& U16(uint32_t value) { return U8(value >> 8).U8(value); }
    CBigEndianForm& U32(uint32_t value) { return U16(value >> 16).U16(value); }
    CBigEndianForm& Bytes(const std::vector<uint8_t>& bytes)
    {
        m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    CBigEndianForm& Text(const std::string& text)
    {
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
        return *this;
    }
    CBigEndianForm& PadTo(size_t multiple)
    {
        while (m_Bytes.size() % multiple)
            m_Bytes.push_back(0);
        return *this;
    }
    size_t Size() const { return m_Bytes.size(); }
    const std::vector<uint8_t>& Get() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

std::vector<uint8_t> Gradient(int width, int height, int channels)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * channels);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>((i * 37 + i / 7) % 256);
    return pixels;
}

// A JPEG file from the engine's writer.
std::vector<uint8_t> EngineJpeg(int width, int height, int quality)
{
    const std::filesystem::path scratch = g_Root / "image.tmp.jpg";
    jpeg::SJpegParams params;
    params.m_Quality = quality;
    params.m_Subsampling = quality <= 90 ? jpeg::H2V2 : jpeg::H1V1;
    const std::vector<uint8_t> pixels = Gradient(width, height, 3);
    if (!jpeg::CompressImageToJpegFile(scratch.string(), width, height, 3, pixels.data(), params))
        std::fprintf(stderr, "the JPEG writer failed\n");
    return ReadAndRemove(scratch);
}

std::vector<uint8_t> FromText(const std::string& text)
{
    return {text.begin(), text.end()};
}

std::vector<uint8_t> StbWritten(const std::function<void(stbi_write_func*, void*)>& write)
{
    std::vector<uint8_t> bytes;
    write(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<uint8_t>*>(context);
            out->insert(out->end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
        },
        &bytes);
    return bytes;
}

// A two by two GIF of two colours; the LZW codes (three bits, then four
// after the third entry) clear, four times colour 0, end.
std::vector<uint8_t> GifFile()
{
    std::vector<uint8_t> bytes = FromText("GIF89a");
    const uint8_t screen[] = {2, 0, 2, 0, 0x80, 0, 0, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF};
    const uint8_t image[] = {',', 0, 0, 0, 0, 2, 0, 2, 0, 0, 2, 3, 0x04, 0x00, 0x05, 0, ';'};
    bytes.insert(bytes.end(), std::begin(screen), std::end(screen));
    bytes.insert(bytes.end(), std::begin(image), std::end(image));
    return bytes;
}

// A Photoshop file of three 8-bit channels stored plainly, plane after plane.
std::vector<uint8_t> PsdFile(uint32_t width, uint32_t height)
{
    CBigEndianForm form;
    form.Text("8BPS").U16(1).U32(0).U16(0).U16(3).U32(height).U32(width).U16(8).U16(3);
    form.U32(0).U32(0).U32(0).U16(0);
    form.Bytes(Gradient(static_cast<int>(width), static_cast<int>(height), 3));
    return form.Get();
}

void WriteStbImages()
{
    using namespace Kelvo::Test;
    const std::vector<uint8_t> baseline = EngineJpeg(16, 16, 85);
    Put("jpeg_image", "engine_420.jpg", baseline);
    Put("jpeg_image", "engine_444_odd_size.jpg", EngineJpeg(13, 7, 95));
    const std::string stb = EncodeJpeg(9, 5, Gradient(9, 5, 3));
    Put("jpeg_image", "stb_writer.jpg", FromText(stb));

    Put("image_decode", "engine.jpg", baseline);
    Put("image_decode", "rgba.png", FromText(EncodePng(5, 3, 4, Gradient(5, 3, 4))));
    Put("image_decode", "grey.png", FromText(EncodePng(4, 4, 1, Gradient(4, 4, 1))));
    Put("image_decode", "rgb24.bmp", FromText(BmpFile(3, 2, 24, 0, "", std::string(24, '\x40'))));
    Put("image_decode", "rgba.bmp", StbWritten([](stbi_write_func* out, void* context) {
            stbi_write_bmp_to_func(out, context, 3, 3, 4, Gradient(3, 3, 4).data());
        }));
    for (const bool rle : {false, true}) {
        stbi_write_tga_with_rle = rle ? 1 : 0;
        Put("image_decode", rle ? "rle.tga" : "plain.tga", StbWritten([](stbi_write_func* out, void* context) {
                std::vector<uint8_t> pixels = Gradient(6, 2, 4);
                std::fill(pixels.begin(), pixels.begin() + 12, 0x80);
                stbi_write_tga_to_func(out, context, 6, 2, 4, pixels.data());
            }));
    }
    Put("image_decode", "radiance.hdr", StbWritten([](stbi_write_func* out, void* context) {
            std::vector<float> pixels(4 * 3 * 3);
            for (size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = static_cast<float>(i) * 0.25f;
            stbi_write_hdr_to_func(out, context, 4, 3, 3, pixels.data());
        }));
    // PNM files, which the decode refuses.
    std::vector<uint8_t> pnm = FromText("P6\n# two by two\n2 2\n255\n");
    const std::vector<uint8_t> rgb = Gradient(2, 2, 3);
    pnm.insert(pnm.end(), rgb.begin(), rgb.end());
    Put("image_decode", "colour.ppm", pnm);
    Put("image_decode", "grey.pgm", FromText("P5 3 1 255\n\x10\x80\xF0"));
    Put("image_decode", "two_colours.gif", GifFile());
    Put("image_decode", "rgb.psd", PsdFile(3, 2));
}

// Files of every kind the back ends' texture loaders read: what the loaders'
// own tests load.
void WriteTextureLoaderFiles()
{
    using namespace Kelvo::Test;
    DdsSpec dxt1;
    dxt1.code = "DXT1";
    dxt1.width = 16;
    dxt1.height = 8;
    dxt1.flags |= 0x20000;
    dxt1.mipMapCount = 5;
    DdsSpec dxt5;
    dxt5.width = 16;
    dxt5.height = 8;
    DdsSpec argb;
    argb.code = "";
    argb.pixelFlags = 0x41;
    argb.flags = 0x100F;
    argb.width = 8;
    argb.height = 4;
    const auto container = [](const Bytes& source, bool compress,
                              bool (*convert)(const std::shared_ptr<CGfxStream>&, bool, std::vector<uint8_t>&)) {
        Bytes out;
        convert(View(source), compress, out);
        return out;
    };
    const Bytes pvr4444 = MakePvr({8, 4, 16, 52, 1, 0, 16, 0}, 8 * 4 * 2);
    const std::vector<std::pair<std::string, Bytes>> files = {
        {"dxt1_mipmaps.dds", MakeDds(dxt1, 64 + 16 + 8 + 8 + 8)},
        {"dxt5.dds", MakeDds(dxt5)},
        {"argb.dds", MakeDds(argb)},
        {"rgba4444.pvr", pvr4444},
        {"rgba8888.pvr", MakePvr({8, 4, 18, 52, 1, 0, 32, 0xFF000000}, 8 * 4 * 4)},
        {"alpha8.pvr", MakePvr({8, 4, 22, 52, 1, 0, 8, 0}, 8 * 4)},
        {"pvrtc4.pvr", MakePvr({16, 8, 25, 52, 1, 0x200, 4, 0}, 64)},
        {"etc1.pkm", MakePkm(8, 4)},
        {"rgba.png", FromText(EncodePng(8, 4, 4, Gradient(8, 4, 4)))},
        {"engine.jpg", EngineJpeg(8, 8, 85)},
        {"dxt5_lz4.kvtf", container(MakeDds(dxt5), true, ConvertDdsToEngineTexture)},
        {"argb.kvtf", container(MakeDds(argb), false, ConvertDdsToEngineTexture)},
        {"rgba4444_lz4.kvtf", container(pvr4444, true, ConvertPvrToEngineTexture)},
        {"etc1.kvtf", container(MakePkm(8, 4), false, ConvertEtcToEngineTexture)},
    };
    for (const auto& [name, bytes] : files) {
        Put("null_texture", name, bytes);
        Put("d3d9_texture", name, bytes);
    }
}

// A TrueType face of five glyphs made table by table: the missing-glyph
// box, a triangle with a curve, a composite of it, an empty space and a
// square with short coordinates; a format 4 and a format 12 character map.
std::vector<uint8_t> TrueTypeFace()
{
    struct STable
    {
        const char* tag;
        std::vector<uint8_t> bytes;
    };
    // Simple glyphs: one contour of points with 16-bit deltas.
    const auto outline = [](int16_t xMax, int16_t yMax, const std::vector<std::pair<int16_t, int16_t>>& deltas,
                             const std::vector<uint8_t>& flags) {
        CBigEndianForm glyph;
        glyph.U16(1).U16(0).U16(0).U16(static_cast<uint16_t>(xMax)).U16(static_cast<uint16_t>(yMax));
        glyph.U16(static_cast<uint32_t>(deltas.size() - 1)).U16(0);
        for (uint8_t flag : flags)
            glyph.U8(flag);
        for (const auto& point : deltas)
            glyph.U16(static_cast<uint16_t>(point.first));
        for (const auto& point : deltas)
            glyph.U16(static_cast<uint16_t>(point.second));
        return glyph.PadTo(2).Get();
    };
    CBigEndianForm composite;
    // Glyph 1 moved by (50, -200) and scaled by 0.75.
    composite.U16(static_cast<uint16_t>(-1)).U16(0).U16(static_cast<uint16_t>(-200)).U16(425).U16(325);
    composite.U16(0x0001 | 0x0002 | 0x0008).U16(1).U16(50).U16(static_cast<uint16_t>(-200)).U16(0x3000);
    CBigEndianForm shortSquare;
    // Four on-curve points with one-byte deltas: the flags say short and positive or negative.
    shortSquare.U16(1).U16(0).U16(0).U16(200).U16(200).U16(3).U16(0);
    shortSquare.U8(0x01 | 0x10 | 0x20).U8(0x01 | 0x10 | 0x04 | 0x20).U8(0x01 | 0x02 | 0x10 | 0x20).U8(0x01 | 0x10 | 0x04);
    shortSquare.U8(200).U8(200).U8(200).PadTo(2);
    const std::vector<std::vector<uint8_t>> glyphs = {
        outline(500, 700, {{0, 0}, {0, 700}, {500, 0}, {0, -700}}, {1, 1, 1, 1}),
        outline(500, 700, {{0, 0}, {250, 700}, {250, -700}}, {1, 0, 1}),
        composite.Get(),
        {},
        shortSquare.Get(),
    };
    CBigEndianForm glyf;
    CBigEndianForm loca;
    for (const std::vector<uint8_t>& glyph : glyphs) {
        loca.U16(static_cast<uint32_t>(glyf.Size() / 2));
        glyf.Bytes(glyph);
    }
    loca.U16(static_cast<uint32_t>(glyf.Size() / 2));

    const uint32_t count = static_cast<uint32_t>(glyphs.size());
    CBigEndianForm head;
    head.U32(0x00010000).U32(0x00010000).U32(0).U32(0x5F0F3CF5).U16(0x000B).U16(1000);
    head.U32(0).U32(0).U32(0).U32(0);
    head.U16(0).U16(static_cast<uint16_t>(-200)).U16(500).U16(700).U16(0).U16(8).U16(2).U16(0).U16(0);
    CBigEndianForm hhea;
    hhea.U32(0x00010000).U16(800).U16(static_cast<uint16_t>(-200)).U16(0).U16(600).U16(0).U16(0).U16(500);
    hhea.U16(1).U16(0).U16(0).U16(0).U16(0).U16(0).U16(0).U16(0).U16(count);
    CBigEndianForm maxp;
    maxp.U32(0x00010000).U16(count).U16(4).U16(1).U16(3).U16(1).U16(2);
    for (int i = 0; i < 6; ++i)
        maxp.U16(0);
    maxp.U16(1).U16(1);
    CBigEndianForm hmtx;
    for (uint32_t i = 0; i < count; ++i)
        hmtx.U16(600).U16(0);

    // Characters to glyphs: space 3, "A" 1, "g" 2, "e" with acute 4, the euro
    // sign 1, and (in format 12 only) a face beyond the first plane 4.
    const std::vector<std::pair<uint32_t, uint32_t>> map = {{0x20, 3}, {0x41, 1}, {0x67, 2}, {0xE9, 4}, {0x20AC, 1}};
    CBigEndianForm format4;
    const uint32_t segments = static_cast<uint32_t>(map.size() + 1);
    format4.U16(4).U16(16 + segments * 8).U16(0).U16(segments * 2).U16(8).U16(2).U16(segments * 2 - 8);
    for (const auto& [code, glyph] : map)
        format4.U16(code);
    format4.U16(0xFFFF).U16(0);
    for (const auto& [code, glyph] : map)
        format4.U16(code);
    format4.U16(0xFFFF);
    for (const auto& [code, glyph] : map)
        format4.U16((glyph - code) & 0xFFFF);
    format4.U16(1);
    for (uint32_t i = 0; i < segments; ++i)
        format4.U16(0);
    std::vector<std::pair<uint32_t, uint32_t>> wide = map;
    wide.push_back({0x1F600, 4});
    CBigEndianForm format12;
    format12.U16(12).U16(0).U32(16 + 12 * static_cast<uint32_t>(wide.size())).U32(0).U32(static_cast<uint32_t>(wide.size()));
    for (const auto& [code, glyph] : wide)
        format12.U32(code).U32(code).U32(glyph);
    CBigEndianForm cmap;
    cmap.U16(0).U16(2).U16(3).U16(1).U32(20).U16(3).U16(10).U32(20 + static_cast<uint32_t>(format4.Size()));
    cmap.Bytes(format4.Get()).Bytes(format12.Get());

    CBigEndianForm name;
    const std::vector<std::pair<uint32_t, std::string>> names = {{1, "Fuzz"}, {2, "Regular"}};
    name.U16(0).U16(static_cast<uint32_t>(names.size())).U16(6 + 12 * static_cast<uint32_t>(names.size()));
    uint32_t stringOffset = 0;
    for (const auto& [id, text] : names) {
        name.U16(3).U16(1).U16(0x409).U16(id).U16(static_cast<uint32_t>(text.size() * 2)).U16(stringOffset);
        stringOffset += static_cast<uint32_t>(text.size() * 2);
    }
    for (const auto& [id, text] : names)
        for (char c : text)
            name.U16(static_cast<uint8_t>(c));
    CBigEndianForm post;
    post.U32(0x00030000).U32(0).U16(static_cast<uint16_t>(-100)).U16(50);
    for (int i = 0; i < 5; ++i)
        post.U32(0);

    // Sorted by tag, as the table directory wants them.
    const std::vector<STable> tables = {{"cmap", cmap.Get()}, {"glyf", glyf.Get()}, {"head", head.Get()},
                                        {"hhea", hhea.Get()}, {"hmtx", hmtx.Get()}, {"loca", loca.Get()},
                                        {"maxp", maxp.Get()}, {"name", name.Get()}, {"post", post.Get()}};
    const uint32_t tableCount = static_cast<uint32_t>(tables.size());
    uint32_t power = 1, exponent = 0;
    while (power * 2 <= tableCount)
        power *= 2, ++exponent;
    CBigEndianForm face;
    face.U32(0x00010000).U16(tableCount).U16(power * 16).U16(exponent).U16(tableCount * 16 - power * 16);
    uint32_t offset = 12 + 16 * tableCount;
    for (const STable& table : tables) {
        std::vector<uint8_t> padded = table.bytes;
        padded.resize((padded.size() + 3) / 4 * 4);
        uint32_t sum = 0;
        for (size_t i = 0; i < padded.size(); i += 4)
            sum += uint32_t{padded[i]} << 24 | uint32_t{padded[i + 1]} << 16 | uint32_t{padded[i + 2]} << 8 | padded[i + 3];
        face.Text(table.tag).U32(sum).U32(offset).U32(static_cast<uint32_t>(table.bytes.size()));
        offset += static_cast<uint32_t>(padded.size());
    }
    for (const STable& table : tables)
        face.Bytes(table.bytes).PadTo(4);
    return face.Get();
}

void WriteFontFaces()
{
    Put("font_face", "five_glyphs.ttf", TrueTypeFace());
    // A bitmap face of one 8-pixel strike: the target's one-bit size asks for it.
    PutText("font_face", "strike.bdf",
            "STARTFONT 2.1\nFONT -fuzz-fixed-medium-r-normal--8-60-96-96-c-80-iso10646-1\nSIZE 6 96 96\n"
            "FONTBOUNDINGBOX 8 8 0 -1\nSTARTPROPERTIES 3\nPIXEL_SIZE 8\nFONT_ASCENT 7\nFONT_DESCENT 1\n"
            "ENDPROPERTIES\nCHARS 3\n"
            "STARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 8 8 0 -1\nBITMAP\n18\n24\n42\n7E\n42\n42\n42\n00\n"
            "ENDCHAR\n"
            "STARTCHAR space\nENCODING 32\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 1 1 0 0\nBITMAP\n00\nENDCHAR\n"
            "STARTCHAR Euro\nENCODING 8364\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 6 5 1 1\nBITMAP\n38\nFC\n40\nFC\n38\n"
            "ENDCHAR\nENDFONT\n");
}

void WriteMovieDescriptions()
{
    CXMLNodeEx movie;
    movie.SetName("movie");
    movie.SetAttribute("source", "Intro_Main.webm");
    Child(movie, "override")->SetAttribute("source", "no_device.ogv");
    std::shared_ptr<IXMLNode> pad = Child(movie, "override");
    pad->SetAttribute("device", "iPad");
    pad->SetAttribute("source", "intro_pad.ogv");
    std::shared_ptr<IXMLNode> phone = Child(movie, "OVERRIDE");
    phone->SetAttribute("device", "iphone4");
    phone->SetAttribute("source", "intro & \"phone\".webm");
    Put("movie_description", "intro.kelvomovie", Saved(movie));
}

void WriteCurvePackNames()
{
    CXMLNodeEx root;
    root.SetName("CONFIGURATION");
    Option(root, "CurvePacks", "effects.curves;Data/more.CURVES, C:\\packs\\weather.curves|x.curves.curves");
    Option(root, "WIDTH", "1024");
    Put("curve_pack_names", "packs.mesk", Saved(root));
    CXMLNodeEx spaced;
    spaced.SetName("CONFIGURATION");
    Option(spaced, "CurvePacks", " a b.curves  \"quoted\".curves ? .curves ../up.curves ");
    Put("curve_pack_names", "odd_names.mesk", Saved(spaced));
}

void WriteUserFolders()
{
    PutText("user_folders", "user-dirs.dirs",
            "# This file is written by xdg-user-dirs-update\n# If you want to change or add directories, just edit the "
            "line you're\n# interested in.\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
            "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    PutText("user_folders", "absolute_and_escaped.dirs",
            "  XDG_DESKTOP_DIR=\"/srv/Bureau\\\"s\\\\\" \t\r\nXDG_DOCUMENTS_DIR=$HOME\nXDG_DOCUMENTS_DIR=relative\n"
            "XDG_DESKTOP_DIR=\"$HOMEless\"\n");
}

void WriteSplashSettings()
{
    PutText("splash_settings", "two_pictures.json",
            "{\"splashscreen\": [\n {\"in\": \"0.5\", \"hold\": \"1.0\", \"out\": \"0.5\", \"background\": \"0:0:1:1\","
            " \"image\": \"studio.png\"},\n {\"image\": \"engine.png\", \"skippable\": \"false\"}\n]}\n");
    PutText("splash_settings", "odd_values.json",
            "{\"title\": \"Demo\", \"splashscreen\": [\n {\"in\": \"0\", \"hold\": \"0\", \"out\": \"0\"},\n"
            " {\"in\": \"soon\", \"out\": \"\", \"hold\": \"1.5s\", \"background\": \"1:1:1\"},\n"
            " {\"in\": \"-1\", \"hold\": \"1e30\", \"background\": \"0.5:0.25\", \"skippable\": \"TRUE\"},\n {}\n]}\n");
}

// Both texture information files of the build tools: a resources map and
// the used-textures list the texture manager writes from it.
void WriteUsedTextures()
{
    Fuzz::StartEngine();
    std::shared_ptr<CHierarchy> map = CHierarchy::Create(true);
    const std::shared_ptr<CHierarchyObject> root = map->CreateObjectEx("resources", "CProject_ResourcesRoot", nullptr);
    const std::shared_ptr<CHierarchyObject> textures = map->CreateObjectEx("textures", "CProject_TextureResources", root);
    for (const char* group : {"used", "unused"}) {
        const std::shared_ptr<CHierarchyObject> state = map->CreateObjectEx(group, "CProject_TextureResources", textures);
        for (const char* entry : {"Images/Tree.PNG", "ui/\xC3\x84rger & \"co\".png", "intro.kelvomovie"})
            map->CreateObjectEx(entry, "CProject_TextureResource", state);
    }
    const std::vector<uint8_t> tree = Written([&](const auto& writer) { map->SaveXmlDocument(writer); });
    map->Clear();
    Put("used_textures", "resources.meskmap", tree);

    auto files = std::make_shared<Test::CMemoryFileSystem>();
    files->File("resources.meskmap") = tree;
    MeskServices().m_FileSystem = files;
    CTextureInformationManager manager;
    manager.LoadUsedTextures("resources.meskmap");
    Put("used_textures", "usedtextures.dump", Written([&](const auto& writer) { manager.WriteUsedTextures(writer); }));
    MeskServices().m_FileSystem.reset();
}

// Compiled effect files: both header forms, emitters with and without
// curves, a curve of a kind the reader passes over.
void WriteEffectFiles()
{
    using namespace Test;
    auto bytes = [](const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); };
    SEmitterDesc fire;
    fire.m_Texture = "fx/flame.png";
    fire.m_Shape = EMITTER_SHAPE_CIRCLE;
    fire.m_Duration = -1.0f;
    fire.m_Size.m_UseCurve = true;
    fire.m_Color.m_UseCurve = true;
    SEmitterCurves curves;
    curves.size = {0x3, SplineRecord({{0.0f, 1.0f}, {1.0f, 0.0f}}) + SplineRecord({{0.0f, 0.5f}, {1.0f, 2.0f}})};
    curves.rotationSpeed = {0x1, ForeignCurveRecord(2, std::string(12, '\0'))};
    curves.colour = {0x8, SplineRecord({{0.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}})};
    SEmitterDesc smoke;
    smoke.m_Texture = "fx/smoke.png";
    smoke.m_WorldSpace = true;
    smoke.m_Shape = EMITTER_SHAPE_GENMAP;
    // The playback target reads the same files and runs them.
    for (const char* target : {"kelvoeffect", "effect_playback"}) {
        Put(target, "fire.kelvoeffect",
            bytes(EffectFile(VersionedEffectHeader(0.5f, {64.0f, 32.0f}, "maps/leaf.png"),
                             {EffectEmitter(fire, curves), EffectEmitter(smoke)})));
        Put(target, "legacy.kelvoeffect", bytes(EffectFile(LegacyEffectHeader(1.0f), {EffectEmitter(SEmitterDesc{})})));
    }
}

// An effect's editor form as the engine core saves it: a particle system of
// two emitters whose particle settings carry curves (one slot left empty),
// whole and cut inside its curve blocks.
void WriteParticleSystemFiles()
{
    std::shared_ptr<CHierarchy> map = Fuzz::NewFuzzMap();
    auto curves = std::make_shared<CCurveManager>();
    MeskServices().m_CurveManager = curves;
    EffectManagerInstance() = CEffectManager::Create();
    auto curve = [&](std::initializer_list<vec2> points) {
        std::shared_ptr<ICurve> made = curves->CreateCurve("", "", 1);
        for (const vec2& point : points)
            made->AddPoint(point);
        return made;
    };
    const std::shared_ptr<CHierarchyObject> root = map->CreateObjectEx("fire", "CParticleSystem", nullptr);
    root->OnLoad();
    for (const char* name : {"flame", "smoke"}) {
        const std::shared_ptr<CHierarchyObject> emitter = map->CreateObjectEx(name, "CEmitter2D", root);
        emitter->FindProperty("Texture", "")->SetString(std::string("fx/") + name + ".png");
        auto particle = std::dynamic_pointer_cast<CParticle2D>(map->CreateObjectEx(name, "CParticle2D", emitter));
        particle->SetResourceValues("Color", {curve({{0, 1}, {1, 0}}), nullptr, curve({{0.5f, 1}}), curve({{0, 1}})});
        particle->SetResourceValues("Rotation Speed", {curve({{0, 2}, {1, 3}})});
        particle->FindProperty("Use Curve", "Color")->SetBool(true);
        particle->FindProperty("Use Curve", "Rotation Speed")->SetBool(true);
    }
    std::vector<uint8_t> bytes;
    GetMeskInstance()->SaveParticleSystemToStream(map, std::make_shared<CMemoryStreamWriter>(&bytes));
    map->Clear();
    EffectManagerInstance().reset();
    MeskServices().m_CurveManager.reset();
    Put("particle_system", "fire.mesk_effect", bytes);
    Put("particle_system", "cut.mesk_effect", std::vector<uint8_t>(bytes.begin(), bytes.end() - 30));
}

// A player's achievements file as the achievements node writes it: the
// achievements map in its source form, whole and cut short.
void WriteAchievementsFiles()
{
    std::shared_ptr<CHierarchy> map = Fuzz::NewFuzzMap();
    const std::shared_ptr<CHierarchyObject> container = map->CreateObjectEx("Achievements", "CHierarchyObject",
                                                                            map->GetRoot());
    for (const char* name : {"Explorer", "Collector", "Gambler"})
        map->CreateObjectEx(name, "CHierarchyObject2D", container);
    const std::vector<uint8_t> file = Written([&](const auto& writer) { map->SaveXmlDocument(writer); });
    map->Clear();
    Put("achievements_file", "416E6E.ach", file);
    Put("achievements_file", "cut.ach", std::vector<uint8_t>(file.begin(), file.begin() + file.size() / 2));
}

// The sliding-block layouts: the fields' defaults, a small board typed in
// one line and a block whose shape breaks off.
void WriteSliderLayouts()
{
    PutText("slider_layouts", "default_board.txt", kDefaultSliderBoardLayout);
    PutText("slider_layouts", "default_block.txt", kDefaultSliderBlockLayout);
    PutText("slider_layouts", "small_board.txt", "XXXXX\\nX -cX\\nX|  X\\nXXXXX");
    PutText("slider_layouts", "broken_block.txt", " O\\nXX X");
}

// Maze boards typed in one line: a key before an exit, one wall, an empty
// board and every cell kind with a start read twice.
void WriteMazeBoards()
{
    PutText("maze_board", "key_and_exit.txt", "ck\\n0f");
    PutText("maze_board", "one_wall.txt", "x0\\n00");
    PutText("maze_board", "empty.txt", "");
    PutText("maze_board", "mixed.txt", "C0k0X\\n1x1.0\\nc k f\\n\\n");
}

// Mahjong levels, layers split at '|': typed and real line breaks, a
// stacked pyramid, an odd count, a short last line and a tile-less board.
void WriteMahjongLevels()
{
    PutText("mahjong_level", "square.txt", "XX\\nXX");
    PutText("mahjong_level", "pyramid.txt", "XXXX\\nXXXX\\nXXXX|.XX.\\n.XX.\\n....|....\\n.XX.\\n....");
    PutText("mahjong_level", "real_breaks.txt", "XXXXXX\nX....X\nXXXXXX");
    PutText("mahjong_level", "odd.txt", "XXX");
    PutText("mahjong_level", "short_last_line.txt", "XX\\nXX|XX\\nX");
    PutText("mahjong_level", "empty_board.txt", "..\\n..");
}

void WriteGridPushingLayouts()
{
    PutText("grid_pushing_layouts", "default_board.txt", kDefaultSokobanBoardLayout);
    PutText("grid_pushing_layouts", "default_object.txt", kDefaultSokobanObjectLayout);
    PutText("grid_pushing_layouts", "default_trap.txt", kDefaultSokobanTrapLayout);
    PutText("grid_pushing_layouts", "small_board.txt", "#####\\n#  .#\\n#####");
    PutText("grid_pushing_layouts", "broken_trap.txt", "X O\\n;c\\nXX");
}

// Texts that collection A's minigames keep in fields: picross stages with
// every row ending, one wider and taller than its board, and none; rings
// partner lists, one ending at a ring coupled to itself.
void WriteCollectionATexts()
{
    PutText("collection_a_texts", "stage.txt", "X.X#...");
    PutText("collection_a_texts", "stage_newlines.txt", "XX..\\nX..X\n.X.X");
    PutText("collection_a_texts", "stage_oversized.txt", "XXXXXXXX#XXXXXXXX#X.X.X.X.#\\n##XXX");
    PutText("collection_a_texts", "empty.txt", "");
    PutText("collection_a_texts", "partners.txt", "1;2;0.5");
    PutText("collection_a_texts", "partners_list.txt", "1;2;-0.5\\n3 ; 1;2\\n2;3;0.25");
    PutText("collection_a_texts", "partners_self.txt", "1;2;0.5\\n1;1;1");
    PutText("collection_a_texts", "rolling_board.txt", "#@._\\n.@@#\\n__..");
    PutText("collection_a_texts", "rolling_ragged.txt", "#\\n@.....\n\\\\n_");
    PutText("collection_a_texts", "relief_layout.txt", "257:256:1:0");
    PutText("collection_a_texts", "relief_hex_short.txt", "0x101:0x100:1");
    PutText("collection_a_texts", "portal_required.txt", "0:0:1\n1:0:0\n2:2\n-1:3:x");
    PutText("collection_a_texts", "portal_command.txt", "h:1:-1\nv:2:5:9\nh:1");
    PutText("collection_a_texts", "vending_sequence.txt", "12");
    PutText("collection_a_texts", "riddle_answer.txt", "CAT");
    PutText("collection_a_texts", "riddle_answer_utf8.txt", "\xc5\xbc\xc3\xb3\xc5\x82w");
    PutText("collection_a_texts", "riddle_answer_one.txt", "I");
    PutText("collection_a_texts", "gate_commands.txt", "release\ncheck\nreset");
    PutText("collection_a_texts", "gate_check.txt", "check");
    PutText("collection_a_texts", "mosaic_moves.txt", "h:4:0.7\nv:3:-1\n4:4:2\nh:-1:1\nv:5:1e30");
}

// Texts that collection B's minigames keep in fields: button states with
// negative, huge and empty pieces, and none; battery item tags; ball-drop
// boards with stacked balls, empty rows, real and typed line breaks and stray
// backslashes.
void WriteCollectionBTexts()
{
    PutText("collection_b_texts", "reset_state.txt", "1|0|1|1");
    PutText("collection_b_texts", "reset_state_signed.txt", "-1|4294967295|99999999999|x|");
    PutText("collection_b_texts", "reset_state_bars.txt", "||0||");
    PutText("collection_b_texts", "empty.txt", "");
    PutText("collection_b_texts", "claw_commands.txt", "moveright\nmovedown\nrelease\nrelease");
    PutText("collection_b_texts", "claw_release.txt", "release");
    PutText("collection_b_texts", "claw_odd_commands.txt", "Release\nrelease \nmoveleft\nmoveup\n\nmovedown\r\n");
    PutText("collection_b_texts", "battery_red.txt", "2:255:0:0");
    PutText("collection_b_texts", "battery_blue.txt", "3:0:0:255");
    PutText("collection_b_texts", "battery_three_parts.txt", "2:255:0");
    PutText("collection_b_texts", "battery_hex.txt", "0x10:0:0:0");
    PutText("collection_b_texts", "battery_empty_part.txt", "2::0:0:extra");
    PutText("collection_b_texts", "battery_overflow.txt", "99999999999:-1:300:0x");
    PutText("collection_b_texts", "ball_drop.txt", "#@#\\n##_\\n#__");
    PutText("collection_b_texts", "ball_drop_stacked.txt", "@@_\\n@__\\n___\\n\\n");
    PutText("collection_b_texts", "ball_drop_escapes.txt", "#\\\\@\r\n_@x\\t\\");
}

// Cloth wave tables: the two tables a fresh wave cloth carries, as its
// properties give them, and tables of several groups, odd separators and
// numbers that are no numbers.
void WriteClothWaveTables()
{
    auto cloth = std::make_shared<CCloth2D>();
    const std::pair<const char*, const char*> defaults[] = {{"Points DescriptionRelative", "relative.txt"},
                                                            {"Points Description", "absolute.txt"}};
    for (const auto& [field, file] : defaults) {
        std::string text;
        if (const std::shared_ptr<IProperty> property = cloth->FindProperty(field, ""))
            property->GetString(text);
        PutText("cloth_wave_table", file, text);
    }
    PutText("cloth_wave_table", "groups.txt",
            "100, 50\n10,20; 5; 2; 0.5; 3; 1; 0.25; 7; 1.5\n\n0,0;0;0\n300,200;1;1;1;1;1;1;2;2;2;2;2;2\n");
    PutText("cloth_wave_table", "odd_numbers.txt", "1e400, -1e400;nan;inf;0x1p3;  ,,;;\n\\n 12abc, 7e-50; -0\n");
}

// A relief puzzle's saved arrangements: solved, swapped, hexadecimal, and
// ones the reader refuses (a part short, a cell outside, a cell twice).
void WriteReliefSaveStrings()
{
    PutText("relief_save_string", "solved_2x2.txt", FormatReliefSaveString({{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    PutText("relief_save_string", "swapped_4x3.txt",
            FormatReliefSaveString({{1, 0}, {0, 0}, {3, 0}, {2, 0}, {1, 1}, {0, 1},
                                    {3, 1}, {2, 1}, {1, 2}, {0, 2}, {3, 2}, {2, 2}}));
    PutText("relief_save_string", "hex.txt", "0x101:0x100:1:0");
    PutText("relief_save_string", "short.txt", "0:1:256");
    PutText("relief_save_string", "outside.txt", "0:1:256:9999");
    PutText("relief_save_string", "twice.txt", "0:0:256:257");
}

// The demo game's content as its save package: its maps read from the
// demo's files and saved as leaving the content saves them.
void WriteSavedGame()
{
    const std::filesystem::path demo = g_Root.parent_path().parent_path() / "demo" / "Game";
    std::vector<uint8_t> save;
    {
        Fuzz::CFuzzSavedGame game(demo);
        save = game.MakeSave();
    }
    if (save.empty()) {
        std::fprintf(stderr, "no save of the demo's content from %s\n", demo.string().c_str());
        return;
    }
    Put("save_restore", "demo_content.mes", save);
}

// Every class that can have objects, with the default values of its stored
// fields as their own writers write them (a flag as one byte).
void WriteClassStates()
{
    Fuzz::StartEngine();
    for (const auto& record : CRTTISystem::Get()->GetRegisteredTypes()) {
        auto type = std::dynamic_pointer_cast<CClassTypeInfo>(record);
        if (!type || type->IsAbstract() || (type->GetClassFlags() & CLASS_FLAG_NO_INSTANCES))
            continue;
        const std::string name = type->GetName();
        const MESK_GUID id = NewGuid();
        std::shared_ptr<CRttiClass> object = type->CreateInstance(&id, &name);
        if (!object)
            continue;
        CMemoryStreamWriter values;
        values.Write(name.c_str(), static_cast<uint32_t>(name.size() + 1));
        for (int i = 0; i < type->GetStoredFieldCount(); ++i) {
            const std::shared_ptr<CClassField> field = type->GetStoredFieldAt(i);
            if (!field)
                continue;
            if (field->GetFlags() & FIELD_FLAG_BIT) {
                const void* state = field->GetValuePtr(object.get());
                const uint8_t byte = state && *static_cast<const bool*>(state) ? 1 : 0;
                values.Write(&byte, 1);
                continue;
            }
            field->WriteBinary(object.get(), values);
        }
        // The input opens with the class name, so the file is named by a
        // stable hash of it: short, and the same at every rewrite.
        char file[32];
        std::snprintf(file, sizeof(file), "class-%08x.bin", static_cast<unsigned>(HashString(name.c_str(), true)));
        Put("class_state", file, values.GetData());
    }
}

// Image descriptions as the engine's XML writer writes them: a looped walk
// of four frames over two images with cross-fades, and a single slow frame.
void WriteStopMotionFiles()
{
    CXMLNodeEx walk;
    walk.SetName("animatedimage");
    walk.SetAttribute("fps", "12");
    walk.SetAttribute("blendframes", "1");
    walk.SetAttribute("width", "64");
    walk.SetAttribute("height", "32");
    for (int i = 0; i < 4; ++i) {
        std::shared_ptr<IXMLNode> frame = Child(walk, "frame");
        frame->SetAttribute("source", i % 2 ? "walk_b.png" : "walk_a.png");
        frame->SetAttribute("left", i < 2 ? "0" : "0.5");
        frame->SetAttribute("right", i < 2 ? "0.5" : "1");
        frame->SetAttribute("dx", std::to_string(i * 2));
    }
    Put("stop_motion_playback", "walk.meskimage", Saved(walk));
    CXMLNodeEx still;
    still.SetName("animatedimage");
    still.SetAttribute("fps", "0.5");
    still.SetAttribute("randomstart", "1");
    Child(still, "frame")->SetAttribute("source", "still.png");
    Put("stop_motion_playback", "still.meskimage", Saved(still));
}

// The sound decoders' kept files behind the option byte of the sound buffer
// target: as they are, and asked to stream and loop at double pitch.
void WriteSoundBufferFiles()
{
    const std::pair<const char*, uint8_t> kinds[] = {{"wave_decoder", 0}, {"vorbis_decoder", 1}, {"caf_decoder", 2}};
    for (const auto& [folder, kind] : kinds) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(g_Root / folder, error)) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            for (const uint8_t options : {uint8_t(kind), uint8_t(kind | 4 | 8 | 16)}) {
                std::vector<uint8_t> bytes{options};
                bytes.insert(bytes.end(), file.begin(), file.end());
                Put("sound_buffer", entry.path().stem().string() + (options & 4 ? "_streamed_looped" : "") + ".bin",
                    bytes);
            }
        }
    }
}

// A source map of an older editor: an inventory slot, a highlight and a
// gesture tutorial written by the engine, then given the properties the older
// editors wrote in their place.
void WriteLegacyPropertyMaps()
{
    std::shared_ptr<CHierarchy> map = Fuzz::NewFuzzMap();
    const std::shared_ptr<CHierarchyObject> root = map->GetRoot();
    map->CreateObjectEx("Slot", "CInventorySlot", root);
    map->CreateObjectEx("Glow", "CHighLight", root);
    map->CreateObjectEx("Swipe", "CGestureTutorialObject", root);
    std::vector<uint8_t> written;
    map->SaveXmlDocument(std::make_shared<CMemoryStreamWriter>(&written));
    map->Clear();
    CXMLNodeEx document;
    document.Load(std::make_shared<CMemoryStreamReader>(&written), 0);
    const std::pair<const char*, std::vector<std::pair<const char*, const char*>>> legacy[] = {
        {"CInventorySlot", {{"Counter margin", "12"}}},
        {"CHighLight",
         {{"Text", "HINT_TEXT"}, {"HL font", "label"}, {"Line spacing", "1.5"}, {"Text position", "341:231"},
          {"Text width", "450"}}},
        {"CGestureTutorialObject", {{"Gesturename", "3"}}},
    };
    const std::function<void(IXMLNode&)> visit = [&](IXMLNode& element) {
        for (const auto& [className, properties] : legacy) {
            if (!element.IsNamed("OBJECT") || element.GetAttribute("CLASSNAME") != std::string(className))
                continue;
            std::shared_ptr<IXMLNode> schema;
            for (int i = 0; i < element.GetChildCount() && !schema; ++i)
                if (element.GetChild(i)->IsNamed("SCHEMA"))
                    schema = element.GetChild(i);
            if (!schema)
                schema = Child(element, "SCHEMA");
            for (const auto& [name, text] : properties) {
                std::shared_ptr<IXMLNode> property = Child(*schema, "PROPERTY");
                property->SetAttribute("NAME", name);
                property->SetText(text);
            }
        }
        for (int i = 0; i < element.GetChildCount(); ++i)
            visit(*element.GetChild(i));
    };
    visit(document);
    Put("legacy_properties", "old_editor.meskmap", Saved(document));
}

} // namespace
} // namespace Kelvo

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    Kelvo::g_Root = std::filesystem::absolute(argv[1]);
    Kelvo::WriteXml();
    Kelvo::WriteConfig();
    Kelvo::WriteGameJson();
    Kelvo::WriteLoadInfo();
    Kelvo::WriteSpreadsheets();
    Kelvo::WriteCurves();
    Kelvo::WriteLz4();
    Kelvo::WritePackages();
    Kelvo::WriteMaps();
    Kelvo::WriteJigsawMap();
    Kelvo::WriteUnknownNameMaps();
    Kelvo::WriteStoredObjects();
    Kelvo::WriteTextures();
    Kelvo::WriteTrackKeys();
    Kelvo::WriteImageFiles();
    Kelvo::WriteGlyphDescs();
    Kelvo::WriteLipsyncFiles();
    Kelvo::WriteProfileFiles();
    Kelvo::WriteStbImages();
    Kelvo::WriteTextureLoaderFiles();
    Kelvo::WriteFontFaces();
    Kelvo::WriteMovieDescriptions();
    Kelvo::WriteCurvePackNames();
    Kelvo::WriteUserFolders();
    Kelvo::WriteSplashSettings();
    Kelvo::WriteUsedTextures();
    Kelvo::WriteEffectFiles();
    Kelvo::WriteParticleSystemFiles();
    Kelvo::WriteAchievementsFiles();
    Kelvo::WriteSliderLayouts();
    Kelvo::WriteMazeBoards();
    Kelvo::WriteMahjongLevels();
    Kelvo::WriteGridPushingLayouts();
    Kelvo::WriteCollectionATexts();
    Kelvo::WriteCollectionBTexts();
    Kelvo::WriteClothWaveTables();
    Kelvo::WriteReliefSaveStrings();
    Kelvo::WriteSavedGame();
    Kelvo::WriteClassStates();
    Kelvo::WriteStopMotionFiles();
    Kelvo::WriteSoundBufferFiles();
    Kelvo::WriteLegacyPropertyMaps();
    return 0;
}
