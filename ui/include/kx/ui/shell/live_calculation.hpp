// The live result of the current mode, computed every frame before anything is drawn.
#pragma once

namespace kx {

struct AppState;

// Gets or creates the current mode's InputState, fills its choice defaults, replaces its field
// errors with check_int_fields, and sets result to the engine's answer for the request, or to
// nothing when a field error stands or the engine gives none. When the mode and its inputs are
// those the result was computed from, the result is kept as it is.
void update_live_result(AppState& app);

}  // namespace kx
