#pragma once
// Fixtures of the board tests: a fresh Config over an in-memory store, a temporary levels
// directory, and an engine with the board's templates that can build a level from text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/PrefsStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "progress/Config.h"

namespace boardtest {

// Config bound to a fresh in-memory store; unbound again at the end.
class ConfigScope {
  public:
    ConfigScope() : store_(eng::PrefsStore::InMemory()) {
        Config::ResetRunTimeState();
        Config::Bind(store_.get());
    }
    ~ConfigScope() {
        Config::Bind(nullptr);
        Config::ResetRunTimeState();
    }
    eng::PrefsStore& store() { return *store_; }

  private:
    std::unique_ptr<eng::PrefsStore> store_;
};

// A temporary directory that serves "NewLevel/..." for the test's lifetime.
class LevelsDir {
  public:
    LevelsDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tiletrio-levels-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        std::filesystem::create_directories(path_ / "NewLevel");
        eng::Resources::SetOverride("NewLevel/", path_.string());
    }
    ~LevelsDir() {
        eng::Resources::ClearOverrides();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    LevelsDir(const LevelsDir&) = delete;
    LevelsDir& operator=(const LevelsDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    std::string Write(int level, const std::string& text) const {
        const auto file = path_ / "NewLevel" / ("Level" + std::to_string(level) + ".json");
        std::ofstream(file) << text;
        return file.string();
    }

  private:
    std::filesystem::path path_;
};

inline std::string AssetsDir() {
    return TILETRIO_ASSETS_DIR;
}

}  // namespace boardtest
