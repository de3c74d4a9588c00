// Truncated and mutated audio files go through every decoder; the sanitizers
// of the build watch for reads outside a block.
#include "core/base/Log.h"
#include "sound/backend/CaffDecoder.h"
#include "sound/backend/VorbisDecoder.h"
#include "sound/backend/WaveDecoder.h"
#include "tests/support/AudioFixtures.h"
#include "tests/support/AlacEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace Kelvo {
namespace {

class CRandom
{
public:
    explicit CRandom(uint32_t seed) : m_State(seed) {}
    uint32_t Next(uint32_t bound)
    {
        m_State = m_State * 1664525u + 1013904223u;
        return bound ? (m_State >> 8) % bound : 0;
    }

private:
    uint32_t m_State;
};

// Opens the bytes with each decoder that takes them and reads them in pieces
// and after seeks; every answer must stay within what was asked.
void Exercise(const std::vector<uint8_t>& bytes)
{
    std::vector<std::shared_ptr<IDecoder>> decoders = {std::make_shared<cWaveDecoder>(),
                                                       std::make_shared<cVorbisDecoder>(),
                                                       std::make_shared<cCaffDecoder>()};
    std::vector<uint8_t> out(20000);
    for (const auto& kind : decoders) {
        const auto file = Kelvo::Test::MemoryFile(bytes);
        kind->CanDecode(file);
        ASSERT_EQ(0, file->Tell());
        const auto decoder = kind->NewInstance();
        if (!decoder->Open(file))
            continue;
        const uint32_t length = decoder->GetLength();
        const uint32_t blockAlign = std::max<uint32_t>(decoder->GetFormat()->blockAlign, 1);
        for (int i = 0; i < 4; ++i) {
            uint32_t delivered = 0;
            const uint32_t count = 3000 * (i + 1) + i;
            const bool read = decoder->Read(out.data(), count, delivered);
            ASSERT_LE(delivered, count);
            if (!read)
                break;
        }
        for (uint32_t position : {length / 2, length / 3 / blockAlign * blockAlign, 1000u, length - 1, 0u}) {
            if (!decoder->Seek(position))
                continue;
            uint32_t delivered = 0;
            decoder->Read(out.data(), static_cast<uint32_t>(out.size()), delivered);
            ASSERT_LE(delivered, out.size());
        }
        decoder->Close();
    }
}

std::vector<std::vector<uint8_t>> GoodFiles()
{
    std::vector<uint8_t> pcm(3000);
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<uint8_t>(i * 13);
    std::vector<std::vector<uint8_t>> packets;
    for (int p = 0; p < 40; ++p) {
        std::vector<uint8_t> data(32);
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<uint8_t>(p * 31 + i * 7);
        packets.push_back(Kelvo::Test::Joined(
            {Kelvo::Test::Ima4Block(p * 300, p % 89, data), Kelvo::Test::Ima4Block(-p * 300, 88 - p % 89, data)}));
    }
    return {
        Kelvo::Test::WaveFile({.formatExtra = 2, .listBeforeFormat = true, .listBeforeData = true}, pcm),
        Kelvo::Test::VorbisFile(2, 22050, 6000),
        Kelvo::Test::Ima4CafFile(2, packets, 44100, Kelvo::Test::CafChunk("kuki", {1, 2, 3})),
        Kelvo::Test::AlacCafFile(Kelvo::Test::TestSignal(9000, 2, 16), 2, 16),
        Kelvo::Test::AlacCafFile(Kelvo::Test::TestSignal(5000, 1, 24), 1, 24),
    };
}

class BadAudioInput : public testing::Test
{
protected:
    void SetUp() override { SetLogSink([](const std::string&) {}); }
    void TearDown() override { SetLogSink({}); }
};

TEST_F(BadAudioInput, TruncatedFilesEndCleanly)
{
    for (const auto& good : GoodFiles()) {
        SCOPED_TRACE(good.size());
        Exercise(good);
        // Every cut in the headers, then cuts spread over the rest.
        for (size_t cut = 0; cut < good.size(); cut += cut < 160 ? 1 : good.size() / 40 + 1)
            Exercise({good.begin(), good.begin() + cut});
    }
}

TEST_F(BadAudioInput, MutatedFilesEndCleanly)
{
    CRandom random(2024);
    const uint32_t extremes[] = {0, 1, 0x7F, 0x80, 0xFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFF0};
    for (const auto& good : GoodFiles()) {
        SCOPED_TRACE(good.size());
        for (int round = 0; round < 120; ++round) {
            std::vector<uint8_t> bytes = good;
            // Most fields sit near the start: aim half the changes there.
            const size_t reach = round % 2 ? std::min<size_t>(bytes.size(), 200) : bytes.size();
            for (uint32_t changes = 1 + random.Next(4); changes > 0; --changes) {
                const uint32_t at = random.Next(static_cast<uint32_t>(reach - 4));
                if (random.Next(2)) {
                    bytes[at] ^= static_cast<uint8_t>(1 + random.Next(255));
                } else {
                    const uint32_t value = extremes[random.Next(std::size(extremes))];
                    std::memcpy(bytes.data() + at, &value, 4);
                }
            }
            Exercise(bytes);
        }
    }
}

} // namespace
} // namespace Kelvo
