#pragma once
// The game in a web page: the store on the page's persistent storage, the frames on the
// browser's loop, and the hooks the page (and its test) call: `tiletrio_state` (the same JSON
// snapshot as the driver's `state`), `tiletrio_point` (where on the canvas to tap an object or
// a tile) and `tiletrio_frame_ms`.
#include <memory>

struct GameSession;

// Before the store opens.
void PreparePage();
// Hands the session to the browser's frame loop; returns at once, the session lives on.
void RunInPage(std::unique_ptr<GameSession> session);
