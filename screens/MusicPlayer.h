// The music player of the editor page: a "Music" button in the page's header opens a small
// player over the screen (pick, play, pause, stop, loop, mute, volume, pitch, pan, position and
// the picked file's name). It only hides when closed: the music goes on behind the editor.
#pragma once

#include "platform/engine/Object.h"

namespace zarvo::screens {

// Adds the music manager and its audio source to `managers`, the player panel to `canvas`, and
// the button that opens it to the editor page `page`.
void BuildMusicPlayer(engine::Object& managers, engine::Object& canvas, engine::Object& page);

}  // namespace zarvo::screens
