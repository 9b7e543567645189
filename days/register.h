// The day cycle's component classes.
#pragma once

namespace days {
/// Registers every day-cycle component class (idempotent).
void registerDaysComponents();
} // namespace days
