/*
 * Joins a database path, its options and the SettingsFile that works on them. Construction only
 * stores the first two; open() passes them to the file, and writes, state and error texts are then
 * forwarded to it.
 */
#pragma once
// The desktop's settings backend: one SQLite file (SettingsFile), with damaged files
// renamed aside.

#include <string>

#include "platform/store/settings_backend.h"
#include "platform/store/settings_file.h"

namespace loom {

class SqliteSettingsBackend final : public SettingsBackend {
  public:
    SqliteSettingsBackend(std::string path, const SettingsFileOptions& options);

    OpenResult open(SettingRows& rows, std::string& why) override;
    bool isOpen() const override { return file_.isOpen(); }
    WriteResult write(std::string_view key, const SettingValue& value) override;
    WriteResult writeAll(const SettingRows& rows) override;
    std::string lastError() const override { return file_.lastError(); }
    void close() override { file_.close(); }

    std::string where() const override { return path_; }
    bool exists() const override;
    std::string setAside(std::string& why) override;

    void waitForBackgroundWork() override;
    int backgroundRuns() const override;

  private:
    // Also the base of the log's name: exists() appends "-wal" to it.
    std::string path_;
    SettingsFileOptions options_;
    // Owned by value, so it is destroyed with the backend.
    SettingsFile file_;
};

}  // namespace loom
