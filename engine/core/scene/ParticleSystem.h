/*
 * Declares the particle node: its settings, the living particles and the state of its emitter.
 * Most settings are read when a particle is emitted and so shape only those still to come, while
 * gravity, tint and picture act on the living ones too. The emitter starts out active, runs until
 * its duration ends or it is stopped, and needs a reset to run again. Objects come from the create
 * functions, since the constructor is protected and the init methods must run first.
 */
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "plist/PlistValue.h"
#include "scene/Node.h"
#include "scene/SpriteFrame.h"

namespace tk {

// Emits particles that fly, grow or shrink and change colour over their life, drawn as textured
// squares. The definition file format and the behaviour are described in docs/particle-format.md.
class ParticleSystem : public Node {
public:
    // Null (logged) when the file is missing, unreadable or of another format version.
    static ParticleSystem* create(const std::string& plistFile);
    // The defaults of the format with room for `count` particles.
    static ParticleSystem* createWithTotalParticles(int count);

    static constexpr int kFormatVersion = 1;
    // Upper limit for both definition files and setTotalParticles; larger counts are cut to it.
    static constexpr int kMaxParticles = 10000;
    // Compared for exact equality, so only -1 means endless. Another negative duration ends
    // emission in the first update.
    static constexpr float DURATION_INFINITY = -1.f;
    // Also compared exactly: other negative end sizes are raised to 0 when a particle is emitted.
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1.f;

    // Starts emitting again from the beginning; the particles alive vanish.
    void resetSystem();
    // Stops emitting; the particles alive live on.
    void stopSystem();
    // False doesn't mean empty: particles may still be alive after emission stops.
    bool isActive() const { return active_; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    // Leaves its parent once it has stopped and its last particle has died.
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    // Restarts the random sequence of the particles to come.
    void setSeed(uint32_t seed);

    // Counts outside 0 to kMaxParticles are logged and clamped. The emission rate stays as it was,
    // so raising the count alone may not put more particles on screen.
    void setTotalParticles(int count);
    int getTotalParticles() const { return totalParticles_; }
    // Measured in the seconds passed to update since the start or the last reset, so a new value
    // can end a running system at its next update.
    void setDuration(float duration) { duration_ = duration; }
    float getDuration() const { return duration_; }
    // Particles per second; 0 or less pauses emission without stopping the clock.
    void setEmissionRate(float rate) { emissionRate_ = rate; }
    float getEmissionRate() const { return emissionRate_; }
    // Leaves the emission rate alone. With rate 100, going from life 1 to 2 aims at 200 living
    // particles, and the total count then caps them.
    void setLife(float life) { life_ = life; }
    float getLife() const { return life_; }
    void setLifeVar(float variance) { lifeVar_ = variance; }
    float getLifeVar() const { return lifeVar_; }
    void setStartSize(float size) { startSize_ = size; }
    float getStartSize() const { return startSize_; }
    void setStartSizeVar(float variance) { startSizeVar_ = variance; }
    float getStartSizeVar() const { return startSizeVar_; }
    void setEndSize(float size) { endSize_ = size; }
    float getEndSize() const { return endSize_; }
    void setEndSizeVar(float variance) { endSizeVar_ = variance; }
    float getEndSizeVar() const { return endSizeVar_; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float variance) { speedVar_ = variance; }
    float getSpeedVar() const { return speedVar_; }
    // Degrees from the positive x axis towards positive y.
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngle() const { return angle_; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    float getAngleVar() const { return angleVar_; }
    // Read in each update, so it bends the path of living particles at once.
    void setGravity(const Vec2& gravity) { gravity_ = gravity; }
    const Vec2& getGravity() const { return gravity_; }
    // Half the size of the box particles start in, centred on the node: (5, 0) spreads them from x
    // = -5 to 5.
    void setPosVar(const Vec2& variance) { posVar_ = variance; }
    const Vec2& getPosVar() const { return posVar_; }
    void setStartColor(const Color4F& color) { startColor_ = color; }
    const Color4F& getStartColor() const { return startColor_; }
    // Applied to each channel separately, and the sum is clamped to 0 to 1.
    void setStartColorVar(const Color4F& variance) { startColorVar_ = variance; }
    const Color4F& getStartColorVar() const { return startColorVar_; }
    void setEndColor(const Color4F& color) { endColor_ = color; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEndColorVar(const Color4F& variance) { endColorVar_ = variance; }
    const Color4F& getEndColorVar() const { return endColorVar_; }
    void setBlendAdditive(bool additive) { blendAdditive_ = additive; }
    bool isBlendAdditive() const { return blendAdditive_; }
    // Null draws flat squares.
    void setTexture(Texture* texture);
    // Replaces whatever setTexture chose, as both fill the same frame. Null gives flat squares
    // here too.
    void setSpriteFrame(SpriteFrame* frame) { frame_ = frame; }
    Texture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

    // State of one living particle. The deltas are changes per second, fixed at emission; position
    // is relative to the node and timeToLive counts down in seconds.
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        Color4F color;
        Color4F colorDelta;
        float size = 0.f;
        float sizeDelta = 0.f;
        float timeToLive = 0.f;
    };
    // A view of the live list: update, resetSystem and setTotalParticles change it, and an index
    // doesn't stay with the same particle.
    const std::vector<Particle>& getParticles() const { return particles_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    ParticleSystem() = default;

    bool initWithTotalParticles(int count);
    // Calls initWithTotalParticles first, then overwrites the defaults with the values read.
    bool initWithDictionary(const PlistMap& definition, const std::string& source);

private:
    float randomMinus1To1();
    void emitParticle();

    std::vector<Particle> particles_;
    int totalParticles_ = 100;
    float duration_ = DURATION_INFINITY;
    // Matches the other defaults: 100 particles over a life of 1 second.
    float emissionRate_ = 100.f;
    float life_ = 1.f;
    float lifeVar_ = 0.f;
    float startSize_ = 10.f;
    float startSizeVar_ = 0.f;
    float endSize_ = START_SIZE_EQUAL_TO_END_SIZE;
    float endSizeVar_ = 0.f;
    float speed_ = 0.f;
    float speedVar_ = 0.f;
    float angle_ = 90.f;
    float angleVar_ = 0.f;
    Vec2 gravity_;
    Vec2 posVar_;
    Color4F startColor_;
    Color4F startColorVar_{0.f, 0.f, 0.f, 0.f};
    Color4F endColor_;
    Color4F endColorVar_{0.f, 0.f, 0.f, 0.f};
    bool blendAdditive_ = false;
    // Holds a reference to the frame for as long as the system uses it; null when squares are
    // drawn.
    RefPtr<SpriteFrame> frame_;

    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    // Seconds spent active, compared with duration_.
    float elapsed_ = 0.f;
    // Seconds saved towards the next particle; what remains after emitting carries over to the
    // next frame.
    float emitCounter_ = 0.f;
    uint32_t seed_ = 0x5EEDu;
    // Seeded again by initWithTotalParticles, so this starting value serves only until then.
    std::mt19937 random_{0x5EEDu};
};

}  // namespace tk
