// A file system in memory for the map file tests: one data folder, files by
// path, writers that store their bytes when released, and writes that can be
// made to fail.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/filesystem/IFileSystem.h"
#include "core/filesystem/MemoryStream.h"

namespace Kelvo::Test {

class CMemoryFileSystem : public IFileSystem
{
public:
    static constexpr const char* kDataFolder = "data";

    // Files by full path ("data/maps/a.meskmap").
    std::map<std::string, std::vector<uint8_t>> m_Files;
    // Writers accept this many bytes in all, then fail; negative: no limit.
    int m_WriteBudget = -1;
    std::vector<std::string> m_Opened;

    std::vector<uint8_t>& File(const std::string& name) { return m_Files[std::string(kDataFolder) + "/" + name]; }
    bool Has(const std::string& name) const { return m_Files.count(std::string(kDataFolder) + "/" + name) != 0; }

    bool Initialize(bool, bool) override { return true; }
    std::shared_ptr<IStreamWriter> OpenForWrite(const std::string& name, const std::string& folder,
                                                uint32_t flags) override
    {
        const std::string path = folder + "/" + name;
        auto writer = std::make_shared<CWriter>(*this, path);
        if (flags & OPEN_WRITE_APPEND)
            writer->Keep(m_Files[path]);
        return writer;
    }
    std::shared_ptr<IStreamReader> OpenFileEx(const std::string& name, bool) override
    {
        m_Opened.push_back(name);
        auto found = m_Files.find(std::string(kDataFolder) + "/" + name);
        if (found == m_Files.end())
            return nullptr;
        return std::make_shared<CMemoryStreamReader>(found->second.data(), static_cast<uint32_t>(found->second.size()),
                                                     name.c_str());
    }
    std::shared_ptr<IStreamReader> OpenFileDefault(const std::string& name) override { return OpenFileEx(name, false); }
    std::shared_ptr<IPackageFactory> CreatePackageFactory(const std::string&, const std::string&) override { return {}; }
    bool FileExists(const std::string& name) override { return Has(name); }
    std::string GetFileLocation(const std::string&) override { return m_Empty; }
    void RebuildFileMap(std::shared_ptr<IStreamWriter>) override {}
    bool EnsureDirectory(const std::string&) override { return true; }
    bool CreateDirectory(const std::string&) override { return true; }
    void FindFiles(const std::string&, std::vector<SFileSearchResult>&, bool) override {}
    void FindFilesByExtension(const std::vector<std::string>&, std::vector<SFileSearchResult>&, bool) override {}
    bool DeleteFile(const std::string& folder, const std::string& name) override
    {
        return m_Files.erase(folder + name) != 0;
    }
    void DeleteDirectory(const std::string&) override {}
    void ClearDirectory(const std::string&) override {}
    uint32_t GetFileSize(const std::string& name) override
    {
        return Has(name) ? static_cast<uint32_t>(File(name).size()) : 0;
    }
    bool MountPackage(const std::string&, bool) override { return false; }
    bool UnmountPackage(const std::string&) override { return false; }
    bool DeletePackage(const std::string&) override { return false; }
    bool CheckPackage(const std::string&, bool&) override { return false; }
    const std::string& GetLanguage() override { return m_Empty; }
    int GetLanguageCount() override { return 0; }
    const std::string& GetLanguageAt(int) override { return m_Empty; }
    void SetLanguage(const std::string&) override {}
    bool GetRootPaths(std::vector<std::string>& out) override
    {
        out = {kDataFolder};
        return true;
    }
    bool GetDataFolders(std::vector<std::string>& out) override { return GetRootPaths(out); }
    std::string GetSourceFolder(const std::string&) override { return kDataFolder; }
    bool IsLanguageFile(const std::string&) override { return false; }
    bool CopyToDesktop(const std::string&, const std::string&) override { return false; }
    bool CopyToDocuments(const std::string&, const std::string&) override { return false; }
    std::string GetProjectFileName() override { return {}; }
    bool CopyFileTo(const std::string&, const std::string&) override { return false; }
    bool CopyPackage(const std::string&, const std::string&) override { return false; }
    bool RenameFile(const std::string& oldPath, const std::string& newPath) override
    {
        auto found = m_Files.find(oldPath);
        if (found == m_Files.end())
            return false;
        std::vector<uint8_t> bytes = std::move(found->second);
        m_Files.erase(found);
        m_Files[newPath] = std::move(bytes);
        return true;
    }
    bool RenamePackage(const std::string&, const std::string&) override { return false; }
    void SetAutoRefresh(bool) override {}
    bool IsLowResources() override { return false; }
    bool IsInDataFolders(const std::string& path) override
    {
        return path == kDataFolder || path.rfind(std::string(kDataFolder) + "/", 0) == 0;
    }
    void ListAllFiles(std::vector<std::string>& out) override
    {
        for (const auto& file : m_Files)
            out.push_back(file.first);
    }
    int GetFileCount() override { return static_cast<int>(m_Files.size()); }
    void SetOpenMode(int) override {}
    bool BuildPackages(const std::string&, bool, bool, bool) override { return true; }

private:
    // Like a file: the bytes appear at the path when the writer is closed.
    class CWriter : public CMemoryStreamWriter
    {
    public:
        CWriter(CMemoryFileSystem& owner, std::string path) : m_Owner(owner), m_Path(std::move(path)) {}
        ~CWriter() override { m_Owner.m_Files[m_Path] = GetData(); }
        void Keep(const std::vector<uint8_t>& bytes)
        {
            CMemoryStreamWriter::Write(bytes.data(), static_cast<int>(bytes.size()));
        }
        int Write(const void* buffer, int size) override
        {
            if (m_Owner.m_WriteBudget >= 0) {
                if (size > m_Owner.m_WriteBudget)
                    size = m_Owner.m_WriteBudget;
                m_Owner.m_WriteBudget -= size;
            }
            return size > 0 ? CMemoryStreamWriter::Write(buffer, size) : -1;
        }

    private:
        CMemoryFileSystem& m_Owner;
        std::string m_Path;
    };

    std::string m_Empty;
};

} // namespace Kelvo::Test
