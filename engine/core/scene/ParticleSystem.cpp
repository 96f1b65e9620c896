/*
 * Builds particle systems from a definition dictionary or a particle count, then simulates and
 * draws them. Both ways of creating one pass through initWithTotalParticles, which seeds the
 * generator and sizes the particle list before a dictionary's values replace the defaults. Once
 * the node has entered the scene, each scheduled update first emits, then ages and moves the live
 * particles, and draw turns whatever is left into one batch of triangles. Emission and drawing
 * share only the particle list, whose order carries no meaning because a dead particle is replaced
 * by the last one.
 */
#include "scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "render/Renderer.h"
#include "render/TextureCache.h"
#include "scene/SpriteFrameCache.h"
#include "scene/TexturedQuad.h"

namespace tk {

namespace {

constexpr float kPi = 3.14159265358979f;

// Reads the values of a definition file. A key whose value has the wrong type is logged with the
// file and the key, and takes its default, as if it were absent.
class DefinitionReader {
public:
    DefinitionReader(const PlistMap& definition, const std::string& source)
        : definition_(definition), source_(source) {}

    float number(const char* key, float fallback) const { return numberIn(definition_, key, key, fallback); }

    // The components fall back one by one: a dictionary holding only x = 5 gives (5, fallback.y).
    Vec2 vector(const char* key, const Vec2& fallback) const {
        const PlistMap* entry = map(key);
        if (!entry) return fallback;
        return Vec2(numberIn(*entry, "x", std::string(key) + "/x", fallback.x),
                    numberIn(*entry, "y", std::string(key) + "/y", fallback.y));
    }

    Color4F color(const char* key, const Color4F& fallback) const {
        const PlistMap* entry = map(key);
        if (!entry) return fallback;
        const std::string prefix = std::string(key) + "/";
        return Color4F(numberIn(*entry, "red", prefix + "red", fallback.r),
                       numberIn(*entry, "green", prefix + "green", fallback.g),
                       numberIn(*entry, "blue", prefix + "blue", fallback.b),
                       numberIn(*entry, "alpha", prefix + "alpha", fallback.a));
    }

    // Only a real boolean counts. A number such as 1 is logged as the wrong type and reads as
    // false.
    bool boolean(const char* key) const {
        const PlistValue* value = find(definition_, key);
        if (!value) return false;
        if (value->getType() == PlistValue::Type::Bool) return value->asBool();
        wrongType(key, *value, "a boolean");
        return false;
    }

    std::string text(const char* key) const {
        const PlistValue* value = find(definition_, key);
        if (!value) return "";
        if (value->getType() == PlistValue::Type::String) return value->asString();
        wrongType(key, *value, "a string");
        return "";
    }

private:
    // The result points into the map, so it is good only as long as the map is left alone.
    static const PlistValue* find(const PlistMap& map, const char* key) {
        auto found = map.find(key);
        return found == map.end() ? nullptr : &found->second;
    }

    const PlistMap* map(const char* key) const {
        const PlistValue* value = find(definition_, key);
        if (!value) return nullptr;
        if (value->getType() == PlistValue::Type::Map) return &value->asMap();
        wrongType(key, *value, "a dictionary");
        return nullptr;
    }

    // The key looks the value up in the given map, while the path is what the log shows, so a bad
    // component is reported as "gravity/x" rather than just "x".
    float numberIn(const PlistMap& map, const char* key, const std::string& path, float fallback) const {
        const PlistValue* value = find(map, key);
        if (!value) return fallback;
        if (!value->isNumber()) {
            wrongType(path, *value, "a number");
            return fallback;
        }
        const float number = value->asFloat();
        // NaN and infinities stop here because they would spread through every later sum, and NaN
        // also passes straight through std::clamp.
        if (!std::isfinite(number)) {
            log("particle file \"%s\": \"%s\" is %s, beyond the numbers a particle can use; the default is "
                "used",
                source_.c_str(), path.c_str(), value->asString().c_str());
            return fallback;
        }
        return number;
    }

    void wrongType(const std::string& path, const PlistValue& value, const char* wanted) const {
        log("particle file \"%s\": \"%s\" is of type %s, expected %s; the default is used", source_.c_str(),
            path.c_str(), plistTypeName(value.getType()), wanted);
    }

    // Both members are references, so the dictionary and the source name must outlive the reader.
    const PlistMap& definition_;
    const std::string& source_;
};

float clamp01(float value) {
    return std::clamp(value, 0.f, 1.f);
}

// Rounds to nearest instead of cutting off: 0.5 becomes 127.5 and then 128. Clamping first keeps
// the cast within 0 to 255.
uint8_t toByte(float channel) {
    return static_cast<uint8_t>(std::lround(clamp01(channel) * 255.f));
}

// Systems made one after another get different seeds, so equal systems side by side differ.
uint32_t nextDefaultSeed() {
    static uint32_t created = 0;
    // The first system gets 0x5EED, the second 0x5EEE, so a run that creates its systems in the
    // same order gets the same seeds.
    return 0x5EEDu + created++;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(plistFile);
    if (fullPath.empty()) {
        log("particle file \"%s\" not found", plistFile.c_str());
        return nullptr;
    }
    const PlistMap definition = files->getValueMapFromFile(fullPath);
    auto* system = new ParticleSystem();
    // The dictionary is read with the name the caller gave, not the full path, so log lines show
    // that name.
    if (system->initWithDictionary(definition, plistFile)) {
        return static_cast<ParticleSystem*>(system->autorelease());
    }
    // The object has not been handed to the autorelease pool yet, so it is deleted directly.
    delete system;
    return nullptr;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int count) {
    auto* system = new ParticleSystem();
    if (system->initWithTotalParticles(count)) return static_cast<ParticleSystem*>(system->autorelease());
    delete system;
    return nullptr;
}

bool ParticleSystem::initWithTotalParticles(int count) {
    if (!Node::init()) return false;
    setSeed(nextDefaultSeed());
    setTotalParticles(count);
    // At this rate a full set is emitted in one lifetime: 50 particles living 1 second give 50 per
    // second, which keeps the system about full.
    emissionRate_ = static_cast<float>(totalParticles_) / life_;
    return true;
}

bool ParticleSystem::initWithDictionary(const PlistMap& definition, const std::string& source) {
    auto version = definition.find("formatVersion");
    // A dictionary without a numeric version is refused before anything is set up, and an empty
    // one fails here too.
    if (version == definition.end() || !version->second.isNumber() ||
        version->second.asInt() != kFormatVersion) {
        log("particle file \"%s\" is not of format version %d", source.c_str(), kFormatVersion);
        return false;
    }
    const DefinitionReader read(definition, source);
    const float total = read.number("maxParticles", 100.f);
    // Clamping happens while the value is still a float, since converting one outside the range of
    // int is undefined. A fraction is cut off, so 12.7 gives 12 particles.
    if (!initWithTotalParticles(
            static_cast<int>(std::clamp(total, 0.f, static_cast<float>(kMaxParticles))))) {
        return false;
    }
    duration_ = read.number("duration", DURATION_INFINITY);
    life_ = read.number("life", 1.f);
    lifeVar_ = read.number("lifeVariance", 0.f);
    // Guards only the division for the default rate; life_ itself keeps the value from the file.
    const float life = life_ > 0.f ? life_ : 1.f;
    emissionRate_ = read.number("emissionRate", static_cast<float>(totalParticles_) / life);
    startSize_ = read.number("startSize", 10.f);
    startSizeVar_ = read.number("startSizeVariance", 0.f);
    endSize_ = read.number("endSize", START_SIZE_EQUAL_TO_END_SIZE);
    endSizeVar_ = read.number("endSizeVariance", 0.f);
    speed_ = read.number("speed", 0.f);
    speedVar_ = read.number("speedVariance", 0.f);
    angle_ = read.number("angle", 90.f);
    angleVar_ = read.number("angleVariance", 0.f);
    gravity_ = read.vector("gravity", Vec2::ZERO);
    posVar_ = read.vector("positionVariance", Vec2::ZERO);
    const Color4F none(0.f, 0.f, 0.f, 0.f);
    startColor_ = read.color("startColor", Color4F());
    startColorVar_ = read.color("startColorVariance", none);
    endColor_ = read.color("endColor", Color4F());
    endColorVar_ = read.color("endColorVariance", none);
    blendAdditive_ = read.boolean("additiveBlending");

    const std::string name = read.text("texture");
    if (!name.empty()) {
        // Sprite frame names win over image files of the same name. Either way the picture ends up
        // in frame_, and if neither is found the system is still created.
        if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
            frame_ = frame;
        } else if (Texture* picture = TextureCache::getInstance().addImage(name)) {
            setTexture(picture);
        } else {
            log("particle file \"%s\": texture \"%s\" not found, particles are drawn as squares",
                source.c_str(), name.c_str());
        }
    }
    return true;
}

void ParticleSystem::setSeed(uint32_t seed) {
    seed_ = seed;
    random_.seed(seed);
}

void ParticleSystem::setTotalParticles(int count) {
    if (count < 0 || count > kMaxParticles) {
        log("particle count %d is out of 0 to %d", count, kMaxParticles);
        count = std::clamp(count, 0, kMaxParticles);
    }
    totalParticles_ = count;
    // Shrinking drops particles from the end of the list at once. These need not be the newest,
    // because removal in update reorders the list.
    if (static_cast<int>(particles_.size()) > count) particles_.resize(static_cast<size_t>(count));
    // With room for the full count, emitting in update doesn't reallocate, as it stops at
    // totalParticles_.
    particles_.reserve(static_cast<size_t>(count));
}

void ParticleSystem::setTexture(Texture* texture) {
    frame_ = texture ? SpriteFrame::create(texture) : nullptr;
}

// The random generator is not restarted, so a second run differs from the first unless setSeed is
// called as well.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0.f;
    emitCounter_ = 0.f;
    particles_.clear();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    // Drops the time saved towards the next particle.
    emitCounter_ = 0.f;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

float ParticleSystem::randomMinus1To1() {
    // The generator yields 0 to 4294967295, so the result covers -1 to 1 with both ends included.
    // The sum is done in double because a float cannot hold every 32-bit value.
    return static_cast<float>(static_cast<double>(random_()) / 4294967295.0 * 2.0 - 1.0);
}

// Draws every starting value as base plus variance times a number from -1 to 1, and works out the
// change per second so that update only has to add. Later changes to life, sizes, colours, speed
// or angle therefore leave living particles as they are.
void ParticleSystem::emitParticle() {
    Particle p;
    // A life of 1 with variance 0.25 gives 0.75 to 1.25 seconds. A result of 0 is kept, and the
    // particle dies in the same update that emitted it.
    p.timeToLive = std::max(0.f, life_ + lifeVar_ * randomMinus1To1());
    p.position = Vec2(posVar_.x * randomMinus1To1(), posVar_.y * randomMinus1To1());

    Color4F start(clamp01(startColor_.r + startColorVar_.r * randomMinus1To1()),
                  clamp01(startColor_.g + startColorVar_.g * randomMinus1To1()),
                  clamp01(startColor_.b + startColorVar_.b * randomMinus1To1()),
                  clamp01(startColor_.a + startColorVar_.a * randomMinus1To1()));
    Color4F end(clamp01(endColor_.r + endColorVar_.r * randomMinus1To1()),
                clamp01(endColor_.g + endColorVar_.g * randomMinus1To1()),
                clamp01(endColor_.b + endColorVar_.b * randomMinus1To1()),
                clamp01(endColor_.a + endColorVar_.a * randomMinus1To1()));
    p.color = start;
    const float startSize = std::max(0.f, startSize_ + startSizeVar_ * randomMinus1To1());
    p.size = startSize;
    if (p.timeToLive > 0.f) {
        const float ttl = p.timeToLive;
        // Spreads the whole change over the lifetime: red going from 1 to 0 in 2 seconds changes
        // by -0.5 per second.
        p.colorDelta = Color4F((end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl,
                               (end.a - start.a) / ttl);
        // With the special value the size delta stays 0 and no random number is drawn, so
        // switching to or from it also shifts the draws for direction and speed.
        if (endSize_ != START_SIZE_EQUAL_TO_END_SIZE) {
            const float endSize = std::max(0.f, endSize_ + endSizeVar_ * randomMinus1To1());
            p.sizeDelta = (endSize - startSize) / ttl;
        }
    } else {
        p.colorDelta = Color4F(0.f, 0.f, 0.f, 0.f);
    }
    // Degrees are turned into radians here, so 90 with no variance sends the particle along
    // positive y.
    const float direction = (angle_ + angleVar_ * randomMinus1To1()) * kPi / 180.f;
    const float speed = speed_ + speedVar_ * randomMinus1To1();
    p.velocity = Vec2(std::cos(direction), std::sin(direction)) * speed;
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0.f) {
        const float interval = 1.f / emissionRate_;
        // Time is saved up only while there is room, so a full system doesn't build up a backlog
        // to release in a burst when particles die.
        if (static_cast<int>(particles_.size()) < totalParticles_) emitCounter_ += dt;
        // Leftover time carries over, keeping the average rate independent of the frame rate. At
        // 100 per second the interval is 0.01, so a frame of 0.016 emits one particle and keeps
        // 0.006; the next reaches 0.022 and emits two.
        while (static_cast<int>(particles_.size()) < totalParticles_ && emitCounter_ >= interval) {
            emitParticle();
            emitCounter_ -= interval;
        }
        elapsed_ += dt;
        // Tested after emitting, so the frame that passes the duration still emits its share.
        if (duration_ != DURATION_INFINITY && elapsed_ > duration_) stopSystem();
    } else if (active_) {
        elapsed_ += dt;
        if (duration_ != DURATION_INFINITY && elapsed_ > duration_) stopSystem();
    }

    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) {
            // Filling the gap with the last particle avoids shifting the rest. The index stays put
            // so that the moved particle is aged in this same frame.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Velocity changes before position, so gravity already affects the movement of the current
        // frame.
        p.velocity += gravity_ * dt;
        p.position += p.velocity * dt;
        p.color = Color4F(p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt,
                          p.color.b + p.colorDelta.b * dt, p.color.a + p.colorDelta.a * dt);
        p.size = std::max(0.f, p.size + p.sizeDelta * dt);
        ++i;
    }

    // Also reached after a call to stopSystem, once the remaining particles have died.
    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && getParent()) {
        unscheduleUpdate();
        // Whoever is calling us may still look at this node: let it live to the end of the frame.
        retain();
        autorelease();
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (particles_.empty()) return;
    Texture* texture = getTexture();
    const Rect pixels = frame_ ? frame_->getRect() : Rect::ZERO;
    const Color3B& tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.f;
    std::vector<Vertex> vertices;
    // Each square takes two triangles, hence six vertices.
    vertices.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        const float half = p.size / 2.f;
        // The node's tint scales the colour channels and its opacity scales only alpha.
        const Color4B shade(toByte(p.color.r * tint.r / 255.f), toByte(p.color.g * tint.g / 255.f),
                            toByte(p.color.b * tint.b / 255.f), toByte(p.color.a * opacity));
        // The square is centred on the particle: size 10 at (20, 30) covers 15 to 25 by 25 to 35.
        const Rect area(p.position.x - half, p.position.y - half, p.size, p.size);
        // Particle positions are relative to the node, so moving the node carries the living
        // particles along.
        TexturedQuad::fromTexturePixels(area, texture, pixels, shade).appendTo(vertices, nodeToWorld);
    }
    if (blendAdditive_) renderer.setBlendMode(BlendMode::Additive);
    renderer.drawTriangles(texture, vertices.data(), static_cast<int>(vertices.size()));
    // The blend mode belongs to the renderer, so alpha blending is put back for whatever is drawn
    // next.
    if (blendAdditive_) renderer.setBlendMode(BlendMode::Alpha);
}

}  // namespace tk
