#include "platform/store/settings_store.h"

#include <sys/stat.h>

#include <map>
#include <set>

#include "platform/base/log.h"
#include "platform/base/trace.h"
#include "platform/store/settings_file.h"

namespace loom {
namespace {

bool pathExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool isDamage(int rc) {
    return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

}  // namespace

struct SettingsStore::Impl {
    std::map<std::string, SettingValue, std::less<>> values;
    // Keys whose latest value is not yet in the file (before open, or after a failed write).
    std::set<std::string, std::less<>> unsaved;
    std::set<std::string, std::less<>> reportedMismatch;
    SettingsFile file;
    std::string path;
    SettingsStoreOptions options;
    bool failing = false;

    SettingsFileOptions fileOptions() const {
        return {options.syncEveryWrite, options.checkpointPages};
    }

    // 1. open and check the file; 2. if it is damaged, move it aside and open a fresh one (a
    // file that can be read but not written hands its values on to the fresh one); 3. merge:
    // stored rows, then the values written while no file was open.
    bool openFile() {
        SettingsFile::Rows rows, salvaged;
        std::string why;
        OpenResult result = file.open(path, fileOptions(), rows, why);
        if (result == OpenResult::ReadOnly) {
            salvaged = std::move(rows);
            rows.clear();
            result = OpenResult::Damaged;
        }
        if (result == OpenResult::Damaged && (pathExists(path) || pathExists(path + "-wal"))) {
            std::string moveWhy;
            std::string aside = moveDatabaseAside(path, moveWhy);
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
            result = file.open(path, fileOptions(), rows, why);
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
    void keepSalvaged(SettingsFile::Rows& rows) {
        for (auto& [key, value] : rows) {
            if (unsaved.count(key)) continue;
            values[key] = std::move(value);
            unsaved.insert(key);
        }
        rows.clear();
    }

    void flushUnsaved() {
        if (unsaved.empty()) return;
        SettingsFile::Rows rows;
        for (const auto& key : unsaved) rows.emplace_back(key, values[key]);
        int rc = file.writeAll(rows);
        if (rc == SQLITE_OK) {
            unsaved.clear();
            if (failing) logLine("settings are saved again");
            failing = false;
        } else if (isDamage(rc)) {
            recoverFromDamage();
        }
    }

    void persist(std::string_view key, const SettingValue& value) {
        if (!file.isOpen()) {
            unsaved.emplace(key);
            return;
        }
        int rc = file.write(key, value);
        if (rc == SQLITE_OK) {
            flushUnsaved();
            return;
        }
        unsaved.emplace(key);
        if (!failing)
            logf("settings: cannot save \"%.*s\" to %s: %s; the value is kept in memory",
                 static_cast<int>(key.size()), key.data(), path.c_str(), file.lastError().c_str());
        failing = true;
        if (isDamage(rc)) recoverFromDamage();
    }

    // The file went bad while running. Memory holds every value, so the fresh file can be
    // given all of them: nothing the game stored is lost.
    void recoverFromDamage() {
        file.close();
        std::string why;
        std::string aside = moveDatabaseAside(path, why);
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
        SettingsFile::Rows ignored;
        OpenResult result = file.open(path, fileOptions(), ignored, why);
        if (result != OpenResult::Ok) {
            logf("cannot start a fresh settings database %s (%s); settings kept in memory only",
                 path.c_str(), why.c_str());
            return;
        }
        SettingsFile::Rows rows;
        for (const auto& key : unsaved) rows.emplace_back(key, values[key]);
        if (file.writeAll(rows) == SQLITE_OK) {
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

SettingsStore& SettingsStore::shared() {
    static SettingsStore store;
    return store;
}

SettingsStore::SettingsStore() : impl_(std::make_unique<Impl>()) {}
SettingsStore::~SettingsStore() {
    close();
}

bool SettingsStore::open(const std::string& path) {
    return open(path, SettingsStoreOptions{});
}

bool SettingsStore::open(const std::string& path, const SettingsStoreOptions& options) {
    impl_->file.close();
    impl_->path = path;
    impl_->options = options;
    return impl_->openFile();
}

void SettingsStore::close() {
    impl_->file.close();
}

bool SettingsStore::isPersistent() const {
    return impl_->file.isOpen();
}

void SettingsStore::waitForCheckpoints() {
    if (auto* c = impl_->file.checkpointer()) c->waitUntilIdle();
}

int SettingsStore::checkpointsRun() const {
    auto* c = impl_->file.checkpointer();
    return c ? c->checkpointsRun() : 0;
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
