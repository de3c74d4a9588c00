// A folder of its own for the test program: a link to the program in a new
// folder beside it, for cases whose files land beside the program (the
// program's folder is shared by every test program CTest runs at once).
// Started there with RanInFreshProcess(Program()), the case finds that
// folder as the program's own. The folder goes with the guard.
#pragma once

#include "tests/support/FileSizeLimit.h"

#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace Kelvo::Test {

class COwnProgramFolder
{
public:
    COwnProgramFolder()
    {
        const std::filesystem::path program(TestProgramPath());
        if (program.empty())
            return;
        // Beside the program: the same file system, so a hard link serves.
        std::string pattern = (program.parent_path() / "own-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return;
        m_Folder = pattern;
        const std::filesystem::path link = std::filesystem::path(m_Folder) / program.filename();
        std::error_code error;
        std::filesystem::create_hard_link(program, link, error);
        if (error)
            std::filesystem::copy_file(program, link, error);
        if (!error)
            m_Program = link.string();
    }
    ~COwnProgramFolder()
    {
        std::error_code ignored;
        if (!m_Folder.empty())
            std::filesystem::remove_all(m_Folder, ignored);
    }
    COwnProgramFolder(const COwnProgramFolder&) = delete;
    COwnProgramFolder& operator=(const COwnProgramFolder&) = delete;

    // Empty when the link could not be made.
    const std::string& Program() const { return m_Program; }

private:
    std::string m_Folder;
    std::string m_Program;
};

} // namespace Kelvo::Test
