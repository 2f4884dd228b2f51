#include "platform/store/settings_store.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/base/log.h"
#include "platform/base/trace.h"
#include "platform/store/sqlite_settings_backend.h"

namespace loom {

struct SettingsStore::Impl {
    std::map<std::string, SettingValue, std::less<>> values;
    // Keys whose latest value is not yet in the file (before open, or after a failed write).
    std::set<std::string, std::less<>> unsaved;
    std::set<std::string, std::less<>> reportedMismatch;
    std::set<std::string, std::less<>> reportedUnsavable;
    SettingKeys keys;                       // the game's keys (all when empty)
    std::unique_ptr<SettingsBackend> file;  // null until the first open
    std::string path;                       // file->where(), for log lines
    bool failing = false;

    bool isOpen() const { return file && file->isOpen(); }

    // 1. open and check the file; 2. if it is damaged, move it aside and open a fresh one (a
    // file that can be read but not written hands its values on to the fresh one); 3. merge:
    // stored rows, then the values written while no file was open.
    bool openFile() {
        SettingRows rows, salvaged;
        std::string why;
        OpenResult result = file->open(rows, why);
        if (result == OpenResult::ReadOnly || result == OpenResult::Overgrown) {
            salvaged = std::move(rows);
            rows.clear();
            result = OpenResult::Damaged;
        }
        if (result == OpenResult::Damaged && file->exists()) {
            std::string moveWhy;
            std::string aside = file->setAside(moveWhy);
            if (aside.empty()) {
                logf(
                    "settings database %s is unusable (%s) and cannot be moved aside (%s); "
                    "settings kept in memory only",
                    path.c_str(), why.c_str(), moveWhy.c_str());
                keepSalvaged(salvaged);
                return false;
            }
            std::string carried =
                salvaged.empty() ? "" : " with its " + std::to_string(salvaged.size()) + " values";
            logf("settings database %s is unusable (%s); moved aside to %s, starting a fresh one%s",
                 path.c_str(), why.c_str(), aside.c_str(), carried.c_str());
            result = file->open(rows, why);
        }
        keepSalvaged(salvaged);
        if (result == OpenResult::Unavailable && !rows.empty()) {
            // Stored values are read even where nothing can be written; a value the game
            // wrote since is newer and stays.
            for (auto& [key, value] : rows)
                if (!unsaved.count(key)) values[key] = std::move(value);
            logf(
                "settings database %s %s; its %zu settings were read, changes are kept in "
                "memory only",
                path.c_str(), why.c_str(), rows.size());
            return false;
        }
        if (result != OpenResult::Ok) {
            logf("cannot open settings database %s (%s); settings kept in memory only",
                 path.c_str(), why.c_str());
            return false;
        }
        std::map<std::string, SettingValue, std::less<>> merged;
        for (auto& [key, value] : rows) merged[key] = std::move(value);
        for (const auto& key : unsaved) merged[key] = values[key];
        values = std::move(merged);
        flushUnsaved();
        return true;
    }

    // Values read from a file that is not kept: they wait, unsaved, for the next file. A
    // value the game wrote since is newer and stays.
    void keepSalvaged(SettingRows& rows) {
        for (auto& [key, value] : rows) {
            if (unsaved.count(key)) continue;
            values[key] = std::move(value);
            unsaved.insert(key);
        }
        rows.clear();
    }

    // A setting the next start could not read back is never written: the file would count
    // as damaged, and the start would set it aside. Memory keeps it for this run.
    bool fitsTheFile(std::string_view key, const SettingValue& value) {
        const char* problem = nullptr;
        if (key.size() > kMaxSettingKeyBytes)
            problem = "is longer than a key may be";
        else if (!keys.knows(key))
            problem = "is not one of the game's keys";
        else if (value.kind == SettingKind::Text && value.text.size() > kMaxSettingValueBytes)
            problem = "has a value larger than a setting may have";
        if (!problem) return true;
        if (reportedUnsavable.emplace(key).second)
            logf("settings: \"%.*s\" %s; it is kept in memory only",
                 static_cast<int>(std::min<std::size_t>(key.size(), 80)), key.data(), problem);
        return false;
    }

    // The values still to save; those that never fit the file leave the list.
    SettingRows unsavedRows() {
        SettingRows rows;
        for (auto it = unsaved.begin(); it != unsaved.end();) {
            if (fitsTheFile(*it, values[*it])) {
                rows.emplace_back(*it, values[*it]);
                ++it;
            } else {
                it = unsaved.erase(it);
            }
        }
        return rows;
    }

    void flushUnsaved() {
        SettingRows rows = unsavedRows();
        if (rows.empty()) return;
        WriteResult result = file->writeAll(rows);
        if (result == WriteResult::Ok) {
            unsaved.clear();
            if (failing) logLine("settings are saved again");
            failing = false;
        } else if (result == WriteResult::Damaged) {
            recoverFromDamage();
        }
    }

    void persist(std::string_view key, const SettingValue& value) {
        if (!fitsTheFile(key, value)) {
            if (auto it = unsaved.find(key); it != unsaved.end()) unsaved.erase(it);
            return;
        }
        if (!isOpen()) {
            unsaved.emplace(key);
            return;
        }
        WriteResult result = file->write(key, value);
        if (result == WriteResult::Ok) {
            flushUnsaved();
            return;
        }
        unsaved.emplace(key);
        if (!failing)
            logf("settings: cannot save \"%.*s\" to %s: %s; the value is kept in memory",
                 static_cast<int>(key.size()), key.data(), path.c_str(), file->lastError().c_str());
        failing = true;
        if (result == WriteResult::Damaged) recoverFromDamage();
    }

    // The file went bad while running. Memory holds every value, so the fresh file can be
    // given all of them: nothing the game stored is lost.
    void recoverFromDamage() {
        file->close();
        std::string why;
        std::string aside = file->setAside(why);
        if (aside.empty()) {
            logf(
                "settings database %s is damaged and cannot be moved aside (%s); settings kept "
                "in memory only",
                path.c_str(), why.c_str());
            return;
        }
        logf(
            "settings database %s was damaged while running; moved aside to %s, rewriting %zu "
            "values into a fresh one",
            path.c_str(), aside.c_str(), values.size());
        for (const auto& [key, value] : values) unsaved.insert(key);
        SettingRows ignored;
        OpenResult result = file->open(ignored, why);
        if (result != OpenResult::Ok) {
            logf("cannot start a fresh settings database %s (%s); settings kept in memory only",
                 path.c_str(), why.c_str());
            return;
        }
        if (file->writeAll(unsavedRows()) == WriteResult::Ok) {
            unsaved.clear();
            failing = false;
        }
    }

    const SettingValue* find(std::string_view key, SettingKind wanted) {
        auto it = values.find(key);
        if (it == values.end()) return nullptr;
        if (it->second.kind != wanted) {
            std::string tag = std::string(key) + "/" + settingKindName(wanted);
            if (reportedMismatch.insert(tag).second)
                logf("settings: \"%.*s\" is stored as %s but read as %s; the default is used",
                     static_cast<int>(key.size()), key.data(), settingKindName(it->second.kind),
                     settingKindName(wanted));
            return nullptr;
        }
        return &it->second;
    }

    void set(std::string_view key, SettingValue value) {
        auto it = values.find(key);
        if (it == values.end())
            it = values.emplace(std::string(key), std::move(value)).first;
        else
            it->second = std::move(value);
        persist(key, it->second);
    }
};

SettingsStore::SettingsStore() : impl_(std::make_unique<Impl>()) {}
SettingsStore::~SettingsStore() {
    close();
}

bool SettingsStore::open(const std::string& path) {
    return open(path, SettingsStoreOptions{});
}

bool SettingsStore::open(const std::string& path, const SettingsStoreOptions& options) {
    auto backend = std::make_unique<SqliteSettingsBackend>(
        path, SettingsFileOptions{options.syncEveryWrite, options.checkpointPages, options.keys});
    return openBackend(std::move(backend), options.keys);
}

bool SettingsStore::openBackend(std::unique_ptr<SettingsBackend> backend) {
    return openBackend(std::move(backend), SettingKeys{});
}

bool SettingsStore::openBackend(std::unique_ptr<SettingsBackend> backend, SettingKeys keys) {
    close();
    impl_->keys = std::move(keys);
    impl_->file = std::move(backend);
    if (!impl_->file) return false;
    impl_->path = impl_->file->where();
    return impl_->openFile();
}

void SettingsStore::close() {
    if (impl_->file) impl_->file->close();
}

bool SettingsStore::isPersistent() const {
    return impl_->isOpen();
}

void SettingsStore::waitForCheckpoints() {
    if (impl_->file) impl_->file->waitForBackgroundWork();
}

int SettingsStore::checkpointsRun() const {
    return impl_->file ? impl_->file->backgroundRuns() : 0;
}

bool SettingsStore::getBool(std::string_view key, bool fallback) const {
    const SettingValue* v = impl_->find(key, SettingKind::Bool);
    return v ? v->number != 0 : fallback;
}

int SettingsStore::getInt(std::string_view key, int fallback) const {
    const SettingValue* v = impl_->find(key, SettingKind::Int);
    return v ? static_cast<int>(v->number) : fallback;
}

std::string SettingsStore::getString(std::string_view key, std::string_view fallback) const {
    const SettingValue* v = impl_->find(key, SettingKind::Text);
    return v ? v->text : std::string(fallback);
}

void SettingsStore::setBool(std::string_view key, bool value) {
    impl_->set(key, {SettingKind::Bool, value ? 1 : 0, {}});
    trace::emit("setting", {{"key", key}, {"value", value}});
}

void SettingsStore::setInt(std::string_view key, int value) {
    impl_->set(key, {SettingKind::Int, value, {}});
    trace::emit("setting", {{"key", key}, {"value", value}});
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    impl_->set(key, {SettingKind::Text, 0, std::string(value)});
    trace::emit("setting", {{"key", key}, {"value", value}});
}

}  // namespace loom
