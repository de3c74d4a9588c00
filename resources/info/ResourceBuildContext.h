// What a build tool hands the resource records: a collector of problem lines
// and of the files that go into the build's output.
#pragma once

#include <cstdint>
#include <string>

namespace Kelvo {

class IResourceBuildContext
{
public:
    virtual ~IResourceBuildContext() = default;
    // Converted files go below it; the records append a folder name directly,
    // without a separator.
    virtual std::string GetOutputFolder() = 0;
    // The file at the path joins the output of that folder and variant.
    virtual void AddFile(std::string folder, const std::string& variant, const std::string& path) = 0;
    // One problem line; the records pass 0 as the object.
    virtual void ReportProblem(const std::string& category, const std::string& text, int32_t object) = 0;
};

} // namespace Kelvo
