/*
 * Turns particle files into emitter nodes. fromFile() resolves a name through the data sources,
 * gets the parsed description from a process-wide cache keyed by full path and file stamp, and
 * looks up its picture. If the description can't be had, the failure is logged and an emitter with
 * no capacity is returned, so callers never get null. Once made, an emitter only passes its
 * placement on: update() steps the simulation with it and draw() turns the live particles into
 * quads.
 */
#include "platform/particles/particle_emitter.h"

#include <map>
#include <mutex>

#include "platform/base/log.h"

namespace loom {
namespace {

constexpr size_t kMaxParticleFileBytes = 1u << 20;

// An emitter for a file that could not be read: it never emits.
particles::ParticleConfigRef inertConfig() {
    // One instance shared by every failed emitter. Rate 0 owes no particles and capacity 0 leaves
    // no free slot to spawn into.
    static const auto config = [] {
        auto c = std::make_shared<particles::ParticleConfig>();
        c->capacity = 0;
        c->rate = 0;
        return c;
    }();
    return config;
}

// Keeps the trailing slash so a name can be appended: "fx/smoke.xml" gives "fx/", and "smoke.xml"
// gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

particles::ParticleConfigRef loadParticleConfig(const std::string& fullPath, std::string& why) {
    struct Entry {
        FileStamp stamp;
        particles::ParticleConfigRef config;
    };
    static std::mutex mutex;
    static std::map<std::string, Entry> cache;

    // The stamp is taken before the text is read. If the file changes in between, the entry holds
    // the older stamp and the next call reads the file again.
    auto stamp = stampOf(fullPath, &why);
    if (!stamp) return nullptr;
    {
        std::lock_guard lock(mutex);
        auto it = cache.find(fullPath);
        if (it != cache.end() && it->second.stamp == *stamp) return it->second.config;
    }
    // Reading and parsing run without the lock. Two threads that miss together both parse, and the
    // later entry replaces the earlier; failures are not cached, so the next call tries again.
    std::string text;
    if (!readTextFile(fullPath, kMaxParticleFileBytes, text, why)) return nullptr;
    auto config = particles::parseParticleConfig(text, why);
    if (!config) return nullptr;
    std::lock_guard lock(mutex);
    cache[fullPath] = Entry{*stamp, config};
    return config;
}

std::shared_ptr<ParticleEmitter> ParticleEmitter::fromFile(const std::string& file,
                                                           const DataSources& sources) {
    std::string path = sources.fullPath(file);
    if (path.empty()) {
        logf("particle file missing: %s", file.c_str());
        auto e = std::make_shared<ParticleEmitter>(inertConfig());
        e->file_ = file;
        return e;
    }
    std::string error;
    auto config = loadParticleConfig(path, error);
    if (!config) {
        logf("particle file %s: %s", file.c_str(), error.c_str());
        auto e = std::make_shared<ParticleEmitter>(inertConfig());
        e->file_ = file;
        return e;
    }
    ImageRef picture;
    if (!config->picture.empty()) {
        // Beside the particle file first (the files travel together), then by name.
        std::string beside = sources.fullPath(folderOf(file) + config->picture);
        // For "fx/smoke.xml" naming "puff.png", "fx/puff.png" is tried, then "puff.png". A picture
        // found in neither place is only logged: the emitter still runs, with a null image.
        std::string picPath = beside.empty() ? sources.fullPath(config->picture) : beside;
        picture = sources.picture(picPath);
        if (!picture) {
            logf("particle file %s: picture missing: %s", file.c_str(), config->picture.c_str());
        }
    }
    auto e = std::make_shared<ParticleEmitter>(config, picture);
    e->file_ = file;
    return e;
}

ParticleEmitter::ParticleEmitter(particles::ParticleConfigRef config, ImageRef picture)
    : system_(std::move(config)), picture_(std::move(picture)) {
    setAnchor({0.5f, 0.5f});
    scheduleUpdate();
    system_.start();
}

// Content of 100 x 40 with the anchor at {0.5, 0.5} puts the birth point at (50, 20) in the node's
// own units.
Affine ParticleEmitter::originToWorld(const Affine& toWorld) const {
    Size s = contentSize();
    return toWorld * Affine::translation(anchor().x * s.width, anchor().y * s.height);
}

void ParticleEmitter::update(double dt) {
    system_.update(dt, originToWorld(toWorld()));
}

void ParticleEmitter::draw(DrawList& out, const DrawState& state) const {
    if (system_.particles().empty()) return;
    // The quads carry a bare Image pointer, so the list is given the owning reference too.
    if (picture_) out.retain(picture_);
    system_.appendQuads(out, originToWorld(state.toWorld), state.color(), picture_.get());
}

}  // namespace loom
