// The one temporary game folder of the tests: a unique empty folder under the system's
// temporary folder, made the working folder for the life of the object (the game opens
// its files relative to the working folder), then removed with all it holds. A folder made
// with `TempGameFolder::kept_apart` stays apart from the working folder: fixtures that hold
// one for the whole process keep their files there.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace test_support {

class TempGameFolder {
  public:
    struct KeptApart {};
    static constexpr KeptApart kept_apart{};

    // `subfolders` are made inside the new folder (e.g. "se", "favorite").
    explicit TempGameFolder(std::initializer_list<const char*> subfolders = {}) {
        make(subfolders);
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    // A folder that leaves the working folder as it is.
    explicit TempGameFolder(KeptApart) { make({}); }
    ~TempGameFolder() {
        std::error_code ec;
        if (!old_.empty()) std::filesystem::current_path(old_, ec);
        std::filesystem::remove_all(dir_, ec);
    }
    TempGameFolder(const TempGameFolder&) = delete;
    TempGameFolder& operator=(const TempGameFolder&) = delete;

    const std::filesystem::path& path() const { return dir_; }

    // Links every entry of the folder `from` into this folder under its own name, but those
    // named in `except` (which the test makes its own).
    void link_entries_of(const std::filesystem::path& from, std::initializer_list<const char*> except = {}) {
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            const std::string name = entry.path().filename().string();
            bool skip = false;
            for (const char* e : except) skip = skip || name == e;
            if (!skip) std::filesystem::create_symlink(entry.path(), dir_ / name);
        }
    }

  private:
    void make(std::initializer_list<const char*> subfolders) {
        static std::atomic<int> serial{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("vellmora_test_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(dir_);
        for (const char* sub : subfolders) std::filesystem::create_directories(dir_ / sub);
    }

    std::filesystem::path old_;  // empty when the folder was never entered
    std::filesystem::path dir_;
};

}  // namespace test_support
