// Writes particle files as XML property lists (src/platform/particles/FORMAT.md).

#include <pugixml.hpp>

#include <cstdio>
#include <sstream>

#include "scenekit/scenekit.h"

namespace scenekit {
namespace {

// A property list pairs keys with values only by their order, so the value element must be
// appended straight after this call.
void addKey(pugi::xml_node dict, const char* key) {
    dict.append_child("key").text().set(key);
}

// An unset value leaves out key and element together, while a set 0 is still written. The file
// thus tells "not given" from zero.
void addNumber(pugi::xml_node dict, const char* key, const std::optional<double>& v) {
    if (!v) return;
    addKey(dict, key);
    dict.append_child("real").text().set(*v);
}

void addInteger(pugi::xml_node dict, const char* key, const std::optional<int>& v) {
    if (!v) return;
    addKey(dict, key);
    dict.append_child("integer").text().set(*v);
}

// An empty list still writes its key and an empty array, so callers test for unset values
// themselves.
void addArray(pugi::xml_node dict, const char* key, const std::vector<double>& values) {
    addKey(dict, key);
    auto arr = dict.append_child("array");
    for (double v : values) arr.append_child("real").text().set(v);
}

// The text is passed unescaped; pugixml escapes characters such as & and < when saving.
void addString(pugi::xml_node dict, const char* key, const std::string& v) {
    addKey(dict, key);
    dict.append_child("string").text().set(v.c_str());
}

}  // namespace

// Fields go out in the fixed order below, so equal builders give identical text.
std::string ParticleBuilder::toXml() const {
    pugi::xml_document doc;
    // The declaration has to be appended before plist, since XML allows nothing ahead of it.
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    auto plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    auto dict = plist.append_child("dict");

    addInteger(dict, "capacity", capacity);
    addNumber(dict, "rate", rate);
    addNumber(dict, "duration", duration);
    addNumber(dict, "life", life);
    addNumber(dict, "lifeVar", lifeVar);
    addNumber(dict, "speed", speed);
    addNumber(dict, "speedVar", speedVar);
    addNumber(dict, "angle", angle);
    addNumber(dict, "angleVar", angleVar);
    // A pair becomes a two-number array, first before second; the reader has only the order to go
    // by.
    if (gravity) addArray(dict, "gravity", {gravity->first, gravity->second});
    if (positionVar) addArray(dict, "positionVar", {positionVar->first, positionVar->second});
    addNumber(dict, "startSize", startSize);
    addNumber(dict, "startSizeVar", startSizeVar);
    addNumber(dict, "endSize", endSize);
    addNumber(dict, "endSizeVar", endSizeVar);
    if (startColor) addArray(dict, "startColor", *startColor);
    if (startColorVar) addArray(dict, "startColorVar", *startColorVar);
    if (endColor) addArray(dict, "endColor", *endColor);
    if (endColorVar) addArray(dict, "endColorVar", *endColorVar);
    // Any set blend other than Additive is written as "normal".
    if (blend) addString(dict, "blend", *blend == Blend::Additive ? "additive" : "normal");
    if (picture) addString(dict, "picture", *picture);
    if (freePositions) addString(dict, "positions", *freePositions ? "free" : "relative");
    addInteger(dict, "seed", seed);

    std::ostringstream out;
    doc.save(out, "  ");
    return out.str();
}

// Returns false if the file can't be written or renamed into place; writeFileWhole has then
// already printed the reason.
bool ParticleBuilder::write(const std::string& path) const {
    return writeFileWhole(path, toXml());
}

}  // namespace scenekit
