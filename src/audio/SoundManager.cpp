/*
 * Routes the sound requests below through one gate, PlayOneShot, which checks the sound setting,
 * the audio source and the clip before playing. Awake has to run first, because it fetches the
 * source; until then a request ends silently at that gate. The named methods just pick a clip,
 * except the voice method, which also checks its number.
 */
#include "audio/SoundManager.h"

#include "platform/Engine.h"
#include "progress/Config.h"

void SoundManager::Awake() {
    // No check for an earlier instance: the loading scene that holds it is loaded once per run.
    engine().DontDestroyOnLoad(gameObject());
    audioSound = GetComponent<eng::AudioSource>();
}

void SoundManager::PlayOneShot(const eng::AudioClipPtr& clip) {
    // The setting is read on each call, so a change applies from the next effect on; a clip
    // already sounding is not stopped here. A clip field left unassigned makes its effect silent.
    if (!Config::isSound || !audioSound || !clip) return;
    audioSound->PlayOneShot(*clip);
}

void SoundManager::PlaySound_Click() {
    PlayOneShot(click2);
}
void SoundManager::PlaySound_BlockClick() {
    PlayOneShot(block_click);
}
void SoundManager::PlaySound_Wind() {
    PlayOneShot(sfx_wind);
}
void SoundManager::PlaySound_BlockMoveFinish() {
    PlayOneShot(blockMoveFinish);
}
void SoundManager::PlaySound_FreeBlock() {
    PlayOneShot(free_block);
}
void SoundManager::PlaySound_Voice(int index) {
    // With five clips, 5 plays voice[4] and 6 returns. The test must precede the cast, as index 0
    // would turn into a huge size_t.
    if (index < 1 || index > static_cast<int>(voice.size())) return;
    PlayOneShot(voice[static_cast<size_t>(index - 1)]);
}
void SoundManager::PlaySound_Clear() {
    PlayOneShot(blockClear);
}
void SoundManager::PlaySound_NoMoreMove() {
    PlayOneShot(no_more_move);
}
void SoundManager::PlaySound_ShowBoard() {
    PlayOneShot(showBoard);
}
void SoundManager::PlaySound_GameOver() {
    PlayOneShot(game_over);
}
void SoundManager::PlaySound_WinStarPop() {
    PlayOneShot(winstarPop);
}
void SoundManager::PlaySound_Popup() {
    PlayOneShot(sfx_popup);
}
void SoundManager::PlaySound_ShowView() {
    PlayOneShot(showView);
}
void SoundManager::PlaySound_HideView() {
    PlayOneShot(hideView);
}
void SoundManager::PlaySound_Cash() {
    PlayOneShot(blockCash);
}
void SoundManager::PlaySound_Reward() {
    PlayOneShot(reward);
}
void SoundManager::PlaySound_Spin() {
    PlayOneShot(spin);
}
void SoundManager::PlaySound_Notification() {
    PlayOneShot(notification);
}
void SoundManager::PlaySound_PhaoGiay() {
    PlayOneShot(phaogiay);
}
void SoundManager::PlaySound_Gold() {
    PlayOneShot(gold);
}
void SoundManager::PlaySound_Horeo() {
    PlayOneShot(horeo);
}
void SoundManager::PlaySound_Win() {
    PlayOneShot(win);
}
