/*
 * Builds the two scenes the game starts with. The start scene holds just a camera and the
 * PreLoadScenManager, and its builder also creates the long-lived services. The loading scene puts
 * the shell background, logo and progress bar together and gives the bar's slider to the
 * LoadSceneManager, which drives it.
 */
#include "layout/StartScenes.h"

#include "layout/LongLivedServices.h"
#include "layout/ShellParts.h"
#include "layout/UiParts.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "shell/LoadSceneManager.h"
#include "shell/PreLoadScenManager.h"

using namespace ui_parts;

void BuildStartScene(eng::Engine& e) {
    // Called before the build scope opens, so the services are not made inside this scene's scope.
    CreateLongLivedServices(e);
    eng::Engine::BuildScope scope(e);
    eng::GameObject& camera = e.CreateObject("Main Camera");
    camera.AddComponent<eng::Camera>().backgroundColor = eng::Color::Rgb(255, 190, 120);
    e.CreateObject("PreLoadScenManager").AddComponent<PreLoadScenManager>();
}

void BuildLoadScene(eng::Engine& e) {
    eng::Engine::BuildScope scope(e);
    BuildShellBackground(e);
    eng::GameObject& canvas = BuildShellCanvas(e, "LoadCanvas");
    eng::GameObject& root = Stretch(e, "LoadScreen", canvas);
    BuildLogo(e, root, {0, 320});

    // The bar: a track with a fill that the loading screen stretches from 0 to 1.
    eng::GameObject& bar = Node(e, "sliderLoading", root, {0.5f, 0.5f}, {0, -420}, {720, 64});
    AddImage(bar, "Sprite/ui/bar_bg", true);
    auto& slider = bar.AddComponent<eng::Slider>();
    eng::GameObject& fill = Stretch(e, "fill", bar);
    AddImage(fill, "Sprite/ui/bar_fill", true);
    slider.fillRect = fill.rectTransform();
    // Set after fillRect, so the slider already has a fill to bring to its empty state.
    slider.SetValue(0);
    Label(e, "txtLoading", root, "Loading...", 60, {0, -330}, {600, 90});

    auto& manager = e.CreateObject("LoadSceneManager").AddComponent<LoadSceneManager>();
    manager.sliderLoading = &slider;
}
