// What a map load cannot use is told to the map's author: an object whose
// class exists nowhere (with what went with it), a field its class does not
// take and an event that gives no trigger, one line each naming the file, the
// object and the name, from the source and the compiled form alike. The
// demo's maps and old field names that classes still take tell nothing.
#include "core/filesystem/MemoryStream.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/MapFileSupport.h"
#include "core/reflection/ChunkWriter.h"
#include "core/reflection/ClassField.h"
#include "tests/game/DemoCopySupport.h"
#include "tests/game/DemoMapWriter.h"
#include "tests/support/CompiledDictionaryNames.h"

namespace Kelvo::Test {
namespace {

// The words every line of these kinds holds.
const std::vector<std::string> kToldKinds = {"which does not exist", "has no field", "has no event"};

// The text with every "from" replaced.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class MapUnreadNames : public DemoCopyTest
{
protected:
    // The compiled form of a map's source, as the engine writes it.
    static std::string CompiledFrom(const std::string& source)
    {
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(true);
        map->LoadSourceDocument(
            ReadXmlDocument(std::make_shared<CMemoryStreamReader>(source.data(), static_cast<uint32_t>(source.size()),
                                                                  "source")),
            nullptr);
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(map->SaveBinary(std::make_shared<CMemoryStreamWriter>(&bytes)));
        map->Clear();
        return std::string(bytes.begin(), bytes.end());
    }

    // The program started again, so that its file system finds the files written meanwhile.
    void Restart()
    {
        EndProgram();
        DestroyMeskEngine();
        StartProgram();
        ASSERT_TRUE(Project());
    }

    // The map of the game's data loaded as the game loads it; the lines it logged.
    std::vector<std::string> LoadLines(const std::string& name)
    {
        const size_t before = m_Log.size();
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
        map->LoadMapEx(name, true);
        m_Found.clear();
        for (const char* path : {"Sign", "Text", "Box", "Slot"})
            if (map->FindObjectByPath(path))
                m_Found.push_back(path);
        m_Insertable = 0;
        if (std::shared_ptr<CHierarchyObject> box = map->FindObjectByPath("Box"))
            if (std::shared_ptr<CClassField> list = box->GetTypeInfo()->FindField("Insertable Items"))
                m_Insertable = list->GetElementCount(box.get());
        map->Clear();
        return std::vector<std::string>(m_Log.begin() + static_cast<std::ptrdiff_t>(before), m_Log.end());
    }

    static std::vector<std::string> Told(const std::vector<std::string>& lines)
    {
        std::vector<std::string> told;
        for (const std::string& line : lines)
            for (const std::string& kind : kToldKinds)
                if (line.find(kind) != std::string::npos)
                    told.push_back(line);
        return told;
    }

    static size_t CountWith(const std::vector<std::string>& lines, const std::vector<std::string>& parts)
    {
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return std::all_of(parts.begin(), parts.end(),
                               [&](const std::string& part) { return line.find(part) != std::string::npos; });
        }));
    }

    // A sign with its over frame and a label whose event shows the frame,
    // written right; the test misspells them afterwards.
    std::string RightMap()
    {
        CDemoMapWriter writer("typos.meskmap");
        writer.Add("", "Typos", "CHierarchyRoot");
        writer.Add("Typos", "Sign", "CHierarchySwitcher");
        writer.Add("Typos/Sign", "Over", "CFrame");
        writer.Add("Typos", "Text", "CLabel");
        writer.Set("Typos/Text", "Caption", "MENU_WELCOME");
        writer.Set("Typos/Text", "Width", "300");
        writer.Connect("Typos/Text", "OnMouseEnter", "Typos/Sign/Over", "Show");
        const std::string text = writer.Save();
        EXPECT_EQ(writer.Error(), "");
        return text;
    }

    std::vector<std::string> m_Found;
    int m_Insertable = 0;
};

TEST_F(MapUnreadNames, AMisspeltClassFieldAndEventAreToldOnceEachInBothForms)
{
    StartProgram();
    ASSERT_TRUE(Project());
    const std::string right = RightMap();
    ASSERT_NE(right.find("NAME=\"Caption\""), std::string::npos);
    ASSERT_NE(right.find("name=\"OnMouseEnter\""), std::string::npos);

    // Source form: the field given twice is still told once.
    std::string source = Replaced(right, "\"CHierarchySwitcher\"", "\"CHierarchySwitchr\"");
    source = Replaced(source, "NAME=\"Caption\">MENU_WELCOME</PROPERTY>",
                      "NAME=\"Captoin\">MENU_WELCOME</PROPERTY><PROPERTY NAME=\"Captoin\">X</PROPERTY>");
    source = Replaced(source, "name=\"OnMouseEnter\"", "name=\"OnMouseEntr\"");
    m_GameFolder.Write("Game/typos.meskmap", source);
    // Compiled form: the right map compiled, its dictionary misspelt.
    m_GameFolder.Write("Game/right.meskmap", right);
    m_GameFolder.Write("Game/right_compiled.meskbin", CompiledFrom(right));
    std::string compiled = CompiledFrom(right);
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"CHierarchySwitcher", "CHierarchySwitchr"},
                                   {"Caption", "Captoin"},
                                   {"OnMouseEnter", "OnMouseEntr"}}) {
        const std::string renamed = RenamedInDictionary(compiled, from, to);
        EXPECT_NE(renamed, compiled) << "the dictionary names " << from;
        compiled = renamed;
    }
    m_GameFolder.Write("Game/typos_compiled.meskbin", compiled);
    ASSERT_NO_FATAL_FAILURE(Restart());

    for (const char* file : {"typos.meskmap", "typos_compiled.meskbin"}) {
        SCOPED_TRACE(file);
        const std::string name = Replaced(file, ".meskbin", ".meskmap");
        // The loaded root takes the map's name.
        const std::string root = name.substr(0, name.size() - 8);
        const std::vector<std::string> lines = LoadLines(name);
        EXPECT_EQ(m_Found, (std::vector<std::string>{"Text"})) << "the sign is skipped, the label loaded";
        EXPECT_EQ(Told(lines).size(), 3u) << ::testing::PrintToString(lines);
        EXPECT_EQ(CountWith(lines, {"Map " + std::string(file) + ":", "\"" + root + ".Sign\"",
                                    "\"CHierarchySwitchr\"", "1 object under it"}),
                  1u)
            << ::testing::PrintToString(lines);
        EXPECT_EQ(CountWith(lines, {"Map " + std::string(file) + ":", "\"" + root + ".Text\"", "\"CLabel\"",
                                    "field \"Captoin\""}),
                  1u)
            << ::testing::PrintToString(lines);
        EXPECT_EQ(CountWith(lines, {"Map " + std::string(file) + ":", "\"" + root + ".Text\"", "\"CLabel\"",
                                    "event \"OnMouseEntr\""}),
                  1u)
            << ::testing::PrintToString(lines);
    }
    // Written right, either form tells nothing.
    EXPECT_EQ(Told(LoadLines("right.meskmap")), std::vector<std::string>{});
    EXPECT_EQ(Told(LoadLines("right_compiled.meskmap")), std::vector<std::string>{});
}

TEST_F(MapUnreadNames, TheDemosMapsAndOldFieldNamesClassesStillTakeTellNothing)
{
    StartProgram();
    ASSERT_TRUE(Project());
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(m_Root))
        if (entry.path().extension() == ".meskmap" || entry.path().extension() == ".meskproject")
            files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 10u);

    // A box and a slot given the names their classes took before.
    CDemoMapWriter writer("typos.meskmap");
    writer.Add("", "Typos", "CHierarchyRoot");
    writer.Add("Typos", "Box", "CItemBox");
    writer.Set("Typos/Box", "Width", "10");
    writer.Add("Typos", "Slot", "CInventorySlot");
    writer.Set("Typos/Slot", "Width", "10");
    std::string old = writer.Save();
    ASSERT_EQ(writer.Error(), "");
    std::string insertable;
    for (int slot = 1; slot <= 8; ++slot)
        insertable += "<PROPERTY NAME=\"Insertable Item " + std::to_string(slot) + "\">" +
                      DemoObjectIdText("typos.meskmap", "Typos/Slot") + "</PROPERTY>";
    const size_t box = old.find("<PROPERTY NAME=\"Width\">10</PROPERTY>");
    ASSERT_NE(box, std::string::npos);
    old.insert(box, insertable);
    const size_t slot = old.find("<PROPERTY NAME=\"Width\">10</PROPERTY>", old.find("NAME=\"Slot\""));
    ASSERT_NE(slot, std::string::npos);
    old.insert(slot, "<PROPERTY NAME=\"Counter margin\">12</PROPERTY>");
    m_GameFolder.Write("Game/old_names.meskmap", old);
    files.push_back("old_names.meskmap");
    // Each map's compiled form beside it, under a name of its own.
    for (const std::string& file : files)
        if (file.ends_with(".meskmap"))
            m_GameFolder.Write("Game/" + file.substr(0, file.size() - 8) + "_compiled.meskbin",
                               CompiledFrom(TempFolder::Read(m_Root + "/" + file)));
    ASSERT_NO_FATAL_FAILURE(Restart());

    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        EXPECT_EQ(Told(LoadLines(file)), std::vector<std::string>{});
        if (file.ends_with(".meskmap")) {
            EXPECT_EQ(Told(LoadLines(file.substr(0, file.size() - 8) + "_compiled.meskmap")), std::vector<std::string>{});
        }
    }
    // The last load, the old names' compiled form, holds what they gave.
    EXPECT_EQ(m_Found, (std::vector<std::string>{"Box", "Slot"}));
    EXPECT_EQ(m_Insertable, 8);
}

} // namespace
} // namespace Kelvo::Test
