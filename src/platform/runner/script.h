#pragma once
// The runner's input scripts: one command a line, '#' starts a comment, coordinates in design
// units (origin bottom left). A NODE is a name path ("dummy", "frame/save"), optionally
// restricted to one scene file's tree ("SpaCat.csb:Stylegrid/item0").

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/geometry.h"

namespace loom {

struct ScriptCommand {
    enum class Kind {
        Wait,        // seconds
        Down,        // a
        Move,        // a
        Up,          // a
        Tap,         // a, or node
        Drag,        // a -> b, count moves
        Rub,         // node, count moves jittering around it
        Carry,       // node -> node2, count moves jittering at node2
        Back,        //
        Native,      // text: the envelope
        Shot,        // text: the PNG file
        Background,  //
        Foreground,  //
        Quit,        //
    };
    Kind kind = Kind::Quit;
    int line = 0;
    double seconds = 0;
    Point a, b;
    std::string node, node2;
    int count = 0;
    std::string text;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    bool ok = true;
    std::string error;  // "line N: why" when not ok
};

// Limits that keep a mistyped script from running for days.
inline constexpr double kMaxScriptWaitSeconds = 24 * 3600;
inline constexpr int kMaxScriptMoves = 1000000;

ParsedScript parseScript(std::string_view text);

// The script line that replays COMMAND (used by the recorder; parse(format(c)) == c).
std::string formatScriptCommand(const ScriptCommand& command);

}  // namespace loom
