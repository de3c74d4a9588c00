#include "core/filesystem/ByteOrder.h"
#include "core/filesystem/PackageChecksum.h"
#include "core/filesystem/PackageCreator.h"
#include "core/filesystem/PackageLoader.h"
#include "core/filesystem/FileStream.h"
#include "core/filesystem/StreamReaderPackage.h"
#include "core/base/Log.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Kelvo {
namespace {

std::string Pattern(size_t size, char seed)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(seed + i * 7 + i / 251);
    return bytes;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

uint32_t WordAt(const std::string& bytes, size_t offset)
{
    return LoadLittleEndian<uint32_t>(reinterpret_cast<const uint8_t*>(bytes.data()) + offset);
}

std::shared_ptr<IStreamReader> OpenSource(const std::string& path)
{
    auto reader = std::make_shared<CStreamReader>(path);
    return reader->Open() ? reader : nullptr;
}

std::string ReadEntry(const FileMap& map, const std::string& name)
{
    const SFileMapEntry& entry = map.at(name);
    CStreamReaderPackage stream(entry.package, name, entry.offset, entry.size);
    std::string bytes(entry.size, '\0');
    bytes.resize(static_cast<size_t>(std::max(0, stream.Read(bytes.data(), static_cast<int>(bytes.size())))));
    return bytes;
}

class PackageTest : public ::testing::TestWithParam<EPackageMode>
{
protected:
    EPackageMode Mode() const { return GetParam(); }

    // Source files on disk, named as given.
    std::string Source(const std::string& name, const std::string& bytes) { return m_Folder.Write("src/" + name, bytes); }

    // Writes an indexed package of the named files; returns its path without extension.
    std::string WriteIndexed(const std::string& package, const std::vector<std::pair<std::string, std::string>>& files)
    {
        CPackageCreator creator(Mode());
        for (const auto& [name, bytes] : files) {
            auto info = std::make_shared<CPackageFileInfo>();
            info->m_SourcePath = Source(name, bytes);
            info->m_Record.name = name;
            info->m_Record.size = static_cast<uint32_t>(bytes.size());
            creator.AddEntry(info);
        }
        const std::string path = m_Folder / package;
        EXPECT_TRUE(creator.WriteIndexed(path + kPackageExtension));
        return path;
    }

    std::string WriteStreamed(const std::string& package, const std::vector<std::pair<std::string, std::string>>& files)
    {
        const std::string path = m_Folder / package;
        CPackageCreator creator(Mode(), path + kPackageExtension);
        for (const auto& [name, bytes] : files)
            EXPECT_TRUE(creator.AddFile(OpenSource(Source(name, bytes))));
        EXPECT_TRUE(creator.Finish());
        return path;
    }

    bool Mount(const std::string& path, FileMap& map, bool check = false)
    {
        auto loader = std::make_shared<CPackageLoader>(path, Mode());
        return loader->Load(map, check);
    }

    bool CheckTrailer(const std::string& path)
    {
        CStreamReader reader(path + kPackageExtension);
        return reader.Open() && CheckPackageTrailer(reader, Mode());
    }

    Kelvo::Test::TempFolder m_Folder;
};

TEST_P(PackageTest, IndexedLayoutArithmetic)
{
    const std::string a = Pattern(10, 'a'), b = Pattern(20, 'b');
    const std::string bytes = ReadFile(WriteIndexed("idx", {{"a.bin", a}, {"b.bin", b}}) + kPackageExtension);
    ASSERT_EQ(bytes.size(), 834u);
    std::string plain = bytes.substr(0, 826);
    ScramblePackageBytes(Mode(), plain.data(), plain.size());
    EXPECT_EQ(WordAt(plain, 8), 2u);
    EXPECT_EQ(plain.substr(268, 6), std::string("a.bin\0", 6));
    EXPECT_EQ(WordAt(plain, 268 + 256), 796u);
    EXPECT_EQ(WordAt(plain, 268 + 260), 10u);
    EXPECT_EQ(WordAt(plain, 532 + 256), 806u);
    EXPECT_EQ(WordAt(plain, 532 + 260), 20u);
    EXPECT_EQ(plain.substr(796, 10), a);
    EXPECT_EQ(plain.substr(806, 20), b);
}

TEST_P(PackageTest, StreamedLayoutArithmetic)
{
    const std::string data = Pattern(5, 'x');
    const std::string bytes = ReadFile(WriteStreamed("str", {{"one.txt", data}}) + kPackageExtension);
    ASSERT_EQ(bytes.size(), 545u);
    std::string plain = bytes.substr(0, 537);
    ScramblePackageBytes(Mode(), plain.data(), plain.size());
    EXPECT_EQ(WordAt(plain, 8), 0u);
    EXPECT_EQ(plain.substr(268, 8), std::string("one.txt\0", 8));
    EXPECT_EQ(WordAt(plain, 268 + 256), 532u);
    EXPECT_EQ(plain.substr(532, 5), data);
}

TEST_P(PackageTest, TrailerMatchesTheMode)
{
    const std::string bytes = ReadFile(WriteStreamed("t", {{"one.txt", "hello"}}) + kPackageExtension);
    if (Mode() == EPackageMode::Plain) {
        EXPECT_EQ(WordAt(bytes, bytes.size() - 8), kPackageMarker1);
        EXPECT_EQ(WordAt(bytes, bytes.size() - 4), kPackageMarker2);
    } else {
        PackageChecksum check;
        check.Reset(WordAt(bytes, bytes.size() - 4));
        check.Update(bytes.data(), bytes.size() - 8);
        EXPECT_EQ(WordAt(bytes, bytes.size() - 8), check.GetValue());
        EXPECT_LE(WordAt(bytes, bytes.size() - 4), 19u);
    }
    EXPECT_TRUE(CheckTrailer(m_Folder / "t"));
}

TEST_P(PackageTest, BothLayoutsMountAndReadBack)
{
    const std::vector<std::pair<std::string, std::string>> files = {
        {"a.png", Pattern(10, 'a')}, {"B.Txt", Pattern(1000, 'b')}, {"c", "x"}};
    for (const std::string& path : {WriteIndexed("idx", files), WriteStreamed("str", files)}) {
        SCOPED_TRACE(path);
        FileMap map;
        ASSERT_TRUE(Mount(path, map, true));
        ASSERT_EQ(map.size(), files.size());
        for (const auto& [name, bytes] : files) {
            EXPECT_EQ(map.at(name).location, name);
            EXPECT_EQ(map.at(name).size, bytes.size());
            EXPECT_EQ(ReadEntry(map, name), bytes);
        }
        EXPECT_EQ(map.count("b.txt"), 1u); // case ignored
    }
}

TEST_P(PackageTest, NameFillingTheWholeFieldReadsBackWhole)
{
    // The source file is named differently: no disk allows 256-byte names.
    const std::string name(256, 'n');
    CPackageCreator creator(Mode());
    auto info = std::make_shared<CPackageFileInfo>();
    info->m_SourcePath = Source("long", "long name");
    info->m_Record = {name, 0, 9};
    creator.AddEntry(info);
    ASSERT_TRUE(creator.WriteIndexed(m_Folder / "long.mes"));
    FileMap map;
    ASSERT_TRUE(Mount(m_Folder / "long", map, true));
    ASSERT_EQ(map.count(name), 1u);
    EXPECT_EQ(ReadEntry(map, name), "long name");
}

TEST_P(PackageTest, LaterPackagesAndRecordsWin)
{
    const std::string first = WriteIndexed("first", {{"same.txt", "first"}, {"only.txt", "1"}});
    const std::string second = WriteStreamed("second", {{"same.txt", "second"}, {"SAME.TXT", "third"}});
    FileMap map;
    ASSERT_TRUE(Mount(first, map));
    ASSERT_TRUE(Mount(second, map));
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.begin()->first, "only.txt");
    EXPECT_EQ(ReadEntry(map, "same.txt"), "third");
    EXPECT_EQ(map.find("same.txt")->first, "SAME.TXT");
}

TEST_P(PackageTest, EntryStreamsShareThePackageFile)
{
    const std::string a = Pattern(300000, 'a'), b = Pattern(5000, 'b');
    FileMap map;
    ASSERT_TRUE(Mount(WriteIndexed("p", {{"a", a}, {"b", b}}), map));
    const SFileMapEntry& ea = map.at("a");
    const SFileMapEntry& eb = map.at("b");

    // A large entry comes whole from one call.
    {
        CStreamReaderPackage whole(ea.package, "a", ea.offset, ea.size);
        std::string out(400000, '\0');
        EXPECT_EQ(whole.Read(out.data(), static_cast<int>(out.size())), 300000);
        EXPECT_EQ(out.substr(0, 300000), a);
        EXPECT_TRUE(whole.IsEof());
        EXPECT_EQ(whole.Read(out.data(), 1), 0);
    }

    // Alternating reads of two streams give each its own bytes.
    CStreamReaderPackage sa(ea.package, "a", ea.offset, ea.size);
    CStreamReaderPackage sb(eb.package, "b", eb.offset, eb.size);
    std::string ra, rb;
    char chunk[333];
    for (int i = 0; i < 20; ++i) {
        ra.append(chunk, static_cast<size_t>(sa.Read(chunk, sizeof(chunk))));
        rb.append(chunk, static_cast<size_t>(sb.Read(chunk, sizeof(chunk))));
    }
    EXPECT_EQ(ra, a.substr(0, ra.size()));
    EXPECT_EQ(rb, b.substr(0, rb.size()));
    EXPECT_EQ(rb.size(), b.size());
    EXPECT_EQ(sb.GetPosition(), 5000u);

    // Moves are relative to the entry and never let a read pass its end.
    sb.Seek(4990);
    EXPECT_EQ(sb.Read(chunk, sizeof(chunk)), 10);
    EXPECT_EQ(std::string(chunk, 10), b.substr(4990));
    sb.Skip(100);
    EXPECT_EQ(sb.Read(chunk, sizeof(chunk)), 0);
    sb.Seek(0);
    sb.Skip(-1);
    EXPECT_EQ(sb.Read(chunk, sizeof(chunk)), 0); // before the entry
    sa.Seek(0);
    int32_t word = 0;
    EXPECT_EQ(sa.ReadInt(word), 4);
    EXPECT_EQ(static_cast<uint32_t>(word), LoadLittleEndian<uint32_t>(reinterpret_cast<const uint8_t*>(a.data())));
    EXPECT_EQ(sa.GetSize(), 300000u);
    EXPECT_EQ(sa.GetName(), "a");
}

TEST_P(PackageTest, ChangedByteFailsOnlyTheScrambledCheck)
{
    const std::string path = WriteIndexed("c", {{"a.bin", Pattern(100, 'a')}});
    std::string bytes = ReadFile(path + kPackageExtension);
    bytes[600] ^= 0x10;
    WriteFile(path + kPackageExtension, bytes);
    EXPECT_EQ(CheckTrailer(path), Mode() == EPackageMode::Plain);
    FileMap map;
    EXPECT_EQ(Mount(path, map, true), Mode() == EPackageMode::Plain);
    EXPECT_TRUE(Mount(path, map, false));

    // A changed trailer word fails both; a plain package then does not mount at all.
    bytes = ReadFile(path + kPackageExtension);
    bytes[bytes.size() - 8] ^= 0x01;
    WriteFile(path + kPackageExtension, bytes);
    EXPECT_FALSE(CheckTrailer(path));
    EXPECT_EQ(Mount(path, map, false), Mode() == EPackageMode::Scrambled);
}

TEST_P(PackageTest, DamagedPackagesMountNothing)
{
    const std::string good = WriteIndexed("good", {{"a.bin", Pattern(10, 'a')}, {"b.bin", Pattern(20, 'b')}});
    const std::string streamed = WriteStreamed("stream", {{"a.bin", Pattern(10, 'a')}});
    const std::string indexedBytes = ReadFile(good + kPackageExtension);
    const std::string streamedBytes = ReadFile(streamed + kPackageExtension);

    // Edits the plain bytes of a package (scrambled again afterwards).
    auto edit = [&](const std::string& original, auto change) {
        std::string bytes = original;
        ScramblePackageBytes(Mode(), bytes.data(), bytes.size() - 8);
        change(bytes);
        ScramblePackageBytes(Mode(), bytes.data(), bytes.size() - 8);
        return bytes;
    };
    auto setWord = [](std::string& bytes, size_t offset, uint32_t value) {
        StoreLittleEndian<uint32_t>(value, reinterpret_cast<uint8_t*>(bytes.data()) + offset);
    };
    struct Case { const char* what; std::string bytes; };
    const Case cases[] = {
        {"empty file", ""},
        {"header only", indexedBytes.substr(0, 268)},
        {"huge entry count", edit(indexedBytes, [&](std::string& b) { setWord(b, 8, 0xFFFFFFFFu); })},
        {"table past the end", edit(indexedBytes, [&](std::string& b) { setWord(b, 8, 3); })},
        {"truncated table", indexedBytes.substr(0, 268 + 300)},
        {"entry offset past the end", edit(indexedBytes, [&](std::string& b) { setWord(b, 268 + 256, 0xFFFFFFF0u); })},
        {"entry size past the end", edit(indexedBytes, [&](std::string& b) { setWord(b, 532 + 260, 21); })},
        {"streamed size past the end", edit(streamedBytes, [&](std::string& b) { setWord(b, 268 + 260, 0x7FFFFFFFu); })},
        {"streamed cut inside a record", streamedBytes.substr(0, 400)},
        {"streamed cut inside data", streamedBytes.substr(0, 268 + 264 + 4)},
    };
    std::vector<std::string> lines;
    SetLogSink([&](const std::string& line) { lines.push_back(line); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        WriteFile(m_Folder / "bad.mes", c.bytes);
        FileMap map;
        map["keep.txt"] = SFileMapEntry{"keep.txt", 1, nullptr, 0};
        EXPECT_FALSE(Mount(m_Folder / "bad", map));
        EXPECT_EQ(map.size(), 1u);
        EXPECT_FALSE(lines.empty());
    }
    SetLogSink(nullptr);
    FileMap map;
    EXPECT_FALSE(Mount(m_Folder / "absent", map));
}

TEST_P(PackageTest, WritingFailuresAreReported)
{
    CPackageCreator unopened(Mode(), m_Folder / "no/such/folder/p.mes");
    EXPECT_FALSE(unopened.AddFile(OpenSource(Source("a.txt", "abc"))));
    EXPECT_FALSE(unopened.Finish());

    CPackageCreator creator(Mode(), m_Folder / "p.mes");
    EXPECT_FALSE(creator.AddFile(OpenSource(Source("empty.txt", ""))));
    EXPECT_FALSE(creator.AddFile(nullptr));
    EXPECT_TRUE(creator.Finish());
    EXPECT_FALSE(creator.Finish());

    CPackageCreator indexed(Mode());
    auto missing = std::make_shared<CPackageFileInfo>();
    missing->m_SourcePath = m_Folder / "absent.txt";
    missing->m_Record = {"absent.txt", 0, 3};
    indexed.AddEntry(missing);
    EXPECT_FALSE(indexed.WriteIndexed(m_Folder / "i.mes"));

    // A source that changed size since it was listed is refused.
    CPackageCreator changed(Mode());
    auto info = std::make_shared<CPackageFileInfo>();
    info->m_SourcePath = Source("grew.txt", "12345");
    info->m_Record = {"grew.txt", 0, 3};
    changed.AddEntry(info);
    EXPECT_FALSE(changed.WriteIndexed(m_Folder / "j.mes"));
}

INSTANTIATE_TEST_SUITE_P(Modes, PackageTest, ::testing::Values(EPackageMode::Plain, EPackageMode::Scrambled),
                         [](const auto& info) { return info.param == EPackageMode::Plain ? "Plain" : "Scrambled"; });

TEST(PackageTrailer, StartIndexAbove19IsUsedAs19)
{
    Kelvo::Test::TempFolder folder;
    const std::string path = folder / "p";
    {
        CPackageCreator creator(EPackageMode::Scrambled, path + kPackageExtension, 19);
        auto source = std::make_shared<CStreamReader>(folder.Write("a.txt", "payload"));
        ASSERT_TRUE(source->Open());
        ASSERT_TRUE(creator.AddFile(source));
        ASSERT_TRUE(creator.Finish());
    }
    std::string bytes = ReadFile(path + kPackageExtension);
    ASSERT_EQ(WordAt(bytes, bytes.size() - 4), 19u);
    StoreLittleEndian<uint32_t>(25, reinterpret_cast<uint8_t*>(bytes.data()) + bytes.size() - 4);
    WriteFile(path + kPackageExtension, bytes);
    CStreamReader reader(path + kPackageExtension);
    ASSERT_TRUE(reader.Open());
    EXPECT_TRUE(CheckPackageTrailer(reader, EPackageMode::Scrambled));
}

// The package under testdata/ was written once with the engine's writer; it
// pins the mask byte, the check's seed and table and the layout.
TEST(PinnedPackage, FixedValuesOfTheFormatStayThePackageWasWrittenWith)
{
    const std::string path = Kelvo::Test::SourceDir() + "/testdata/packages/pinned";
    CStreamReader reader(path + kPackageExtension);
    ASSERT_TRUE(reader.Open());
    EXPECT_TRUE(CheckPackageTrailer(reader, EPackageMode::Scrambled));
    FileMap map;
    ASSERT_TRUE(std::make_shared<CPackageLoader>(path, EPackageMode::Scrambled)->Load(map, true));
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(ReadEntry(map, "hello.txt"), "Hello, Kelvo!\n");
    EXPECT_EQ(ReadEntry(map, "bytes.bin"), Pattern(40, 'k'));
}

} // namespace
} // namespace Kelvo
