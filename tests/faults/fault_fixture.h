#pragma once
// What the whole-game fault tests share: a fresh folder per test, the settings database read
// from outside the game, whole-file comparisons, small PNG pictures and the scripts that
// play the game from launch.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace faults {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// A stored setting as the database holds it: "bool:1", "int:7", "text:NULL"; nullopt when
// the key is not there. Opened read-only from outside the game.
std::optional<std::string> storedSetting(const std::string& dbPath, const std::string& key);
// Every stored setting, key to the form above; empty when the file does not open.
std::map<std::string, std::string> storedSettings(const std::string& dbPath);
// Whether SQLite opens the file and finds it whole (integrity check "ok").
bool databaseIsWhole(const std::string& dbPath, std::string* why = nullptr);

struct Seed {
    std::map<std::string, bool> bools;
    std::map<std::string, int> ints;
    std::map<std::string, std::string> texts;
};
// Writes SEED through the platform's own store, as an earlier run would have.
void seedSettings(const std::string& dbPath, const Seed& seed);

std::string fileBytes(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
// A W x H PNG of one colour.
std::string pngOf(int width, int height, unsigned char red, unsigned char green,
                  unsigned char blue);
// Whether PATH decodes completely as a PNG; its size in *width and *height.
bool isWholePng(const std::string& path, int* width = nullptr, int* height = nullptr);
// Files in FOLDER whose names start with PREFIX.
std::vector<std::string> filesStartingWith(const std::string& folder, const std::string& prefix);

// Scripts of the runner's commands, played from launch.
namespace scripts {
// Launch, the cookies notice acknowledged on the main menu.
std::string toMainMenu();
// ... then Play, the big banner's cross, the challenge mode and the cat's style card 7
// (colour 6): the cat's salon is running at the end.
std::string toCatSalonByChallenge();
// Inside the cat's salon just entered: every tool, style 9 and colour 4, the big banner's
// cross, then `photos` photos (each taken, saved and closed again).
std::string catVisit(int photos);
}  // namespace scripts

}  // namespace faults
