// Reads the plist's top-level <dict> key by key; every value is checked for its type and
// range, because particle files come from outside like any other data file.

#include "platform/particles/particle_config.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "platform/core/view.h"

namespace loom::particles {
namespace {

constexpr int kMaxCapacity = 10000;
// Limits every number in the file. Whole numbers up to this size are exact in a float, so capacity
// and seed lose nothing by being read as one.
constexpr float kMaxMagnitude = 1e6f;
// All particles alive at their largest may cover at most this many screens: within every
// other limit a file could ask for 10 000 screen-sized particles, seconds of drawing for
// each frame. The game's own files stay under a quarter of a screen.
constexpr double kMaxCoveredScreens = 16;

// How many screens the particles cover when every one is alive at its largest.
double coveredScreens(const ParticleConfig& c) {
    double start = c.startSize + c.startSizeVar;
    // A negative endSize means the particle keeps its start size, so endSizeVar plays no part
    // then.
    double end = c.endSize < 0 ? start : c.endSize + c.endSizeVar;
    double side = std::fmax(start, end);
    double screen = static_cast<double>(kDesignSize.width) * kDesignSize.height;
    // One particle counts for one screen at most, however large it is. 100 particles of a quarter
    // screen each give 25, which is refused; 16 particles or fewer can never pass the limit.
    return c.capacity * std::fmin(side * side, screen) / screen;
}

// Accepts <real> and <integer> alike, so a fraction inside <integer> passes here and callers that
// need whole numbers check for themselves. `out` is written only on success.
bool readNumber(pugi::xml_node v, float& out) {
    if (std::strcmp(v.name(), "real") != 0 && std::strcmp(v.name(), "integer") != 0) return false;
    const char* text = v.child_value();
    char* end = nullptr;
    double d = std::strtod(text, &end);
    while (end && *end && std::isspace(static_cast<unsigned char>(*end))) ++end;
    // `end == text` catches empty or non-numeric text, and a character left after the trailing
    // blanks catches input such as "12 px". strtod also reads "nan" and "inf", hence the finite
    // test.
    if (end == text || (end && *end) || !std::isfinite(d) || std::fabs(d) > kMaxMagnitude) {
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// Succeeds only with exactly n numbers. On failure the first elements of `out` may already be
// overwritten, so callers read into a local array and copy it afterwards.
bool readArray(pugi::xml_node v, float* out, size_t n) {
    if (std::strcmp(v.name(), "array") != 0) return false;
    size_t i = 0;
    for (pugi::xml_node e = v.first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element) continue;
        // The count is tested first, so an extra element is refused before anything is written
        // past the end of `out`.
        if (i == n || !readNumber(e, out[i])) return false;
        ++i;
    }
    return i == n;
}

// An empty <string> is accepted and gives an empty text.
bool readText(pugi::xml_node v, std::string& out) {
    if (std::strcmp(v.name(), "string") != 0) return false;
    out = v.child_value();
    return true;
}

using Reader = std::function<bool(pugi::xml_node, ParticleConfig&)>;

// Builds a reader for one float field, with both bounds inclusive. The default bounds add nothing
// to readNumber's own limit; a refused value leaves the field as it was.
Reader number(float ParticleConfig::*field, float lo = -kMaxMagnitude, float hi = kMaxMagnitude) {
    return [=](pugi::xml_node v, ParticleConfig& c) {
        float f;
        if (!readNumber(v, f) || f < lo || f > hi) return false;
        c.*field = f;
        return true;
    };
}

Reader point(Point ParticleConfig::*field) {
    return [=](pugi::xml_node v, ParticleConfig& c) {
        float p[2];
        if (!readArray(v, p, 2)) return false;
        c.*field = {p[0], p[1]};
        return true;
    };
}

Reader color(Rgba ParticleConfig::*field) {
    return [=](pugi::xml_node v, ParticleConfig& c) {
        float p[4];
        if (!readArray(v, p, 4)) return false;
        // Components out of range are clamped rather than refused: 1.2 becomes 1 and -0.1 becomes
        // 0. This holds for the variance colours too, so they are never negative.
        for (float& f : p) f = std::fmin(1.f, std::fmax(0.f, f));
        c.*field = {p[0], p[1], p[2], p[3]};
        return true;
    };
}

// Maps each known key to the reader that checks and stores its value; built once, on the first
// call. A new key needs only an entry here, unless its limit depends on other fields as the
// covered area does.
const std::map<std::string, Reader>& readers() {
    static const std::map<std::string, Reader> table = {
        {"capacity",
         [](pugi::xml_node v, ParticleConfig& c) {
             float f;
             // Whole numbers from 1 to kMaxCapacity only: 0 and 2.5 are both refused, so the cast
             // drops nothing.
             if (!readNumber(v, f) || f < 1 || f > kMaxCapacity || f != std::floor(f)) return false;
             c.capacity = static_cast<int>(f);
             return true;
         }},
        {"rate", number(&ParticleConfig::rate, 0)},
        {"duration", number(&ParticleConfig::duration, -1)},
        {"life", number(&ParticleConfig::life, 0)},
        {"lifeVar", number(&ParticleConfig::lifeVar, 0)},
        {"speed", number(&ParticleConfig::speed)},
        {"speedVar", number(&ParticleConfig::speedVar, 0)},
        {"angle", number(&ParticleConfig::angle)},
        {"angleVar", number(&ParticleConfig::angleVar, 0)},
        {"gravity", point(&ParticleConfig::gravity)},
        {"positionVar", point(&ParticleConfig::positionVar)},
        {"startSize", number(&ParticleConfig::startSize, 0)},
        {"startSizeVar", number(&ParticleConfig::startSizeVar, 0)},
        {"endSize", number(&ParticleConfig::endSize, -1)},
        {"endSizeVar", number(&ParticleConfig::endSizeVar, 0)},
        {"startColor", color(&ParticleConfig::startColor)},
        {"startColorVar", color(&ParticleConfig::startColorVar)},
        {"endColor", color(&ParticleConfig::endColor)},
        {"endColorVar", color(&ParticleConfig::endColorVar)},
        {"blend",
         [](pugi::xml_node v, ParticleConfig& c) {
             std::string s;
             if (!readText(v, s)) return false;
             // The spelling must match exactly, capitals included; any other word fails the file
             // instead of falling back to a default.
             if (s == "additive") {
                 c.blend = BlendMode::Additive;
             } else if (s == "normal") {
                 c.blend = BlendMode::Normal;
             } else {
                 return false;
             }
             return true;
         }},
        {"picture", [](pugi::xml_node v, ParticleConfig& c) { return readText(v, c.picture); }},
        {"positions",
         [](pugi::xml_node v, ParticleConfig& c) {
             std::string s;
             if (!readText(v, s) || (s != "free" && s != "relative")) return false;
             c.freePositions = s == "free";
             return true;
         }},
        {"seed",
         [](pugi::xml_node v, ParticleConfig& c) {
             float f;
             // Negative and fractional seeds are refused before the unsigned cast. The largest
             // possible seed is 1000000, from readNumber's limit.
             if (!readNumber(v, f) || f < 0 || f != std::floor(f)) return false;
             c.seed = static_cast<std::uint64_t>(f);
             return true;
         }},
    };
    return table;
}

}  // namespace

// Returns the finished config, or null with the reason in `why`; on success `why` is left
// untouched. Keys absent from the file keep the defaults of ParticleConfig, and one bad value of a
// known key rejects the whole file.
ParticleConfigRef parseParticleConfig(std::string_view xml, std::string& why) {
    pugi::xml_document doc;
    // No entity expansion beyond the XML built-ins is done by pugixml, so a hostile file
    // cannot blow up in memory here.
    pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size());
    if (!r) {
        why = std::string("not XML (") + r.description() + " at byte " + std::to_string(r.offset) +
              ")";
        return nullptr;
    }
    // A missing <plist> gives a null node whose child is null as well, so one test covers both
    // cases.
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        why = "not a property list with a top-level <dict>";
        return nullptr;
    }
    auto config = std::make_shared<ParticleConfig>();
    const auto& table = readers();
    // Each pass handles one key with its value; text and comments between elements are skipped.
    for (pugi::xml_node k = dict.first_child(); k; k = k.next_sibling()) {
        if (k.type() != pugi::node_element) continue;
        if (std::strcmp(k.name(), "key") != 0) {
            why = std::string("expected <key>, found <") + k.name() + ">";
            return nullptr;
        }
        std::string key = k.child_value();
        pugi::xml_node v = k.next_sibling();
        while (v && v.type() != pugi::node_element) v = v.next_sibling();
        if (!v) {
            why = "key \"" + key + "\" has no value";
            return nullptr;
        }
        auto it = table.find(key);
        // Unknown keys are passed over with their value, whatever its type. A key given twice is
        // read twice and the later value stands.
        if (it != table.end() && !it->second(v, *config)) {
            why = "key \"" + key + "\" has a wrong value";
            return nullptr;
        }
        // Steps onto the value, so the loop's own advance moves on to what follows it.
        k = v;
    }
    // Brings every negative end size to the single mark -1; -0.5, for example, passes the reader's
    // range.
    if (config->endSize < 0) config->endSize = -1;
    // Has to wait until all keys are read, since it combines capacity with four size fields that
    // may come in any order.
    if (double screens = coveredScreens(*config); screens > kMaxCoveredScreens) {
        why = "capacity with startSize/endSize covers the screen " +
              std::to_string(static_cast<long long>(std::ceil(screens))) + " times over (at most " +
              std::to_string(static_cast<int>(kMaxCoveredScreens)) + ")";
        return nullptr;
    }
    return config;
}

}  // namespace loom::particles
