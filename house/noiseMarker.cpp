/*
 * Keeps the marker's state in object names alone: the world is searched for a live marker, then
 * for a retired one, and nothing is stored here. A caller that gets Replaced has to call
 * removeRetiredMarker() itself, after whatever delay it wants.
 */
#include "house/noiseMarker.h"

#include "core/names.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace house {

namespace objects = core::objects;

namespace {
void createMarker(const engine::Component& self, const std::string& templateName) {
    const engine::GameObject& at = self.gameObject();
    if (templateName.empty()) {
        engine::logErrorOnce(self.className(), " on ", at.path(), ": no noise-marker template set");
        return;
    }
    if (!self.world().instantiate(templateName, at.position(), at.rotation()))
        engine::logErrorOnce(self.className(), ": could not create the marker \"", templateName, "\"");
}
} // namespace

// The result names the branch taken, not success: Replaced and Created are also returned when the
// new marker could not be made.
MarkerStep placeNoiseMarker(const engine::Component& self, const std::string& templateName) {
    engine::World& w = self.world();
    if (engine::GameObject* live = w.find(objects::LiveMarker)) {
        // The new name is what lets removeRetiredMarker() find this one and tell it from its
        // successor.
        live->setName(std::string(objects::RetiredMarker));
        createMarker(self, templateName);
        return MarkerStep::Replaced;
    }
    if (engine::GameObject* old = w.find(objects::RetiredMarker)) {
        w.destroy(*old);
        return MarkerStep::RetiredRemoved;
    }
    createMarker(self, templateName);
    return MarkerStep::Created;
}

void removeRetiredMarker(const engine::Component& self) {
    engine::World& w = self.world();
    if (engine::GameObject* old = w.find(objects::RetiredMarker)) w.destroy(*old);
}

} // namespace house
