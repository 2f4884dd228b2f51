#pragma once
// What the game's code asks of its data: per scene file, the nodes it looks up (paths below
// the file's root, "frame/save"), the animations it plays and the pictures it puts on them;
// beside the files, every picture, sound and particle file it loads by name.
//
// Each screen declares its own needs next to its code, from the very constants it looks its
// nodes up and plays its animations with, so this list is the code's and cannot drift from
// it. The tests check every data file the build makes against it.

#include <deque>
#include <string>
#include <vector>

struct FileContract {
    std::string file;
    std::vector<std::string> nodes;
    std::vector<std::string> animations;
    // Pictures the code gives this file's nodes.
    std::vector<std::string> pictures;
};

struct DataContracts {
    // A deque, so that the reference file() gives stays valid while more files are added.
    std::deque<FileContract> files;
    // Loaded by name, outside any scene file.
    std::vector<std::string> pictures;
    std::vector<std::string> sounds;
    std::vector<std::string> particles;

    // The contract of FILE, added on first use; screens sharing a file add to one entry.
    FileContract& file(const std::string& name);
};
