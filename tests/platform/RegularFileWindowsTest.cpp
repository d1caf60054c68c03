// Opening the data file on Windows: a folder, a device (a disk or a volume too) or a pipe is
// refused at once, saying what it is, as is a file another program holds or has locked; names
// outside the system's code page are read and shown whole; a huge file is read in bounded memory.
// The words for each failure are checked apart from the call that fails too, for Wine does not
// make every failure that Windows makes.

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "gamedata/GameDataReader.h"
#include "platform/SystemText.h"
#include "platform/WindowsErrorText.h"

namespace ombrel {
namespace {

bool runsUnderWine() {
    return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// A folder of the test's own, named with characters that no single code page holds.
class WindowsFileTest : public ::testing::Test {
  protected:
    WindowsFileTest()
        : folder_(std::filesystem::path(::testing::TempDir()) /
                  (L"ombrel-\u00e9\u6570\u636e-" + std::to_wstring(::GetCurrentProcessId()))) {
        std::filesystem::create_directories(folder_);
    }
    ~WindowsFileTest() override {
        for (HANDLE handle : handles_) {
            ::CloseHandle(handle);
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path file(const std::wstring& name, const std::string& content) {
        const auto path = folder_ / name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    std::filesystem::path pipe() {
        const std::wstring name =
            L"\\\\.\\pipe\\ombrel-test-" + std::to_wstring(::GetCurrentProcessId());
        handles_.push_back(::CreateNamedPipeW(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1,
                                              4096, 4096, 0, nullptr));
        EXPECT_NE(handles_.back(), INVALID_HANDLE_VALUE);
        return name;
    }
    std::filesystem::path heldWithoutSharing(const std::filesystem::path& path) {
        handles_.push_back(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                         OPEN_EXISTING, 0, nullptr));
        EXPECT_NE(handles_.back(), INVALID_HANDLE_VALUE);
        return path;
    }
    // Shared for reading, as an editor holds a file, but locked whole against it.
    std::filesystem::path locked(const std::filesystem::path& path) {
        handles_.push_back(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                         0, nullptr));
        OVERLAPPED whole{};
        EXPECT_TRUE(
            ::LockFileEx(handles_.back(), LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole));
        return path;
    }

    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
    std::vector<HANDLE> handles_;
};

TEST_F(WindowsFileTest, AnythingButARegularFileIsRefusedSayingWhatItIs) {
    struct Case {
        const char* name;
        std::filesystem::path path;
        std::string problem;
    };
    const std::string device = "cannot open the file: it is a device, not a regular file";
    const Case cases[] = {
        {"a folder", folder(), "cannot open the file: it is a folder"},
        {"the NUL device", L"NUL", device},
        {"a volume", L"\\\\.\\C:", device},
        {"a disk", L"\\\\.\\PhysicalDrive0", device},
        {"a named pipe", pipe(), "cannot open the file: it is a pipe, not a regular file"},
        {"a missing file", folder() / L"VRAL.dat",
         "cannot open the file: No such file or directory"},
        {"a file another program holds without sharing", heldWithoutSharing(file(L"held.dat", "")),
         "cannot open the file: the file is in use by another program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto table = readGameDataFile(c.path);
        ASSERT_FALSE(table.has_value());
        EXPECT_EQ(table.error().message, pathText(c.path) + ": " + c.problem);
    }
}

// Windows refuses to read a locked part of a file through any other handle. Wine reads it: there
// the next test makes a read fail, and WindowsErrorTextTest checks the words of a locked one.
TEST_F(WindowsFileTest, AFileLockedByAnotherProgramSaysSo) {
    if (runsUnderWine()) {
        GTEST_SKIP() << "Wine does not enforce locks on reading";
    }
    const auto path = locked(file(L"locked.dat", "\"07\" :9500,\n"));
    const auto table = readGameDataFile(path);
    ASSERT_FALSE(table.has_value());
    EXPECT_EQ(table.error().message,
              pathText(path) + ": cannot read the file: the file is in use by another program");
}

// A file that opens but fails when read says why, in the words of its error: under Wine, the
// memory file of the process on Wine's drive of the Linux root cannot be read at offset 0, as on
// Linux. Windows has no such file; there the locked file fails when read.
TEST_F(WindowsFileTest, AFileThatCannotBeReadSaysWhy) {
    if (!runsUnderWine()) {
        GTEST_SKIP() << "a file that opens and cannot be read is Wine's";
    }
    const std::filesystem::path path = L"Z:\\proc\\self\\mem";
    const auto table = readGameDataFile(path);
    ASSERT_FALSE(table.has_value());
    EXPECT_EQ(table.error().message,
              pathText(path) + ": cannot read the file: " + windowsErrorText(ERROR_NOT_READY));
}

TEST(WindowsErrorTextTest, FailuresAreSaidInTheProgramsWordsOrByNumber) {
    struct Case {
        const char* name;
        DWORD code;
        std::string words;
    };
    const std::string inUse = "the file is in use by another program";
    const Case cases[] = {
        {"a part of the file locked by another program", ERROR_LOCK_VIOLATION, inUse},
        {"a file another program holds without sharing", ERROR_SHARING_VIOLATION, inUse},
        {"a file the user may not read", ERROR_ACCESS_DENIED, "Permission denied"},
        {"a failure the system has no words for", 0x20000001, "Windows error 536870913"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(windowsErrorText(c.code), c.words);
    }
}

// The system's words end with a full stop and a line end, and break a longer text into lines;
// a message holds them on one line.
TEST(WindowsErrorTextTest, TheSystemsWordsAreOneLine) {
    const std::string words = windowsErrorText(ERROR_DISK_FULL);
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words.find_first_of("\r\n"), std::string::npos) << words;
    EXPECT_NE(words.back(), '.') << words;
    EXPECT_FALSE(words.starts_with("Windows error")) << words;
}

TEST_F(WindowsFileTest, NamesOutsideTheCodePageAreReadAndShownWhole) {
    const auto good = file(L"\u00e9t\u00e9.dat",
                           "\"07\" :9500, :10, \"a\" \"b\" \"c\" \"d\"\n[1500, 1620, 1810, 1700, "
                           "1550, 1750]\n");
    const auto table = readGameDataFile(good);
    ASSERT_TRUE(table.has_value()) << table.error().message;
    EXPECT_EQ(table->gameCount(), 1);

    const auto bad = file(L"\u6570\u636e.dat", "\"07\" :9x00, :10\n[1500]\n");
    const auto error = readGameDataFile(bad);
    ASSERT_FALSE(error.has_value());
    const std::string folderText = pathText(folder());
    EXPECT_NE(folderText.find("ombrel-\xc3\xa9\xe6\x95\xb0\xe6\x8d\xae-"), std::string::npos);
    EXPECT_EQ(
        error.error().message.rfind(folderText + "\\\xe6\x95\xb0\xe6\x8d\xae.dat, line 1:", 0), 0u)
        << error.error().message;
}

// A 2 GiB file of zero bytes has no line end: it is refused after its first 32,768 bytes, in a
// few MiB of memory.
TEST_F(WindowsFileTest, AHugeFileWithoutLineEndsIsRefusedAfterItsFirstLine) {
    const auto path = file(L"huge.dat", "");
    std::filesystem::resize_file(path, std::uintmax_t{2} << 30);
    PROCESS_MEMORY_COUNTERS before{};
    ::K32GetProcessMemoryInfo(::GetCurrentProcess(), &before, sizeof before);
    const auto table = readGameDataFile(path);
    PROCESS_MEMORY_COUNTERS after{};
    ::K32GetProcessMemoryInfo(::GetCurrentProcess(), &after, sizeof after);
    ASSERT_FALSE(table.has_value());
    EXPECT_EQ(table.error().message,
              pathText(path) +
                  ", line 1: the line is longer than 32766 characters, the most a line may have");
    EXPECT_LT(after.PeakWorkingSetSize - before.PeakWorkingSetSize, std::size_t{4} << 20);
}

}  // namespace
}  // namespace ombrel
