// The Android build, checked where it cannot be run: every file and Java class its build files
// name exists (or comes from a release archive android/deps names), Java and the native
// library meet by the names each expects of the other, and the desktop build compiles every
// C++ file the phone's library is made of, so a change that breaks the phone's build breaks
// the desktop's first.

#include <gtest/gtest.h>
#include <jansson.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = TUFT_SOURCE_DIR;
const fs::path kAndroid = kRoot / "android";
const fs::path kJavaRoot = kAndroid / "app/src/main/java";

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << path;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The first group of every match of PATTERN in TEXT.
std::vector<std::string> captures(const std::string& text, const std::string& pattern) {
    std::vector<std::string> out;
    std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it)
        out.push_back((*it)[1].str());
    return out;
}

// The folders of android/deps/src/, one per release archive in sources.txt.
std::set<std::string> releaseSources() {
    std::set<std::string> names;
    for (const std::string& name :
         captures(readText(kAndroid / "deps/sources.txt"), R"((?:^|\n)([A-Za-z0-9_]+)\s)"))
        names.insert(name);
    return names;
}

// A class of ours by its dotted name: its Java file.
fs::path javaFileOf(const std::string& dotted) {
    std::string path = dotted;
    for (char& c : path)
        if (c == '.') c = '/';
    return kJavaRoot / (path + ".java");
}

struct NativeListing {
    std::vector<std::string> folders, includes, sources;
};

NativeListing nativeListing() {
    NativeListing l;
    std::ifstream in(TUFT_ANDROID_NATIVE_SOURCES);
    EXPECT_TRUE(in) << "cannot read " << TUFT_ANDROID_NATIVE_SOURCES;
    std::string kind, path;
    while (in >> kind >> path) {
        if (kind == "folder") l.folders.push_back(path);
        if (kind == "include") l.includes.push_back(path);
        if (kind == "source") l.sources.push_back(path);
    }
    return l;
}

// Every source file the desktop build compiles, from its compile_commands.json.
std::set<std::string> desktopCompiledFiles() {
    std::set<std::string> files;
    const std::string path = std::string(TUFT_BINARY_DIR) + "/compile_commands.json";
    json_error_t error;
    json_t* commands = json_load_file(path.c_str(), 0, &error);
    EXPECT_TRUE(json_is_array(commands)) << path << ": " << error.text;
    size_t i;
    json_t* command;
    json_array_foreach(commands, i, command) {
        const char* file = json_string_value(json_object_get(command, "file"));
        if (file) files.insert(fs::weakly_canonical(file).string());
    }
    json_decref(commands);
    return files;
}

TEST(AndroidBuild, TheDesktopCompilesEveryNativeSourceOfThePhone) {
    NativeListing l = nativeListing();
    for (const auto& folder : l.folders) EXPECT_TRUE(fs::is_directory(kRoot / folder)) << folder;
    for (const auto& folder : l.includes) EXPECT_TRUE(fs::is_directory(kRoot / folder)) << folder;
    ASSERT_FALSE(l.sources.empty());
    // The program itself: SDL_main on the phone.
    EXPECT_NE(std::find(l.sources.begin(), l.sources.end(), "src/desktop/main.cpp"),
              l.sources.end());

    std::set<std::string> compiled = desktopCompiledFiles();
    std::string missing, uncompiled;
    for (const auto& source : l.sources) {
        fs::path full = kRoot / source;
        if (!fs::is_regular_file(full))
            missing += " " + source;
        else if (!compiled.count(fs::weakly_canonical(full).string()))
            uncompiled += " " + source;
    }
    EXPECT_EQ(missing, "") << "named by android/app/native_sources.cmake, but not there";
    EXPECT_EQ(uncompiled, "") << "compiled for the phone, but not by the desktop build";
}

// One kind of reference in one build file: the pattern's first group is a path below BASE.
struct PathReference {
    const char* file;     // below android/
    const char* pattern;  // its first group is the path
    fs::path base;
};

TEST(AndroidBuild, BuildFilesNameOnlyFilesThatExist) {
    const fs::path app = kAndroid / "app";
    const PathReference references[] = {
        {"app/CMakeLists.txt", R"re("\$\{CMAKE_CURRENT_SOURCE_DIR\}/([^"$]+)")re", app},
        {"app/build.gradle", R"re(\bpath "([^"]+)")re", app},
        {"app/build.gradle", R"re("([\w./-]+\.pro)")re", app},
        {"app/build.gradle", R"re(new File\(rootDir, "((?!\.\./build/)[^"]+)"\))re", kAndroid},
        {"settings.gradle", R"re(include ":(\w+)")re", kAndroid},
        {"deps/build-native-deps.sh", R"re("\$here/((?:sources\.txt|SHA256SUMS|sqlite)[^"]*)")re",
         kAndroid / "deps"},
    };
    for (const PathReference& r : references) {
        std::vector<std::string> paths = captures(readText(kAndroid / r.file), r.pattern);
        EXPECT_FALSE(paths.empty()) << r.file << " no longer matches " << r.pattern;
        for (const std::string& path : paths)
            EXPECT_TRUE(fs::exists(r.base / path)) << r.file << " names " << path << ", missing";
    }
    // Gradle packs the data files the desktop build generates.
    EXPECT_TRUE(fs::is_directory(std::string(TUFT_BINARY_DIR) + "/assets"));
    EXPECT_TRUE(fs::exists(kAndroid / "app/build.gradle"));

    // What comes from the release archives is named in android/deps/sources.txt.
    std::set<std::string> releases = releaseSources();
    const std::string gradle = readText(kAndroid / "app/build.gradle");
    for (const std::string& name : captures(gradle, R"re(new File\(depsDir, "src/(\w+))re"))
        EXPECT_TRUE(releases.count(name)) << "build.gradle takes " << name << " from deps/src";
    const std::string script = readText(kAndroid / "deps/build-native-deps.sh");
    std::set<std::string> built;
    for (const std::string& name : captures(script, R"re("\$sources/(\w+)[/"])re")) {
        EXPECT_TRUE(releases.count(name)) << "the script builds " << name << " from deps/src";
        built.insert(name);
    }
    built.insert("sqlite");  // built by deps/sqlite/CMakeLists.txt
    for (const std::string& name : releases)
        EXPECT_TRUE(built.count(name)) << name << " is fetched but never built";
}

TEST(AndroidBuild, EveryJavaClassNamedExists) {
    std::set<std::string> releases = releaseSources();
    auto expectClass = [&](const std::string& dotted, const std::string& where) {
        if (dotted.rfind("org.libsdl.app", 0) == 0) {
            // SDL's Java side, compiled from SDL's release (app/build.gradle).
            EXPECT_TRUE(releases.count("SDL2")) << where << " uses " << dotted;
        } else {
            EXPECT_TRUE(fs::is_regular_file(javaFileOf(dotted))) << where << " names " << dotted;
        }
    };
    const std::string manifest = readText(kAndroid / "app/src/main/AndroidManifest.xml");
    std::vector<std::string> components =
        captures(manifest, R"re(<activity[^>]*android:name="([\w.]+)")re");
    ASSERT_EQ(components.size(), 1u);
    for (const auto& c : components) expectClass(c, "AndroidManifest.xml");
    // The manifest names no resources: the app has none of its own.
    EXPECT_EQ(captures(manifest, R"re("@((?!android:)[\w/]+)")re"), std::vector<std::string>{});

    const std::string proguard = readText(kAndroid / "app/proguard-rules.pro");
    for (const auto& c : captures(proguard, R"re(-keep class ([\w.]+[\w]))re"))
        expectClass(c, "proguard-rules.pro");

    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kJavaRoot)) {
        if (entry.path().extension() != ".java") continue;
        ++files;
        const std::string text = readText(entry.path());
        const std::string where = fs::relative(entry.path(), kAndroid).string();
        std::vector<std::string> package = captures(text, R"re(package ([\w.]+);)re");
        ASSERT_EQ(package.size(), 1u) << where;
        EXPECT_EQ(javaFileOf(package[0] + "." + entry.path().stem().string()), entry.path());
        for (const auto& imported :
             captures(text, R"re(import ((?:com\.zumelo|org\.libsdl)[\w.]+);)re"))
            expectClass(imported, where);
    }
    EXPECT_GE(files, 4);
}

TEST(AndroidBuild, JavaAndTheNativeLibraryMeetByName) {
    std::string native;
    for (const auto& source : nativeListing().sources) native += readText(kRoot / source);

    // Each native method of ours has its JNI entry in the library, by the name Java looks up.
    int natives = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kJavaRoot)) {
        if (entry.path().extension() != ".java") continue;
        const std::string text = readText(entry.path());
        std::string package = captures(text, R"re(package ([\w.]+);)re").at(0);
        for (char& c : package)
            if (c == '.') c = '_';
        for (const auto& method : captures(text, R"re(\bnative\s+\w+\s+(\w+)\s*\()re")) {
            ++natives;
            std::string entryName =
                "Java_" + package + "_" + entry.path().stem().string() + "_" + method;
            EXPECT_NE(native.find(entryName), std::string::npos) << "no " << entryName;
        }
    }
    EXPECT_GE(natives, 1);
    // Each of our classes the library calls into exists.
    std::vector<std::string> called = captures(native, R"re("(com/zumelo/tuftalon/\w+)")re");
    EXPECT_FALSE(called.empty());
    for (std::string c : called) {
        for (char& ch : c)
            if (ch == '/') ch = '.';
        EXPECT_TRUE(fs::is_regular_file(javaFileOf(c))) << "the library calls " << c;
    }

    // SDL calls SDL_main in the last library the activity loads: ours, by its CMake name.
    const std::string activity = readText(javaFileOf("com.zumelo.tuftalon.TuftalonActivity"));
    std::vector<std::string> libraries = captures(activity, R"re(new String\[\] \{([^}]*)\})re");
    ASSERT_EQ(libraries.size(), 1u);
    std::vector<std::string> names = captures(libraries[0], R"re("(\w+)")re");
    ASSERT_FALSE(names.empty());
    const std::string cmake = readText(kAndroid / "app/CMakeLists.txt");
    EXPECT_EQ(captures(cmake, R"re(add_library\((\w+) SHARED(?! IMPORTED))re"),
              std::vector<std::string>{names.back()});
    for (size_t i = 0; i + 1 < names.size(); ++i)
        EXPECT_NE(cmake.find("lib/lib" + names[i] + ".so"), std::string::npos)
            << names[i] << " is loaded but not linked";
    EXPECT_NE(native.find("int main(int argc"), std::string::npos);
}

}  // namespace
