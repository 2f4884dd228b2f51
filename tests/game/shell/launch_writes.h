#pragma once
// What the launch itself writes to the settings, in order, before the first frame: the same
// promise seen from inside the shell (launch_test) and from the built game's trace
// (game_run_test), so it is written down once.

#include <string>
#include <vector>

namespace shelltest {

inline std::vector<std::string> launchSettingWrites() {
    return {
        "justOnce=true",
        "touchState=true",  // building the first scene's layer opens the touch lock
        "scaleY=false",
        "adData=0",
        "soundState=true",
        "effectState=true",
        "firstStart=true",
        "touchState=true",
        "bannerAllowed=false",
        "useCase=2",
        "load=5",
        "show=1",
        "isAdLoaded=false",
        "unityAdLoaded=false",
        "selectionCheck=false",
        "Check1=false",
        "Check2=false",
        "Check3=false",
        "Check4=false",
        "video10Viewed=false",
        "video20Viewed=false",
        "video30Viewed=false",
        "internetoff=false",
        "downloadBigBanner=false",
        "downloadmoreapps=false",
    };
}

}  // namespace shelltest
