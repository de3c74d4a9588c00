#include "newrenderer/Source/Streams/GfxFileSystem.h"
#include "newrenderer/Source/Streams/GfxStream.h"

#include "core/filesystem/MemoryStream.h"
#include "tests/support/GfxFilesCore.h"

#include <gtest/gtest.h>

#include <numeric>

namespace Kelvo::Test {
namespace {

std::vector<std::uint8_t> Counting(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{1});
    return bytes;
}

// An engine stream that reports what the graphics stream asks of it.
class CountingReader : public CMemoryStreamReader
{
public:
    explicit CountingReader(const std::vector<std::uint8_t>& bytes)
        : CMemoryStreamReader(bytes.data(), static_cast<std::uint32_t>(bytes.size()))
    {
    }
    int Read(void* buffer, int size) override
    {
        ++reads;
        return CMemoryStreamReader::Read(buffer, size);
    }
    int reads = 0;
};

// The three ways to make a stream over the same ten bytes: buffered file,
// forwarding file and memory view behave alike for reads and seeks.
enum class Source { LoadedFile, ForwardedFile, MemoryView };

class GfxStreamKinds : public ::testing::TestWithParam<Source>
{
protected:
    GfxStreamKinds() { core.Put("ten.bin", bytes); }

    std::shared_ptr<CGfxStream> Make()
    {
        switch (GetParam()) {
        case Source::LoadedFile: return CGfxFileSystem::OpenStream("ten.bin", true);
        case Source::ForwardedFile: return CGfxFileSystem::OpenStream("ten.bin", false);
        case Source::MemoryView: return std::make_shared<CGfxStream>(bytes.data(), 10u);
        }
        return {};
    }

    std::vector<std::uint8_t> bytes = Counting(10);
    GfxFilesCore core;
};

TEST_P(GfxStreamKinds, AReadPastTheEndReturnsWhatRemainsThenZero)
{
    const std::shared_ptr<CGfxStream> stream = Make();
    ASSERT_TRUE(stream);
    EXPECT_TRUE(stream->IsValid());
    EXPECT_EQ(stream->GetSize(), 10u);
    std::uint8_t out[16] = {};
    EXPECT_EQ(stream->Read(out, 4), 4u);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[3], 4);
    EXPECT_EQ(stream->Tell(), 4u);
    EXPECT_EQ(stream->Read(out, 16), 6u);
    EXPECT_EQ(out[5], 10);
    EXPECT_EQ(stream->Tell(), 10u);
    EXPECT_EQ(stream->Read(out, 16), 0u);
    EXPECT_EQ(stream->Tell(), 10u);
    EXPECT_EQ(stream->GetRemaining(), 0u);
}

TEST_P(GfxStreamKinds, SeeksToTheSizeButNotPastIt)
{
    const std::shared_ptr<CGfxStream> stream = Make();
    ASSERT_TRUE(stream);
    EXPECT_TRUE(stream->Seek(3));
    EXPECT_EQ(stream->GetRemaining(), 7u);
    std::uint8_t byte = 0;
    EXPECT_EQ(stream->Read(&byte, 1), 1u);
    EXPECT_EQ(byte, 4);
    EXPECT_TRUE(stream->Seek(10));
    EXPECT_EQ(stream->Tell(), 10u);
    EXPECT_TRUE(stream->Seek(2));
    EXPECT_FALSE(stream->Seek(11));
    // A buffer keeps its position; an engine stream goes where its own seek
    // took it (the memory reader clamps to its end).
    EXPECT_EQ(stream->Tell(), GetParam() == Source::ForwardedFile ? 10u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Sources, GfxStreamKinds,
                         ::testing::Values(Source::LoadedFile, Source::ForwardedFile, Source::MemoryView));

TEST(GfxStream, LoadingReadsTheWholeStreamOnceAndServesFromTheBuffer)
{
    const std::vector<std::uint8_t> bytes = Counting(100);
    auto reader = std::make_shared<CountingReader>(bytes);
    CGfxStream stream(reader, true);
    EXPECT_EQ(reader->reads, 1);
    ASSERT_NE(stream.GetBuffer(), nullptr);
    EXPECT_EQ(stream.GetBuffer()[99], 100);
    std::uint8_t out[8];
    stream.Seek(50);
    stream.Read(out, 8);
    EXPECT_EQ(reader->reads, 1) << "reads come from the buffer";
    EXPECT_EQ(out[0], 51);
    EXPECT_EQ(reader->GetPosition(), 100u) << "the engine stream stays where the load left it";
}

TEST(GfxStream, WithoutLoadingEveryCallGoesToTheEngineStream)
{
    const std::vector<std::uint8_t> bytes = Counting(100);
    auto reader = std::make_shared<CountingReader>(bytes);
    CGfxStream stream(reader, false);
    EXPECT_EQ(reader->reads, 0);
    EXPECT_EQ(stream.GetBuffer(), nullptr);
    std::uint8_t out[8];
    EXPECT_TRUE(stream.Seek(20));
    EXPECT_EQ(reader->GetPosition(), 20u);
    EXPECT_EQ(stream.Read(out, 8), 8u);
    EXPECT_EQ(reader->reads, 1);
    EXPECT_EQ(out[0], 21);
    // The memory reader clamps a seek past its end; the stream reports it.
    EXPECT_FALSE(stream.Seek(101));
    EXPECT_EQ(stream.Tell(), 100u);
}

TEST(GfxStream, AnEmptyFileKeepsNoBufferAndForwards)
{
    const std::vector<std::uint8_t> none;
    auto reader = std::make_shared<CountingReader>(none);
    CGfxStream stream(reader, true);
    EXPECT_EQ(reader->reads, 0);
    EXPECT_EQ(stream.GetBuffer(), nullptr);
    EXPECT_TRUE(stream.IsValid());
    EXPECT_EQ(stream.GetSize(), 0u);
    std::uint8_t byte = 0;
    EXPECT_EQ(stream.Read(&byte, 1), 0u);
}

TEST(GfxStream, AMemoryViewLeavesTheCallersBlockAlone)
{
    // A block the stream does not own: freeing it would be caught by the
    // sanitizer, as would any later use of a freed copy.
    std::uint8_t block[4] = {9, 8, 7, 6};
    {
        CGfxStream view(block, 4);
        EXPECT_EQ(view.GetBuffer(), block);
        std::uint8_t out = 0;
        view.Read(&out, 1);
        EXPECT_EQ(out, 9);
    }
    EXPECT_EQ(block[3], 6);
    auto owned = std::make_unique<std::uint8_t[]>(3);
    { CGfxStream view(owned.get(), 3); }
    owned[2] = 1;
}

TEST(GfxStream, NothingToReadMakesAnInvalidStream)
{
    CGfxStream nullView(nullptr, 5);
    EXPECT_FALSE(nullView.IsValid());
    EXPECT_EQ(nullView.GetSize(), 0u);
    CGfxStream noStream(std::shared_ptr<IStreamReader>(), true);
    EXPECT_FALSE(noStream.IsValid());
    std::uint8_t byte = 0;
    EXPECT_EQ(noStream.Read(&byte, 1), 0u);
    EXPECT_FALSE(noStream.Seek(0));
}

TEST(GfxFileSystem, OpensOnlyFilesTheEngineHas)
{
    GfxFilesCore core;
    core.Put("a.bin", Counting(3));
    EXPECT_TRUE(CGfxFileSystem::FileExists("a.bin"));
    EXPECT_FALSE(CGfxFileSystem::FileExists("b.bin"));
    EXPECT_TRUE(CGfxFileSystem::OpenStream("a.bin", true));
    EXPECT_FALSE(CGfxFileSystem::OpenStream("b.bin", true));
    EXPECT_FALSE(CGfxFileSystem::OpenStream("b.bin", false));
}

TEST(GfxFileSystem, WithoutCoreOrFileSystemEveryFileExistsButNoneOpens)
{
    SetMeskInstance(nullptr);
    EXPECT_TRUE(CGfxFileSystem::FileExists("anything.png"));
    EXPECT_FALSE(CGfxFileSystem::OpenStream("anything.png", true));
    CGfxStream stream(std::string("anything.png"), true);
    EXPECT_FALSE(stream.IsValid());

    GfxFilesCore core;
    MeskServices().m_FileSystem.reset();
    EXPECT_TRUE(CGfxFileSystem::FileExists("anything.png"));
    EXPECT_FALSE(CGfxFileSystem::OpenStream("anything.png", false));
}

TEST(GfxFileSystem, TheRegistrationEndsWithItsInstance)
{
    EXPECT_FALSE(CGfxFileSystem::GetInstance());
    auto first = std::make_shared<CGfxFileSystem>();
    CGfxFileSystem::SetInstance(first);
    EXPECT_EQ(CGfxFileSystem::GetInstance(), first);
    auto second = std::make_shared<CGfxFileSystem>();
    CGfxFileSystem::SetInstance(second);
    first.reset();
    EXPECT_EQ(CGfxFileSystem::GetInstance(), second) << "an unregistered instance leaves the registration";
    second.reset();
    EXPECT_FALSE(CGfxFileSystem::GetInstance());
}

} // namespace
} // namespace Kelvo::Test
