#pragma once
// The start scene's one component: on its first frame it switches the engine log off for the
// rest of the run, sets 60 frames per second and loads "LoadScene" in the background. The start
// scene's builder creates the long-lived services beside it.
#include "platform/GameObject.h"

class PreLoadScenManager : public eng::Component {
  public:
    // A desktop run started with --log keeps the diagnostic lines.
    static bool keepLog;

  protected:
    void Start() override;
};
