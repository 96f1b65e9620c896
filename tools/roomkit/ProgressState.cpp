#include "ProgressState.h"

#include <algorithm>
#include <cstring>

namespace roomkit {

namespace {

// The words of a key, in order: the back it stands for, withView and the phase, the close-up, its
// angle, the mysteries found, the flags (a count of bit words, the words, then a count of the other
// IDs and the IDs), the items (a count, then the IDs sorted), the temporary and other flags up to
// the last one set (a count, then the values), the close-up's widget states (a count, then key and
// value) and, with the view, the view's widget states and the passcode (its length in bytes, then
// four bytes a word).
constexpr size_t kBitWords = FlagSet::kBits / 32;

uint32_t word(int v) {
    return static_cast<uint32_t>(v);
}
int value(uint32_t w) {
    return static_cast<int>(w);
}

// Slots that were never set at the end do not count, so a state whose list is shorter is the same.
template <class Out>
void writeSlots(Out& out, const SmallInts& slots) {
    size_t used = slots.size();
    while (used > 0 && slots[used - 1] == ProgressState::kUnset) --used;
    out.push_back(static_cast<uint32_t>(used));
    for (size_t i = 0; i < used; ++i) out.push_back(word(slots[i]));
}

template <class Out>
void writeLocal(Out& out, const LocalStates& local) {
    out.push_back(static_cast<uint32_t>(local.size()));
    for (const auto& [k, v] : local) {
        out.push_back(word(k));
        out.push_back(word(v));
    }
}

template <class Out>
void writeText(Out& out, const std::string& text) {
    out.push_back(static_cast<uint32_t>(text.size()));
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t w = 0;
        std::memcpy(&w, text.data() + i, std::min<size_t>(4, text.size() - i));
        out.push_back(w);
    }
}

const uint32_t* readSlots(const uint32_t* in, SmallInts& slots) {
    const uint32_t n = *in++;
    slots.clear();
    for (uint32_t i = 0; i < n; ++i) slots.push_back(value(*in++));
    return in;
}

const uint32_t* readLocal(const uint32_t* in, LocalStates& local) {
    const uint32_t n = *in++;
    local.clear();
    for (uint32_t i = 0; i < n; ++i, in += 2) local.set(value(in[0]), value(in[1]));
    return in;
}

const uint32_t* readText(const uint32_t* in, std::string& text) {
    const uint32_t n = *in++;
    text.resize(n);
    for (size_t i = 0; i < n; i += 4) std::memcpy(text.data() + i, in++, std::min<size_t>(4, n - i));
    return in;
}

// Where the count of the other flag IDs stands.
const uint32_t* extraFlags(const uint32_t* key) {
    return key + ProgressState::kFlagWords + key[ProgressState::kFlagWordCount];
}

}  // namespace

void LocalStates::set(int key, int value) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [](const std::pair<int, int>& e, int k) { return e.first < k; });
    if (it != entries_.end() && it->first == key) {
        it->second = value;
    } else {
        entries_.insert(it, {key, value});
    }
}

void LocalStates::erase(int key) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [key](const auto& e) { return e.first == key; });
    if (it != entries_.end()) entries_.erase(it);
}

void ProgressState::setFlag(int id) {
    flags.set(id);
}

void ProgressState::removeFlag(int id) {
    flags.remove(id);
}

bool ProgressState::hasItem(int id) const {
    return std::find(items.begin(), items.end(), id) != items.end();
}

bool ProgressState::allFlags(const std::vector<int>& ids) const {
    return std::all_of(ids.begin(), ids.end(), [this](int id) { return hasFlag(id); });
}

namespace {

size_t usedSlots(const SmallInts& slots) {
    size_t used = slots.size();
    while (used > 0 && slots[used - 1] == ProgressState::kUnset) --used;
    return used;
}

uint32_t* putSlots(uint32_t* out, const SmallInts& slots, size_t used) {
    *out++ = static_cast<uint32_t>(used);
    for (size_t i = 0; i < used; ++i) *out++ = word(slots[i]);
    return out;
}

uint32_t* putLocal(uint32_t* out, const LocalStates& local) {
    *out++ = static_cast<uint32_t>(local.size());
    for (const auto& [k, v] : local) {
        *out++ = word(k);
        *out++ = word(v);
    }
    return out;
}

}  // namespace

void ProgressState::writeKey(KeyWords& out, int asBack, bool withView) const {
    uint32_t bits[kBitWords];
    size_t flagWords = 0;
    for (size_t w = 0; w < kBitWords; ++w) {
        bits[w] = static_cast<uint32_t>(flags.words()[w / 2] >> (w % 2 * 32));
        if (bits[w]) flagWords = w + 1;
    }
    const size_t temp = usedSlots(temps), other = usedSlots(others);
    size_t length = kFlagWords + flagWords + 1 + flags.extra().size() + 1 + items.size() + 1 + temp + 1 +
                    other + 1 + 2 * popup.size();
    if (withView) length += 1 + 2 * view.size() + 1 + (passcode.size() + 3) / 4;
    out.resize(length);
    uint32_t* o = out.data();
    *o++ = word(asBack);
    *o++ = (withView ? 1u : 0u) | static_cast<uint32_t>(phase) << 1;
    *o++ = word(showing);
    *o++ = word(angle);
    *o++ = word(found);
    *o++ = static_cast<uint32_t>(flagWords);
    o = std::copy(bits, bits + flagWords, o);
    *o++ = static_cast<uint32_t>(flags.extra().size());
    for (int f : flags.extra()) *o++ = word(f);
    // The items are a set: sorted, whatever the order of the boxes.
    *o++ = static_cast<uint32_t>(items.size());
    uint32_t* sorted = o;
    for (int i : items) *o++ = word(i);
    std::sort(sorted, o, [](uint32_t a, uint32_t b) { return value(a) < value(b); });
    o = putSlots(o, temps, temp);
    o = putSlots(o, others, other);
    o = putLocal(o, popup);
    if (withView) {
        o = putLocal(o, view);
        *o++ = static_cast<uint32_t>(passcode.size());
        for (size_t i = 0; i < passcode.size(); i += 4) {
            uint32_t w = 0;
            std::memcpy(&w, passcode.data() + i, std::min<size_t>(4, passcode.size() - i));
            *o++ = w;
        }
    }
}

void ProgressState::writeRest(std::vector<uint32_t>& out, bool withView) const {
    out.push_back(word(back));
    out.push_back(word(selected));
    for (int i : items) out.push_back(word(i));
    out.push_back(static_cast<uint32_t>(widgets.size()));
    for (int w : widgets) out.push_back(word(w));
    if (!withView) {
        writeLocal(out, view);
        writeText(out, passcode);
    }
}

ProgressState ProgressState::read(const uint32_t* key, const uint32_t* rest) {
    ProgressState s;
    const bool withView = key[kViewAndPhase] & 1;
    s.phase = static_cast<Phase>(key[kViewAndPhase] >> 1);
    s.showing = value(key[kShowing]);
    s.angle = value(key[kAngle]);
    s.found = value(key[kFound]);
    s.flags = keyFlags(key);
    const uint32_t* in = extraFlags(key);
    in += 1 + *in;
    const uint32_t itemCount = *in++;
    in += itemCount;
    in = readSlots(in, s.temps);
    in = readSlots(in, s.others);
    in = readLocal(in, s.popup);
    if (withView) {
        in = readLocal(in, s.view);
        readText(in, s.passcode);
    }
    s.back = value(*rest++);
    s.selected = value(*rest++);
    for (uint32_t i = 0; i < itemCount; ++i) s.items.push_back(value(*rest++));
    const uint32_t widgetCount = *rest++;
    for (uint32_t i = 0; i < widgetCount; ++i) s.widgets.push_back(value(*rest++));
    if (!withView) {
        rest = readLocal(rest, s.view);
        readText(rest, s.passcode);
    }
    return s;
}

bool ProgressState::keyHasFlag(const uint32_t* key, int id) {
    if (id <= 0) return false;
    if (id < FlagSet::kBits) {
        const size_t w = static_cast<size_t>(id) / 32;
        return w < key[kFlagWordCount] && (key[kFlagWords + w] >> (id % 32) & 1u);
    }
    const uint32_t* extra = extraFlags(key);
    return std::binary_search(extra + 1, extra + 1 + *extra, word(id),
                              [](uint32_t a, uint32_t b) { return value(a) < value(b); });
}

FlagSet ProgressState::keyFlags(const uint32_t* key) {
    FlagSet flags;
    for (size_t w = 0; w < key[kFlagWordCount]; ++w) {
        for (uint32_t bits = key[kFlagWords + w]; bits != 0; bits &= bits - 1) {
            flags.set(static_cast<int>(w * 32 + static_cast<size_t>(__builtin_ctz(bits))));
        }
    }
    const uint32_t* extra = extraFlags(key);
    for (uint32_t i = 0; i < *extra; ++i) flags.set(value(extra[1 + i]));
    return flags;
}

bool ProgressState::keyGainsAnyOf(const uint32_t* before, const uint32_t* after, const FlagSet& among,
                                  int except) {
    for (size_t w = 0; w < after[kFlagWordCount]; ++w) {
        const uint32_t had = w < before[kFlagWordCount] ? before[kFlagWords + w] : 0;
        uint32_t gained =
            after[kFlagWords + w] & ~had & static_cast<uint32_t>(among.words()[w / 2] >> (w % 2 * 32));
        if (except >= 0 && except < FlagSet::kBits && static_cast<size_t>(except) / 32 == w)
            gained &= ~(1u << (except % 32));
        if (gained) return true;
    }
    const uint32_t* extra = extraFlags(after);
    for (uint32_t i = 0; i < *extra; ++i) {
        const int f = value(extra[1 + i]);
        if (f != except && among.has(f) && !keyHasFlag(before, f)) return true;
    }
    return false;
}

uint64_t hashWords(const uint32_t* words, size_t count) {
    // Two words at a time, multiplied in; splitmix64's finaliser spreads every bit at the end. The
    // search compares whole keys, so the hash only has to spread them over its table.
    uint64_t h = 0x6a09e667f3bcc908ull ^ count;
    size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        uint64_t v;
        std::memcpy(&v, words + i, sizeof v);
        h = (h ^ v) * 0x9e3779b97f4a7c15ull;
        h ^= h >> 29;
    }
    if (i < count) h = (h ^ words[i]) * 0x9e3779b97f4a7c15ull;
    h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ull;
    h = (h ^ (h >> 27)) * 0x94d049bb133111ebull;
    return h ^ (h >> 31);
}

}  // namespace roomkit
