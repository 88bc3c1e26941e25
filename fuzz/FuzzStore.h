#pragma once
// The player state of a fuzz target: Config bound to one store in memory for the whole run, with
// the log off (malformed input is logged line by line).
#include <memory>

#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "progress/Config.h"

inline eng::PrefsStore& FuzzStore() {
    static const std::unique_ptr<eng::PrefsStore> store = [] {
        eng::Log::SetEnabled(false);
        auto s = eng::PrefsStore::InMemory();
        Config::Bind(s.get());
        return s;
    }();
    return *store;
}
