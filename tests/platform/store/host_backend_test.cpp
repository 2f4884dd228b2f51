// The store on a backend of the host's own: its logic (merging, retrying, recovering from
// damage, the trace) works the same as on the SQLite file.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/log_capture.h"
#include "platform/store/settings_store.h"

namespace {

using loom::OpenResult;
using loom::SettingKind;
using loom::SettingRows;
using loom::SettingValue;
using loom::WriteResult;
using tuft_test::TraceCapture;

// What a host's store holds and what the test wants it to do; outlives the backend.
struct Prefs {
    std::map<std::string, SettingValue> stored;
    std::vector<std::string> writes;  // "key" per single write, "*n" per batch of n
    // Result of the next open. setAside puts it back to Ok, so a store that reopens after damage
    // succeeds.
    OpenResult openAs = OpenResult::Ok;
    // Result of every write until changed; anything but Ok leaves stored untouched.
    WriteResult writeAs = WriteResult::Ok;
    int setAsides = 0;
    bool closed = false;
};

// A scripted backend that keeps its rows and its call record in Prefs. The store owns the backend
// and may destroy it, while the test goes on reading Prefs through its own reference.
class PrefsBackend final : public loom::SettingsBackend {
  public:
    explicit PrefsBackend(Prefs& prefs) : p_(prefs) {}
    OpenResult open(SettingRows& rows, std::string& why) override {
        // The rows are handed over even when the open reports damage, which lets a test prove that
        // the store ignores them.
        rows.assign(p_.stored.begin(), p_.stored.end());
        why = "told to";
        open_ = p_.openAs == OpenResult::Ok;
        p_.closed = false;
        return p_.openAs;
    }
    bool isOpen() const override { return open_; }
    WriteResult write(std::string_view key, const SettingValue& value) override {
        // Recorded before the outcome is decided, so refused attempts appear in writes as well.
        p_.writes.emplace_back(key);
        if (p_.writeAs == WriteResult::Ok) p_.stored[std::string(key)] = value;
        return p_.writeAs;
    }
    WriteResult writeAll(const SettingRows& rows) override {
        p_.writes.push_back("*" + std::to_string(rows.size()));
        // A batch is saved whole or not at all; no partial result is simulated.
        if (p_.writeAs == WriteResult::Ok)
            for (const auto& [key, value] : rows) p_.stored[key] = value;
        return p_.writeAs;
    }
    std::string lastError() const override { return "prefs refused"; }
    void close() override {
        open_ = false;
        p_.closed = true;
    }
    std::string where() const override { return "prefs:tuftalon"; }
    bool exists() const override { return !p_.stored.empty(); }
    std::string setAside(std::string& why) override {
        (void)why;
        ++p_.setAsides;
        // Emptying the rows means that whatever is in stored afterwards was written again by the
        // store.
        p_.stored.clear();
        p_.openAs = OpenResult::Ok;
        return "prefs:tuftalon.old";
    }

  private:
    Prefs& p_;
    bool open_ = false;
};

TEST(SettingsStoreBackend, ReadsAndWritesThroughTheHostBackend) {
    TraceCapture trace;
    Prefs prefs;
    prefs.stored["laodingImages"] = {SettingKind::Int, 4, {}};
    loom::SettingsStore store;
    store.setBool("cookiesShow", true);  // before open: kept, then saved in one batch
    ASSERT_TRUE(store.openBackend(std::make_unique<PrefsBackend>(prefs)));
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(store.getInt("laodingImages"), 4);
    EXPECT_TRUE(store.getBool("cookiesShow"));

    store.setString("rulesMetaResponce", "{}");
    // The batch holds one row because only cookiesShow was set before opening; laodingImages came
    // from the backend and needs no saving. The later setString goes out as a single write.
    EXPECT_EQ(prefs.writes, (std::vector<std::string>{"*1", "rulesMetaResponce"}));
    EXPECT_EQ(prefs.stored["rulesMetaResponce"].text, "{}");
    // A bool is kept in the number field, true as 1.
    EXPECT_EQ(prefs.stored["cookiesShow"].number, 1);
    EXPECT_TRUE(trace.has({"\"setting\"", "rulesMetaResponce"})) << trace.dump();

    store.close();
    EXPECT_TRUE(prefs.closed);
    // A null backend is refused, and the store stays usable but not persistent.
    EXPECT_FALSE(store.openBackend(nullptr));
    EXPECT_FALSE(store.isPersistent());
}

TEST(SettingsStoreBackend, FailedWritesAreRetriedAndDamageStartsAfreshWithEveryValue) {
    TraceCapture trace;
    Prefs prefs;
    loom::SettingsStore store;
    ASSERT_TRUE(store.openBackend(std::make_unique<PrefsBackend>(prefs)));
    store.setInt("StyleNo", 1);

    prefs.writeAs = WriteResult::Failed;
    store.setInt("StyleNo", 2);
    // The backend still has the old 1 while the store already answers 2, so the two differ until a
    // later write succeeds.
    EXPECT_EQ(prefs.stored["StyleNo"].number, 1);
    EXPECT_EQ(store.getInt("StyleNo"), 2) << "a failed write keeps the value in memory";
    EXPECT_TRUE(trace.has({"cannot save", "prefs:tuftalon", "prefs refused"})) << trace.dump();

    prefs.writeAs = WriteResult::Ok;
    store.setBool("touchState", true);
    EXPECT_EQ(prefs.stored["StyleNo"].number, 2) << "the unsaved key goes with the next write";

    // The damage is reported from inside setString, and the store sets the old data aside during
    // that same call. Since writeAs is still Damaged then, nothing can be saved into the emptied
    // store yet.
    prefs.writeAs = WriteResult::Damaged;
    store.setString("adImagePath", "a.png");
    prefs.writeAs = WriteResult::Ok;  // takes effect on the fresh store below
    EXPECT_EQ(prefs.setAsides, 1);
    EXPECT_TRUE(trace.has({"damaged while running", "prefs:tuftalon.old"})) << trace.dump();
    store.setInt("StyleNo", 3);
    // Setting StyleNo alone brings back three rows: StyleNo, touchState and adImagePath. The last
    // two had to come from the store's memory, because setAside had cleared them.
    EXPECT_EQ(prefs.stored.size(), 3u) << "every value is rewritten into the fresh store";
    EXPECT_EQ(prefs.stored["adImagePath"].text, "a.png");
    EXPECT_EQ(prefs.stored["StyleNo"].number, 3);
}

TEST(SettingsStoreBackend, DamagedAtOpenIsSetAsideAndAFreshOneUsed) {
    TraceCapture trace;
    Prefs prefs;
    prefs.stored["StyleNo"] = {SettingKind::Int, 9, {}};
    prefs.openAs = OpenResult::Damaged;
    loom::SettingsStore store;
    ASSERT_TRUE(store.openBackend(std::make_unique<PrefsBackend>(prefs)));
    EXPECT_EQ(prefs.setAsides, 1);
    // The fallback of -1 differs from the stored 9, so the result shows that the damaged row was
    // dropped.
    EXPECT_EQ(store.getInt("StyleNo", -1), -1) << "damaged values are not read";
    EXPECT_TRUE(trace.has({"unusable", "moved aside to prefs:tuftalon.old"})) << trace.dump();
}

}  // namespace
