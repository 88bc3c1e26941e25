#pragma once
// The game in a web page: the store on the page's persistent storage, the frames on the
// browser's loop, and the hooks the page (and its test) call: `tiletrio_state` (the same JSON
// snapshot as the driver's `state`), `tiletrio_point` (where on the canvas to tap an object or
// a tile), `tiletrio_frame_ms`, `tiletrio_notice` (a toast) and `tiletrio_back` (the back
// button).
#include <memory>
#include <string>

struct GameSession;

// Before the store opens.
void PreparePage();
// Hands the session to the browser's frame loop; returns at once, the session lives on.
void RunInPage(std::unique_ptr<GameSession> session);
// The game could not start (a bad address option, saved state out of reach): the page shows
// why, with a link to start again.
void ShowStartFailure(const std::string& what);
