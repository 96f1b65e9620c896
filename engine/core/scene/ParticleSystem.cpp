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

float number(const PlistMap& map, const char* key, float fallback) {
    auto found = map.find(key);
    if (found == map.end() || !found->second.isNumber()) return fallback;
    const float value = found->second.asFloat();
    return std::isfinite(value) ? value : fallback;
}

Vec2 vector(const PlistMap& map, const char* key, const Vec2& fallback) {
    auto found = map.find(key);
    if (found == map.end()) return fallback;
    const PlistMap& entry = found->second.asMap();
    return Vec2(number(entry, "x", fallback.x), number(entry, "y", fallback.y));
}

Color4F color(const PlistMap& map, const char* key, const Color4F& fallback) {
    auto found = map.find(key);
    if (found == map.end()) return fallback;
    const PlistMap& entry = found->second.asMap();
    return Color4F(number(entry, "red", fallback.r), number(entry, "green", fallback.g),
                   number(entry, "blue", fallback.b), number(entry, "alpha", fallback.a));
}

float clamp01(float value) {
    return std::clamp(value, 0.f, 1.f);
}

uint8_t toByte(float channel) {
    return static_cast<uint8_t>(std::lround(clamp01(channel) * 255.f));
}

// Systems made one after another get different seeds, so equal systems side by side differ.
uint32_t nextDefaultSeed() {
    static uint32_t created = 0;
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
    if (system->initWithDictionary(definition, plistFile)) {
        return static_cast<ParticleSystem*>(system->autorelease());
    }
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
    emissionRate_ = static_cast<float>(totalParticles_) / life_;
    return true;
}

bool ParticleSystem::initWithDictionary(const PlistMap& definition, const std::string& source) {
    auto version = definition.find("formatVersion");
    if (version == definition.end() || !version->second.isNumber() ||
        version->second.asInt() != kFormatVersion) {
        log("particle file \"%s\" is not of format version %d", source.c_str(), kFormatVersion);
        return false;
    }
    const float total = number(definition, "maxParticles", 100.f);
    if (!initWithTotalParticles(
            static_cast<int>(std::clamp(total, 0.f, static_cast<float>(kMaxParticles))))) {
        return false;
    }
    duration_ = number(definition, "duration", DURATION_INFINITY);
    life_ = number(definition, "life", 1.f);
    lifeVar_ = number(definition, "lifeVariance", 0.f);
    const float life = life_ > 0.f ? life_ : 1.f;
    emissionRate_ = number(definition, "emissionRate", static_cast<float>(totalParticles_) / life);
    startSize_ = number(definition, "startSize", 10.f);
    startSizeVar_ = number(definition, "startSizeVariance", 0.f);
    endSize_ = number(definition, "endSize", START_SIZE_EQUAL_TO_END_SIZE);
    endSizeVar_ = number(definition, "endSizeVariance", 0.f);
    speed_ = number(definition, "speed", 0.f);
    speedVar_ = number(definition, "speedVariance", 0.f);
    angle_ = number(definition, "angle", 90.f);
    angleVar_ = number(definition, "angleVariance", 0.f);
    gravity_ = vector(definition, "gravity", Vec2::ZERO);
    posVar_ = vector(definition, "positionVariance", Vec2::ZERO);
    const Color4F none(0.f, 0.f, 0.f, 0.f);
    startColor_ = color(definition, "startColor", Color4F());
    startColorVar_ = color(definition, "startColorVariance", none);
    endColor_ = color(definition, "endColor", Color4F());
    endColorVar_ = color(definition, "endColorVariance", none);
    auto additive = definition.find("additiveBlending");
    blendAdditive_ = additive != definition.end() && additive->second.asBool();

    auto texture = definition.find("texture");
    if (texture != definition.end() && !texture->second.asString().empty()) {
        const std::string name = texture->second.asString();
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
    if (static_cast<int>(particles_.size()) > count) particles_.resize(static_cast<size_t>(count));
    particles_.reserve(static_cast<size_t>(count));
}

void ParticleSystem::setTexture(Texture* texture) {
    frame_ = texture ? SpriteFrame::create(texture) : nullptr;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0.f;
    emitCounter_ = 0.f;
    particles_.clear();
}

void ParticleSystem::stopSystem() {
    active_ = false;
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
    return static_cast<float>(static_cast<double>(random_()) / 4294967295.0 * 2.0 - 1.0);
}

void ParticleSystem::emitParticle() {
    Particle p;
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
        p.colorDelta = Color4F((end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl,
                               (end.a - start.a) / ttl);
        if (endSize_ != START_SIZE_EQUAL_TO_END_SIZE) {
            const float endSize = std::max(0.f, endSize_ + endSizeVar_ * randomMinus1To1());
            p.sizeDelta = (endSize - startSize) / ttl;
        }
    } else {
        p.colorDelta = Color4F(0.f, 0.f, 0.f, 0.f);
    }
    const float direction = (angle_ + angleVar_ * randomMinus1To1()) * kPi / 180.f;
    const float speed = speed_ + speedVar_ * randomMinus1To1();
    p.velocity = Vec2(std::cos(direction), std::sin(direction)) * speed;
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0.f) {
        const float interval = 1.f / emissionRate_;
        if (static_cast<int>(particles_.size()) < totalParticles_) emitCounter_ += dt;
        while (static_cast<int>(particles_.size()) < totalParticles_ && emitCounter_ >= interval) {
            emitParticle();
            emitCounter_ -= interval;
        }
        elapsed_ += dt;
        if (duration_ != DURATION_INFINITY && elapsed_ > duration_) stopSystem();
    } else if (active_) {
        elapsed_ += dt;
        if (duration_ != DURATION_INFINITY && elapsed_ > duration_) stopSystem();
    }

    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity_ * dt;
        p.position += p.velocity * dt;
        p.color = Color4F(p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt,
                          p.color.b + p.colorDelta.b * dt, p.color.a + p.colorDelta.a * dt);
        p.size = std::max(0.f, p.size + p.sizeDelta * dt);
        ++i;
    }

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
    vertices.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        const float half = p.size / 2.f;
        const Color4B shade(toByte(p.color.r * tint.r / 255.f), toByte(p.color.g * tint.g / 255.f),
                            toByte(p.color.b * tint.b / 255.f), toByte(p.color.a * opacity));
        const Rect area(p.position.x - half, p.position.y - half, p.size, p.size);
        TexturedQuad::fromTexturePixels(area, texture, pixels, shade).appendTo(vertices, nodeToWorld);
    }
    if (blendAdditive_) renderer.setBlendMode(BlendMode::Additive);
    renderer.drawTriangles(texture, vertices.data(), static_cast<int>(vertices.size()));
    if (blendAdditive_) renderer.setBlendMode(BlendMode::Alpha);
}

}  // namespace tk
