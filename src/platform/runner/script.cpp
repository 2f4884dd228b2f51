/*
 * Reads input scripts into lists of commands and writes single commands back as script lines. The
 * text is cut into lines, each line into a verb and words, and the verb decides how many words
 * there must be and which fields they fill. The first bad line stops the whole parse. Parser and
 * formatter have to agree on the order of the words, since the recorder's output is meant to be
 * read back here.
 */
#include "platform/runner/script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

namespace loom {
namespace {

using Kind = ScriptCommand::Kind;

// Runs of blanks count as one gap, so no empty words come out. The words are views into s and live
// only as long as its text.
std::vector<std::string_view> splitWords(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) words.push_back(s.substr(i, j - i));
        i = j;
    }
    return words;
}

// The whole word has to be a number: "1.5x" stops at the x and fails. from_chars also reads "inf"
// and "nan", which isfinite turns away. It comes last because out may be unset when the parse
// failed.
bool toNumber(std::string_view w, double& out) {
    // from_chars for double is in libstdc++ 11+; it refuses leading '+', which is fine.
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && end == w.data() + w.size() && std::isfinite(out);
}

// Accepts whole numbers from 0 to kMaxScriptMoves. "2.5" fails because parsing stops at the point,
// and "-1" parses but is out of range.
bool toCount(std::string_view w, int& out) {
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && end == w.data() + w.size() && out >= 0 && out <= kMaxScriptMoves;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // The '\r' is dropped at the end only, so scripts with Windows line ends parse the same.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Coordinates are design units; a little room outside the screen is allowed for drags that
// leave it, but nothing absurd.
bool toCoordinate(std::string_view w, float& out) {
    // The range is tested on the double, before the value is narrowed to float.
    double d;
    if (!toNumber(w, d) || std::fabs(d) > 100000) return false;
    out = static_cast<float>(d);
    return true;
}

bool toPoint(std::string_view x, std::string_view y, Point& p) {
    return toCoordinate(x, p.x) && toCoordinate(y, p.y);
}

const std::map<std::string_view, Kind>& commandNames() {
    static const std::map<std::string_view, Kind> names = {
        {"wait", Kind::Wait},
        {"down", Kind::Down},
        {"move", Kind::Move},
        {"up", Kind::Up},
        {"tap", Kind::Tap},
        {"drag", Kind::Drag},
        {"rub", Kind::Rub},
        {"carry", Kind::Carry},
        {"back", Kind::Back},
        {"native", Kind::Native},
        {"shot", Kind::Shot},
        {"background", Kind::Background},
        {"foreground", Kind::Foreground},
        {"quit", Kind::Quit},
    };
    return names;
}

// Parses one non-empty line; returns "" on success or the reason it is wrong.
std::string parseLine(std::string_view line, ScriptCommand& c) {
    size_t cut = line.find_first_of(" \t");
    std::string_view verb = line.substr(0, cut);
    // A verb alone leaves rest empty. Since the verb ends only at a blank, "quit#x" is an unknown
    // command while "quit #x" is a quit with a comment.
    std::string_view rest = cut == std::string_view::npos ? "" : trim(line.substr(cut));
    auto found = commandNames().find(verb);
    if (found == commandNames().end()) return "unknown command '" + std::string(verb) + "'";
    c.kind = found->second;

    // The envelope is taken whole: JSON may hold '#' and spaces.
    if (c.kind == Kind::Native) {
        if (rest.empty()) return "native needs a JSON envelope";
        c.text = std::string(rest);
        return "";
    }
    // The cut is made at the first '#' even inside a word, so "tap a#b" taps the node "a".
    if (auto hash = rest.find('#'); hash != std::string_view::npos)
        rest = trim(rest.substr(0, hash));
    auto w = splitWords(rest);
    auto want = [&](size_t n) { return w.size() == n; };

    switch (c.kind) {
        case Kind::Wait:
            // The word count is tested first in each case, as it guards the indexing of w.
            if (!want(1) || !toNumber(w[0], c.seconds) || c.seconds < 0 ||
                c.seconds > kMaxScriptWaitSeconds)
                return "wait needs seconds (0 to 86400)";
            return "";
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            if (!want(2) || !toPoint(w[0], w[1], c.a)) return std::string(verb) + " needs X Y";
            return "";
        case Kind::Tap:
            // Two words have to be a point. A single word is always taken as a node name, even if
            // it is a number, so "tap 5" looks for a node "5".
            if (want(2) && toPoint(w[0], w[1], c.a)) return "";
            if (want(1)) {
                c.node = std::string(w[0]);
                return "";
            }
            return "tap needs X Y or a NODE";
        case Kind::Drag:
            if (!want(5) || !toPoint(w[0], w[1], c.a) || !toPoint(w[2], w[3], c.b) ||
                !toCount(w[4], c.count))
                return "drag needs X1 Y1 X2 Y2 N";
            return "";
        case Kind::Rub:
            if (!want(2) || !toCount(w[1], c.count)) return "rub needs NODE N";
            c.node = std::string(w[0]);
            return "";
        case Kind::Carry:
            if (!want(3) || !toCount(w[2], c.count)) return "carry needs NODE1 NODE2 N";
            c.node = std::string(w[0]);
            c.node2 = std::string(w[1]);
            return "";
        case Kind::Shot:
            if (!want(1)) return "shot needs one FILE";
            c.text = std::string(w[0]);
            return "";
        case Kind::Back:
        case Kind::Background:
        case Kind::Foreground:
        case Kind::Quit:
            if (!w.empty()) return std::string(verb) + " takes nothing";
            return "";
        // Native has returned above, before the words were split; the case keeps the switch
        // complete.
        case Kind::Native:
            break;
    }
    return "";
}

// Keeps six significant digits: 123.456789 is written as 123.457. Large values may get an
// exponent, which toNumber reads back.
std::string number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

std::string point(Point p) {
    return number(p.x) + " " + number(p.y);
}

}  // namespace

ParsedScript parseScript(std::string_view text) {
    ParsedScript out;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = trim(text.substr(pos, end - pos));
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows. The player uses it in its messages too.
        ++lineNo;
        pos = end + 1;
        if (line.empty() || line.front() == '#') {
            if (end == text.size()) break;
            continue;
        }
        ScriptCommand c;
        c.line = lineNo;
        std::string why = parseLine(line, c);
        // The commands read so far are thrown away, so a caller never gets the first half of a
        // faulty script.
        if (!why.empty()) {
            out.ok = false;
            out.error = "line " + std::to_string(lineNo) + ": " + why;
            out.commands.clear();
            return out;
        }
        out.commands.push_back(std::move(c));
        if (end == text.size()) break;
    }
    return out;
}

std::string formatScriptCommand(const ScriptCommand& c) {
    switch (c.kind) {
        case Kind::Wait:
            return "wait " + number(c.seconds);
        case Kind::Down:
            return "down " + point(c.a);
        case Kind::Move:
            return "move " + point(c.a);
        case Kind::Up:
            return "up " + point(c.a);
        case Kind::Tap:
            // The parser fills either the node or the point of a tap, so an empty node means the
            // point counts.
            return c.node.empty() ? "tap " + point(c.a) : "tap " + c.node;
        case Kind::Drag:
            return "drag " + point(c.a) + " " + point(c.b) + " " + std::to_string(c.count);
        case Kind::Rub:
            return "rub " + c.node + " " + std::to_string(c.count);
        case Kind::Carry:
            return "carry " + c.node + " " + c.node2 + " " + std::to_string(c.count);
        case Kind::Back:
            return "back";
        case Kind::Native:
            return "native " + c.text;
        case Kind::Shot:
            return "shot " + c.text;
        case Kind::Background:
            return "background";
        case Kind::Foreground:
            return "foreground";
        case Kind::Quit:
            return "quit";
    }
    return "";
}

}  // namespace loom
