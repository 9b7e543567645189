/*
 * Sets a bool field by class and field name through reflection, so the caller needs no access to
 * the component's type. Each failed lookup or write goes through logOnce and returns false.
 */
#include "days/fields.h"

#include <set>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace days {

namespace {
// The set is shared by all callers and keyed on the reason too: one field can log "no object" and
// later "no such field", but neither twice.
void logOnce(std::string_view className, std::string_view field, std::string_view what) {
    static std::set<std::string> seen;
    std::string key = std::string(className) + "." + std::string(field) + ": " + std::string(what);
    if (seen.insert(key).second) engine::logError("days: " + key);
}
} // namespace

bool setFlag(engine::GameObject* holder, std::string_view className, std::string_view field, bool value) {
    if (!holder) { logOnce(className, field, "no object"); return false; }
    engine::Component* c = holder->getComponent(className);
    if (!c) { logOnce(className, field, "no such component on " + holder->name()); return false; }
    const engine::FieldInfo* f = c->componentClass() ? c->componentClass()->field(field) : nullptr;
    if (!f) { logOnce(className, field, "no such field"); return false; }
    engine::LoadContext ctx;
    std::string err;
    // A value the field's reader refuses is logged with the reader's own error text.
    if (!f->read(*c, engine::Json(value), ctx, err)) { logOnce(className, field, err); return false; }
    return true;
}

} // namespace days
