#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/filesystem/FileMap.h"
#include "core/filesystem/PackageLoader.h"
#include "core/filesystem/StreamReaderPackage.h"

#include <vector>

namespace Kelvo::Fuzz {

// The bytes as a package file, mounted in both modes as the file system
// mounts one; every entry mapped is then read whole, in pieces and through a
// memory copy, as the file system hands entries out.
int FuzzPackage(const uint8_t* data, size_t size)
{
    CTempInputFile file(data, size, ".mes");
    for (EPackageMode mode : {EPackageMode::Plain, EPackageMode::Scrambled}) {
        CheckPackageTrailer(*BytesStream(data, size, "fuzz.mes"), mode);
        FileMap map;
        auto package = std::make_shared<CPackageLoader>(file.GetBase(), mode);
        if (!package->Load(map, false))
            continue;
        std::vector<uint8_t> buffer;
        for (const auto& [name, entry] : map) {
            if (!entry.package)
                continue;
            auto stream =
                std::make_shared<CStreamReaderPackage>(entry.package, entry.location, entry.offset, entry.size);
            buffer.resize(stream->GetSize());
            stream->Read(buffer.data(), static_cast<int>(buffer.size()));
            stream->Seek(0);
            uint8_t piece[7];
            while (stream->Read(piece, sizeof piece) > 0) {
            }
            std::string text;
            stream->Seek(0);
            stream->ReadString(text);
            stream->Seek(0);
            CMemoryStreamReader copy(stream, entry.size, name);
            copy.Skip(static_cast<int>(entry.size / 2));
        }
    }
    return 0;
}

} // namespace Kelvo::Fuzz
