// Reading 1,000 small data files: as entries of one package against loose
// files on disk, both through the file system. The ratio of the two times is
// what a shipped game gains or loses by packing.
#include "core/filesystem/FileSystem.h"
#include "core/filesystem/PackageCreator.h"
#include "core/filesystem/Stream.h"
#include "tests/core/filesystem/FileSystemTestHost.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace Kelvo {
namespace {

constexpr int kFileCount = 1000;
constexpr size_t kFileSize = 4096;

// One data set on disk for the whole run: the same files loose under
// loose/Game and packed in packed/Game.mes.
struct SDataSet
{
    std::string root;
    std::vector<std::string> names;

    SDataSet()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvo-bench-XXXXXX").string();
        root = mkdtemp(pattern.data()) ? pattern : std::string();
        std::filesystem::create_directories(root + "/loose/Game");
        std::filesystem::create_directories(root + "/packed");
        CPackageCreator creator(EPackageMode::Scrambled);
        std::string bytes(kFileSize, '\0');
        for (int i = 0; i < kFileCount; ++i) {
            const std::string name = "file" + std::to_string(i) + ".bin";
            for (size_t j = 0; j < kFileSize; ++j)
                bytes[j] = static_cast<char>(i * 31 + j);
            const std::string path = root + "/loose/Game/" + name;
            std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            auto info = std::make_shared<CPackageFileInfo>();
            info->m_SourcePath = path;
            info->m_Record = {name, 0, static_cast<uint32_t>(kFileSize)};
            creator.AddEntry(info);
            names.push_back(name);
        }
        creator.WriteIndexed(root + "/packed/Game.mes");
    }
    ~SDataSet()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

const SDataSet& DataSet()
{
    static SDataSet dataSet;
    return dataSet;
}

void ReadAll(benchmark::State& state, const std::string& rootFolder, bool packed)
{
    const SDataSet& data = DataSet();
    auto host = std::make_shared<Test::CTestFileSystemHost>();
    host->m_Config->m_Values["FileSystem.RootPaths"] = rootFolder + "/Game";
    CFileSystem fileSystem(host);
    fileSystem.Initialize(false, false);
    if (fileSystem.GetFileCount() != kFileCount || fileSystem.GetFileLocation(data.names[0]).empty()) {
        state.SkipWithError("data set not mapped");
        return;
    }
    std::vector<uint8_t> buffer(kFileSize);
    int64_t bytes = 0;
    Bench::CPageFaults faults(state);
    for (auto _ : state) {
        for (const std::string& name : data.names) {
            std::shared_ptr<IStreamReader> stream = fileSystem.OpenFileDefault(name);
            bytes += stream->Read(buffer.data(), static_cast<int>(buffer.size()));
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(bytes);
    state.SetItemsProcessed(state.iterations() * kFileCount);
    state.SetLabel(packed ? "one package" : "loose files");
}

void BM_PackageEntries(benchmark::State& state)
{
    ReadAll(state, DataSet().root + "/packed", true);
}

void BM_LooseFiles(benchmark::State& state)
{
    ReadAll(state, DataSet().root + "/loose", false);
}

BENCHMARK(BM_PackageEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LooseFiles)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Kelvo

int main(int argc, char** argv)
{
    return Kelvo::Bench::RunAndSummarise(argc, argv, [](const Kelvo::Bench::CRatioReporter&) {});
}
