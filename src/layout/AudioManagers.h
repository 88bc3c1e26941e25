#pragma once
// Builds the two long-lived sound players with their clips, as the loading scene holds them.
// Every clip is the resource "audio/<field name>" and reports its field name when played
// (`voice3` for the third voice, `music1` / `music2` for the tracks). A clip file that is
// missing just stays silent.
namespace eng {
class Engine;
}
class SoundManager;
class MusicManager;

// Creates the "SoundManager" and "MusicManager" objects (each with its audio source); both mark
// themselves to survive scene loads. A player that already exists is kept and not built again,
// so a run that skips the loading scene can call this too.
void CreateAudioManagers(eng::Engine& engine);

// The clip fields of a SoundManager filled from "audio/<field name>".
void LoadSoundClips(SoundManager& sound);
void LoadMusicClips(MusicManager& music);
