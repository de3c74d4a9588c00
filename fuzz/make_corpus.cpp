// Writes the fuzzers' seed inputs with the engine's own writers, one folder
// per target: make_corpus <corpus folder>. Readers without a writer in the
// engine get their form built field by field here. Hand-made reproducers of
// fixed faults live beside these files and are not written by this program.
#include "core/base/Compression.h"
#include "core/engine/Curve.h"
#include "core/engine/Spreadsheet.h"
#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/PackageCreator.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/ChunkWriter.h"
#include "core/reflection/GuidUtils.h"
#include "core/reflection/RTTISystem.h"
#include "core/reflection/RttiClass.h"
#include "fuzz/FuzzEngine.h"
#include "game/project/profiles/Profile.h"
#include "game/project/profiles/ProfileDocuments.h"
#include "core/filesystem/MemoryStream.h"
#include "newrenderer/Source/TextureFiles/EngineTexture.h"
#include "scenario/TrackData.h"
#include "tests/graphics/GlyphDescBytes.h"
#include "tests/newrenderer/Source/TextureFiles/TextureFileBuilders.h"
#include "tests/resources/atlas/AtlasFileWriter.h"
#include "tests/resources/images/DdsBmpWriters.h"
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

void PutFile(const std::string& target, const std::string& name, const std::filesystem::path& written)
{
    std::ifstream in(written, std::ios::binary);
    Put(target, name, std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    std::filesystem::remove(written);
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

// A map of the engine's own classes in its three stored forms. The first
// object's name needs escaping and has a sibling after it.
void WriteMaps()
{
    std::shared_ptr<CHierarchy> map = Fuzz::NewFuzzMap();
    const std::shared_ptr<CHierarchyObject> root = map->GetRoot();
    std::shared_ptr<CHierarchyObject> first = map->CreateObjectEx("a<b", "CHierarchyObject2D", root);
    map->CreateObjectEx("inner", "CHierarchyObject", first);
    map->CreateObjectEx("after", "CHierarchyObject2D", root);

    std::vector<uint8_t> source = Written([&](const auto& writer) { map->SaveXmlDocument(writer); });
    Put("map_source", "level.meskmap", source);
    Put("map_compiled", "level.meskbin", Written([&](const auto& writer) { map->SaveBinary(writer); }));
    Put("map_subtree", "level.subtree", Written([&](const auto& writer) { map->SaveSubtreeStream(writer, root); }));
    Put("map_subtree", "first.subtree", Written([&](const auto& writer) { map->SaveSubtreeStream(writer, first); }));
    map->Clear();

    // The same text with the name left unescaped, as written before names
    // were escaped.
    std::string text(source.begin(), source.end());
    for (size_t at = text.find("a&lt;b"); at != std::string::npos; at = text.find("a&lt;b", at))
        text.replace(at, 6, "a<b");
    PutText("map_source", "unescaped_name.meskmap", text);
}

// Objects of a few engine classes with default values, each in the three
// stored forms, behind the class name and the form's byte.
void WriteStoredObjects()
{
    Fuzz::StartEngine();
    for (const char* name : {"CHierarchyObject", "CHierarchyObject2D", "CHierarchyRoot"}) {
        std::shared_ptr<CClassTypeInfo> type = FindClassByName(name);
        const MESK_GUID id = NewGuid();
        const std::string objectName = name;
        std::shared_ptr<CRttiClass> object = type ? type->CreateInstance(&id, &objectName) : nullptr;
        if (!object) {
            std::fprintf(stderr, "no object of %s\n", name);
            continue;
        }
        const std::string prefix = objectName + std::string(1, '\0');
        const auto put = [&](uint8_t form, const char* suffix, const std::vector<uint8_t>& stored) {
            std::vector<uint8_t> bytes(prefix.begin(), prefix.end());
            bytes.push_back(form);
            bytes.insert(bytes.end(), stored.begin(), stored.end());
            Put("stored_object", objectName + suffix, bytes);
        };
        auto compiled = std::make_shared<CMemoryStreamWriter>();
        CChunkWriter chunks;
        if (chunks.Begin(compiled) && object->SaveBinary(chunks) && chunks.Finish())
            put(0, ".compiled", compiled->GetData());
        CMemoryStreamWriter stream;
        uint32_t written = 0;
        if (object->SaveStream(stream, written))
            put(1, ".stream", stream.GetData());
        CXMLNodeEx element;
        element.SetName("OBJECT");
        if (object->SaveXml(element))
            put(2, ".xml", Saved(element));
    }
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
    Kelvo::WriteStoredObjects();
    Kelvo::WriteTextures();
    Kelvo::WriteTrackKeys();
    Kelvo::WriteImageFiles();
    Kelvo::WriteGlyphDescs();
    Kelvo::WriteLipsyncFiles();
    Kelvo::WriteProfileFiles();
    return 0;
}
