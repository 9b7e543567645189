/*
 * Collects the quads and texts submitted during a frame, sorts them into one draw list, and turns
 * finger touches into taps on UI elements. beginFrame() empties the submissions and dispatches
 * touches, animate() opens the GUI pass, and present() closes it, lets the registered elements
 * submit their drawing and builds list_. An entry holds a sort key, a sequence number and an
 * index, while the quads and texts lie in slot vectors that are not cleared between frames, so
 * their string buffers are reused. Elements register through onEnable() and leave through
 * onDisable() or onDestroy().
 */
#include <algorithm>
#include <climits>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/screen/gui.h"
#include "engine/screen/screen.h"
#include "engine/screen/ui.h"
#include "engine/setup.h"

namespace engine {

namespace {
// Orders by the game object's serial first, then by the element's own: an element with serial 9 on
// object 3 comes before one with serial 6 on object 5.
bool sceneOrderLess(const ScreenElement* a, const ScreenElement* b) {
    const uint64_t oa = a->gameObject().serial(), ob = b->gameObject().serial();
    if (oa != ob) return oa < ob;
    return a->serial() < b->serial();
}
} // namespace

ScreenLayer::ScreenLayer() : gui_(std::make_unique<GuiContext>()) {}
ScreenLayer::~ScreenLayer() {
    // An element that outlives the layer must not count as registered, or its onDestroy() would go
    // looking for a layer again.
    for (ScreenElement* e : elements_) e->registered_ = false;
}

namespace {
/// The next kept slot of `v` (a new one when all are taken); assigning into it reuses the
/// buffers of the strings it held last frame.
template <class T> T& nextSlot(std::vector<T>& v, size_t& count) {
    // Grows only when count has reached the size, so a frame restarts by setting count to 0 and
    // leaving the vector alone. The next growth invalidates the returned reference.
    if (count == v.size()) v.emplace_back();
    return v[count++];
}

/// A string buffer kept from an earlier frame, or a new empty string.
std::string takeSpare(std::vector<std::string>& spare) {
    if (spare.empty()) return {};
    std::string s = std::move(spare.back());
    spare.pop_back();
    return s;
}

constexpr size_t kKeptSlots = 128; // more than the busiest screen of the game
constexpr size_t kKeptChars = 64;  // a caption or a button's label

} // namespace

void ScreenLayer::submitQuad(const ScreenQuad& quad, ScreenSortKey key) {
    // The index is taken before nextSlot() advances quadCount_: with two quads submitted so far,
    // the entry stores 2 and the quad lands in slot 2.
    entries_.push_back({key, seq_++, false, quadCount_});
    nextSlot(quads_, quadCount_) = quad;
}

void ScreenLayer::submitText(const ScreenTextRun& text, ScreenSortKey key) { submitText(text, text.text, key); }

void ScreenLayer::submitText(const ScreenTextRun& run, std::string_view text, ScreenSortKey key) {
    // An empty text takes neither a slot nor a sequence number.
    if (text.empty()) return;
    entries_.push_back({key, seq_++, true, textCount_});
    // The slot may still hold a run of an earlier frame, so a field left out of the copy below
    // would keep its old value.
    ScreenTextRun& slot = nextSlot(texts_, textCount_);
    // Every field but the string, then the text into the slot's own buffer.
    slot.positionPx = run.positionPx;
    slot.fontPx = run.fontPx;
    slot.color = run.color;
    slot.anchor = run.anchor;
    slot.depth = run.depth;
    slot.boxPx = run.boxPx;
    slot.text.assign(text);
}

// Width comes from the longest line, height from the number of lines: "ab\ncde" at 20 px gives 3 *
// 20 * 0.5 = 30 wide and 2 * 20 = 40 high. An empty text is 0 wide and still one line high.
Vec2 ScreenLayer::estimateText(std::string_view text, float fontPx) {
    // About half the line height per character fits a sans-serif font on average.
    int lines = 1, column = 0, widest = 0;
    for (unsigned char ch : text) {
        if (ch == '\n') {
            ++lines;
            column = 0;
            continue;
        }
        if ((ch & 0xC0) == 0x80) continue; // a UTF-8 continuation byte
        widest = std::max(widest, ++column);
    }
    return {float(widest) * fontPx * 0.5f, float(lines) * fontPx};
}

Vec2 ScreenLayer::measureText(std::string_view text, float fontPx) const {
    return measure_ ? measure_(text, fontPx) : estimateText(text, fontPx);
}

Vec2 ScreenLayer::measureText(const World& world, std::string_view text, float fontPx) {
    if (const ScreenLayer* layer = world.service<ScreenLayer>()) return layer->measureText(text, fontPx);
    return estimateText(text, fontPx);
}

void ScreenLayer::addElement(ScreenElement& e) {
    if (e.registered_) return;
    // Inserting at the lower bound keeps elements_ sorted at all times; both drawing and touch
    // dispatch rely on that order.
    elements_.insert(std::lower_bound(elements_.begin(), elements_.end(), &e, sceneOrderLess), &e);
    e.registered_ = true;
}

void ScreenLayer::removeElement(ScreenElement& e) {
    if (!e.registered_) return;
    std::erase(elements_, &e);
    e.registered_ = false;
}

void ScreenLayer::beginFrame(World& world) {
    world_ = &world;
    // Only the counts go back to zero; clearing the vectors would free the strings. The reset
    // precedes the touch dispatch, so what a tap's binding submits belongs to the new frame.
    quadCount_ = textCount_ = 0;
    entries_.clear();
    seq_ = 0;
    dispatchUiTouches(world);
}

void ScreenLayer::animate(World& world, float) { gui_->beginPass(world, *this); }

// Submissions have to arrive before the sort below; a later one misses this frame's list and is
// dropped by the next beginFrame().
void ScreenLayer::present(World& world) {
    gui_->endPass();
    drawing_.assign(elements_.begin(), elements_.end()); // a draw may add or remove elements
    // Open lists are gathered here and drawn after all elements, so their entries also get the
    // highest sequence numbers among the elements.
    std::vector<UIDropdown*> open;
    for (ScreenElement* e : drawing_) {
        e->draw(*this);
        if (auto* d = dynamic_cast<UIDropdown*>(e); d && d->expanded() && d->visible()) open.push_back(d);
    }
    for (UIDropdown* d : open) d->drawList(*this);

    // The sequence number makes the order total, so an in-place sort keeps the stable order.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        // Band decides first, then depth, then z, then submission order. A button submits its
        // background and then its caption under one key, and seq alone keeps the caption on top.
        if (a.key.band != b.key.band) return a.key.band < b.key.band;
        if (a.key.depth != b.key.depth) return a.key.depth < b.key.depth;
        if (a.key.z != b.key.z) return a.key.z < b.key.z;
        return a.seq < b.seq;
    });
    // The list's slots are kept too: copying into them reuses their strings' buffers.
    list_.order.clear();
    list_.screenSize = world.input.screenSize;
    // Quads and texts are split into two arrays, while order and the shared rank keep the mixed
    // sequence. Quad, text, quad gives order (quad 0), (text 0), (quad 1) and depths 0, 1, 2; the
    // depth submitted with a run is overwritten.
    size_t quads = 0, texts = 0;
    int rank = 0;
    for (const Entry& e : entries_) {
        if (e.isText) {
            list_.order.push_back({true, int(texts)});
            // A list that grows again gets its string buffer back from the spares, so nextSlot()
            // finds a slot ready and adds none itself.
            if (texts == list_.texts.size()) list_.texts.emplace_back().text = takeSpare(spareTexts_);
            ScreenTextRun& t = nextSlot(list_.texts, texts);
            t = texts_[e.index];
            t.depth = rank++;
        } else {
            list_.order.push_back({false, int(quads)});
            if (quads == list_.quads.size()) list_.quads.emplace_back().texture = takeSpare(spareTextures_);
            ScreenQuad& q = nextSlot(list_.quads, quads);
            q = quads_[e.index];
            q.depth = rank++;
        }
    }
    // resize() would destroy the strings of the surplus slots, so their buffers are saved first.
    // Going from 5 texts to 3 puts two strings into spareTexts_.
    for (size_t i = texts; i < list_.texts.size(); ++i) spareTexts_.push_back(std::move(list_.texts[i].text));
    for (size_t i = quads; i < list_.quads.size(); ++i) spareTextures_.push_back(std::move(list_.quads[i].texture));
    list_.texts.resize(texts);
    list_.quads.resize(quads);
}

// Allocates up front what frames will need, so drawing up to kKeptSlots quads and as many texts
// rarely has to allocate. Slots in the list and spares together are topped up to kKeptSlots.
void ScreenLayer::sceneLoaded(World&) {
    if (quads_.size() < kKeptSlots) quads_.resize(kKeptSlots);
    if (texts_.size() < kKeptSlots) texts_.resize(kKeptSlots);
    for (ScreenQuad& q : quads_) q.texture.reserve(kKeptChars);
    for (ScreenTextRun& t : texts_) t.text.reserve(kKeptChars);
    entries_.reserve(2 * kKeptSlots);
    list_.order.reserve(2 * kKeptSlots);
    list_.quads.reserve(kKeptSlots);
    list_.texts.reserve(kKeptSlots);
    spareTexts_.reserve(kKeptSlots);
    spareTextures_.reserve(kKeptSlots);
    while (spareTexts_.size() + list_.texts.size() < kKeptSlots) spareTexts_.emplace_back().reserve(kKeptChars);
    while (spareTextures_.size() + list_.quads.size() < kKeptSlots) spareTextures_.emplace_back().reserve(kKeptChars);
    elements_.reserve(elements_.size() + kKeptSlots);
    drawing_.reserve(elements_.capacity());
}

void ScreenLayer::sceneUnloading(World&) {
    // Presses must not carry over into the next scene, where a release could otherwise complete a
    // touch begun in this one.
    presses_.clear();
    gui_->reset();
}

// ---------------------------------------------------------------- UI toolkit touches
void ScreenLayer::dispatchUiTouches(World& world) {
    const auto& touches = world.input.touches();
    if (touches.empty() && presses_.empty()) return;
    // Fingers that left without an end phase press nothing any more.
    std::erase_if(presses_, [&](const Press& p) {
        return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == p.fingerId; });
    });

    // Targets in draw order; the topmost under a finger takes it.
    std::vector<UIElement*> targets;
    std::vector<UIDropdown*> open;
    for (ScreenElement* e : elements_) {
        auto* u = dynamic_cast<UIElement*>(e);
        if (!u || !u->visible() || !u->isTouchTarget()) continue;
        targets.push_back(u);
        if (auto* d = dynamic_cast<UIDropdown*>(u); d && d->expanded()) open.push_back(d);
    }
    // Without targets the sweep still has to run while presses remain, because it is what removes
    // them when their finger lifts.
    if (targets.empty() && presses_.empty()) return;
    // Stable, so elements of equal sort order stay in scene order, matching the order in which
    // they are drawn.
    std::stable_sort(targets.begin(), targets.end(),
                     [](const UIElement* a, const UIElement* b) { return a->sortOrder() < b->sortOrder(); });
    auto topmostAt = [&](Vec2 p) -> UIElement* {
        // Open lists are asked first because they are drawn above the other UI; then the targets
        // are tried from last drawn to first.
        for (auto it = open.rbegin(); it != open.rend(); ++it)
            if ((*it)->optionAt(p) >= 0) return *it;
        for (auto it = targets.rbegin(); it != targets.rend(); ++it)
            if ((*it)->hitTest(p)) return *it;
        return nullptr;
    };

    struct Tap {
        Ref<UIElement> target;
        Vec2 point;
    };
    std::vector<Tap> taps;
    for (const Touch& t : touches) {
        auto press = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.fingerId == t.fingerId; });
        switch (t.phase) {
        case TouchPhase::Began: {
            // A finger id that begins again replaces its old press, so there is at most one press
            // per finger.
            if (press != presses_.end()) presses_.erase(press);
            UIElement* hit = topmostAt(t.position);
            bool consumed = false;
            // An open list closes on a touch anywhere but on itself; that touch does nothing else.
            for (UIDropdown* d : open)
                if (hit != d) {
                    d->hide();
                    consumed = true;
                }
            // The lists are closed now, so later touches in this same sweep must not hit their
            // options.
            if (consumed) open.clear();
            // A consumed press keeps no target, which makes its release do nothing. A touch that
            // hit nothing and closed nothing leaves no press, so sliding onto a button and lifting
            // there is no click.
            if (hit || consumed) presses_.push_back({t.fingerId, consumed ? Ref<UIElement>() : Ref<UIElement>(hit), consumed});
            break;
        }
        case TouchPhase::Ended:
            if (press != presses_.end()) {
                UIElement* target = press->consumed ? nullptr : press->target.get();
                presses_.erase(press);
                // The target is looked up again at the release point; a finger that slid off, or
                // onto something drawn above, gives no tap.
                if (target && topmostAt(t.position) == target) taps.push_back({Ref<UIElement>(target), t.position});
            }
            break;
        case TouchPhase::Canceled:
            if (press != presses_.end()) presses_.erase(press);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            break;
        }
    }
    // Taps run after the sweep: a binding may switch or destroy elements.
    for (const Tap& tap : taps) {
        UIElement* u = tap.target.get();
        // An earlier tap in this loop may have destroyed or hidden the target.
        if (!u || !u->visible()) continue;
        if (auto* d = dynamic_cast<UIDropdown*>(u); d && d->expanded()) {
            // The option is read before hide(), since optionAt() returns -1 for a closed list. A
            // tap on the box itself gives -1 and just closes the list.
            const int option = d->optionAt(tap.point);
            d->hide();
            if (option >= 0) d->setValue(option);
            continue;
        }
        u->onTap();
    }
}

// ---------------------------------------------------------------- elements
void ScreenElement::onEnable() {
    if (auto* layer = world().service<ScreenLayer>()) layer->addElement(*this);
}
void ScreenElement::onDisable() {
    if (auto* layer = world().service<ScreenLayer>()) layer->removeElement(*this);
}
void ScreenElement::onDestroy() {
    // An element already removed by onDisable() skips the lookup.
    if (registered_)
        if (auto* layer = world().service<ScreenLayer>()) layer->removeElement(*this);
}

void installScreen(World& world, const EngineOptions&) {
    if (world.service<ScreenLayer>()) return;
    ScreenLayer& layer = world.addService(std::make_unique<ScreenLayer>());
    // Elements enabled before the layer existed found no service in onEnable(), so they are
    // registered here.
    for (ScreenElement* e : world.findComponents<ScreenElement>())
        if (e->isActiveAndEnabled()) layer.addElement(*e);
}

} // namespace engine
